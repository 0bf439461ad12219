/*
 * Runs a two-bed garden, the gardener the player hires for it, and its panel tabs. The beds are
 * Plant objects on the garden's cell and the cell to its left. Update grows them, advances a
 * running sale of the gardener and animates the level's mesh look. Every work tick, UpdateTask
 * gives an idle hired gardener one errand, asking SendPers for each destination by mode: carry
 * goods to the storehouse, harvest, plant an ordered crop, fetch water from a well, or rest at his
 * place. Mode 3 of SendPers stores the ripe bed in mCurrentBed, which the harvest calls then read.
 * Save and Load keep one field order.
 */
#include "Entity/EntityGarden.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "App/InputManager.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/EntityWaterWell.h"
#include "Entity/Plant.h"
#include "Entity/PanelPage.h"
#include "Game/GameField.h"
#include "Game/GamePanel.h"
#include "Game/GameParticleManager.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Game/TableCost.h"
#include "GameGlobals.h"
#include "GameSound.h"
#include "Gui/Alignment.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiImage.h"
#include "Gui/GuiManager.h"
#include "Log/LogManager.h"
#include "Main.h"
#include "Particle/BaseParticleSystem.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Pers/Pers.h"
#include "Render/AnimatedSprite.h"
#include "Render/RenderData.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Util/Colour.h"
#include "Util/HintArrow.h"
#include "Util/HintManager.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"
#include "Util/StringConvert.h"

using namespace PanelPage;

namespace {

// The crops the five task buttons order, in the buttons' order.
constexpr uint8_t kCrops[] = {'T', 'U', 'V', 'W', 'X'};
// Button k orders kCrops[k], so the two tables must keep the same length and order; PressButton
// maps a pressed name to its crop by this index.
const char* const kTaskButtons[] = {"GARDEN_TASK1", "GARDEN_TASK2", "GARDEN_TASK3", "GARDEN_TASK4", "GARDEN_TASK5"};
// The parts of a look's mesh set that show whether the garden has a gardener: frames part and part + 3 of
// the level's sprite.
constexpr uint32_t kLookParts = 3;
// Tiles of a bed's cell and of the cell below it, without and with a gardener.
constexpr uint16_t kBedTileAlone = 97;
constexpr uint16_t kBedTileTended = 98;
constexpr uint16_t kBedFrontAlone = 113;
constexpr uint16_t kBedFrontTended = 114;
// The look's mesh set plays its working animation this much faster while crops grow.
constexpr float kWorkSpeed = 1.4f;
// The full bar of the sale's progress in the panel's picture; a sale shows the part it has run.
const Corvane::Rect kProgressBar(120, 175, 228, 191);
// The storehouse, which gives a new gardener his first cell.
constexpr uint8_t kStorehouse = 10;
// The first pictures of the garden's and the gardener's levels among the panel's object pictures.
constexpr int32_t kGardenIcon = 49;
constexpr int32_t kGardenerIcon = 0;

// Null when there is no particle manager; every user of the two effects checks for null before
// touching them.
Corvane::ParticleSystem* MakeEffect(const char* file, const char* table)
{
    Corvane::ParticleManager* particles = Corvane::ParticleManager::GetSingletonPtr();
    return particles ? particles->Create(file, table) : nullptr;
}

} // namespace

// The beds are made here rather than in Load, so that Init, Load(SaveReader&) and the bed queries
// can reach them however the garden is created. The cost record is read only when the cost table
// exists.
EntityGarden::EntityGarden() : mHintArrow(std::make_unique<HintArrow>())
{
    SetType(kType);
    if (TableCost::GetSingletonPtr())
        GetCostRecord().LoadFromTable(kType);
    Register();
    mLooks.SetName("EntityGarden::mLooks");
    mBeds.SetName("EntityGarden::mBeds");
    mLookSprites.SetName("EntityGarden::mLookSprites");
    // Init addresses mBeds[0] and mBeds[1] directly, so kBeds must stay at least 2.
    for (uint32_t k = 0; k < kBeds; ++k)
        mBeds.push_back(new Plant());
}

// The beds and looks are owned and deleted here; sprites and effects are handed back to their
// managers only while those managers still exist.
EntityGarden::~EntityGarden()
{
    for (Plant* bed : mBeds)
        delete bed;
    for (AniMeshContainer* look : mLooks)
        delete look;
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr()) {
        for (Corvane::AnimatedSprite* sprite : mLookSprites)
            sprites->DeleteSprite(sprite);
        sprites->DeleteSprite(mBuyTable);
    }
    if (Corvane::ParticleManager* particles = Corvane::ParticleManager::GetSingletonPtr()) {
        if (mBuildingUp)
            particles->Delete(mBuildingUp);
        if (mUpgradeEffect)
            particles->Delete(mUpgradeEffect);
    }
}

