/*
 * Runs the shop counter: twelve goods cells split between two shelf boxes, the shop sprites and
 * their offsets for each shop level, and the heroine's serving cycle. A customer arriving calls
 * GoWrenna, which reserves cells holding that customer's dream goods through UpdateDreamBuyers and
 * RecalcStandBuyers. Each later end of one of her animations, reported by Update, calls GoWrenna
 * again to step her state through centre, shelf, drop or blush and the idle loop. mServed, mPlace,
 * mTaken and mGoodsHeld hold the sale in progress until BookSale pays it out. Thieves, upgrades
 * and drawing all work on the same cells, so reservations and enabled flags are shared state. The
 * parameterless Load fixes cell positions from the current position, so the shop must be placed
 * before it runs.
 */
#include "Entity/EntityShop.h"

#include <cmath>
#include <cstdlib>
#include <functional>

#include "App/InputManager.h"
#include "Entity/EntityManager.h"
#include "Entity/PanelPage.h"
#include "Entity/ShopCustomer.h"
#include "GUI/AchievementIdForKind.h"
#include "GUI/AchievementSystem.h"
#include "GUI/MoneyAnimation.h"
#include "Game/GameField.h"
#include "Game/GamePanel.h"
#include "Game/GameParticleManager.h"
#include "Game/GoodsCodes.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Game/TableCost.h"
#include "GameGlobals.h"
#include "GameSound.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiManager.h"
#include "Log/LogManager.h"
#include "Main.h"
#include "Pers/AnimCorrectionTable.h"
#include "Pers/Pers.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersManager.h"
#include "Profile.h"
#include "Render/AnimatedSprite.h"
#include "Render/RenderData.h"
#include "Render/SpriteManager.h"
#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "Util/Bone.h"
#include "Util/DrawLit.h"
#include "Util/HintManager.h"
#include "Util/Random.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"
#include "Util/Skeleton.h"
#include "Util/StringConvert.h"

namespace {

constexpr const char* kShopFile = "shop.lua";
constexpr const char* kCarryBoneName = "obj_right";
// Indexed by shop level 0 to kMaxShopLevel; SpeedFactorOf and the saved-record check both read
// this table.
constexpr float kSpeedFactors[EntityShop::kMaxShopLevel + 1] = {1.0f, 1.4f, 1.6f, 1.8f, 2.0f};
// Where an icon rises from on a shelf.
const Corvane::Rect kGoodsClip(12.0f, -22.0f, 37.0f, 6.0f);
// The two boxes' rectangles, relative to the shop's position.
const Corvane::Rect kLeftBoxArea(-98.0f, -120.0f, -14.0f, 10.0f);
const Corvane::Rect kRightBoxArea(128.0f, -120.0f, 212.0f, 10.0f);
// The customer's goods frame is the goods index plus one: frame 0 is the empty hand.
constexpr uint32_t kEmptyHand = 0;

// Truncates toward zero rather than rounding, so -3.7 draws at -3 and 3.7 at 3.
int Px(float value)
{
    return int(value);
}

// Turns a rectangle given relative to the shop into screen coordinates by adding the shop's
// position to every edge.
Corvane::Rect Moved(const Corvane::Rect& r, const Corvane::Vector2& at)
{
    return Corvane::Rect(at.x + r.left, at.y + r.top, at.x + r.right, at.y + r.bottom);
}

Corvane::Vector2 Centre(const Corvane::Rect& r)
{
    return Corvane::Vector2((r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f);
}


// Cells are numbered row by row with kColumns per row, so columns 0 and 1 belong to the left box
// and columns 2 and 3 to the right box; cell 6, for example, is column 2 and so on the right.
bool IsLeftColumn(uint32_t index)
{
    return index % EntityShop::kColumns < 2;
}

// Any side other than kLeftSide, including kNoSide, counts as the right columns.
bool OnSide(uint32_t index, uint8_t side)
{
    return side == EntityShop::kLeftSide ? IsLeftColumn(index) : !IsLeftColumn(index);
}

// A character that is not a ShopCustomer wants exactly one item.
uint32_t WantedCount(Pers* customer)
{
    const auto* buyer = dynamic_cast<const ShopCustomer*>(customer);
    return buyer ? buyer->GetWantedCount() : 1u;
}

// Shows the hint at the centre of the area; it does nothing when either the main object or its
// hint manager is missing.
void HintAt(const char* name, const Corvane::Rect& area)
{
    Main* main = Main::GetSingletonPtr();
    if (HintManager* hints = main ? main->GetHintManager() : nullptr)
        hints->ShowHint(name, Centre(area), 1);
}

} // namespace

// The three cost records are filled only when the cost table already exists. The cell grid is
// sized to kColumns by kRows, which gives 12 cells indexed as row * kColumns + column.
EntityShop::EntityShop()
{
    SetType(kType);
    if (TableCost::GetSingletonPtr()) {
        GetCostRecord().LoadFromTable(kType);
        mLeftRecord.LoadFromTable(kLeftBoxId);
        mRightRecord.LoadFromTable(kRightBoxId);
    }
    mCells.SetSize(kColumns, kRows);
    Corvane::LogTrace("EntityShop::EntityShop()");
}

// Every sprite was loaded from the sprite manager, so each one is handed back to it.
EntityShop::~EntityShop()
{
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr())
        for (Corvane::AnimatedSprite* sprite : {mShop, mBack, mBox, mLockDoor, mFoundation})
            sprites->DeleteSprite(sprite);
}

