/*
 * Runs the storehouse-and-shop window. The sale page moves goods from the storehouse into the
 * shop's boxes, and the buy page places bought goods into the storehouse. Moves are staged on
 * copies of both cell grids, where a cell is pending while it has a code and enabled set. Commit
 * applies a page's pending moves to the real entities, and Cancel gives them back. Each frame
 * TakeInput refreshes the buttons and rows, waits out the opening click, handles tab and cell
 * clicks, updates hover effects and then the pressed button. Leaving a page with pending moves
 * first asks a question whose answer settles that page.
 */
#include "GUI/StoreHouseGUI.h"

#include <algorithm>

#include "App/InputManager.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityStorehouse.h"
#include "Game/EducationManager.h"
#include "Game/GamePanel.h"
#include "Game/GoodsCodes.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Game/TableCost.h"
#include "GameGlobals.h"
#include "GameSound.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiElement.h"
#include "Gui/GuiImage.h"
#include "Gui/GuiText.h"
#include "Log/LogManager.h"
#include "Main.h"
#include "Particle/ParticleDrawQueue.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Pers/PersManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "Util/StringConvert.h"
#include "WindowManager.h"

namespace {

constexpr const char* kLayout = "StoreShop.gui";
constexpr const char* kPlaces = "StoreShop1.gui";
constexpr uint8_t kNoWindow = 16;
constexpr uint16_t kTutorialLevel = 1;
// Where the rows of goods stand on both pages, and the cells of the shop's boxes and of the storehouse.
constexpr float kRowTop = 110.0f;
constexpr float kRowStep = 48.0f;
constexpr float kCellSize = 80.0f;
constexpr float kCellStep = 90.0f;
const Corvane::Vector2 kStoreCellsAt(600.0f, 180.0f);
const Corvane::Vector2 kDefaultBoxes[2] = {Corvane::Vector2(560.0f, 280.0f), Corvane::Vector2(800.0f, 280.0f)};
// A shop box's picture from its top-left cell: its roof stands above the cells, its foot below the third row.
const Corvane::Vector2 kBoxPictureAt(-10.0f, -34.0f);
constexpr float kBoxFootAt = 230.0f;
// The pots of flowers stand along the foot of the shop's side of the board, above OK and Cancel.
constexpr int kFlowersLeft = 540;
constexpr int kFlowersStep = 120;
constexpr int kFlowersTop = 556;
// The sale page's rows and their buttons: while the pointer is on this part of the board, a row whose goods
// have all gone stays where it was (empty), so that the rows below do not slide under the pointer.
const Corvane::Rect kRowsBoard(26.0f, 104.0f, 506.0f, 624.0f);
// The sums of the pending moves under each page.
const Corvane::Colour kSumInk(0.55f, 0.3f, 0.05f, 1.0f);
// The buy page's one-buttons stand this much lower than the sale page's.
constexpr float kBuyRowShift = 40.0f;

std::u16string Wide(const std::string& text)
{
    std::u16string wide;
    Corvane::Utf8ToUtf16(text, wide);
    return wide;
}

// Goods with no index are drawn with frame 0.
uint32_t FrameOf(uint8_t code)
{
    const uint32_t index = GoodsCodeToIndex(code);
    return index == kNoGoodsIndex ? 0u : index;
}

// ClearMarks gives every filled cell enabled 0 when the copies are taken, so only goods placed
// since then count as pending.
bool IsPending(const StoreCell& cell)
{
    return cell.code != 0 && cell.enabled != 0;
}

// A place that holds goods or may take them; a closed one stays empty and unmarked for good.
bool IsUsable(const StoreCell& cell)
{
    return cell.code != 0 || cell.enabled != 0;
}

bool HasFree(const StoreCellManager& copy)
{
    for (uint32_t n = 0; n < copy.GetCount(); ++n)
        if (copy.GetCell(n).IsFree())
            return true;
    return false;
}

// Reads list[1], list[2] and so on up to the first entry GetNumbers2 cannot read. A missing or
// non-table global leaves out empty, and callers then fall back to their defaults.
void ReadPairs(Corvane::LuaScript& script, const char* name, std::vector<Corvane::Vector2>& out)
{
    out.clear();
    Corvane::LuaObject list = script.GetScriptGlobal(name);
    if (!list.IsTable())
        return;
    for (int n = 1;; ++n) {
        float x = 0.0f, y = 0.0f;
        if (!list.GetByIndex(n).GetNumbers2(x, y))
            break;
        out.emplace_back(x, y);
    }
}

} // namespace

const Corvane::Rect StoreHouseGUI::kSaleTab(20.0f, 14.0f, 505.0f, 86.0f);
const Corvane::Rect StoreHouseGUI::kBuyTab(520.0f, 14.0f, 1005.0f, 86.0f);

StoreHouseGUI::StoreHouseGUI() : GameDialog(kLayout, "StoreShop")
{
    // Queues 0 and 1 hold the hover effects over the shop's left and right boxes, and queue 2
    // holds those over the storehouse cells.
    for (auto& queue : mQueues)
        queue = std::make_unique<Corvane::ParticleDrawQueue>();
}