// Builds one mesh look for each level 1..kLevels from "gardenN.mesh" and sets it to kRestTime. The
// construction look starts at 0 and only plays after Buy.
void EntityGarden::Load()
{
    if (mHintArrow)
        mHintArrow->Load();
    mBuildingUp = MakeEffect("BuildingUp.particle", "BuildingUp");
    mUpgradeEffect = MakeEffect("GardenUpgrade.particle", "GardenUpgrade");
    Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr();
    for (uint32_t n = 1; n <= kLevels; ++n) {
        auto* look = new AniMeshContainer();
        look->Load("garden" + std::to_string(n) + ".mesh", false);
        look->SetTime(kRestTime);
        mLooks.push_back(look);
        // Without a sprite manager mLookSprites stays shorter than mLooks; SetLook skips any level
        // that has no sprite.
        if (sprites)
            mLookSprites.push_back(sprites->LoadAnimatedSprite("garden.lua", "garden0" + std::to_string(n)));
    }
    mConstructionLook = std::make_unique<AniMeshContainer>();
    mConstructionLook->Load("garden1_up.mesh", false);
    mConstructionLook->SetTime(0.0f);
    for (Plant* bed : mBeds)
        bed->Load();
    mHireTable.Load("s_table03.mesh", false);
    if (sprites) {
        mBuyTable = sprites->LoadSprite("garden.lua", "BuyGarden");
        // The sprite's own position is kept as an offset: Draw adds it to the garden's position
        // each frame.
        mBuyTablePos = mBuyTable->GetPosition();
    }
    if (Corvane::FontManager* fonts = Corvane::FontManager::GetSingletonPtr())
        mFont = fonts->GetFont("font01.fnt");
    Level* level = Level::GetSingletonPtr();
    if (EntityManager* entities = level ? level->GetEntityManager() : nullptr)
        entities->AddDrawable(this);
}

// Clamps the level to the last look, e.g. with 3 looks, level 5 draws mLooks[2]. Null only before
// Load.
AniMeshContainer* EntityGarden::CurrentLook() const
{
    if (mLooks.empty())
        return nullptr;
    return mLooks[std::min<uint32_t>(GetCurrentUpgrade(), uint32_t(mLooks.size()) - 1)];
}

bool EntityGarden::HasActiveGardener() const
{
    return GetPers() && GetPers()->IsActive();
}

// Entity::Init runs only at level 0, so an upgraded or loaded garden keeps its entity state.
// Capacity is level + 1, capped at kMaxCapacity: level 0 holds 1 order, level 2 holds 3.
void EntityGarden::Init()
{
    if (GetCurrentUpgrade() == 0) {
        Entity::Init();
        SetCapacity(1);
    } else {
        SetCapacity(uint8_t(std::min<uint32_t>(GetCurrentUpgrade() + 1u, kMaxCapacity)));
    }
    const Corvane::Vector2& at = GetPosition();
    SetMoneyPos(Corvane::Vector2(at.x - 56.0f, at.y + 18.0f));
    // The hit area is 148 wide and 135 tall, mostly above the position; HitTest's hint is placed
    // at its edge.
    mHitRect = Corvane::Rect(at.x - 74.0f, at.y - 90.0f, at.x + 74.0f, at.y + 45.0f);
    int32_t i = 0, j = 0;
    GetIJ(i, j);
    // The left bed takes the cell beside the garden and the right bed takes the garden's own cell.
    // Object code 0 is written on both cells.
    mBeds[0]->SetIJ(i - 1, j);
    mBeds[1]->SetIJ(i, j);
    Level* level = Level::GetSingletonPtr();
    if (GameField* field = level ? level->GetGameField() : nullptr)
        for (Plant* bed : mBeds) {
            int32_t bi = 0, bj = 0;
            bed->GetIJ(bi, bj);
            field->SetObjectCode(bi, bj, 0);
        }
    // A hired gardener, as from a loaded save, is placed on the garden's cell; this also picks the
    // tiles and frames that show him.
    if (HasActiveGardener()) {
        GetPers()->SetIJ(i, j);
        SetLook(0);
    } else {
        SetLook(1);
    }
    if (mBuildingUp) {
        mBuildingUp->SetPosition(Corvane::Vector2(at.x - 64.0f, at.y + 20.0f));
        // The construction dust is spread over 128 pixels, about the width of the beds.
        if (mBuildingUp->GetBaseCount() > 0)
            mBuildingUp->GetBaseParticleSystem(0)->SetRandPos(Corvane::Vector2(128.0f, 0.0f));
    }
}

// Sets the bed tiles and the look frames for the gardener's presence. Part p uses sprite frame p,
// or p + 3 without a gardener: part 1 then shows frame 4. Both the current level's look and level
// 0's look are set. The flag is kept so that UpgradeGarden can reapply it to a new look.
void EntityGarden::SetLook(uint8_t noGardener)
{
    Level* level = Level::GetSingletonPtr();
    if (GameField* field = level ? level->GetGameField() : nullptr) {
        for (Plant* bed : mBeds) {
            int32_t i = 0, j = 0;
            bed->GetIJ(i, j);
            field->SetTile(i, j, noGardener ? kBedTileAlone : kBedTileTended);
            field->SetTile(i, j + 1, noGardener ? kBedFrontAlone : kBedFrontTended);
        }
    }
    const uint32_t level0 = 0;
    for (uint32_t n : {uint32_t(std::min<uint32_t>(GetCurrentUpgrade(), kLevels - 1)), level0}) {
        if (n >= mLooks.size() || n >= mLookSprites.size() || !mLookSprites[n])
            continue;
        for (uint32_t part = 0; part < kLookParts; ++part)
            mLooks[n]->SetMeshSrcRect(part, mLookSprites[n]->GetFrameRect(uint16_t(part + (noGardener ? kLookParts : 0))));
    }
    mNoGardenerLook = noGardener ? 1 : 0;
}