// A level above kMaxShopLevel falls back to the level-0 factor of 1.0 instead of reading past the
// table.
float EntityShop::SpeedFactorOf(uint16_t level)
{
    return kSpeedFactors[level <= kMaxShopLevel ? level : 0];
}

bool EntityShop::HasRightBox() const
{
    return mRightRecord.GetFlag() != 0;
}

// The carry bone is the first skeleton bone named kCarryBoneName; the loop stops as soon as it is
// found, and mCarryBone stays -1 when no bone has that name.
void EntityShop::Load()
{
    mHeroine = std::make_unique<PersAnimatedManager>(kHeroineSet, kHeroineFile, &mHeroinePoint);
    mHeroine->SetAnimation("idle1");
    mCorrections = std::make_unique<AnimCorrectionTable>();
    mCorrections->Load(kHeroineFile, "ObjList");
    mCarryBone = -1;
    if (Corvane::Skeleton* skeleton = mHeroine->GetSkeleton())
        for (uint16_t n = 0; n < skeleton->GetBoneCount() && mCarryBone < 0; ++n)
            if (skeleton->GetBone(n) && skeleton->GetBone(n)->GetName() == kCarryBoneName)
                mCarryBone = n;

    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr()) {
        mShop = sprites->LoadAnimatedSprite(kShopFile, "Shop");
        mBack = sprites->LoadAnimatedSprite(kShopFile, "Back");
        mBox = sprites->LoadAnimatedSprite(kShopFile, "MainBox");
        mLockDoor = sprites->LoadAnimatedSprite(kShopFile, "LockDoor");
        mFoundation = sprites->LoadAnimatedSprite(kShopFile, "FoundationStoreShop");
    }
    // Offsets are reset first, so any key missing from the script leaves a zero offset.
    for (uint16_t n = 0; n <= kMaxShopLevel; ++n)
        mShopOffsets[n] = mBackOffsets[n] = Corvane::Vector2();
    Corvane::LuaScript script;
    if (script.LoadFile(kShopFile) == 0) {
        Corvane::LuaStackGuard guard(script.GetState());
        auto read = [&](const std::string& key, Corvane::Vector2& out) {
            float x = 0.0f, y = 0.0f;
            if (script.GetScriptGlobal(key).GetNumbers2(x, y))
                out = Corvane::Vector2(x, y);
        };
        // Script keys are numbered from 1, so ShopOffset1 fills level 0. The back wall has no
        // level-0 entry because Draw shows it only above level 0.
        for (uint16_t n = 0; n <= kMaxShopLevel; ++n)
            read("ShopOffset" + std::to_string(n + 1), mShopOffsets[n]);
        for (uint16_t n = 1; n <= kMaxShopLevel; ++n)
            read("BackOffset" + std::to_string(n + 1), mBackOffsets[n]);
        read("MainBoxOffsetL", mLeftBoxOffset);
        read("MainBoxOffsetR", mRightBoxOffset);
    }

    mCells.Init();
    const Corvane::Vector2& at = GetPosition();
    // Each position comes from its box offset, a column step of 44 or 75.5, 2 more per row, and 33
    // per row vertically. Cell 5, for example, is column 1, row 1: it lies 77.5 right of the left
    // box offset and 40 below it.
    for (uint32_t n = 0; n < mCells.GetCount(); ++n) {
        const uint32_t column = n % kColumns, row = n / kColumns;
        const Corvane::Vector2& box = column < 2 ? mLeftBoxOffset : mRightBoxOffset;
        const float dx = (column % 2 == 0 ? 44.0f : 75.5f) + 2.0f * float(row);
        StoreCell& cell = mCells.GetCell(n);
        cell.position = Corvane::Vector2(at.x + box.x + dx, at.y + box.y + 7.0f + 33.0f * float(row));
        cell.phase = 0.0f;
    }
}

// The hit rectangle and the heroine's anchor point are both taken from the position at Init. Cells
// are then opened for the current box levels.
void EntityShop::Init()
{
    Entity::Init();
    const Corvane::Vector2& at = GetPosition();
    mHitRect = Corvane::Rect(at.x - 13.0f, at.y - 180.0f, at.x + 127.0f, at.y + 10.0f);
    mHeroinePoint = Corvane::Vector2(at.x + 42.0f, at.y - 30.0f);
    EnableCells();
}

// Each box opens one more row per level: level L enables its cells below index (L + 1) * kColumns.
// For example, with the left box at level 1, left cells 0, 1, 4 and 5 are enabled. Right cells
// stay disabled as long as the right box has not been bought.
void EntityShop::EnableCells()
{
    for (uint32_t n = 0; n < mCells.GetCount(); ++n) {
        const bool right = !IsLeftColumn(n);
        const uint32_t open = (uint32_t(right ? mRightLevel : mLeftLevel) + 1u) * kColumns;
        mCells.GetCell(n).enabled = n < open && (!right || HasRightBox()) ? 1 : 0;
    }
}

bool EntityShop::Update(float dt)
{
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    const bool cheats = gCheatSwitch != 0 && input;
    // Developer keys work only while the cheat switch is on. This one pushes every task code in
    // the range a thousand steps.
    if (cheats && input->IsKeyPressed(kKeyGoals))
        if (LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr())
            for (uint32_t code = 84; code <= 125; ++code)
                for (int k = 0; k < 1000; ++k)
                    task->ProgressTask(uint8_t(code), LevelTaskInfo::kOneMore);
    if (cheats && input->IsKeyPressed(kKeyRob)) {
        // StartStealing treats side 1 as the left box and any other value as the right, so these
        // two calls rob one cell from each box.
        StartStealing(0, 0, 0);
        StartStealing(1, 0, 0);
    }
    // Her animation runs faster as the shop is upgraded. A true result from the update is taken as
    // the end of an animation, which drives the next serving step.
    if (mHeroine && mHeroine->Update(dt * mSpeedFactor, 1))
        GoWrenna(0, nullptr);
    if (cheats && input->IsKeyPressed(kKeyCarrot))
        mCells.AddItem('T');
    mCells.Update(dt);
    return true;
}

