/*
 * Runs the water well on the field. Load gets one sprite for each level and one for each pail
 * kind, and Init starts the queue with the free pails. Update winds a winch clock while any pail
 * waits, and Draw turns that clock into frames of the well's strip and of the waiting or carried
 * pail. Panel buttons queue pails or buy a level, and each level also adds a queue place.
 * StartTask hands a pail to the gardener and StopWork ends it. The record adds busy, pail kind and
 * winch time after the entity record, and Load checks them all before setting any.
 */
#include "Entity/EntityWaterWell.h"

#include <algorithm>
#include <cmath>

#include "Entity/EntityManager.h"
#include "Entity/PanelPage.h"
#include "Game/GamePanel.h"
#include "Game/GameParticleManager.h"
#include "Game/GameTables.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Game/TableCost.h"
#include "GameSound.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiManager.h"
#include "Main.h"
#include "Render/AnimatedSprite.h"
#include "Render/RenderData.h"
#include "Render/SpriteManager.h"
#include "Util/HintArrow.h"
#include "Util/HintManager.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"
#include "Util/StringConvert.h"

namespace {

constexpr const char* kFile = "Waterwell.lua";
const char* const kTaskButtons[] = {"WAT_TASK1", "WAT_TASK2", "WAT_TASK3"};
// Where the well's picture stands from its position at each level, and its pail from the picture.
const Corvane::Vector2 kWellOffsets[] = {{-16.0f, -69.0f}, {-4.0f, -76.0f}, {-16.0f, -79.0f}};
const Corvane::Vector2 kPailOffsets[] = {{47.0f, 47.0f}, {35.0f, 54.0f}, {47.0f, 57.0f}};
// The hint arrow over the panel's first task button while the well is selected.
const Corvane::Vector2 kPanelArrow(487.0f, 674.0f);
// The winch's last frame when the tables are not there.
constexpr float kWinchLast = 17.0f;

// The well's frame script for an upgrade level: level 0 and level 1 have their own tables, and any
// other level takes the third.
Corvane::Array<uint8_t>& WellFrames(uint32_t level)
{
    return level == 0 ? WellPailFrames0 : level == 1 ? WellPailFrames1 : WellPailFrames2;
}

Corvane::Array<uint8_t>& PailFrames(uint32_t kind)
{
    return kind == 0 ? WellWaterFrames0 : kind == 1 ? WellWaterFrames1 : WellWaterFrames2;
}

// Converts a time to a whole entry. It truncates, treats a negative time as 0 and holds a time
// past the end on the last entry: 4.7 in a ten-entry table gives entry 4, and 25 gives entry 9. An
// empty table gives 1, which GetPailFrame turns into frame 0.
uint8_t FrameAt(Corvane::Array<uint8_t>& table, float time)
{
    if (table.GetUsed() == 0)
        return 1;
    return table[std::min<uint32_t>(uint32_t(std::max(time, 0.0f)), table.GetUsed() - 1)];
}

} // namespace

EntityWaterWell::EntityWaterWell() : mHintArrow(std::make_unique<HintArrow>())
{
    SetType(kType);
    if (TableCost::GetSingletonPtr())
        GetCostRecord().LoadFromTable(kType);
    mWells.SetName("EntityWaterWell::mWells");
    mPails.SetName("EntityWaterWell::mPails");
    Register();
}

// The sprites belong to the sprite manager, so they are handed back to it, and only while it still
// exists.
EntityWaterWell::~EntityWaterWell()
{
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr()) {
        for (Corvane::AnimatedSprite* sprite : mWells)
            sprites->DeleteSprite(sprite);
        for (Corvane::AnimatedSprite* sprite : mPails)
            sprites->DeleteSprite(sprite);
    }
}

// Sprites are pushed in order, so the index in each list is the level or the pail kind. Without a
// sprite manager both lists stay empty, which is why Draw and GetPictureRect check the index.
void EntityWaterWell::Load()
{
    // The well's own arrow set: the field's arrow with its tip moved onto the well's roof.
    if (mHintArrow)
        mHintArrow->Load("wellarrow.mesh");
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr()) {
        for (uint32_t n = 1; n <= kLevels; ++n)
            mWells.push_back(sprites->LoadAnimatedSprite(kFile, "Waterwell" + std::to_string(n)));
        for (uint32_t k = 1; k <= kPailKinds; ++k)
            mPails.push_back(sprites->LoadAnimatedSprite(kFile, "Pail0" + std::to_string(k)));
    }
    Level* level = Level::GetSingletonPtr();
    if (EntityManager* entities = level ? level->GetEntityManager() : nullptr)
        entities->AddDrawable(this);
}