// A bed counts as growing once it is planted and watered and until it ripens; this drives the
// look's working animation.
bool EntityGarden::AnyBedGrowing() const
{
    for (const Plant* bed : mBeds)
        if (bed->GetType() != Plant::kEmpty && bed->GetUnits() > 0 && !bed->IsRipe())
            return true;
    return false;
}

bool EntityGarden::Update(float dt)
{
    // The beds grow first, so that the work order sees a crop that ripens this frame.
    for (Plant* bed : mBeds)
        bed->Update(dt);
    // The hint arrow animates only while the garden is bought, has no gardener and has been
    // clicked.
    if (!IsForSale() && !HasActiveGardener() && mClick >= 0 && mHintArrow)
        mHintArrow->Update(dt);
    UpdateTask(dt);

    // -1 means no sale. The progress rises by kSaleRate each second, and the gardener is sold once
    // it passes 1.
    if (mSaleProgress > -1.0f) {
        mSaleProgress += dt * kSaleRate;
        if (mSaleProgress > 1.0f)
            SellGardener();
    }

    GamePanel* panel = GamePanel::GetSingletonPtr();
    Corvane::GuiContainer* page = panel && panel->GetCurrent() == kPageGardener ? panel->GetCurrentPanel() : nullptr;
    Corvane::GuiElement* progress = page ? page->GetByName("CHAR_CANCEL_PROGRESS") : nullptr;
    // Only acts while the gardener page for this garden shows the cancel progress. When the sale
    // ends or is cancelled, the page is rebuilt. Otherwise the bar widens: for the 108-pixel bar
    // at progress 0.5, its right edge is 120 + 54 = 174. kSaleMinShown keeps a sale that has just
    // started visible.
    if (progress && progress->IsVisible() && panel->GetTarget() == this) {
        if (mSaleProgress <= -1.0f)
            ChangeGui();
        else if (auto* bar = dynamic_cast<Corvane::GuiImage*>(progress))
            bar->SetSrcRect(kProgressBar.left, kProgressBar.top,
                            kProgressBar.left + (kProgressBar.right - kProgressBar.left) * std::max(mSaleProgress, kSaleMinShown),
                            kProgressBar.bottom);
    }

    if (!HasActiveGardener() && mConstructionLook)
        mConstructionLook->Animate(dt);

    // A change in the working state restarts the look's loop from time 0 when crops start growing.
    // When they stop, only the loop flag is cleared, so the animation runs on to its end. The look
    // plays 1.4 times faster than real time.
    if (mConstruction == 0) {
        const uint8_t working = AnyBedGrowing() ? 1 : 0;
        AniMeshContainer* look = CurrentLook();
        if (look && working != mWorking) {
            look->SetLoop(working != 0);
            if (working)
                look->SetTime(0.0f);
        }
        mWorking = working;
        if (look)
            look->Animate(dt * kWorkSpeed);
    } else if (!mConstructionLook || !mConstructionLook->Animate(dt)) {
        mConstruction = 0;
    }
    return true;
}

// Pass 0 draws the look and the beds, or the construction look while building, and nothing while
// the garden is for sale. Pass 1 draws the sale board with its price, or the hire table while
// nobody is hired, and then the beds' seeds over everything.
void EntityGarden::Draw()
{
    const Corvane::Vector2& at = GetPosition();
    const bool lit = mHover >= 0 || mClick >= 0;
    if (GetDrawPass() == 0) {
        if (IsForSale())
            return;
        if (mConstruction == 0) {
            if (AniMeshContainer* look = CurrentLook())
                look->Draw(int(at.x), int(at.y), lit, 0);
            for (Plant* bed : mBeds)
                bed->Draw();
        } else if (mConstructionLook) {
            mConstructionLook->Draw(int(at.x), int(at.y), false, 0);
        }
        return;
    }
    if (GetDrawPass() != 1)
        return;
    if (IsForSale()) {
        const Corvane::Vector2 p(at.x + mBuyTablePos.x, at.y + mBuyTablePos.y - 1.0f);
        if (mBuyTable) {
            mBuyTable->Draw(int(p.x), int(p.y));
            // A highlighted board is drawn a second time with additive blending to brighten it;
            // alpha blending is then restored for other users of the sprite.
            if (lit) {
                mBuyTable->SetBlendMode(Corvane::RenderData::BLEND_ADD);
                mBuyTable->Draw(int(p.x), int(p.y));
                mBuyTable->SetBlendMode(Corvane::RenderData::BLEND_ALPHA);
            }
        }
        if (mFont) {
            // While highlighted, the price text drops to half grey so it stays readable on the
            // brightened board.
            const float grey = lit ? 0.5f : 1.0f;
            mFont->DrawLine(Corvane::Rect(p.x + 66.0f, p.y + 61.0f, p.x + 122.0f, p.y + 83.0f),
                            Price(GetCostRecord().GetStepValue(0)), Corvane::ALIGN_HCENTER | Corvane::ALIGN_VCENTER,
                            Corvane::Colour(grey, grey, grey, 1.0f), false, 1.0f);
        }
    } else if (!HasActiveGardener()) {
        mHireTable.Draw(int(at.x), int(at.y), false, 0);
    }
    for (Plant* bed : mBeds)
        bed->DrawSeeds();
}