// The particle and the new speed factor apply only when the base upgrade succeeds. The factor is
// read after the base call so that it uses the new level.
bool EntityShop::Upgrade()
{
    if (!Entity::Upgrade())
        return false;
    const Corvane::Vector2& at = GetPosition();
    if (GameParticleManager* effects = GameParticleManager::GetSingletonPtr())
        effects->AddParticleToDQ(PARTICLE_BUILDING_UPGRADE, Corvane::Vector2(at.x - 25.0f, at.y));
    mSpeedFactor = SpeedFactorOf(GetCurrentUpgrade());
    return true;
}

// Only the record's maximum level is checked here; whether a level is open for purchase is checked
// by PressButton. EnableCells must run afterwards, or the new row would stay disabled.
bool EntityShop::UpgradeBox(bool right)
{
    uint16_t& level = right ? mRightLevel : mLeftLevel;
    const CostRecord& record = right ? mRightRecord : mLeftRecord;
    if (level >= record.GetMaxLevel())
        return false;
    ++level;
    const Corvane::Vector2& at = GetPosition();
    if (GameParticleManager* effects = GameParticleManager::GetSingletonPtr())
        effects->AddParticleToDQ(PARTICLE_SHOP_STORE_UPGRADE, right ? Corvane::Vector2(at.x + 120.0f, at.y + 10.0f)
                                                                    : Corvane::Vector2(at.x - 90.0f, at.y + 10.0f));
    PlayGameSound("upgrade");
    EnableCells();
    return true;
}

// ---- Thieves and customers ----

bool EntityShop::IsEmpty(uint8_t side, int32_t, int32_t)
{
    // A shop in the middle of a sale reports itself as not empty, so no theft starts while the
    // heroine is serving. The i and j arguments are ignored.
    if (mSelling)
        return false;
    const uint8_t which = side == 1 ? kLeftSide : kRightSide;
    for (uint32_t n = 0; n < mCells.GetCount(); ++n)
        if (OnSide(n, which) && mCells.GetCell(n).HasGoods())
            return false;
    return true;
}

// Any cell with goods on the side can be chosen, whether it is enabled or reserved for a customer.
// The robbed cell is picked at random among those found, and its position is returned for the
// effect.
bool EntityShop::StealSide(uint8_t side, Corvane::Vector2& where)
{
    std::vector<uint32_t> found;
    for (uint32_t n = 0; n < mCells.GetCount(); ++n)
        if (OnSide(n, side) && mCells.GetCell(n).HasGoods())
            found.push_back(n);
    if (found.empty())
        return false;
    StoreCell& cell = mCells.GetCell(found[uint32_t(Corvane::Random()) % found.size()]);
    cell.Empty();
    where = cell.position;
    return true;
}

// Returns true even when the side held nothing. After a theft, the buyers' reservations are
// recalculated, because the robbed cell may have been promised to a customer.
bool EntityShop::StartStealing(uint8_t side, int32_t, int32_t)
{
    Corvane::LogTrace(side == 1 ? "StealLeftSide1" : "StealRightSide1");
    Corvane::Vector2 where;
    if (!StealSide(side == 1 ? kLeftSide : kRightSide, where))
        return true;
    Level* level = Level::GetSingletonPtr();
    if (EntityManager* entities = level ? level->GetEntityManager() : nullptr)
        entities->StartStealingPS(where.x + 3.0f, where.y + 17.0f);
    if (PersManager* characters = PersManager::GetSingletonPtr())
        characters->RecalcBuyersObj();
    PlayGameSound("Stealing");
    return true;
}

// Only actions 0, kActionRight and kActionLeft are handled here; any other action is passed to the
// base entity. A null destination is accepted and nothing is set.
bool EntityShop::SendPers(Cell* dest, uint8_t action)
{
    if (action != 0 && action != kActionRight && action != kActionLeft)
        return Entity::SendPers(dest, action);
    if (!dest)
        return true;
    int32_t i = 0, j = 0;
    GetIJ(i, j);
    Level* level = Level::GetSingletonPtr();
    const GameField* field = level ? level->GetGameField() : nullptr;
    // Without a game field no tile counts as walkable, so the nearer column is used.
    auto walkable = [&](int32_t column) { return field && field->GetTile(column, j) > 0; };
    // For a shop at column 10, the default is column 11. kActionRight sends the customer to 13, or
    // to 12 when 13 is not walkable, and kActionLeft to 8, or 9.
    int32_t column = i + 1;
    if (action == kActionRight)
        column = walkable(i + 3) ? i + 3 : i + 2;
    else if (action == kActionLeft)
        column = walkable(i - 2) ? i - 2 : i - 1;
    dest->Set(uint32_t(column), uint32_t(j), this);
    return true;
}

// True when no enabled cell holds goods that are still unreserved; an empty shop counts as true.
bool EntityShop::HasNoFreeGoodsCell() const
{
    for (uint32_t n = 0; n < mCells.GetCount(); ++n) {
        const StoreCell& cell = mCells.GetCell(n);
        if (cell.enabled && cell.HasGoods() && cell.buyer == 0)
            return false;
    }
    return true;
}