// ApplyRecord puts three pails of the first kind into a queue of three places. The icon corner and
// the hit rect follow the position: at (100, 200) the corner is (78, 218) and the rect is (80,
// 120) to (198, 245).
void EntityWaterWell::Init()
{
    Entity::Init();
    // The free pails go straight into the queue: paying them in and out again would report the money
    // goal on the way.
    Record start;
    start.tasks.assign(kFreePails, kFirstPail);
    start.capacity = kBaseCapacity;
    ApplyRecord(start);
    mBusy = 0;
    mPailKind = 0;
    mWinchTime = 0.0f;
    const Corvane::Vector2& at = GetPosition();
    SetMoneyPos(Corvane::Vector2(at.x - 22.0f, at.y + 18.0f));
    mHitRect = Corvane::Rect(at.x - 20.0f, at.y - 80.0f, at.x + 98.0f, at.y + 45.0f);
}

// The frame where the winch stops at the current level. The level is clamped to the last one, and
// the step comes from WellLastStep, or 17 when that table is shorter.
float EntityWaterWell::WinchEnd() const
{
    const uint32_t level = std::min<uint32_t>(GetCurrentUpgrade(), kLevels - 1);
    return level < WellLastStep.GetUsed() ? WellLastStep[level] : kWinchLast;
}

// The arrow animates only while no pail waits and mClick is at least -1. The winch turns only
// while the queue holds a pail: dt 0.5 adds 3.5 frames, and the total never passes WinchEnd.
bool EntityWaterWell::Update(float dt)
{
    if (GetCount() == 0 && mClick >= -1 && mHintArrow)
        mHintArrow->Update(dt);
    if (GetCount() > 0)
        mWinchTime = std::min(mWinchTime + kWinchSpeed * dt, WinchEnd());
    return true;
}

uint16_t EntityWaterWell::GetWellFrame() const
{
    return FrameAt(WellFrames(std::min<uint32_t>(GetCurrentUpgrade(), kLevels - 1)), mWinchTime);
}

uint16_t EntityWaterWell::GetPailFrame() const
{
    // When not busy, the kind is taken from the head task. The clamp to the last kind keeps the
    // table choice in range even when GetTask returns 0 for an empty queue.
    const uint32_t kind = mBusy ? mPailKind : uint32_t(GetTask(0) - kFirstPail);
    // Pail script entries count from 1, so 1 is taken off. GetWellFrame passes the well's entry on
    // unchanged.
    return uint16_t(FrameAt(PailFrames(std::min<uint32_t>(kind, kPailKinds - 1)), mWinchTime) - 1);
}

// Position plus the level's offset: at (100, 200) on level 1 the picture stands at (96, 124).
Corvane::Vector2 EntityWaterWell::PictureAt() const
{
    const uint32_t level = std::min<uint32_t>(GetCurrentUpgrade(), kLevels - 1);
    const Corvane::Vector2& at = GetPosition();
    return Corvane::Vector2(at.x + kWellOffsets[level].x, at.y + kWellOffsets[level].y);
}

Corvane::Rect EntityWaterWell::GetPictureRect() const
{
    const uint32_t level = std::min<uint32_t>(GetCurrentUpgrade(), kLevels - 1);
    const Corvane::AnimatedSprite* sprite = level < mWells.size() ? mWells[level] : nullptr;
    if (!sprite)
        return Corvane::Rect();
    const Corvane::Rect& frame = sprite->GetFrameRect(0);
    const Corvane::Vector2 at = PictureAt();
    // Truncated to whole pixels, as Draw does with its int casts, so the rect matches the drawn
    // picture. The size is that of frame 0.
    const float left = float(int(at.x)), top = float(int(at.y));
    return Corvane::Rect(left, top, left + frame.right - frame.left, top + frame.bottom - frame.top);
}

