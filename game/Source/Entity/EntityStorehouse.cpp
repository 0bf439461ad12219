/*
 * Runs one storehouse on the level. Load fetches the house and part sprites and places the 12
 * cells, Init picks the service side and with it the mirroring, flag rectangle and hit rectangle,
 * and each upgrade stage enables one more row of cells. Update keeps the frame's time and a full
 * flag, and Draw then uses both for the shared flag swing and the hint arrow. A click on the flag
 * opens the storehouse window, a click on the house fills the panel, and the panel's upgrade
 * button charges the cost of the current stage. The record holds only the cells, and loading
 * derives the stage back from which cells are enabled.
 */
#include "Entity/EntityStorehouse.h"

#include <algorithm>
#include <functional>

#include "App/InputManager.h"
#include "Entity/EntityManager.h"
#include "Game/GamePanel.h"
#include "Game/GameParticleManager.h"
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
#include "Render/AnimatedSprite.h"
#include "Render/RenderData.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Util/HintArrow.h"
#include "Util/DrawLit.h"
#include "Util/HintManager.h"
#include "Util/Random.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

namespace {

// The one picture of the house, and the animated parts (the file layer finds either spelling).
constexpr const char* kHouseFile = "Storehouse.lua";
constexpr const char* kPartsFile = "StoreHouse.lua";
// The goods a press of the cheat key puts in: a carrot, then a tomato.
constexpr uint8_t kCheatGoods[] = {'T', 'U'};
// Where an icon rises from in its cell.
const Corvane::Rect kGoodsClip(7.0f, -20.0f, 37.0f, 6.0f);
// The flag swings this many frames a second; a short swing stops this many frames before the strip's end.
constexpr float kSwingSpeed = 6.0f;
constexpr float kShortSwingCut = 5.0f;
constexpr float kLongSwingStart = 10.0f;


// Truncates toward zero, so 12.9 draws at 12 and -3.7 at -3.
int Px(float value)
{
    return int(value);
}

// Null while no level exists, so each caller checks the result before using it.
EntityManager* Entities()
{
    Level* level = Level::GetSingletonPtr();
    return level ? level->GetEntityManager() : nullptr;
}

} // namespace

// These are shared by every storehouse, so all flags swing together, and ResetSwing puts them all
// back to still.
float EntityStorehouse::sSwingTimer = 0.0f;
int32_t EntityStorehouse::sSwingState = kSwingStill;
float EntityStorehouse::sSwingFrame = 0.0f;

// The cost record is read only when the cost table already exists. The grid gets its 3 x 4 size
// here, before Load places the cells.
EntityStorehouse::EntityStorehouse() : mHintArrow(std::make_unique<HintArrow>())
{
    SetType(kType);
    if (TableCost::GetSingletonPtr())
        GetCostRecord().LoadFromTable(kType);
    mCells.SetSize(kColumns, kRows);
}

// The sprites go back to the sprite manager only while it still exists.
EntityStorehouse::~EntityStorehouse()
{
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr()) {
        sprites->DeleteSprite(mHouse);
        for (Corvane::AnimatedSprite* sprite : {mFoundation, mRoof, mPillar, mFlag, mLockDoor})
            sprites->DeleteSprite(sprite);
    }
}

void EntityStorehouse::Load()
{
    if (mHintArrow)
        mHintArrow->Load();
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr()) {
        mHouse = sprites->LoadSprite(kHouseFile, "Storehouse");
        mFoundation = sprites->LoadAnimatedSprite(kPartsFile, "Foundation");
        mRoof = sprites->LoadAnimatedSprite(kPartsFile, "Roof");
        mPillar = sprites->LoadAnimatedSprite(kPartsFile, "Pillar");
        mFlag = sprites->LoadAnimatedSprite(kPartsFile, "Flag");
        mLockDoor = sprites->LoadAnimatedSprite(kPartsFile, "LockDoor");
    }
    mCells.Init();
    const Corvane::Vector2& at = GetPosition();
    for (uint32_t n = 0; n < mCells.GetCount(); ++n) {
        StoreCell& cell = mCells.GetCell(n);
        // Cells run left to right, then top to bottom, 34.5 apart across and 33 apart down,
        // starting at (at.x + 26, at.y - 134). For example, cell 4 is column 1, row 1, at (at.x +
        // 60.5, at.y - 101). Row 0 is the top row, the one open at stage 0.
        cell.position = Corvane::Vector2(float(n % kColumns) * 34.5f + (at.x + 26.0f), float(n / kColumns) * 33.0f + (at.y - 134.0f));
        cell.phase = 0.0f;
    }
    // The storehouse registers as drawable last, once its sprites and cells are ready.
    if (EntityManager* entities = Entities())
        entities->AddDrawable(this);
}