// Frees every cell reserved under this place, so those goods can be promised to another customer.
void EntityShop::ReleaseBuyerCell(uint16_t place)
{
    for (uint32_t n = 0; n < mCells.GetCount(); ++n)
        if (mCells.GetCell(n).buyer == place)
            mCells.GetCell(n).buyer = 0;
}

// ---- The heroine's serving cycle ----

uint32_t EntityShop::CountReserved(uint8_t place, uint8_t side) const
{
    // Counts only cells on the side that are reserved for this place and still available; cells
    // already being picked up do not count.
    uint32_t count = 0;
    for (uint32_t n = 0; n < mCells.GetCount(); ++n) {
        const StoreCell& cell = mCells.GetCell(n);
        if (!OnSide(n, side) || cell.buyer != place || !cell.IsAvailable())
            continue;
        ++count;
        Corvane::LogTrace(side == kLeftSide ? "shop left %i %u" : "shop right %i %u", int(n), count);
    }
    return count;
}

// Ties go to the left: with 2 reserved cells on each side she goes left, and with 2 on the left
// and 3 on the right she goes right. kNoSide means nothing is reserved for the place on either
// side.
uint8_t EntityShop::ChooseSide(uint8_t place) const
{
    const uint32_t left = CountReserved(place, kLeftSide);
    const uint32_t right = CountReserved(place, kRightSide);
    Corvane::LogTrace("слева товара %u справатовара %u", left, right);
    if (left == 0 && right == 0)
        return kNoSide;
    return left < right ? kRightSide : kLeftSide;
}

// Starts an animated pickup for each available cell on the side reserved for this place. Only the
// pickups that actually start are counted.
uint32_t EntityShop::TakeGoods(uint8_t place, uint8_t side)
{
    const bool left = side == kLeftSide;
    Corvane::LogTrace(left ? "пытаемся товар забрае слева" : "пытаемся товар забрае справа");
    uint32_t taken = 0;
    for (uint32_t n = 0; n < mCells.GetCount(); ++n) {
        const StoreCell& cell = mCells.GetCell(n);
        if (!OnSide(n, side) || cell.buyer != place || !cell.IsAvailable())
            continue;
        if (!mCells.PickItemAnimatedByNum(n))
            continue;
        ++taken;
        Corvane::LogTrace(left ? "товар забран слева c номером %i" : "товар забран справа с номером %i", int(n));
    }
    Corvane::LogTrace(left ? "Всего забрано товара слева %u" : "Всего забрано товар справа %u", taken);
    return taken;
}

// Branches on whether the customer already has a dream code. Without one, the dream is fixed from
// the first free enabled cell with goods, and that cell is reserved. With one, only cells holding
// that code are topped up. The customer's buy count is kept up to date in both branches.
bool EntityShop::UpdateDreamBuyers(Pers* customer, uint32_t place, bool advance)
{
    if (!customer)
        return false;
    const uint32_t wanted = WantedCount(customer);
    const uint32_t count = mCells.GetCount();
    const int32_t dream = customer->GetFrameIndexDream();
    if (dream < 0) {
        // mDreamStart must index an existing cell; otherwise no search is made and nothing is
        // reserved.
        if (count == 0 || mDreamStart >= count) {
            Corvane::LogWrite("ошибка в индексе при выборе товара для покупателя EntityShop::UpdateDreamBuyers");
            return false;
        }
        Corvane::LogTrace("---стартовый индекс mIStartFindCellToBuyers = %u ", mDreamStart);
        uint32_t secured = 0;
        uint8_t goods = 0;
        uint32_t n = mDreamStart;
        // The search walks once around all cells from mDreamStart. For example, with 12 cells,
        // start 10, 2 wanted, and free code X at cells 11 and 1, it reserves 11, wraps through 0,
        // reserves 1 and stops at n = 1.
        do {
            StoreCell& cell = mCells.GetCell(n);
            if (cell.HasGoods() && cell.enabled && cell.buyer == 0 && (goods == 0 || cell.code == goods)) {
                if (goods == 0) {
                    goods = cell.code;
                    customer->SetFrameIndexDream(goods);
                }
                cell.buyer = uint16_t(place);
                ++secured;
            }
            // The secured > 0 test means that even a customer wanting zero items gets one.
            if (secured > 0 && secured >= wanted)
                break;
            n = (n + 1) % count;
        } while (n != mDreamStart);
        customer->SetObjBuyCount(uint16_t(secured));
        // In the example above, the next search starts at cell 2. After a full loop with no break,
        // n is back at the start, so the start moves on by one cell.
        if (advance)
            mDreamStart = (n + 1) % count;
        return secured > 0;
    }
    // Goods already in the heroine's hand for this customer count, then its cells still on the shelves
    // (those being taken are in hand already).
    uint32_t secured = mSelling && mPlace == place && mGoodsHeld == uint8_t(dream) ? mTaken : 0;
    for (uint32_t n = 0; n < count && secured < wanted; ++n) {
        const StoreCell& cell = mCells.GetCell(n);
        if (cell.buyer == place && cell.code == uint8_t(dream) && cell.IsAvailable())
            ++secured;
    }
    customer->SetObjBuyCount(uint16_t(secured));
    if (secured >= wanted)
        return true;
    for (uint32_t n = 0; n < count; ++n) {
        StoreCell& cell = mCells.GetCell(n);
        if (cell.buyer != 0 || cell.code != uint8_t(dream) || !cell.HasGoods() || !cell.enabled)
            continue;
        cell.buyer = uint16_t(place);
        customer->SetObjBuyCount(uint16_t(++secured));
        if (secured >= wanted)
            return true;
    }
    return false;
}