StoreHouseGUI::~StoreHouseGUI()
{
    for (auto& queue : mQueues)
        queue.reset();
    // The two selected effects came from the particle manager and are deleted through it.
    if (Corvane::ParticleManager* particles = Corvane::ParticleManager::GetSingletonPtr())
        for (Corvane::ParticleSystem* system : mSelected)
            if (system)
                particles->Delete(system);
}

void StoreHouseGUI::Load()
{
    GameDialog::Load();
    // Without its layout the window has nothing to show, and its pictures are in the same file.
    if (!mWindow)
        return;
    mSaleWin = AddLayout(kLayout, "SaleWin");
    mBuyWin = AddLayout(kLayout, "BuyWin");
    if (Corvane::ParticleManager* particles = Corvane::ParticleManager::GetSingletonPtr()) {
        mSelected[0] = particles->Create("selected01.particle", "selected01");
        mSelected[1] = particles->Create("selected02.particle", "selected02");
    }
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr()) {
        // Every picture comes from the layout file. One that fails to load stays null, and each
        // draw checks for that.
        auto still = [&](const char* name) { return sprites->LoadSprite(kLayout, name); };
        auto strip = [&](const std::string& name) { return sprites->LoadAnimatedSprite(kLayout, name); };
        mBoardSale = still("BoardSale");
        mBoardBuy = still("BoardBuy");
        mLockBuyPage = still("LockBuyPage");
        mMoney = still("StoreShopMoney");
        mLockBox = strip("LockBoxShop");
        mFoundation = strip("FoundationStoreShop");
        mDoors = strip("StoreHouseDoors");
        mStoreMain = strip("StoreHouseMain");
        // There are five shop stages, and each has its own left and right box.
        for (int n = 0; n < 5; ++n) {
            mShopStage[n] = strip("Shop" + std::to_string(n + 1));
            mBoxLeft[n] = strip("ShopBoxLeft" + std::to_string(n + 1));
            mBoxRight[n] = strip("ShopBoxRight" + std::to_string(n + 1));
        }
        // There are four storehouse stages, which is why DrawBuyPage clamps the upgrade to 3.
        for (int n = 0; n < 4; ++n) {
            mStoreUp[n] = strip("StoreHouseUp" + std::to_string(n + 1));
            mStoreDown[n] = strip("StoreHouseDown" + std::to_string(n + 1));
        }
        // There are four pots per shop stage: n 6 loads "FloverShop12", which is stage 1, pot 2.
        // DrawSalePage reads them as stage * 4 + k.
        for (int n = 0; n < 20; ++n)
            mFlowers[n] = strip("FloverShop" + std::to_string(n / 4) + std::to_string(n % 4));
        mRowIcon = strip("StoreShopObj");
        mStoreGoodsStrip = strip("StoreHouseListObj");
        mStoreGoodsLit = strip("StoreHouseListObj1");
        mShopGoodsStrip = strip("ShopListObj");
        mShopGoodsLit = strip("ShopListObj1");
        mShopPlace = strip("ConstWindowShopSprite");
        mPendingShop = strip("TempWindowShopSprite");
        mPendingStore = strip("TempWindowStoreSprite");
        mDim = sprites->CreateSprite("empty");
        // The "empty" sprite tinted black at 0.6 alpha is the shade that DrawDim lays over the
        // whole screen.
        if (mDim)
            mDim->SetColour(0.0f, 0.0f, 0.0f, 0.6f);
    }
    if (Corvane::FontManager* fonts = Corvane::FontManager::GetSingletonPtr())
        mFont = fonts->GetFont("font04.fnt");
    Corvane::LuaScript script;
    // A LoadFile result of 0 is taken as success. Otherwise neither offset list is read, and
    // CellArea and DrawSalePage use their defaults.
    if (script.LoadFile(kPlaces) == 0) {
        Corvane::LuaStackGuard guard(script.GetState());
        ReadPairs(script, "BoxOffset", mBoxOffsets);
        ReadPairs(script, "LockBoxOffset", mLockBoxOffsets);
    }
    if (!Element("StoreShop_OK"))
        Corvane::LogWrite("Ошибка обращения к элементу кнопки OK");
    if (!Element("StoreShop_Cancel"))
        Corvane::LogWrite("Ошибка обращения к элементу кнопки Cancel");
}

Corvane::GuiElement* StoreHouseGUI::Element(const std::string& name) const
{
    return mWindow ? mWindow->GetByName(name) : nullptr;
}

// ---- Opening ----

void StoreHouseGUI::ClearMarks(StoreCellManager& copy)
{
    for (uint32_t n = 0; n < copy.GetCount(); ++n) {
        StoreCell& cell = copy.GetCell(n);
        if (cell.code != 0)
            cell.enabled = 0;
    }
}