void EntityStorehouse::Init()
{
    Entity::Init();
    int32_t i = 0, j = 0;
    GetIJ(i, j);
    // A side other than 0 or 1 is replaced from the column: i = 5 gives side 0, and i = 9 gives
    // side 1.
    if (GetServiceSide() != 0 && GetServiceSide() != 1)
        SetServiceSide(i < 8 ? 0 : 1);
    const Corvane::Vector2& at = GetPosition();
    if (GetServiceSide() == 0) {
        mMirrored = 0;
        mFlagRect = Corvane::Rect(at.x + 120.0f, at.y - 151.0f, at.x + 195.0f, at.y - 75.0f);
        mHitRect = Corvane::Rect(at.x, at.y - 140.0f, at.x + 120.0f, at.y + 20.0f);
    } else {
        // Side 1 mirrors the pillar and puts the flag rectangle 190 to the left of where side 0
        // puts it. Its hit rectangle starts 5 further right.
        mMirrored = 1;
        if (mPillar)
            mPillar->SetMirrorH(true, true);
        mFlagRect = Corvane::Rect(at.x - 70.0f, at.y - 151.0f, at.x + 5.0f, at.y - 75.0f);
        mHitRect = Corvane::Rect(at.x + 5.0f, at.y - 140.0f, at.x + 120.0f, at.y + 20.0f);
    }
    EnableCells();
}

void EntityStorehouse::EnableCells()
{
    // Stage s enables (s + 1) * 3 cells in index order, so stage 1 enables cells 0 to 5 and
    // disables 6 to 11.
    const uint32_t open = (uint32_t(GetCurrentUpgrade()) + 1u) * mCells.GetColumns();
    for (uint32_t n = 0; n < mCells.GetCount(); ++n)
        mCells.GetCell(n).enabled = n < open ? 1 : 0;
}

uint32_t EntityStorehouse::GetLockedRows() const
{
    // Stage 0 leaves 3 rows locked and stage 2 leaves one. Stage 3 and above give 0 rather than
    // letting the unsigned subtraction wrap.
    return GetCurrentUpgrade() + 1u >= kRows ? 0u : kRows - 1u - GetCurrentUpgrade();
}

bool EntityStorehouse::Update(float dt)
{
    // Draw takes no time step, so the flag swing reads the time kept here.
    mFrameTime = dt;
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    if (gCheatSwitch && input && input->IsKeyPressed(kCheatKey))
        for (uint8_t goods : kCheatGoods)
            mCells.AddItem(goods);
    // The flag is cleared every frame, so the arrow shows only while the cells are full now. The
    // arrow's own animation advances only in those frames.
    mFull = 0;
    if (mCells.IsFull()) {
        if (mHintArrow)
            mHintArrow->Update(dt);
        mFull = 1;
    }
    mCells.Update(dt);
    return true;
}

bool EntityStorehouse::Upgrade()
{
    // Nothing happens unless the base upgrade succeeds. After a success, the effect is queued at
    // (at.x - 5, at.y + 20) and the next row is enabled.
    if (!Entity::Upgrade())
        return false;
    const Corvane::Vector2& at = GetPosition();
    if (GameParticleManager* effects = GameParticleManager::GetSingletonPtr())
        effects->AddParticleToDQ(PARTICLE_STOREHOUSE_UPGRADE, Corvane::Vector2(at.x - 5.0f, at.y + 20.0f));
    EnableCells();
    return true;
}

// The thief and its position play no part: goods in any cell make the store not empty.
bool EntityStorehouse::IsEmpty(uint8_t, int32_t, int32_t)
{
    return mCells.IsEmpty();
}