// ---- The beds ----

Plant* EntityGarden::GetBed(uint32_t index) const
{
    return index < mBeds.size() ? mBeds[index] : nullptr;
}

// Plants the first empty bed. It returns the type the bed reports, or 0 when both beds are taken,
// so the caller can tell that nothing was planted.
uint8_t EntityGarden::PlantNextEmptyBed(uint8_t crop)
{
    for (Plant* bed : mBeds) {
        if (bed->GetType() == Plant::kEmpty) {
            bed->SetType(crop);
            return bed->GetType();
        }
    }
    return 0;
}

// Sows the first planted bed that has no seed yet, and returns it, or null when every planted bed
// is sown.
Plant* EntityGarden::SowNextBed()
{
    for (Plant* bed : mBeds) {
        if (bed->GetType() != Plant::kEmpty && bed->GetSeed() == 0) {
            bed->SetSeed(bed->GetType());
            return bed;
        }
    }
    return nullptr;
}

// Gives the units to the first planted bed that has none, and returns it, or null.
Plant* EntityGarden::WaterNextBed(uint8_t units)
{
    for (Plant* bed : mBeds) {
        if (bed->GetType() != Plant::kEmpty && bed->GetUnits() == 0) {
            bed->SetUnits(units);
            return bed;
        }
    }
    return nullptr;
}

// units is set whenever mCurrentBed names a bed, even when the crop is not ripe and 0 is returned.
// When the last mode-3 search found nothing, mCurrentBed equals the bed count and 0 is returned
// with units untouched.
uint8_t EntityGarden::GetRipeCropAtCurrentBed(uint8_t& units)
{
    Plant* bed = GetBed(mCurrentBed);
    if (!bed)
        return 0;
    units = bed->GetUnits();
    return bed->GetType() != Plant::kEmpty && units > 0 && bed->IsRipe() ? bed->GetType() : 0;
}

// Harvests only a ripe, watered bed chosen by SendPers mode 3; a bed a thief has emptied since
// then is left alone.
void EntityGarden::HarvestCurrentBed()
{
    Plant* bed = GetBed(mCurrentBed);
    if (bed && bed->GetType() != Plant::kEmpty && bed->GetUnits() > 0 && bed->IsRipe())
        bed->Harvest();
}

// Draws the bed standing on the cell; false tells the caller that no bed stands there.
bool EntityGarden::DrawBedAt(int32_t i, int32_t j)
{
    for (Plant* bed : mBeds) {
        int32_t bi = 0, bj = 0;
        bed->GetIJ(bi, bj);
        if (bi == i && bj == j) {
            bed->Draw();
            return true;
        }
    }
    return false;
}

// A cell that holds no bed also counts as empty.
bool EntityGarden::IsEmpty(uint8_t, int32_t i, int32_t j)
{
    for (Plant* bed : mBeds) {
        int32_t bi = 0, bj = 0;
        bed->GetIJ(bi, bj);
        if (bi == i && bj == j && bed->GetType() != Plant::kEmpty)
            return false;
    }
    return true;
}

// A planted bed on the cell loses its crop, with a sound.
bool EntityGarden::StartStealing(uint8_t, int32_t i, int32_t j)
{
    for (Plant* bed : mBeds) {
        int32_t bi = 0, bj = 0;
        bed->GetIJ(bi, bj);
        if (bi == i && bj == j && bed->GetType() != Plant::kEmpty) {
            PlayGameSound("Stealing");
            bed->SetType(Plant::kEmpty);
            return true;
        }
    }
    return true;
}

// ---- The panel ----

bool EntityGarden::Pay(uint32_t price)
{
    LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    return task && task->ChangeMoney(-int32_t(price));
}

// The sale only starts for a hired gardener with no sale running; cancelling just resets the
// progress, and the next Update rebuilds the page. Any other name is looked up among the task
// buttons: "GARDEN_TASK3" orders kCrops[2].
bool EntityGarden::PressButton(const std::string& name)
{
    if (name == "GARDEN_UPGRADE") {
        UpgradeGarden();
    } else if (name == "CHAR_UPGRADE") {
        UpgradeGardener();
    } else if (name == "CHAR_SALE") {
        if (HasActiveGardener() && mSaleProgress <= -1.0f) {
            mSaleProgress = 0.0f;
            PlayGameSound("click_button");
        }
    } else if (name == "CHAR_BUY") {
        BuyGardener();
    } else if (name == "TABGARDEN_BUY") {
        Buy();
    } else if (name == "CHAR_CANCEL_CHARACTER") {
        mSaleProgress = -1.0f;
        PlayGameSound("click_button");
    } else {
        const auto* task = std::find(std::begin(kTaskButtons), std::end(kTaskButtons), name);
        if (task == std::end(kTaskButtons))
            return false;
        OrderCrop(kCrops[task - std::begin(kTaskButtons)]);
    }
    // The page shows what the button changed, or that nothing did.
    ChangeGui();
    return true;
}