// The sale page's stock: units per code in the real storehouse, leaving out codes with a count of
// zero or less.
void StoreHouseGUI::RebuildStoreGoods()
{
    mStoreGoods.clear();
    if (!mStore)
        return;
    for (const auto& [code, count] : mStore->GetCells().CountGoods())
        if (count > 0)
            mStoreGoods[code] = uint32_t(count);
}

void StoreHouseGUI::Rebuild()
{
    // Fresh copies are taken from the entities, or empty managers when an entity is missing.
    mStoreCopy = mStore ? mStore->GetCells() : StoreCellManager();
    mShopCopy = mShop ? mShop->GetCells() : StoreCellManager();
    ClearMarks(mStoreCopy);
    ClearMarks(mShopCopy);
    RebuildStoreGoods();
}

void StoreHouseGUI::SetEnabled(bool on)
{
    GameDialog::SetEnabled(on);
    // Both question windows are switched off on every show and hide.
    for (GameWindow* question : {mSaleWin, mBuyWin})
        if (question)
            question->SetDisabled(true);
    mQuestion = kNoQuestion;
    if (!on) {
        if (GamePanel* panel = GamePanel::GetSingletonPtr())
            panel->SetCurrentByType(0);
        return;
    }
    // mJustOpened holds while the click that opened the window is still down, and TakeInput clears
    // it on release.
    mJustOpened = WindowManager::OpeningClickHeld() ? 1 : 0;
    mPage = kSalePage;
    SetTitles();
    mSaleValue = mBuyingCost = 0;
    Level* level = Level::GetSingletonPtr();
    EntityManager* entities = level ? level->GetEntityManager() : nullptr;
    // The storehouse and the shop are looked up again each time the window opens.
    mStore = entities ? dynamic_cast<EntityStorehouse*>(entities->GetByType(EntityStorehouse::kType)) : nullptr;
    mShop = entities ? dynamic_cast<EntityShop*>(entities->GetByType(EntityShop::kType)) : nullptr;
    Rebuild();
    mRows.clear();
    mHovered = -1;
    if (auto* title = Element("TitleStorehouse"))
        title->SetColour(Corvane::Colour(1.0f, 1.0f, 1.0f, IsBuyLocked() ? 0.2f : 1.0f));
    RefreshRows();
    // The click that opened the window must not act in it: while it is held the window takes no input.
    if (mWindow && mJustOpened)
        mWindow->SetDisabled(true);
}

// ---- Rows and buttons ----

const std::map<uint8_t, uint32_t>& StoreHouseGUI::PageGoods() const
{
    // The sale page lists the storehouse stock, and the buy page lists mLevelGoods.
    return mPage == kSalePage ? mStoreGoods : mLevelGoods;
}

// Returns 0 for a row past the list, or for a row whose goods have left the page, which is a row
// ArrangeRows kept empty.
uint8_t StoreHouseGUI::RowGoods(uint32_t row) const
{
    if (row >= mRows.size())
        return 0;
    const uint8_t code = mRows[row];
    return PageGoods().count(code) ? code : 0;
}

void StoreHouseGUI::ArrangeRows()
{
    std::vector<uint8_t> fresh;
    for (const auto& [code, count] : PageGoods())
        fresh.push_back(code);
    // The rows close up over an emptied one only once the pointer has left them; goods given back to a
    // row kept empty fill it again where it stood.
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    const bool pointerOnRows = input && kRowsBoard.Contains(input->GetMousePos().x, input->GetMousePos().y);
    const bool onlyGone = std::all_of(fresh.begin(), fresh.end(), [&](uint8_t code) {
        return std::find(mRows.begin(), mRows.end(), code) != mRows.end();
    });
    // The old order is kept only on the sale page, with the pointer on the rows board, and when no
    // code is new. For example, with rows {3, 5, 7} and 5 sold out, fresh is {3, 7}; every code in
    // it is already in the old rows, so 5's row stays empty until the pointer leaves.
    if (!(mPage == kSalePage && pointerOnRows && onlyGone))
        mRows = std::move(fresh);
}

// True on the tutorial level while the education manager has an event pending. At that time the
// row buttons, OK and Cancel are disabled, and Draw may dim the window.
bool StoreHouseGUI::TutorialHolds() const
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    const Main* main = Main::GetSingletonPtr();
    const EducationManager* education = main ? main->GetEducationManager() : nullptr;
    return task && education && task->GetLevelNumber() == kTutorialLevel && education->IsEventPending();
}