// Returns true for any non-null customer, even when nothing could be reserved. First tries the
// full dream reservation without moving the search start. If that secures nothing, it falls back
// to a single cell of the dream code that is free or already this place's.
bool EntityShop::RecalcStandBuyers(Pers* customer, uint8_t place)
{
    Corvane::LogTrace("Перерасчет покупателей *pers=%i idBuyers = %u", customer ? int(customer->GetId()) : -1, unsigned(place));
    if (!customer) {
        Corvane::LogWrite("!!! Инвалидный указатель EntityShop::RecalcStandBuyers");
        return false;
    }
    // advance is false here so that rechecking a customer already at the counter does not move
    // where the next new customer's search starts.
    UpdateDreamBuyers(customer, place, false);
    Corvane::LogTrace("pers->GetObjBuyCount()=%u", unsigned(customer->GetObjBuyCount()));
    if (customer->GetObjBuyCount() != 0) {
        Corvane::LogTrace("Перерасчет успешен ???");
        return true;
    }
    Corvane::LogTrace("+попадаем pers->GetObjBuyCount()==0 ");
    const int32_t dream = customer->GetFrameIndexDream();
    for (uint32_t n = 0; n < mCells.GetCount(); ++n) {
        StoreCell& cell = mCells.GetCell(n);
        // Goods another customer has reserved stay theirs.
        if (dream < 0 || cell.code != uint8_t(dream) || !cell.HasGoods() || !cell.enabled || (cell.buyer != 0 && cell.buyer != place))
            continue;
        cell.buyer = place;
        // The fallback secures exactly one item, so the customer's buy count is set to 1, and the
        // characters then refresh their wanted goods.
        customer->SetObjBuyCount(1);
        if (PersManager* characters = PersManager::GetSingletonPtr())
            characters->RecalcBuyersObj();
        Corvane::LogTrace("Ппомечаем ячейку номер=%u для покупателя idBuyers = %u", n, unsigned(place));
        Corvane::LogTrace("Перерасчет успешен !");
        return true;
    }
    return true;
}

// The money is the item price times the number taken; for example, a price of 15 and 3 items pays
// 45. The same 3 steps go to that goods code's task.
void EntityShop::BookSale()
{
    const uint32_t amount = GetGoodsPrice(mGoodsHeld) * mTaken;
    LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    if (task) {
        task->ChangeMoney(int32_t(amount));
        for (uint32_t k = 0; k < mTaken; ++k)
            task->ProgressTask(mGoodsHeld, LevelTaskInfo::kOneMore);
    }
    Level* level = Level::GetSingletonPtr();
    if (auto* flying = level ? dynamic_cast<MoneyAnimation*>(level->GetByName("MoneyAnimation")) : nullptr) {
        const Corvane::Vector2& at = GetPosition();
        flying->Add(Corvane::Vector2(at.x + 65.0f, at.y - 50.0f), std::to_string(amount), 0.0f, Corvane::Colour(1.0f, 1.0f, 1.0f, 1.0f));
    }
    PlayGameSound("Sale");
    // Achievement progress applies only to goods that map to a nonzero achievement. The profile's
    // sales counter stops at kSalesGoal, and the hundred-sales achievement is stepped once, on the
    // sale that brings it exactly to the goal.
    const uint32_t achievement = AchievementIdForKind(mGoodsHeld);
    AchievementSystem* achievements = AchievementSystem::GetSingletonPtr();
    if (achievement != 0 && achievements) {
        achievements->AddProgress(achievement, mTaken);
        achievements->AddProgress(kAchievementSales, 1);
        if (ProfileManager* profiles = ProfileManager::GetSingletonPtr()) {
            const uint32_t sales = profiles->GetSalesCounter();
            if (sales < kSalesGoal) {
                profiles->SetSalesCounter(sales + 1);
                if (sales + 1 == kSalesGoal)
                    achievements->AddProgress(kAchievementHundredSales, 1);
            }
        }
    }
    // mTaken is cleared here so that a later close-out cannot pay for the same goods twice.
    mTaken = 0;
}

// Only a ShopCustomer has a purchase to finish; any other character is left untouched.
void EntityShop::FinishCustomer()
{
    if (auto* buyer = dynamic_cast<ShopCustomer*>(mServed))
        buyer->FinishBuying();
}