// The next level's step value is charged, and Entity::Upgrade runs only after a successful
// payment.
void EntityGarden::UpgradeGarden()
{
    const CostRecord& cost = GetCostRecord();
    const uint16_t level = GetCurrentUpgrade();
    // At the open level or the last one there is nothing to buy: no charge.
    if (IsForSale() || level >= cost.GetLevel() || level >= cost.GetMaxLevel() || level + 1u >= kLevels)
        return;
    if (!Pay(cost.GetStepValue(uint16_t(level + 1))) || !Entity::Upgrade())
        return;
    // Capacity follows the new level: level 1 takes 2 orders.
    SetCapacity(uint8_t(GetCurrentUpgrade() + 1));
    SetLook(mNoGardenerLook);
    // The new look starts at rest; the next update starts its work if crops grow.
    if (AniMeshContainer* look = CurrentLook())
        look->SetTime(kRestTime);
    mWorking = 0;
    const Corvane::Vector2& at = GetPosition();
    if (mUpgradeEffect) {
        PlaceEffectAt(*mUpgradeEffect, Corvane::Vector2(at.x - 74.0f, at.y - 30.0f));
        if (GameParticleManager* effects = GameParticleManager::GetSingletonPtr())
            effects->AddParticleToDQ(mUpgradeEffect);
    }
}

// The "ok" voice plays only when the queue now holds exactly one order, that is, for the first
// one.
void EntityGarden::OrderCrop(uint8_t crop)
{
    const bool queued = AddTask(crop);
    PlayGameSound("click_button");
    // A full queue takes nothing (the page greys its buttons then): the gardener says no, so a press that
    // comes all the same is not lost without a word.
    if (!queued)
        PlayGameSound("gardener_no");
    else if (GetCount() == 1)
        PlayGameSound("gardener_ok");
}

// A new gardener appears at the storehouse's mode-0 cell when a storehouse exists, otherwise on
// the garden's own cell. He is paid for before he is placed.
void EntityGarden::BuyGardener()
{
    Pers* gardener = GetPers();
    if (!gardener || gardener->IsActive() || IsForSale())
        return;
    if (!Pay(gardener->GetCostRecord().GetStepValue(0)))
        return;
    int32_t i = 0, j = 0;
    GetIJ(i, j);
    Level* level = Level::GetSingletonPtr();
    EntityManager* entities = level ? level->GetEntityManager() : nullptr;
    if (Entity* storehouse = entities ? entities->GetByType(kStorehouse) : nullptr) {
        Cell cell;
        storehouse->SendPers(&cell, 0);
        i = int32_t(cell.i);
        j = int32_t(cell.j);
    }
    gardener->SetIJ(i, j);
    gardener->SetActive(true);
    SetLook(0);
    PlayGameSound("buy_character");
}

// The upgrade runs only for a hired gardener below both the bought level and the maximum, and only
// after payment.
void EntityGarden::UpgradeGardener()
{
    Pers* gardener = GetPers();
    if (!gardener || !gardener->IsActive())
        return;
    const CostRecord& cost = gardener->GetCostRecord();
    const uint16_t level = uint16_t(gardener->GetUpgradeLevel());
    if (level >= cost.GetLevel() || level >= cost.GetMaxLevel())
        return;
    if (Pay(uint16_t(gardener->GetUpgradePrice())))
        gardener->Upgrade();
}

// The sale refunds half the gardener's price, rounded down: 75 pays back 37.
void EntityGarden::SellGardener()
{
    // A bed he was about to sow keeps its crop sown.
    for (Plant* bed : mBeds) {
        if (bed->GetType() != Plant::kEmpty && bed->GetSeed() == 0) {
            bed->SetSeed(bed->GetType());
            break;
        }
    }
    Pers* gardener = GetPers();
    // The progress is reset even when there is no gardener, so Update stops calling this.
    mSaleProgress = -1.0f;
    if (!gardener)
        return;
    const Corvane::Vector2 where = gardener->GetPosition();
    const uint32_t refund = gardener->GetCostRecord().GetStepValue(0) / 2u;
    gardener->SetActive(false);
    mHireTable.SetTime(0.0f);
    if (LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr())
        task->ChangeMoney(int32_t(refund));
    SetLook(1);
    if (GameParticleManager* effects = GameParticleManager::GetSingletonPtr())
        effects->AddParticleToDQ(PARTICLE_SALE_PERS_CHARACTER, where);
    PlayGameSound("sale_character");
}

// Only a garden for sale can be bought. The construction look restarts at 0, and mConstruction
// stays set until that animation ends in Update.
void EntityGarden::Buy()
{
    if (!IsForSale() || !Pay(GetCostRecord().GetStepValue(0)))
        return;
    PlayGameSound("ConstructionOf");
    mForSale = 0;
    mConstruction = 1;
    if (mConstructionLook)
        mConstructionLook->SetTime(0.0f);
    mHireTable.SetTime(0.0f);
    if (mBuildingUp)
        if (GameParticleManager* effects = GameParticleManager::GetSingletonPtr())
            effects->AddParticleToDQ(mBuildingUp);
}