void StoreHouseGUI::RefreshRows()
{
    // Each row's layout place is taken once, on the first call made with a window. It has to be
    // kept because SetPos below moves the buttons, and without it the buy page's shift would pile
    // up on every refresh.
    if (!mRowPlacesTaken && mWindow) {
        mRowPlaces.assign(kRows, Corvane::Vector2());
        for (uint8_t n = 1; n <= kRows; ++n)
            if (auto* one = Element(std::to_string(n) + "_one"))
                mRowPlaces[n - 1] = one->GetPos();
        mRowPlacesTaken = true;
    }
    ArrangeRows();
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    const uint32_t money = task ? task->GetMoney() : 0;
    const bool holds = TutorialHolds();
    for (uint8_t n = 1; n <= kRows; ++n) {
        Corvane::GuiElement* one = Element(std::to_string(n) + "_one");
        Corvane::GuiElement* all = Element(std::to_string(n) + "_all");
        if (!one || !all)
            continue;
        // A row with no goods hides both of its buttons.
        if (RowGoods(n - 1u) == 0) {
            for (Corvane::GuiElement* button : {one, all})
                button->SetDisabled(true), button->SetVisible(false);
            continue;
        }
        const Corvane::Vector2& place = mRowPlaces[n - 1];
        if (mPage == kSalePage) {
            // On the sale page both buttons need a free cell in the shop copy.
            const bool room = HasFree(mShopCopy);
            for (Corvane::GuiElement* button : {one, all})
                button->SetDisabled(!room), button->SetVisible(true);
            one->SetPos(place);
        } else {
            const uint32_t price = uint16_t(GetGoodsPriceHigh(RowGoods(n - 1)));
            one->SetVisible(true);
            one->SetPos(Corvane::Vector2(place.x, place.y + kBuyRowShift));
            // Buying one more needs a free storehouse cell and money for the pending cost plus
            // this unit. For example, with money 100, pending 80 and price 30, the button is
            // disabled.
            one->SetDisabled(!HasFree(mStoreCopy) || money < mBuyingCost + price);
            all->SetDisabled(true), all->SetVisible(false);
        }
        if (holds)
            one->SetDisabled(true), all->SetDisabled(true);
    }
}

void StoreHouseGUI::UpdateButtons()
{
    const bool holds = TutorialHolds();
    if (auto* ok = Element("StoreShop_OK"))
        ok->SetDisabled(holds || CountPending(mPage) == 0);
    if (auto* cancel = Element("StoreShop_Cancel"))
        cancel->SetDisabled(holds);
}

void StoreHouseGUI::SetTitles()
{
    if (auto* title = dynamic_cast<Corvane::GuiImage*>(Element("title")))
        title->SetSrcRect(mPage == kSalePage ? Corvane::Rect(0.0f, 681.0f, 1024.0f, 769.0f) : Corvane::Rect(0.0f, 770.0f, 1024.0f, 858.0f));
    // Each tab's words stand on its tab of the picture, whichever page is shown.
    if (auto* shop = dynamic_cast<Corvane::GuiText*>(Element("TitleShop"))) {
        shop->SetCaption("STORE_TAB_SHOP");
        shop->SetTextArea(kSaleTab);
    }
    if (auto* store = dynamic_cast<Corvane::GuiText*>(Element("TitleStorehouse"))) {
        store->SetCaption("STORE_TAB_STOREHOUSE");
        store->SetTextArea(kBuyTab);
    }
}

void StoreHouseGUI::SetPage(uint8_t page, bool sound)
{
    if (sound)
        PlayGameSound("click_button");
    mPage = page;
    // mRows is cleared so that ArrangeRows takes the new page's order without keeping any empty
    // rows.
    mRows.clear();
    SetTitles();
    RefreshRows();
}

uint32_t StoreHouseGUI::CountPending(uint8_t page) const
{
    // Sale moves are staged in the shop copy and buy moves in the storehouse copy.
    const StoreCellManager& copy = page == kSalePage ? mShopCopy : mStoreCopy;
    uint32_t count = 0;
    for (uint32_t n = 0; n < copy.GetCount(); ++n)
        count += IsPending(copy.GetCell(n)) ? 1 : 0;
    return count;
}

void StoreHouseGUI::Recount()
{
    // Both sums are worked out afresh: sales at GetGoodsPrice, purchases at GetGoodsPriceHigh.
    mSaleValue = mBuyingCost = 0;
    for (uint32_t n = 0; n < mShopCopy.GetCount(); ++n)
        if (IsPending(mShopCopy.GetCell(n)))
            mSaleValue += GetGoodsPrice(mShopCopy.GetCell(n).code);
    for (uint32_t n = 0; n < mStoreCopy.GetCount(); ++n)
        if (IsPending(mStoreCopy.GetCell(n)))
            mBuyingCost += GetGoodsPriceHigh(mStoreCopy.GetCell(n).code);
}

// ---- Moves ----

void StoreHouseGUI::MoveToShop(uint8_t code, bool all)
{
    // Moves one unit, or with all as many as PutItem takes, from the counted stock into the shop
    // copy. The last unit of a code erases it, so its row empties. For example, a count of 3 with
    // two free cells moves two units and leaves 1.
    PlayGameSound("click_button");
    auto found = mStoreGoods.find(code);
    while (found != mStoreGoods.end() && mShopCopy.PutItem(code)) {
        if (found->second < 2) {
            mStoreGoods.erase(found);
            found = mStoreGoods.end();
        } else {
            --found->second;
        }
        if (!all)
            break;
    }
    Recount();
    RefreshRows();
    PlayGameSound("Product_put");
}