// Runs each time she is at the centre: it refreshes reservations, then walks her to the side with
// more reserved goods. The animations ending in 2 are used when she already holds goods.
void EntityShop::CentreStep()
{
    Corvane::LogTrace("Перерасчет покупателей CENTER");
    RecalcStandBuyers(mServed, mPlace);
    Corvane::LogTrace("Обработка покупателя %i", int(mPlace));
    Corvane::LogTrace("Wrenna в центре - думает куда идти");
    switch (ChooseSide(mPlace)) {
    case kLeftSide:
        Corvane::LogTrace("товара больше слева - идет налево");
        mHeroine->SetAnimation(mTaken == 0 ? "left" : "left2");
        mState = kLeftShelf;
        return;
    case kRightSide:
        Corvane::LogTrace("товара больше справа - идет направо");
        mHeroine->SetAnimation(mTaken == 0 ? "right" : "right2");
        mState = kRightShelf;
        return;
    default:
        break;
    }
    Corvane::LogTrace("помеченного товара больше нет");
    // With nothing taken, the customer is finished empty-handed and she blushes with one of two
    // animations chosen at random.
    if (mTaken == 0) {
        Corvane::LogTrace("Wrenna краснеет");
        FinishCustomer();
        mHeroine->SetAnimation(Corvane::Random() % 2 == 1 ? "red1" : "red2");
        mState = kBlush;
        return;
    }
    Corvane::LogTrace("Wrenna кидает");
    mHeroine->SetAnimation("drop");
    // The customer receives the goods code before FinishCustomer, so the finished purchase knows
    // what was handed over.
    if (mServed)
        mServed->SetGoodsCode(mGoodsHeld);
    FinishCustomer();
    // After the finish: the customer's catch starts his "drope" at his own speed, and he catches at the
    // pace she throws.
    if (mServed)
        mServed->SetSpeedFactor(mSpeedFactor);
    mState = kDrop;
}

// A customer calling while another is served is refused after logging. The arrival call itself
// sets mServed and recalculates that customer's reservations.
void EntityShop::GoWrenna(uint8_t place, Pers* customer)
{
    if (!mHeroine)
        return;
    if (customer && mServed) {
        Corvane::LogWrite("EntityShop::GoWrenna error pointer: customer %u called while %u is served", customer->GetId(), mServed->GetId());
        return;
    }
    if (customer) {
        mServed = customer;
        RecalcStandBuyers(customer, place);
    }
    const std::string& name = mHeroine->GetName();
    // If the animation that just ended was a throw or a blush, the sale is closed: goods in hand
    // are paid out, then every per-sale field is cleared.
    if (name == "drop" || name == "red1" || name == "red2") {
        Corvane::LogTrace("НЕ работаем");
        mSelling = 0;
        if (mGoodsHeld != 0)
            BookSale();
        mGoodsHeld = 0;
        mServed = nullptr;
        mTaken = 0;
        mPlace = kNoPlace;
    }
    // Only a call with a nonzero place starts a sale, and only while none is running. The
    // animation-end call uses place 0.
    if (place != 0 && mSelling == 0) {
        Corvane::LogTrace("Начало продажи");
        mSelling = 1;
        mPlace = place;
        mState = kCentre;
        mGoodsHeld = 0;
    }
    switch (mState) {
    case kCentre:
        CentreStep();
        return;
    case kLeftShelf:
    case kRightShelf: {
        const bool left = mState == kLeftShelf;
        // The count adds to what she already holds, because she may visit both shelves in one
        // sale.
        mTaken += TakeGoods(mPlace, left ? kLeftSide : kRightSide);
        Corvane::LogTrace(left ? "Wrenna слева - пойдет в центр %i" : "Wrenna справа - пойдет в центр %i", int(mTaken));
        if (mTaken == 0) {
            Corvane::LogTrace(left ? "Wrenna animation left4" : "Wrenna animation right4");
            mHeroine->SetAnimation(left ? "left4" : "right4");
        } else {
            Corvane::LogTrace(left ? "Wrenna animation left3" : "Wrenna animation right3");
            mHeroine->SetAnimation(left ? "left3" : "right3");
            const int32_t dream = mServed ? mServed->GetFrameIndexDream() : -1;
            // The held code comes from the customer's dream, if it is 1 to 255; otherwise she
            // holds nothing, and BookSale will not run.
            mGoodsHeld = dream > 0 && dream < 256 ? uint8_t(dream) : 0;
            Corvane::LogTrace(left ? "GGET L %i,%i" : "GGET R %i,%i", int(mGoodsHeld), int(mTaken));
        }
        mState = kCentre;
        return;
    }
    default:
        break;
    }
    // kDrop, kBlush and kIdleFirst all land here, so every finished sale restarts the idle loop at
    // idle0.
    if (mState <= kIdleFirst) {
        Corvane::LogTrace("Wrenna стоит 0");
        mHeroine->SetAnimation("idle0");
        mState = kIdleFirst + 1;
        return;
    }
    // States 6 to 14 play idle1 to idle9. After state 14 comes kIdleFirst, whose next step plays
    // idle0 again, so the loop runs idle0 to idle9.
    const uint32_t idle = mState - kIdleFirst;
    Corvane::LogTrace("Wrenna стоит %u", idle);
    mHeroine->SetAnimation("idle" + std::to_string(idle));
    mState = mState >= kIdleLast ? kIdleFirst : mState + 1;
}

// ---- The panel and the pointer ----

bool EntityShop::IsRightBoxPoint(const Corvane::Vector2& point) const
{
    // The right box cannot be hovered or clicked until it has been bought.
    return HasRightBox() && Moved(kRightBoxArea, GetPosition()).Contains(point.x, point.y);
}

// The boxes are tested before the shop body so that they win where the areas overlap. Only the box
// cases set mHover here.
bool EntityShop::HitTest(const Corvane::Vector2& point)
{
    const Corvane::Rect left = Moved(kLeftBoxArea, GetPosition());
    if (left.Contains(point.x, point.y)) {
        mHover = kPartLeftBox;
        HintAt("ShopBoxHint", left);
        return true;
    }
    if (IsRightBoxPoint(point)) {
        mHover = kPartRightBox;
        HintAt("ShopBoxHint", Moved(kRightBoxArea, GetPosition()));
        return true;
    }
    if (!ClickableObject::HitTest(point))
        return false;
    HintAt("ShopHint", mHitRect);
    return true;
}