// Select state 1 on a bought garden shows the gardener tab; anything else shows the garden tab.
// The icon is the first picture plus the level: a garden at level 2 shows picture 51.
void EntityGarden::ChangeGui()
{
    GamePanel* panel = GamePanel::GetSingletonPtr();
    if (!panel)
        return;
    const bool gardener = GetSelectState() == 1 && !IsForSale();
    panel->SetCurrent(gardener ? kPageGardener : kPageGarden);
    const Pers* helper = GetPers();
    const int32_t icon = gardener ? kGardenerIcon + (helper ? int32_t(helper->GetUpgradeLevel()) : 0)
                                  : kGardenIcon + int32_t(GetCurrentUpgrade());
    // The gardener's tab counts the gardener's own levels in its dots, as a building's worker page does.
    if (gardener)
        panel->SetTarget(this, helper ? int32_t(helper->GetCostRecord().GetStepCount()) : 0,
            helper ? int32_t(helper->GetUpgradeLevel()) : 0, icon);
    else
        panel->SetTarget(this, int32_t(GetUpgradeCount()), int32_t(GetCurrentUpgrade()), icon);
    Corvane::GuiContainer* page = panel->GetCurrentPanel();
    if (!page)
        return;
    if (gardener)
        FillGardenerPage(*page);
    else
        FillGardenPage(*page);
}

void EntityGarden::FillGardenPage(Corvane::GuiContainer& page)
{
    const bool forSale = IsForSale();
    if (forSale)
        ShowPrice(page, "TABGARDEN_BUY", GetCostRecord().GetStepValue(0));
    else
        Show(page, "TABGARDEN_BUY", false);
    Show(page, "GARDEN_UPGRADE", !forSale);
    if (!forSale)
        UpdateUpgradeButton(Button(page, "GARDEN_UPGRADE"), GetCostRecord().GetStepValue(uint16_t(GetCurrentUpgrade() + 1)));
    // While the garden is for sale the task buttons are hidden; otherwise each one shows for its
    // crop.
    for (uint32_t k = 0; k < std::size(kTaskButtons); ++k) {
        if (forSale)
            Show(page, kTaskButtons[k], false);
        else
            ShowTaskButton(Button(page, kTaskButtons[k]), *this, kCrops[k], true);
    }
}

void EntityGarden::FillGardenerPage(Corvane::GuiContainer& page)
{
    // With no Pers, the default Worker is shown as it stands.
    PanelPage::Worker worker;
    if (Pers* gardener = GetPers()) {
        const CostRecord& cost = gardener->GetCostRecord();
        worker.exists = true;
        worker.hired = HasActiveGardener();
        worker.selling = worker.hired && mSaleProgress > -1.0f;
        worker.buyPrice = cost.GetStepValue(0);
        worker.refund = cost.GetStepValue(0) / 2u;
        worker.level = uint16_t(gardener->GetUpgradeLevel());
        worker.bought = cost.GetLevel();
        worker.maxLevel = cost.GetMaxLevel();
        worker.upgradePrice = uint32_t(gardener->GetUpgradePrice());
    }
    ShowWorkerPage(page, worker);
}

// The hover hint names the sale board while the garden is for sale, otherwise the garden.
bool EntityGarden::HitTest(const Corvane::Vector2& point)
{
    if (!ClickableObject::HitTest(point))
        return false;
    Main* main = Main::GetSingletonPtr();
    if (HintManager* hints = main ? main->GetHintManager() : nullptr)
        hints->ShowHintAtEdge(IsForSale() ? "BuyTableGardenHint" : "GardenHint", mHitRect, false);
    return true;
}

// Acts only on a fresh click that no window or game block stops and that lands on the hovered
// garden. Select state 3 opens the gardener tab (state 1); any other state opens the garden tab
// (state 0).
bool EntityGarden::OnClick()
{
    Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    if (!input || !input->IsMouseClicked() || gClickBlockWindow != 0 || gClickBlockGame != 0 || mHover < 0)
        return false;
    PlayGameSound(IsForSale() ? "Board" : "Garden");
    SetSelectState(GetSelectState() == 3 ? 1 : 0);
    ChangeGui();
    mClick = 1;
    if (Pers* gardener = GetPers())
        gardener->MarkSelected();
    return true;
}

// ---- The record ----

void EntityGarden::Save(SaveWriter& writer)
{
    // Load reads these fields, and then the beds, in exactly this order; a change here must be
    // matched there.
    Entity::Save(writer);
    writer.F32(mWorkTimer);
    writer.U8(mForSale);
    writer.F32(mSaleProgress);
    writer.U8(mConstruction);
    writer.U8(mNoGardenerLook);
    writer.U32(mCurrentBed);
    writer.U8(mWorking);
    for (Plant* bed : mBeds)
        bed->Save(writer);
}