void StoreHouseGUI::BuyOne(uint8_t code)
{
    PlayGameSound("click_button");
    // Money and room are not checked here, because RefreshRows has already disabled the button
    // when either falls short.
    mStoreCopy.PutItem(code);
    Recount();
    RefreshRows();
    PlayGameSound("Product_put");
}

void StoreHouseGUI::TakeBack(uint8_t page, uint32_t index)
{
    StoreCellManager& copy = page == kSalePage ? mShopCopy : mStoreCopy;
    if (index >= copy.GetCount() || !IsPending(copy.GetCell(index)))
        return;
    StoreCell& cell = copy.GetCell(index);
    // A sale unit goes back into the stock count. A bought unit just disappears, because nothing
    // has been paid for it yet.
    if (page == kSalePage)
        ++mStoreGoods[cell.code];
    cell.code = 0;
    cell.phase = 0.0f;
    cell.speed = 0.0f;
    PlayGameSound("Product_pick");
    Recount();
    RefreshRows();
}

bool StoreHouseGUI::Commit(uint8_t page)
{
    // every turns false as soon as one pending move cannot be carried out.
    bool every = true;
    if (page == kSalePage) {
        for (uint32_t n = 0; n < mShopCopy.GetCount(); ++n) {
            StoreCell& cell = mShopCopy.GetCell(n);
            if (!IsPending(cell))
                continue;
            // The shop's room is checked first, so that no unit leaves the storehouse for nowhere.
            if (mShop && mStore && !mShop->GetCells().IsFull() && mStore->GetCells().RemoveItem(cell.code) && mShop->GetCells().PutItem(cell.code))
                cell.enabled = 0;
            else
                every = false;
        }
    } else {
        uint32_t charged = 0;
        for (uint32_t n = 0; n < mStoreCopy.GetCount(); ++n) {
            StoreCell& cell = mStoreCopy.GetCell(n);
            if (!IsPending(cell))
                continue;
            if (mStore && mStore->GetCells().PutItem(cell.code)) {
                // Only goods the storehouse actually took are added to the charge.
                charged += GetGoodsPriceHigh(cell.code);
                cell.enabled = 0;
            } else {
                every = false;
            }
        }
        // Exactly what was placed is paid for.
        if (charged > 0)
            if (LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr(); !task || !task->ChangeMoney(-int32_t(charged)))
                Corvane::LogWrite("StoreHouseGUI: the goods bought for %u could not be paid", charged);
    }
    // Moves that could not be made stay pending; the goods already moved count as settled meanwhile.
    if (every)
        Rebuild();
    // The sums are recounted either way, so moves that are already settled drop out of them.
    Recount();
    return every;
}

void StoreHouseGUI::Cancel(uint8_t page, bool sound)
{
    if (sound)
        PlayGameSound("click_button");
    // Empties every pending cell of the page. Sale units go back into the stock count.
    StoreCellManager& copy = page == kSalePage ? mShopCopy : mStoreCopy;
    for (uint32_t n = 0; n < copy.GetCount(); ++n) {
        StoreCell& cell = copy.GetCell(n);
        if (!IsPending(cell))
            continue;
        if (page == kSalePage)
            ++mStoreGoods[cell.code];
        cell.code = 0;
    }
    Recount();
    RefreshRows();
}

// ---- Input ----

Corvane::Rect StoreHouseGUI::CellArea(uint8_t page, uint32_t index) const
{
    Corvane::Vector2 at;
    if (page == kSalePage) {
        const uint32_t columns = mShopCopy.GetColumns() ? mShopCopy.GetColumns() : 1;
        const uint32_t column = index % columns, row = index / columns;
        const uint32_t box = column / 2;
        const Corvane::Vector2& corner = box < mBoxOffsets.size() ? mBoxOffsets[box] : kDefaultBoxes[box < 2 ? box : 1];
        at = Corvane::Vector2(corner.x + float(column % 2) * kCellStep, corner.y + float(row) * kCellStep);
    } else {
        const uint32_t columns = mStoreCopy.GetColumns() ? mStoreCopy.GetColumns() : 1;
        at = Corvane::Vector2(kStoreCellsAt.x + float(index % columns) * kCellStep, kStoreCellsAt.y + float(index / columns) * kCellStep);
    }
    return Corvane::Rect(at.x, at.y, at.x + kCellSize, at.y + kCellSize);
}

// Returns the first pending cell under the point on the page shown, or -1 for none.
int32_t StoreHouseGUI::PendingCellAt(const Corvane::Vector2& point) const
{
    const StoreCellManager& copy = mPage == kSalePage ? mShopCopy : mStoreCopy;
    for (uint32_t n = 0; n < copy.GetCount(); ++n)
        if (IsPending(copy.GetCell(n)) && CellArea(mPage, n).Contains(point.x, point.y))
            return int32_t(n);
    return -1;
}