bool EntityShop::OnClick()
{
    // The hover from the last hit test is read before the base click runs. Only a positive part id
    // changes the panel.
    const int32_t hover = mHover;
    const bool taken = ClickableObject::OnClick();
    if (taken && hover > 0) {
        PlayGameSound("Storehouse");
        mClick = hover;
        Corvane::LogTrace("SelButtonDown (%i)", int(hover));
        ChangeGui();
    }
    return taken;
}

// Clicking the shop body shows the shop's panel for its upgrade level; clicking a box shows the
// box panel for that box's level. The numeric panel ids and parameters are passed through
// unchanged.
void EntityShop::ChangeGui()
{
    GamePanel* panel = GamePanel::GetSingletonPtr();
    if (!panel)
        return;
    const bool box = mClick == kPartLeftBox || mClick == kPartRightBox;
    const bool right = mClick == kPartRightBox;
    if (!box) {
        Corvane::LogTrace(" EntityShop::ChangeGui() 3 Изменение _GetGamePanel().SetPanelParam = %i", GetCurrentUpgrade() + 54);
        panel->SetCurrentByType(kType);
        panel->SetTarget(this, 5, GetCurrentUpgrade(), GetCurrentUpgrade() + 54);
    } else {
        const uint16_t level = GetBoxLevel(right);
        panel->SetCurrent(6);
        if (!right)
            Corvane::LogTrace(" EntityShop::ChangeGui() 2 Изменение _GetGamePanel().SetPanelParam = %i", level + 9);
        panel->SetTarget(this, 3, level, level + 9);
    }
    Corvane::GuiContainer* page = panel->GetCurrentPanel();
    auto* button = page ? dynamic_cast<Corvane::GuiButton*>(page->GetByName("SHOP_UPGRADE")) : nullptr;
    if (!button)
        return;
    // For the shop, the button shows the cost of the next step. For a box, it shows the box level,
    // the level that is open, the maximum and the next step's cost.
    if (!box) {
        UpdateUpgradeButton(button, GetCostRecord().GetStepValue(GetCurrentUpgrade()));
        return;
    }
    const CostRecord& record = right ? mRightRecord : mLeftRecord;
    const uint16_t level = GetBoxLevel(right);
    PanelPage::ShowUpgrade(button, level, record.GetLevel(), record.GetMaxLevel(), record.GetStepValue(level));
}

bool EntityShop::PressButton(const std::string& name)
{
    if (name != "SHOP_UPGRADE")
        return false;
    LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    const bool box = mClick == kPartLeftBox || mClick == kPartRightBox;
    const bool right = mClick == kPartRightBox;
    // Nothing is charged for a level that is not open or does not exist.
    if (!box) {
        const CostRecord& cost = GetCostRecord();
        const uint16_t level = GetCurrentUpgrade();
        if (level < cost.GetLevel() && level < cost.GetMaxLevel() && task && task->ChangeMoney(-int32_t(cost.GetStepValue(level))))
            Upgrade();
    } else {
        const CostRecord& record = right ? mRightRecord : mLeftRecord;
        const uint16_t level = GetBoxLevel(right);
        if (level < record.GetLevel() && level < record.GetMaxLevel() && task && task->ChangeMoney(-int32_t(record.GetStepValue(level))))
            UpgradeBox(right);
    }
    // The panel is refreshed and true is returned for this button whether or not an upgrade took
    // place.
    ChangeGui();
    return true;
}

// ---- Drawing ----

void EntityShop::DrawBoxLocks(bool right, bool lit)
{
    // One lock is drawn per row that is still closed, on the cell in the box's first column. For
    // the left box at level 0, rows 1 and 2 lock at cells 4 and 8; at level 2 no lock is drawn.
    const uint16_t level = right ? mRightLevel : mLeftLevel;
    const uint32_t first = right ? 6 : 4;
    for (uint32_t row = level + 1; row < kRows; ++row) {
        const StoreCell& cell = mCells.GetCell(first + (row - 1) * kColumns);
        DrawLit(mLockDoor, [&] { mLockDoor->DrawFrame(0, Px(cell.position.x - 10.0f), Px(cell.position.y + 3.0f)); }, lit);
    }
}

void EntityShop::DrawHeroine()
{
    if (!mHeroine)
        return;
    Corvane::Skeleton* skeleton = mHeroine->GetSkeleton();
    Corvane::Bone* bone = skeleton && mCarryBone >= 0 ? skeleton->GetBone(uint16_t(mCarryBone)) : nullptr;
    // The carried item is the bone's frame: frame 0 is the empty hand and goods index i shows as
    // frame i + 1.
    if (bone && bone->mVisibility > 0.0f) {
        const uint32_t index = GoodsCodeToIndex(mGoodsHeld);
        const uint32_t frame = index == kNoGoodsIndex ? kEmptyHand : index + 1;
        const std::string& name = mHeroine->GetName();
        // The correction for the current animation and frame always sets the scale. On "drope",
        // angle and position are left as the animation has them.
        if (const CorrectionRecord* record = mCorrections ? mCorrections->Find(name, int32_t(frame)) : nullptr) {
            bone->mScale = Corvane::Vector2(record->sX, record->sY);
            if (name != "drope") {
                bone->mAngle = record->angle;
                bone->mPos = Corvane::Vector2(record->pX, record->pY);
                // The offset turns with the bone's own angle here, as the engine places any bone.
                bone->UpdateTransform(false);
            }
        }
        bone->mFrame = float(frame);
    }
    mHeroine->Draw();
}