// Every field is read and checked before any is applied. A sale progress other than -1 or 0..1, or
// a non-finite timer, fails the reader, and so does a bed that fails to load; the garden then
// keeps its former state.
void EntityGarden::Load(SaveReader& reader)
{
    Entity::Load(reader);
    const float timer = reader.F32();
    const uint8_t forSale = reader.Flag() ? 1 : 0;
    const float progress = reader.F32();
    const uint8_t construction = reader.Flag() ? 1 : 0;
    const uint8_t noGardener = reader.Flag() ? 1 : 0;
    const uint32_t currentBed = reader.U32();
    const uint8_t working = reader.Flag() ? 1 : 0;
    const bool saleKnown = progress == -1.0f || (progress >= 0.0f && progress <= 1.0f);
    // GetCurrentUpgrade already holds the level that Entity::Load has just read.
    if (!std::isfinite(timer) || !saleKnown || currentBed > kBeds || GetCurrentUpgrade() >= kLevels)
        reader.Fail();
    if (reader.Failed())
        return;
    for (Plant* bed : mBeds)
        bed->Load(reader);
    if (reader.Failed())
        return;
    mWorkTimer = timer;
    mForSale = forSale;
    mSaleProgress = progress;
    mConstruction = construction;
    mCurrentBed = currentBed;
    mWorking = working;
    // The look restarts at time 0 with the saved loop flag. SetLook then re-tiles the beds and
    // reapplies the frames for the saved presence.
    if (AniMeshContainer* look = CurrentLook()) {
        look->SetLoop(working != 0);
        look->SetTime(0.0f);
    }
    SetLook(noGardener);
}

// ---- The gardener's work order ----

void EntityGarden::GardenerPlace(Cell* dest)
{
    // The gardener's place is beside the beds. Side 0 puts it right of the garden and side 1 two
    // cells left, past the left bed. Another side chooses by column: i = 5 gives (6, j), i = 10
    // gives (8, j).
    if (!dest)
        return;
    int32_t i = 0, j = 0;
    GetIJ(i, j);
    const uint8_t side = GetServiceSide();
    const bool right = side == 0 || (side != 1 && i < 8);
    dest->Set(uint32_t(right ? i + 1 : i - 2), uint32_t(j), this);
}

void EntityGarden::SetBedCell(Cell* dest, const Plant& bed)
{
    if (!dest)
        return;
    int32_t i = 0, j = 0;
    bed.GetIJ(i, j);
    dest->Set(uint32_t(i), uint32_t(j), this);
}

// Each mode asks for one destination. 0 is his place; 1 an empty bed; 2 a dry bed, or else he
// drops his goods and is sent home with false; 3 a ripe bed, also stored in mCurrentBed; 4 the
// storehouse for carried goods; 50 any planted bed, else his place. Modes 1 to 3 answer only while
// he is free or waiting for water.
bool EntityGarden::SendPers(Cell* dest, uint8_t kind)
{
    Pers* gardener = GetPers();
    const int32_t action = gardener ? gardener->GetFrameIndexDream() : kActionNone;
    // Beds are looked at only while he is free or waits for water.
    const bool free = action == kActionNone || action == kActionNoWater;
    switch (kind) {
    case 0:
        GardenerPlace(dest);
        return true;
    case 1:
        if (!free)
            return false;
        for (const Plant* bed : mBeds)
            if (bed->GetType() == Plant::kEmpty) {
                SetBedCell(dest, *bed);
                return true;
            }
        return false;
    case 2:
        if (!free)
            return false;
        for (const Plant* bed : mBeds)
            if (bed->GetType() != Plant::kEmpty && bed->GetUnits() == 0) {
                SetBedCell(dest, *bed);
                return true;
            }
        if (gardener)
            gardener->SetGoodsCode(0);
        GardenerPlace(dest);
        return false;
    case 3:
        if (!free)
            return false;
        // When no bed is ripe the loop leaves mCurrentBed equal to the bed count, so GetBed yields
        // null and the harvest calls do nothing.
        for (mCurrentBed = 0; mCurrentBed < mBeds.size(); ++mCurrentBed) {
            const Plant& bed = *mBeds[mCurrentBed];
            if (bed.GetType() != Plant::kEmpty && bed.GetUnits() > 0 && bed.IsRipe()) {
                SetBedCell(dest, bed);
                return true;
            }
        }
        return false;
    case 4: {
        const uint8_t goods = gardener ? gardener->GetGoodsCode() : 0;
        // Water is never stored.
        if (goods == 0 || (goods >= 126 && goods <= 128))
            return false;
        Level* level = Level::GetSingletonPtr();
        EntityManager* entities = level ? level->GetEntityManager() : nullptr;
        auto* store = dynamic_cast<EntityStorehouse*>(entities ? entities->GetByType(kStorehouse) : nullptr);
        if (!store)
            return false;
        // With a full storehouse he keeps his goods, and the thought shows why.
        if (store->GetCells().IsFull()) {
            gardener->SetFrameIndexDream(kActionStoreFull);
            return false;
        }
        gardener->SetFrameIndexDream(kActionCarry);
        return store->SendPers(dest, 0);
    }
    case 50:
        for (const Plant* bed : mBeds)
            if (bed->GetType() != Plant::kEmpty) {
                SetBedCell(dest, *bed);
                return true;
            }
        GardenerPlace(dest);
        return true;
    default:
        return false;
    }
}