// While a question shows, the main window takes no input and only that question's window is
// enabled. kNoQuestion disables both question windows and enables the main one again.
void StoreHouseGUI::ShowQuestion(uint8_t question)
{
    mQuestion = question;
    if (mWindow)
        mWindow->SetDisabled(question != kNoQuestion);
    if (mSaleWin)
        mSaleWin->SetDisabled(question != kSaleQuestion);
    if (mBuyWin)
        mBuyWin->SetDisabled(question != kBuyQuestion);
    GameWindow* shown = question == kSaleQuestion ? mSaleWin : question == kBuyQuestion ? mBuyWin : nullptr;
    if (shown)
        shown->Show();
}

void StoreHouseGUI::ClickAt(const Corvane::Vector2& point)
{
    if (mQuestion != kNoQuestion)
        return;
    if (kSaleTab.Contains(point.x, point.y)) {
        // Leaving the buy page with pending buys asks first. The answer in Press settles them and
        // then switches the page.
        if (mPage == kBuyPage && CountPending(kBuyPage) > 0)
            ShowQuestion(kBuyQuestion);
        else if (mPage != kSalePage)
            SetPage(kSalePage);
        else
            PlayGameSound("click_button"); // the tab shown already: a click, and nothing else
        return;
    }
    if (kBuyTab.Contains(point.x, point.y)) {
        // A click on the locked buy tab does nothing, not even a sound.
        if (IsBuyLocked())
            return;
        if (mPage == kSalePage && CountPending(kSalePage) > 0)
            ShowQuestion(kSaleQuestion);
        else if (mPage != kBuyPage)
            SetPage(kBuyPage);
        else
            PlayGameSound("click_button");
        return;
    }
    // Outside both tabs, a click on a pending cell takes it back.
    const int32_t cell = PendingCellAt(point);
    if (cell >= 0)
        TakeBack(mPage, uint32_t(cell));
}

void StoreHouseGUI::Press(const std::string& name)
{
    // The question a page switch asks: its answer settles the page left, and the other page shows.
    const bool sale = name == "SaleOK" || name == "SaleCancel";
    if (sale || name == "BuyOK" || name == "BuyCancel") {
        PlayGameSound("click_button");
        const Page page = sale ? kSalePage : kBuyPage;
        if (name == "SaleOK" || name == "BuyOK")
            Commit(page);
        else
            Cancel(page, false);
        (sale ? mSaleValue : mBuyingCost) = 0;
        ShowQuestion(kNoQuestion);
        // Shows the page the player asked for: the sale question was asked from the buy tab, and
        // the buy question from the sale tab.
        SetPage(sale ? kBuyPage : kSalePage, false);
    } else if (name == "StoreShop_OK") {
        PlayGameSound("click_button");
        Commit(mPage);
        ShowWindow(kNoWindow);
        // Only OK schedules the next buyer; Cancel does not.
        if (PersManager* characters = PersManager::GetSingletonPtr())
            characters->ScheduleNextBuyer();
    } else if (name == "StoreShop_Cancel") {
        PlayGameSound("click_button");
        Cancel(mPage);
        ShowWindow(kNoWindow);
    } else if (mQuestion == kNoQuestion) {
        // Row buttons act only while no question is open, and only for rows that still have goods.
        // On the buy page an _all press does nothing.
        for (uint8_t n = 1; n <= kRows; ++n) {
            const std::string row = std::to_string(n);
            const uint8_t code = RowGoods(n - 1);
            if (code == 0 || (name != row + "_one" && name != row + "_all"))
                continue;
            if (mPage == kSalePage)
                MoveToShop(code, name == row + "_all");
            else if (name == row + "_one")
                BuyOne(code);
            return;
        }
    }
}

void StoreHouseGUI::UpdateHighlights()
{
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    // This static value is shared by every instance and kept between openings of the window.
    static int32_t sPreviousHover = -1;
    mHovered = input && mQuestion == kNoQuestion ? PendingCellAt(input->GetMousePos()) : -1;
    if (mHovered >= 0) {
        const uint32_t slot = mPage == kSalePage ? 0 : 1;
        // An effect is added while none runs for the slot. Any change of the hovered cell stops
        // every running effect's loop and forgets it, so the next frame spent on the same cell
        // adds a fresh effect.
        if (!mRunning[slot] && mSelected[slot]) {
            const Corvane::Rect area = CellArea(mPage, uint32_t(mHovered));
            mSelected[slot]->SetPosition(Corvane::Vector2((area.left + area.right) / 2.0f, (area.top + area.bottom) / 2.0f));
            const uint32_t columns = mShopCopy.GetColumns() ? mShopCopy.GetColumns() : 1;
            // Shop columns 0 and 1 belong to the left box, so their effect goes to queue 0; later
            // columns go to queue 1, and the storehouse uses queue 2.
            const size_t queue = mPage == kBuyPage ? 2 : (uint32_t(mHovered) % columns < 2 ? 0 : 1);
            mRunning[slot] = mQueues[queue]->Add(mSelected[slot]);
        }
    }
    if (mHovered != sPreviousHover)
        for (Corvane::ParticleSystem*& running : mRunning) {
            if (running)
                running->SetLoop(false);
            running = nullptr;
        }
    sPreviousHover = mHovered;
}