bool EntityStorehouse::StartStealing(uint8_t, int32_t, int32_t)
{
    Corvane::Vector2 where;
    // Returns true even when nothing was stolen. The particles and sound come only with a theft,
    // placed 3 right and 17 down from the stolen cell.
    if (!mCells.StealItem(where))
        return true;
    if (EntityManager* entities = Entities())
        entities->StartStealingPS(where.x + 3.0f, where.y + 17.0f);
    PlayGameSound("Stealing");
    return true;
}

bool EntityStorehouse::SendPers(Cell* dest, uint8_t action)
{
    // Every action other than the beside action goes to Entity.
    if (action != kActionBeside)
        return Entity::SendPers(dest, action);
    if (dest) {
        int32_t i = 0, j = 0;
        GetIJ(i, j);
        // The beside cell is one column left on the mirrored side and two columns right otherwise,
        // in the same row. At i = 10 that is column 9 or column 12. A null dest still answers
        // true.
        dest->Set(uint32_t(mMirrored ? i - 1 : i + 2), uint32_t(j), this);
    }
    return true;
}

// ---- Drawing ----

void EntityStorehouse::SwingFlag(float dt, uint32_t frameCount)
{
    // Once more than a second has gathered, a new swing may start and the timer restarts.
    sSwingTimer += dt;
    if (sSwingTimer > 1.0f) {
        // The swing is drawn, and only seen: its draws come from the effects' sequence, so that the frames
        // drawn never change what the level does.
        constexpr auto kSeen = Corvane::RandomSequence::kEffects;
        // The first draw is taken every second, even in the middle of a swing. Only a 1 in 5
        // result while the flag is still starts a swing, and a second draw then picks long or
        // short evenly.
        if (Corvane::Random(kSeen) % 5 == 1 && sSwingState == kSwingStill) {
            if (Corvane::Random(kSeen) % 2 == 0) {
                sSwingState = kSwingLong;
                sSwingFrame = kLongSwingStart;
            } else {
                sSwingState = kSwingShort;
                sSwingFrame = 0.0f;
            }
        }
        sSwingTimer = 0.0f;
    }
    if (sSwingState == kSwingStill)
        return;
    // At 6 frames a second on a 20-frame strip, a short swing runs from frame 0 until past frame
    // 15, about 2.5 s. A long swing runs from frame 10 until past frame 20, about 1.7 s.
    sSwingFrame += dt * kSwingSpeed;
    if (sSwingState == kSwingShort) {
        if (sSwingFrame > float(frameCount) - kShortSwingCut)
            sSwingFrame = 0.0f, sSwingState = kSwingStill;
    } else if (sSwingState == kSwingLong) {
        if (sSwingFrame > float(frameCount))
            sSwingFrame = 0.0f, sSwingState = kSwingStill;
    } else {
        Corvane::LogWrite(" Ошибка качания флага ");
    }
}

void EntityStorehouse::ResetSwing()
{
    sSwingTimer = 0.0f;
    sSwingState = kSwingStill;
    sSwingFrame = 0.0f;
}

void EntityStorehouse::DrawPillarAndFlag()
{
    // The swing steps by the last Update's time. With no flag sprite the count is 0, so any swing
    // ends in its first step.
    SwingFlag(mFrameTime, mFlag ? mFlag->GetFrameCount() : 0u);
    const Corvane::Vector2& at = GetPosition();
    const float dx = mMirrored ? -70.0f : 107.0f;
    const float shift = mMirrored ? -20.0f : 0.0f;
    const float top = at.y - 80.0f - 78.0f;
    // Unmirrored, the flag is drawn at (at.x + 132, at.y - 146) and the pillar at (at.x + 107,
    // at.y - 158). Mirrored, they are drawn at (at.x - 65, at.y - 146) and (at.x - 70, at.y -
    // 158).
    const Corvane::Vector2 flagAt(dx + at.x + 25.0f + shift, top + 12.0f);
    const bool lit = mHover == kHoverFlag;
    DrawLit(mPillar, [&] { mPillar->DrawFrame(0, Px(dx + at.x), Px(top)); }, lit);
    // The frame a swing has reached, never past the strip's last.
    const uint16_t count = mFlag ? mFlag->GetFrameCount() : 0;
    // A swing frame of 23.4 on a 20-frame strip draws frame 19.
    const uint16_t frame = count ? uint16_t(std::min<int>(int(sSwingFrame), count - 1)) : 0;
    DrawLit(mFlag, [&] { mFlag->DrawFrame(frame, Px(flagAt.x), Px(flagAt.y)); }, lit);
    // The arrow points at the middle of the flag's top: at its corner it stood half off the screen where the
    // storehouse stands at the field's left edge.
    if (mFull && mHintArrow) {
        // Half the width of the frame being drawn, and 0 when there is no flag.
        const float half = count ? (mFlag->GetFrameRect(frame).right - mFlag->GetFrameRect(frame).left) / 2.0f : 0.0f;
        mHintArrow->Draw(Corvane::Vector2(flagAt.x + half, flagAt.y));
    }
}