// Of the wells that hold water, picks the one with the shortest path from (i, j); the target is
// the path's last cell with the well attached. While no path has been chosen, each unreachable
// well sets the target to its own cell with a null well. A size of 500 works as the limit, so a
// path of 500 cells or more is never chosen. The result is false only when no well holds water.
bool EntityGarden::FindNearestWell(int32_t i, int32_t j, Cell* out)
{
    Level* level = Level::GetSingletonPtr();
    auto* entities = level ? dynamic_cast<EntityManager*>(level->GetByName("EntityManager")) : nullptr;
    auto* field = level ? dynamic_cast<GameField*>(level->GetByName("GameField")) : nullptr;
    if (!entities || !field)
        return false;
    size_t best = 500;
    bool found = false;
    Cell target;
    std::vector<Corvane::IJ> path;
    for (auto [it, end] = entities->GetRange(EntityWaterWell::kType); it != end; ++it) {
        Entity* well = it->second;
        if (well->GetCount() == 0)
            continue;
        found = true;
        int32_t wi = 0, wj = 0;
        well->GetIJ(wi, wj);
        path.clear();
        field->FindPath(path, Corvane::IJ(i, j), Corvane::IJ(wi, wj));
        if (path.empty()) {
            if (best == 500)
                target.Set(uint32_t(wi), uint32_t(wj), nullptr);
        } else if (path.size() < best) {
            best = path.size();
            target.Set(uint32_t(path.back().i), uint32_t(path.back().j), well);
        }
    }
    if (out)
        *out = target;
    return found;
}

// The timer restarts from 0 once it passes kWorkTick, so errands are handed out at most once per
// tick, and only to a hired gardener who is not busy.
void EntityGarden::UpdateTask(float dt)
{
    mWorkTimer += dt;
    if (mWorkTimer <= kWorkTick)
        return;
    mWorkTimer = 0.0f;
    Pers* gardener = GetPers();
    if (!gardener || !gardener->IsActive() || gardener->IsBusy())
        return;
    // A decision is made only for a helper free for one: his steering is reported from here.
    mWorkLog.Begin();

    // Sent on his way to work: he is busy until he arrives. Already standing where the work is (beside
    // a bed a thief has just emptied, say), no walk will end, so he arrives now. A walk that cannot start
    // leaves him waiting.
    auto walk = [&](Cell& target, uint8_t action, bool freeOnStart) {
        if (!gardener->SendTo(&target, action))
            return false;
        if (freeOnStart)
            gardener->SetFrameIndexDream(kActionNone);
        gardener->SetWaiting(1);
        gardener->ArriveHere();
        return true;
    };
    Cell target;
    // Mode 0 always succeeds, so a visible gardener is sent to his place and nothing else is tried
    // this tick; a walk that cannot start shows the no-way thought.
    if (gardener->IsVisible() && SendPers(&target, 0)) {
        mWorkLog.Write("EntityGarden::UpdateTask Нечего  GetFirstBuy");
        if (!walk(target, 0, true)) {
            gardener->SetFrameIndexDream(kActionNoWay);
            gardener->UpdateIdle(dt);
        }
        return;
    }
    if (SendPers(&target, 4)) {
        mWorkLog.Write("EntityGarden::UpdateTask относим на склад ");
        if (!walk(target, 0, true)) {
            mWorkLog.Write("EntityGarden::UpdateTask относим на склад1");
            gardener->SetFrameIndexDream(kActionNoWay);
            gardener->UpdateIdle(dt);
        }
        return;
    }
    if (SendPers(&target, 3)) {
        mWorkLog.Write("EntityGarden::UpdateTask собираем урожай");
        if (walk(target, 0, false))
            return;
    }
    // Planting is tried only while an order waits in the queue.
    if (GetCount() >= 1 && SendPers(&target, 1) && walk(target, 1, false)) {
        mWorkLog.Write("EntityGarden::UpdateTask САЖАЕМ");
        return;
    }
    const int32_t action = gardener->GetFrameIndexDream();
    if (action == kActionNone || action == kActionNoWater || action == kActionNoWay) {
        // Looks for a bed that is planted and sown but dry. With no well holding water he thinks
        // of water and the search stops. With no path he thinks there is no way but still heads
        // for the well's cell. A reachable well is walked to.
        for (const Plant* bed : mBeds) {
            if (bed->GetType() == Plant::kEmpty || bed->GetSeed() == 0 || bed->GetUnits() != 0) {
                gardener->SetFrameIndexDream(kActionNone);
                continue;
            }
            int32_t bi = 0, bj = 0;
            bed->GetIJ(bi, bj);
            Cell well;
            if (!FindNearestWell(bi, bj, &well)) {
                gardener->SetFrameIndexDream(kActionNoWater);
                mWorkLog.Write("EntityGarden::UpdateTask думаем о колодце");
                gardener->UpdateIdle(dt);
                break;
            }
            if (!well.target) {
                gardener->SetFrameIndexDream(kActionNoWay);
                mWorkLog.Write("EntityGarden::UpdateTask думаем о веревке %i,%i", int(well.i), int(well.j));
                gardener->SendTo(&well, 0);
                gardener->UpdateIdle(dt);
                return;
            }
            gardener->SetFrameIndexDream(kActionNone);
            if (walk(well, 0, false))
                return;
        }
    }
    // Nothing else applies, so he rests. SendTo's result is not checked, and waiting is cleared so
    // that the next tick can steer him again.
    if (SendPers(&target, 0)) {
        mWorkLog.Write("EntityGarden::UpdateTask Нечего не далаем");
        // Sent to rest: once he rests at his place, each re-send finds him there, arrives nowhere, and he
        // idles.
        gardener->SendTo(&target, 0);
        gardener->SetWaiting(0);
        gardener->UpdateIdle(dt);
    }
}