bool StoreHouseGUI::Update(float dt)
{
    // The question window is updated only while it is shown.
    if (GameWindow* question = mQuestion == kSaleQuestion ? mSaleWin : mQuestion == kBuyQuestion ? mBuyWin : nullptr)
        question->Update(dt);
    return GameDialog::Update(dt);
}

bool StoreHouseGUI::TakeInput(Corvane::GuiElement* pressed)
{
    UpdateButtons();
    RefreshRows();
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    // Until the opening click is released, only the buttons, rows and effects update. On release
    // the window is enabled again unless a question shows.
    if (mJustOpened && input && !input->IsMouseDown()) {
        mJustOpened = 0;
        if (mWindow && mQuestion == kNoQuestion)
            mWindow->SetDisabled(false);
    }
    if (!mJustOpened && input && input->IsMouseClicked() && gClickBlockGame == 0)
        ClickAt(input->GetMousePos());
    UpdateHighlights();
    for (auto& queue : mQueues)
        queue->Update();
    // A button reported during the opening click is ignored.
    if (pressed && !mJustOpened)
        Press(pressed->GetName());
    return true;
}

// ---- Drawing ----

void StoreHouseGUI::DrawDim()
{
    if (mDim)
        mDim->DrawRegion(Corvane::Rect(0.0f, 0.0f, 1024.0f, 768.0f), 0, 0);
}

void StoreHouseGUI::DrawRowsOf(const std::map<uint8_t, uint32_t>& goods, bool buying)
{
    // Rows follow mRows order. A row kept empty is skipped but keeps its slot, so the rows below
    // it stay where they are.
    for (uint32_t row = 0; row < kRows && row < mRows.size(); ++row) {
        const auto found = goods.find(mRows[row]);
        if (found == goods.end())
            continue;
        const auto& [code, count] = *found;
        // The buy page's buttons stand lower; its rows follow them.
        const float y = kRowTop + float(row) * kRowStep + (buying ? kBuyRowShift : 0.0f);
        if (mRowIcon)
            mRowIcon->DrawFrame(uint16_t(FrameOf(code)), 40, int(y));
        if (mMoney)
            mMoney->Draw(200, int(y + 8.0f));
        if (!mFont)
            continue;
        const Corvane::Colour ink(0.29f, 0.17f, 0.07f, 1.0f);
        // Counts are shown only on the sale page, because the buy page's goods have no stock to
        // count.
        if (!buying)
            mFont->DrawString(Corvane::Vector2(96.0f, y + 8.0f), Wide("x" + std::to_string(count)), 1.0f, ink);
        mFont->DrawString(Corvane::Vector2(232.0f, y + 8.0f), Wide(std::to_string(buying ? GetGoodsPriceHigh(code) : GetGoodsPrice(code))), 1.0f, ink);
    }
}

void StoreHouseGUI::DrawSalePage()
{
    const uint16_t stage = mShop ? mShop->GetCurrentUpgrade() : 0;
    // The stage indexes arrays of five entries, so a stage of 5 or more draws nothing at all.
    if (stage >= 5) {
        Corvane::LogWrite("Level upgrade >=5 (StoreHouseGUI::DrawBuy)");
        return;
    }
    if (mBoardSale)
        mBoardSale->Draw(0, 90);
    for (int k = 0; k < 4; ++k)
        if (mFlowers[stage * 4 + k])
            mFlowers[stage * 4 + k]->DrawFrame(0, kFlowersLeft + k * kFlowersStep, kFlowersTop);
    if (mShopStage[stage])
        mShopStage[stage]->DrawFrame(0, 640, 110);
    const bool rightBox = mShop && mShop->HasRightBox();
    for (uint32_t box = 0; box < 2; ++box) {
        const Corvane::Vector2& corner = box < mBoxOffsets.size() ? mBoxOffsets[box] : kDefaultBoxes[box];
        Corvane::AnimatedSprite* picture = box == 0 ? mBoxLeft[stage] : mBoxRight[stage];
        // Without a right box, only its foundation is drawn where the box's foot would stand.
        if (box == 1 && !rightBox) {
            if (mFoundation)
                mFoundation->DrawFrame(0, int(corner.x), int(corner.y + kBoxFootAt));
            continue;
        }
        if (picture)
            picture->DrawFrame(0, int(corner.x + kBoxPictureAt.x), int(corner.y + kBoxPictureAt.y));
        const uint16_t level = mShop ? mShop->GetBoxLevel(box == 1) : 0;
        // Box rows above the box's level are locked. Level 0 locks rows 1 and 2, and level 2 locks
        // none. A row with no LockBoxOffset entry is placed one cell step down per row.
        for (uint32_t row = level + 1; row < 3 && mLockBox; ++row) {
            const Corvane::Vector2 lock = row - 1 < mLockBoxOffsets.size() ? mLockBoxOffsets[row - 1] : Corvane::Vector2(0.0f, float(row) * kCellStep);
            mLockBox->DrawFrame(0, int(corner.x + lock.x), int(corner.y + lock.y));
        }
    }
    for (uint32_t n = 0; n < mShopCopy.GetCount(); ++n) {
        const StoreCell& cell = mShopCopy.GetCell(n);
        // Closed places are not drawn at all.
        if (!IsUsable(cell))
            continue;
        const Corvane::Rect area = CellArea(kSalePage, n);
        // Every place the shelves offer shows, empty or not.
        if (mShopPlace)
            mShopPlace->DrawFrame(0, int(area.left), int(area.top));
        if (cell.code == 0)
            continue;
        const bool lit = IsPending(cell) && int32_t(n) == mHovered;
        if (IsPending(cell) && mPendingShop)
            mPendingShop->DrawFrame(0, int(area.left), int(area.top));
        if (Corvane::AnimatedSprite* goods = lit && mShopGoodsLit ? mShopGoodsLit : mShopGoodsStrip)
            goods->DrawFrame(uint16_t(FrameOf(cell.code)), int(area.left + 20.0f), int(area.top + 20.0f));
    }
    // The effects are drawn after the cells so that they lie over the goods.
    mQueues[0]->Draw();
    mQueues[1]->Draw();
    DrawRowsOf(mStoreGoods, false);
    if (mFont)
        mFont->DrawString(Corvane::Vector2(300.0f, 700.0f), Wide(std::to_string(mSaleValue)), 1.2f, kSumInk);
}