// Draw order sets the layering: back wall, heroine, right box or its foundation, shop front, left
// doors, left box, goods, left locks. The level is capped at kMaxShopLevel so that the offset
// tables are never overrun.
void EntityShop::Draw()
{
    const Corvane::Vector2& at = GetPosition();
    const uint16_t level = std::min<uint16_t>(GetCurrentUpgrade(), kMaxShopLevel);
    auto lit = [&](int32_t part) { return mHover == part || mClick == part; };
    if (level > 0 && mBack)
        mBack->DrawFrame(level, Px(at.x + mBackOffsets[level].x), Px(at.y + mBackOffsets[level].y));
    DrawHeroine();
    // Reset each frame so that GetDrawnFoundation reports -1 whenever the right box is drawn
    // instead of the foundation.
    mDrawnFoundation = -1;
    if (HasRightBox()) {
        mCells.DrawDoors(2, 3);
        DrawLit(mBox, [&] { mBox->DrawFrame(level, Px(at.x + mRightBoxOffset.x), Px(at.y + mRightBoxOffset.y)); }, lit(kPartRightBox));
        DrawBoxLocks(true, lit(kPartRightBox));
    } else if (mFoundation) {
        mFoundation->DrawFrame(0, Px(at.x + 100.0f), Px(at.y - 31.0f));
        mDrawnFoundation = 0;
    }
    DrawLit(mShop, [&] { mShop->DrawFrame(level, Px(at.x + mShopOffsets[level].x), Px(at.y + mShopOffsets[level].y)); }, lit(kPartShop));
    mCells.DrawDoors(0, 1);
    DrawLit(mBox, [&] { mBox->DrawFrame(level, Px(at.x + mLeftBoxOffset.x), Px(at.y + mLeftBoxOffset.y)); }, lit(kPartLeftBox));
    mCells.DrawGoods(kGoodsClip);
    DrawBoxLocks(false, lit(kPartLeftBox));
}

// ---- The record ----

void EntityShop::Save(SaveWriter& writer)
{
    // The write order is the read order of Load(SaveReader&); the two must change together.
    writer.U16(mLeftLevel);
    writer.U16(mRightLevel);
    writer.U32(mState);
    writer.U32(mTaken);
    writer.U8(mPlace);
    writer.U8(mSelling);
    writer.U8(mGoodsHeld);
    writer.F32(mSpeedFactor);
    writer.U32(mDreamStart);
    mCells.Save(writer);
    // With no heroine, a default manager writes its record, so the layout stays the same for the
    // reader.
    if (mHeroine)
        mHeroine->Save(writer);
    else
        PersAnimatedManager(kHeroineSet, kHeroineFile, &mHeroinePoint).Save(writer);
    // The customer being served is stored by id, with -1 for none.
    writer.I32(mServed ? int32_t(mServed->GetId()) : -1);
}

void EntityShop::Load(SaveReader& reader)
{
    // Everything, including the cells (copied into a separate manager) and the heroine record, is
    // read before any check. A failed or rejected record therefore leaves the shop unchanged.
    const uint16_t left = reader.U16();
    const uint16_t right = reader.U16();
    const uint32_t state = reader.U32();
    const uint32_t taken = reader.U32();
    const uint8_t place = reader.U8();
    const uint8_t selling = reader.U8();
    const uint8_t held = reader.U8();
    const float speed = reader.F32();
    const uint32_t dreamStart = reader.U32();
    StoreCellManager cells(mCells);
    cells.Load(reader);
    const PersAnimatedManager::Record heroine = PersAnimatedManager::Read(reader);
    const int32_t served = reader.I32();
    if (reader.Failed())
        return;
    // The shop level is recovered from the speed factor within 1e-4; for example, 1.6 gives level
    // 2.
    int32_t level = -1;
    for (uint16_t n = 0; n <= kMaxShopLevel; ++n)
        if (std::fabs(speed - kSpeedFactors[n]) < 1e-4f)
            level = n;
    const char* fault = nullptr;
    if (level < 0)
        fault = "a speed factor no shop level has";
    else if (left > kMaxBoxLevel || right > kMaxBoxLevel)
        fault = "a box level above 2";
    else if (state > kIdleLast)
        fault = "a serving state past the idle animations";
    else if (held != 0 && GoodsCodeToIndex(held) == kNoGoodsIndex)
        fault = "goods in hand without an icon";
    else if (dreamStart >= kColumns * kRows)
        fault = "a search start past the cells";
    if (fault) {
        Corvane::LogWrite("EntityShop: the saved shop has %s", fault);
        reader.Fail();
        return;
    }
    mLeftLevel = left;
    mRightLevel = right;
    mState = state;
    mTaken = taken;
    mPlace = place;
    mSelling = selling;
    mGoodsHeld = held;
    mSpeedFactor = kSpeedFactors[level];
    SetCurrentUpgrade(uint16_t(level));
    mDreamStart = dreamStart;
    // The saved cells are copied one by one into the live grid. EnableCells then recomputes every
    // enabled flag from the loaded box levels.
    for (uint32_t n = 0; n < mCells.GetCount(); ++n)
        mCells.GetCell(n) = cells.GetCell(n);
    EnableCells();
    if (mHeroine)
        mHeroine->Apply(heroine);
    PersManager* characters = PersManager::GetSingletonPtr();
    // The served customer is looked up by id; without a character manager, or with id -1, it stays
    // null.
    mServed = served >= 0 && characters ? characters->GetPersById(uint32_t(served)) : nullptr;
}