Corvane::Rect EntityStorehouse::GetCoverRect()
{
    // Joins the hit rectangle with the house picture as drawn, at (at.x, at.y - 132) with its
    // source rectangle's size, so the result covers both.
    Corvane::Rect cover = GetHitRect();
    if (mHouse) {
        const Corvane::Vector2& at = GetPosition();
        const Corvane::Rect source = mHouse->GetSrcRect();
        const float top = at.y - 140.0f + 8.0f;
        cover = Corvane::Rect(std::min(cover.left, at.x), std::min(cover.top, top),
                              std::max(cover.right, at.x + source.right - source.left),
                              std::max(cover.bottom, top + source.bottom - source.top));
    }
    return cover;
}

void EntityStorehouse::Draw()
{
    const Corvane::Vector2& at = GetPosition();
    // Hovering or clicking on the house lights all of its parts.
    const bool lit = mHover == kHoverHouse || mClick == kHoverHouse;
    const uint16_t stage = GetCurrentUpgrade();
    // Layers go back to front: cell doors first, then the pillar and flag behind the house when
    // unmirrored or in front of it when mirrored, then goods over the house, and locks last.
    mCells.DrawDoors();
    if (!mMirrored)
        DrawPillarAndFlag();
    DrawLit(mHouse, [&] { mHouse->Draw(Px(at.x), Px(at.y - 140.0f + 8.0f)); }, lit);
    // The roof and foundation frames are chosen by the stage.
    DrawLit(mRoof, [&] { mRoof->DrawFrame(stage, Px(at.x - 6.0f), Px(at.y - 155.0f + 8.0f)); }, lit);
    DrawLit(mFoundation, [&] { mFoundation->DrawFrame(stage, Px(at.x - 3.0f), Px(at.y - 7.0f + 8.0f)); }, lit);
    if (mMirrored)
        DrawPillarAndFlag();
    mCells.DrawGoods(kGoodsClip);
    // One lock is drawn over each locked row, from row stage + 1 to row 3. At stage 1 the locks
    // cover rows 2 and 3, at at.y - 68 and at.y - 35.
    for (uint32_t k = stage; k + 1 < kRows; ++k)
        DrawLit(mLockDoor, [&] { mLockDoor->DrawFrame(stage, Px(at.x + 3.0f), Px(at.y - 134.0f + float(k + 1) * 33.0f)); }, lit);
}

// ---- The panel and the pointer ----

void EntityStorehouse::ChangeGui()
{
    Corvane::LogTrace(" EntityStorehouse::ChangeGui() Изменение _GetGamePanel().SetPanelParam = ");
    GamePanel* panel = GamePanel::GetSingletonPtr();
    if (!panel)
        return;
    // The page is chosen by type before the target is set. The upgrade button then shows the price
    // of the current stage's step.
    panel->SetCurrentByType(kType);
    panel->SetTarget(this, 4, GetCurrentUpgrade(), GetCurrentUpgrade() + 12);
    Corvane::GuiContainer* page = panel->GetCurrentPanel();
    if (auto* button = page ? dynamic_cast<Corvane::GuiButton*>(page->GetByName("STOREHOUSE_UPGRADE")) : nullptr)
        UpdateUpgradeButton(button, GetCostRecord().GetStepValue(GetCurrentUpgrade()));
}