void EntityWaterWell::Draw()
{
    const uint32_t level = std::min<uint32_t>(GetCurrentUpgrade(), kLevels - 1);
    const Corvane::Vector2 well = PictureAt();
    // The pail is drawn first so the well's picture lies over it. While busy, the carried kind is
    // shown even if the queue is empty.
    if (GetCount() > 0 || mBusy) {
        const uint32_t kind = mBusy ? mPailKind : uint32_t(GetTask(0) - kFirstPail);
        if (kind < mPails.size() && mPails[kind])
            mPails[kind]->DrawFrame(GetPailFrame(), int(well.x + kPailOffsets[level].x), int(well.y + kPailOffsets[level].y));
    }
    Corvane::AnimatedSprite* sprite = level < mWells.size() ? mWells[level] : nullptr;
    if (!sprite)
        return;
    sprite->SetBlendMode(Corvane::RenderData::BLEND_ALPHA);
    sprite->DrawFrame(GetWellFrame(), int(well.x), int(well.y));
    // Hovering or clicking draws the same frame a second time with additive blending to brighten
    // it. The sprite is set back to alpha blending because it keeps its blend mode between draws.
    if (mHover > -1 || mClick > -1) {
        sprite->SetBlendMode(Corvane::RenderData::BLEND_ADD);
        sprite->DrawFrame(GetWellFrame(), int(well.x), int(well.y));
        sprite->SetBlendMode(Corvane::RenderData::BLEND_ALPHA);
    }
}

void EntityWaterWell::DrawExtra()
{
    // The arrow points at the panel's first task button once mClick is 0 or more, and at the
    // well's roof when it is -1. Any lower value draws nothing.
    if (GetCount() != 0 || !mHintArrow)
        return;
    const Corvane::Vector2& at = GetPosition();
    if (mClick >= 0)
        mHintArrow->Draw(kPanelArrow);
    else if (mClick == -1)
        mHintArrow->Draw(Corvane::Vector2(at.x + 5.0f, at.y - 79.0f));
}

bool EntityWaterWell::Upgrade()
{
    if (!Entity::Upgrade())
        return false;
    const Corvane::Vector2& at = GetPosition();
    if (GameParticleManager* effects = GameParticleManager::GetSingletonPtr())
        effects->AddParticleToDQ(PARTICLE_WATERWELL_UPGRADE, Corvane::Vector2(at.x - 10.0f, at.y + 15.0f));
    // One more queue place per level, capped at the five that the icon row shows.
    SetCapacity(uint8_t(std::min<uint32_t>(GetCapacity() + 1u, kMaxCapacity)));
    return true;
}

bool EntityWaterWell::IsEmpty(uint8_t, int32_t, int32_t)
{
    return GetCount() == 0;
}

bool EntityWaterWell::StartStealing(uint8_t, int32_t, int32_t)
{
    // With no pail waiting there is nothing to steal, and the call still reports success.
    if (GetCount() == 0)
        return true;
    const Corvane::Vector2& at = GetPosition();
    Level* level = Level::GetSingletonPtr();
    if (EntityManager* entities = level ? level->GetEntityManager() : nullptr)
        entities->StartStealingPS(at.x + 80.0f, at.y);
    // StopWork clears busy and the winch. CancelTask goes through this class's override, so the
    // winch restarts when the stolen pail was the last one. No refund is paid.
    StopWork();
    PlayGameSound("Stealing");
    CancelTask(0, false);
    return true;
}

bool EntityWaterWell::CancelTask(uint8_t index, bool refund)
{
    if (!EntityTaskQueue::CancelTask(index, refund))
        return false;
    if (GetCount() == 0)
        mWinchTime = 0.0f;
    return true;
}

bool EntityWaterWell::StartTask(uint8_t index)
{
    const uint8_t task = GetTask(index);
    // Rejects any id outside the three pails, including the 0 that GetTask returns past the last
    // task.
    if (task < kFirstPail || task >= kFirstPail + kPailKinds)
        return false;
    mBusy = 1;
    mPailKind = uint8_t(task - kFirstPail);
    // The queue's own cancel: the winch keeps its place while the gardener has the pail.
    return EntityTaskQueue::CancelTask(index, false);
}

void EntityWaterWell::StopWork()
{
    mWinchTime = 0.0f;
    mBusy = 0;
}

// ---- The panel ----