void StoreHouseGUI::DrawBuyPage()
{
    const uint16_t stage = mStore ? std::min<uint16_t>(mStore->GetCurrentUpgrade(), 3) : 0;
    if (mBoardBuy)
        mBoardBuy->Draw(0, 90);
    if (mStoreMain)
        mStoreMain->DrawFrame(0, int(kStoreCellsAt.x + 3.0f * kCellStep - 12.0f), int(kStoreCellsAt.y + 20.0f));
    if (mStoreUp[stage])
        mStoreUp[stage]->DrawFrame(0, int(kStoreCellsAt.x + 60.0f), int(kStoreCellsAt.y - 50.0f));
    if (mStoreDown[stage])
        mStoreDown[stage]->DrawFrame(0, int(kStoreCellsAt.x - 30.0f), int(kStoreCellsAt.y + 4.0f * kCellStep));
    for (uint32_t n = 0; n < mStoreCopy.GetCount(); ++n) {
        const StoreCell& cell = mStoreCopy.GetCell(n);
        const Corvane::Rect area = CellArea(kBuyPage, n);
        // An empty cell whose enabled flag is clear is closed and shows the doors' frame 1.
        const bool locked = cell.code == 0 && cell.enabled == 0;
        if (mDoors)
            mDoors->DrawFrame(locked ? 1 : 0, int(area.left), int(area.top));
        if (cell.code == 0)
            continue;
        if (IsPending(cell) && mPendingStore)
            mPendingStore->DrawFrame(0, int(area.left), int(area.top));
        const bool lit = IsPending(cell) && int32_t(n) == mHovered;
        if (Corvane::AnimatedSprite* goods = lit && mStoreGoodsLit ? mStoreGoodsLit : mStoreGoodsStrip)
            goods->DrawFrame(uint16_t(FrameOf(cell.code)), int(area.left + 20.0f), int(area.top + 20.0f));
    }
    mQueues[2]->Draw();
    DrawRowsOf(mLevelGoods, true);
    if (mFont)
        mFont->DrawString(Corvane::Vector2(300.0f, 700.0f), Wide(std::to_string(mBuyingCost)), 1.2f, kSumInk);
}

void StoreHouseGUI::Draw()
{
    // Nothing is drawn before the window has been shown, or when the layout failed to load.
    if (!mShown || !mWindow)
        return;
    // The window's paper and buttons first: the pages' pictures lie on it, clear of the buttons.
    mWindow->Draw();
    if (mPage == kSalePage)
        DrawSalePage();
    else
        DrawBuyPage();
    // While the buy page is locked, the lock picture covers its tab.
    if (IsBuyLocked() && mLockBuyPage)
        mLockBuyPage->Draw(int(kBuyTab.left), int(kBuyTab.top));
    if (mQuestion != kNoQuestion) {
        // The shade lies between the page and the question, so the page shows darkened under it.
        DrawDim();
        if (GameWindow* question = mQuestion == kSaleQuestion ? mSaleWin : mBuyWin)
            question->Draw();
    }
    // While the tutorial's first tip over the window shows, the window lies dimmed under it.
    if (TutorialHolds()) {
        // TutorialHolds has already found Main and its education manager.
        const EducationManager* education = Main::GetSingletonPtr()->GetEducationManager();
        if (education->GetGroupIndex() == 1 && education->GetLocalIndex() == 0)
            DrawDim();
    }
}