bool EntityStorehouse::PressButton(const std::string& name)
{
    // The selection is cleared before the window opens.
    if (name == "STOREHOUSE_SHOP") {
        PlayGameSound("click_button");
        if (Level* level = Level::GetSingletonPtr())
            level->SetSelected(nullptr);
        if (Main* main = Main::GetSingletonPtr())
            main->ShowWindow(kWindow);
        return true;
    }
    if (name != "STOREHOUSE_UPGRADE")
        return false;
    // Nothing is charged for a stage that is not open or does not exist.
    const CostRecord& cost = GetCostRecord();
    const uint16_t stage = GetCurrentUpgrade();
    // Returning true still marks the button as handled. Both GetLevel and GetMaxLevel bound the
    // stage that may be bought.
    if (stage >= cost.GetLevel() || stage >= cost.GetMaxLevel())
        return true;
    LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    // Money is taken before the upgrade, so a refused charge leaves the stage as it was.
    if (!task || !task->ChangeMoney(-int32_t(cost.GetStepValue(stage))))
        return true;
    Upgrade();
    // Refills the panel so that the button shows the new stage's price.
    ChangeGui();
    return true;
}

bool EntityStorehouse::HitTest(const Corvane::Vector2& point)
{
    Main* main = Main::GetSingletonPtr();
    HintManager* hints = main ? main->GetHintManager() : nullptr;
    const Corvane::Rect& f = mFlagRect;
    // The flag rectangle is tested first, edges included, so a point over both the flag and the
    // house counts as the flag.
    if (point.x >= f.left && point.x <= f.right && point.y >= f.top && point.y <= f.bottom) {
        if (hints)
            hints->ShowHint("FlagHint", Corvane::Vector2((f.left + f.right) / 2.0f, (f.top + f.bottom) / 2.0f), 1);
        mHover = kHoverFlag;
        return true;
    }
    if (!ClickableObject::HitTest(point))
        return false;
    // The hint is centred on the hit rectangle.
    if (hints)
        hints->ShowHint("StorehouseHint", Corvane::Vector2((mHitRect.left + mHitRect.right) / 2.0f, (mHitRect.top + mHitRect.bottom) / 2.0f), 1);
    return true;
}

bool EntityStorehouse::OnClick()
{
    // A flag click opens the window and returns false without running the base click. The panel is
    // therefore not filled and the storehouse sound does not play.
    if (mHover == kHoverFlag) {
        PlayGameSound("click_button");
        if (Main* main = Main::GetSingletonPtr())
            main->ShowWindow(kWindow);
        return false;
    }
    if (!ClickableObject::OnClick())
        return false;
    ChangeGui();
    PlayGameSound("Storehouse");
    return true;
}

// ---- The record ----

void EntityStorehouse::Save(SaveWriter& writer)
{
    mCells.Save(writer);
}

void EntityStorehouse::Load(SaveReader& reader)
{
    // The current cells are written to a spare writer first, so that a record failing the check
    // below can be put back.
    SaveWriter before;
    mCells.Save(before);
    mCells.Load(reader);
    if (reader.Failed())
        return;
    uint32_t open = 0;
    while (open < mCells.GetCount() && mCells.GetCell(open).enabled)
        ++open;
    // The record passes only when the enabled cells are a leading, positive multiple of 3 with
    // nothing enabled after them. Six leading cells with the rest off pass. Seven, none, or an
    // enabled cell after a gap fail.
    bool sound = open >= kColumns && open % kColumns == 0;
    for (uint32_t n = open; n < mCells.GetCount(); ++n)
        sound = sound && !mCells.GetCell(n).enabled;
    if (!sound) {
        Corvane::LogWrite("EntityStorehouse: the saved cells open %u of %u in no stage's order", open, mCells.GetCount());
        // Restores the cells from the snapshot and leaves the reader failed for the caller.
        SaveReader previous(before.GetBytes());
        mCells.Load(previous);
        reader.Fail();
        return;
    }
    // Nine open cells give stage 2.
    SetCurrentUpgrade(uint16_t(open / kColumns - 1));
    // Where the cells stand and the locks, roof and foundation follow from the stage.
    EnableCells();
}