void EntityWaterWell::ChangeGui()
{
    GamePanel* panel = GamePanel::GetSingletonPtr();
    if (!panel)
        return;
    panel->SetCurrentByType(kType);
    panel->SetTarget(this, 3, GetCurrentUpgrade(), GetCurrentUpgrade() + 59);
    Corvane::GuiContainer* page = panel->GetCurrentPanel();
    if (!page)
        return;
    // Pail n is open while n is at most the level: level 0 opens only the first pail, and level 2
    // opens all three.
    for (uint32_t n = 0; n < kPailKinds; ++n)
        PanelPage::ShowTaskButton(PanelPage::Button(*page, kTaskButtons[n]), *this, uint8_t(kFirstPail + n),
                                  n < GetCurrentUpgrade() + 1u);
    UpdateUpgradeButton(dynamic_cast<Corvane::GuiButton*>(page->GetByName("WAT_UPGRADE")), GetCostRecord().GetStepValue(GetCurrentUpgrade()));
}

bool EntityWaterWell::PressButton(const std::string& name)
{
    if (name == "WAT_UPGRADE") {
        // Nothing is charged for a level that is not open or does not exist.
        const CostRecord& cost = GetCostRecord();
        const uint16_t level = GetCurrentUpgrade();
        LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
        // The checks run left to right, so money is taken only when the level is open in the cost
        // table, below its maximum and not the last of the three. Upgrade runs only after
        // ChangeMoney succeeds. The capacity is then set to level plus three.
        if (level < cost.GetLevel() && level < cost.GetMaxLevel() && level + 1u < kLevels && task &&
            task->ChangeMoney(-int32_t(cost.GetStepValue(level))) && Upgrade())
            SetCapacity(uint8_t(GetCurrentUpgrade() + kBaseCapacity));
    } else {
        // std::string compared with const char* compares their contents.
        const auto* found = std::find(std::begin(kTaskButtons), std::end(kTaskButtons), name);
        if (found == std::end(kTaskButtons))
            return false;
        const uint8_t kind = uint8_t(found - std::begin(kTaskButtons));
        // A pail above the well's level has no button to press.
        if (kind <= GetCurrentUpgrade() && AddTask(uint8_t(kFirstPail + kind)) && GetCount() == 1)
            PlayGameSound("WaterWellTask");
    }
    // The page is redrawn after any button of the well, even a refused press, so prices and greyed
    // buttons follow the new money and room. Returns true even when nothing changed.
    ChangeGui();
    return true;
}

bool EntityWaterWell::HitTest(const Corvane::Vector2& point)
{
    if (!ClickableObject::HitTest(point))
        return false;
    Main* main = Main::GetSingletonPtr();
    // The hint stands at the centre of the hit rect.
    if (HintManager* hints = main ? main->GetHintManager() : nullptr)
        hints->ShowHint("WaterwellHint", Corvane::Vector2((mHitRect.left + mHitRect.right) / 2.0f, (mHitRect.top + mHitRect.bottom) / 2.0f), 1);
    return true;
}

bool EntityWaterWell::OnClick()
{
    if (!ClickableObject::OnClick())
        return false;
    PlayGameSound("WaterWell");
    ChangeGui();
    return true;
}

// ---- The record ----

void EntityWaterWell::Save(SaveWriter& writer)
{
    Entity::Save(writer);
    writer.U8(mBusy);
    writer.U8(mPailKind);
    writer.F32(mWinchTime);
    // Four reserved bytes, which Load reads and discards.
    writer.U32(0);
}

void EntityWaterWell::Load(SaveReader& reader)
{
    Entity::Load(reader);
    if (reader.Failed())
        return;
    const uint8_t busy = reader.U8();
    const uint8_t kind = reader.U8();
    const float winch = reader.F32();
    reader.U32();
    // All fields are read before any check, so the reader ends at the same place either way. The
    // winch is checked against the fixed 17, not against the level's table. An entity record with
    // a level of three or more also fails.
    if (busy > 1 || kind >= kPailKinds || !std::isfinite(winch) || winch < 0.0f || winch > kWinchLast ||
        GetCurrentUpgrade() >= kLevels)
        reader.Fail();
    if (reader.Failed())
        return;
    mBusy = busy;
    mPailKind = kind;
    mWinchTime = winch;
}
