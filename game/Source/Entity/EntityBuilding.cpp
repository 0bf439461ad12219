/*
 * Runs a production building of the level: its kind's meshes and sprites, its worker, its queue of
 * ordered products, the sale of that worker, and its panel pages. A row of kKinds, found by the
 * type, gives the names, task range, wanted-input picture and effect offsets. Load builds one mesh
 * set per stage from the kind's files, and Init places and mirrors them by service side. Each
 * Update steps the sale timer, the door, the work countdown, the construction animation and, every
 * kSteerTick, the worker's next errand, all through shared state: mRunsLeft (kNoOrder when no
 * order runs), mWorkRamp with mRampRate, and mWorkRemaining. Panel buttons reach PressButton,
 * which acts and then refills the page through ChangeGui.
 */
#include "Entity/EntityBuilding.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "App/InputManager.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityTaskManager.h"
#include "Entity/PanelPage.h"
#include "Entity/EntityStorehouse.h"
#include "Game/GamePanel.h"
#include "Game/GameParticleManager.h"
#include "Game/GoodsCodes.h"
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
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Pers/Pers.h"
#include "Render/AnimatedMesh.h"
#include "Render/AnimatedSprite.h"
#include "Render/RenderData.h"
#include "Render/SpriteManager.h"
#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "Util/Colour.h"
#include "Util/HintArrow.h"
#include "Util/HintManager.h"
#include "Util/RotateSpriteMesh.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"
#include "Util/StringConvert.h"

using namespace PanelPage;

namespace {

// The oil press puts its upgrade effect by the new level; these are its level-2 offsets.
constexpr float kOilLevel2X[2] = {-164.0f, -129.0f};
// The oil press's type, as in its kKinds row; GetOffsetForUpgradePS treats it apart.
constexpr uint8_t kOilPress = 50;

// FindKind searches this table by type. A type missing from it leaves mKind null: Load then builds
// no stages, and most kind-specific drawing, ordering and steering is skipped.
const EntityBuilding::Kind kKinds[] = {
    {26, "Mill", "Mill", 1, 98, 16, 25, {-168.0f, -131.0f}},
    {30, "Juicer", "Juicer", 2, 89, 25, 24, {-149.0f, -149.0f}},
    {34, "TomatoB", "TomatoB", 3, 92, 31, 23, {-164.0f, -134.0f}},
    {38, "Roaster", "Roaster", 4, 115, 37, 30, {-164.0f, -134.0f}},
    {42, "Confectionery", "Confectionery", 5, 122, 28, 31, {-154.0f, -144.0f}},
    {46, "Bakery", "Bakery", 6, 104, 34, 26, {-154.0f, -134.0f}},
    {50, "OilB", "OilB", 7, 95, 19, 22, {-154.0f, -134.0f}},
    {54, "SandwichB", "SandwichB", 8, 119, 40, 28, {-154.0f, -139.0f}},
    {58, "DoughB", "DoughB", 9, 110, 46, 32, {-164.0f, -144.0f}},
    {62, "Packing", "Packing", 10, 101, 22, 27, {-164.0f, -139.0f}},
    {66, "FriedPotatoesB", "FriedPotatoes", 11, 107, 43, 29, {-169.0f, -139.0f}},
};

// The share of the added highlight pass: the kinds' walls and roofs are light, and a full second pass turns
// them white where the garden's darker beds only brighten.
constexpr float kLitGlow = 0.35f;

// PressButton turns a name into its position here, and that position is the task offset k added to
// the kind's taskBase. FillBuildingPage indexes the array for k below kTasks.
const char* const kTaskButtons[] = {"BUILDING_TASK1", "BUILDING_TASK2", "BUILDING_TASK3"};
// The full bar of the sale's progress in the panel's picture.
const Corvane::Rect kSaleBar(120, 175, 228, 191);
// A mirrored building stands this far left of where it would stand unmirrored.
constexpr float kMirrorShift = -128.0f;
// Where the work display stands from the building, and how far the screen lets it go.
const Corvane::Vector2 kProgressOffset(-150.0f, -170.0f);
// Init moves the work display left until its bar ends here: at x 1100 the display would start at
// 950, and with a 100-wide bar it is moved back to 914.
constexpr float kScreenRight = 1014.0f;
// The signboard of a building for sale, from its position; its price box inside it.
const Corvane::Vector2 kSignOffset(-172.0f, -120.0f);
// The price box is placed from the signboard's top-left corner, which is GetSignboardArea's
// corner.
const Corvane::Rect kSignPrice(69, 61, 125, 83);
// The board asking for a worker, as its mesh (s_table01.mesh, s_table02.mesh) places it from its drawing
// point; it stands this far from the door.
const Corvane::Rect kHireBoard(8, -100, 56, -44);
// GetHireBoardArea puts this gap between the door and the board, on the side away from the
// building's body.
constexpr float kHireBoardGap = 4.0f;
// The hint arrow of a building with no worker: over the worker tab while the building's page shows; on the
// worker page, over the button that hires him (the panel's layout puts it there).
const Corvane::Vector2 kArrowAtWorkerTab(239.0f, 624.0f);
// DrawExtra picks between the two points by the panel page that is showing.
const Corvane::Vector2 kArrowAtHireButton(580.0f, 662.0f);
// The juicer's juice runs down its mesh 4; the mill's sails turn on mesh 8, 7 or 6 by level.
constexpr uint32_t kJuiceMesh = 4;
// Animate picks an entry by the upgrade level, which it caps at kStages - 1.
constexpr uint32_t kSailMeshes[] = {8, 7, 6};
// Radians-style speed passed to RotateSpriteMesh; the sails turn only while work remains.
constexpr float kSailSpeed = 1.5f;
// The juice texture moves this far in V each second by moving the UVs of the mesh's four corner
// vertices.
constexpr float kJuiceSpeed = 0.5f;
// The working sprites run at 7 frames a second.
constexpr float kWorkingFps = 7.0f;
// The worker page's icon runs on from the boy's and the fairy's levels.
constexpr int32_t kBoyIcon = 3;
// ChangeGui adds this to the worker's upgrade level to get the icon shown on the worker page.
constexpr int32_t kFairyIcon = 6;

// Null when no level exists; every caller checks for null before it uses the result.
EntityManager* Entities()
{
    Level* level = Level::GetSingletonPtr();
    // The entity manager of the running level, or null when the level has none.
    return level ? level->GetEntityManager() : nullptr;
}

// Null when there is no entity manager, no storehouse, or the entity of that type is not an
// EntityStorehouse.
EntityStorehouse* Storehouse()
{
    EntityManager* entities = Entities();
    // The dynamic_cast also turns a null from GetByType into null.
    return dynamic_cast<EntityStorehouse*>(entities ? entities->GetByType(EntityBuilding::kStorehouse) : nullptr);
}

// Has the storehouse both inputs (the same code twice when the two are the same)?
bool HasInputs(const StoreCellManager& cells, uint8_t first, uint8_t second, bool both)
{
    // Without the first input nothing can start, whether or not the second input is asked for.
    if (!cells.HasGoods(first))
        return false;
    // A worker who is not a fairy fetches one input at a time, so only the first input is needed.
    if (!both)
        return true;
    // Two different codes need one item of each.
    if (first != second)
        return cells.HasGoods(second);
    // The same code twice needs two items: with a count of 1 for that code the answer is false,
    // and with 2 or more it is true.
    const auto counts = cells.CountGoods();
    const auto found = counts.find(first);
    return found != counts.end() && found->second >= 2;
}

} // namespace

// A linear search over kKinds. It returns a pointer into the static table, so the result stays
// valid for the whole program.
const EntityBuilding::Kind* EntityBuilding::FindKind(uint8_t type)
{
    for (const Kind& kind : kKinds)
        if (kind.type == type)
            return &kind;
    return nullptr;
}

// A kind's own name first, then "Rope" for type 1. Any other type is logged, and the log text
// itself is returned as the name.
std::string EntityBuilding::NameOf(uint8_t type)
{
    if (const Kind* kind = FindKind(type))
        return kind->name;
    if (type == 1)
        return "Rope";
    Corvane::LogWrite("Name not found ! (EntitiBuilding.cpp)");
    return "Name not found ! (EntitiBuilding.cpp)";
}

// mKind may be null for a type missing from kKinds. The cost is loaded only when the cost table
// already exists, and Init loads it again.
EntityBuilding::EntityBuilding(uint8_t type) : mKind(FindKind(type)), mHintArrow(std::make_unique<HintArrow>())
{
    SetType(type);
    if (TableCost::GetSingletonPtr())
        GetCostRecord().LoadFromTable(type);
    mStages.SetName("EntityBuilding::mStages");
    mWorking.SetName("EntityBuilding::mWorking");
}

// Each stage was allocated with new in LoadDescription and is owned here. Its door sprite and the
// building's sprites go back to the sprite manager only while that manager still exists, but the
// stages are deleted either way.
EntityBuilding::~EntityBuilding()
{
    Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr();
    for (BuildingStruct* stage : mStages) {
        if (sprites)
            sprites->DeleteSprite(stage->door);
        delete stage;
    }
    if (sprites) {
        for (Corvane::AnimatedSprite* sprite : mWorking)
            sprites->DeleteSprite(sprite);
        for (Corvane::AnimatedSprite* sprite : {mProgress, mProgressFill, mTaskIcons, mSignboard})
            sprites->DeleteSprite(sprite);
    }
    if (Corvane::ParticleManager* particles = Corvane::ParticleManager::GetSingletonPtr())
        if (mCompleted)
            particles->Delete(mCompleted);
}

// ---- Visuals ----

void EntityBuilding::Load()
{
    // Resources shared by every kind come first, so a building with no kind row still has its
    // progress bar, icons, signboard and font.
    if (mHintArrow)
        mHintArrow->Load();
    if (Corvane::ParticleManager* particles = Corvane::ParticleManager::GetSingletonPtr())
        mCompleted = particles->Create("BuildingCompleted.particle", "BuildingCompleted");
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr()) {
        mProgress = sprites->LoadAnimatedSprite("GuiBuilding.lua", "Progressbar");
        mProgressFill = sprites->LoadAnimatedSprite("GuiBuilding.lua", "Progressbar1");
        mTaskIcons = sprites->LoadAnimatedSprite("GuiBuilding.lua", "IconsProgressList");
        mSignboard = sprites->LoadAnimatedSprite("BuyBuilding.lua", "BuyBuilding");
    }
    if (Corvane::FontManager* fonts = Corvane::FontManager::GetSingletonPtr())
        mFont = fonts->GetFont("font01.fnt");
    // No kind row: no stages or construction set are built, and the building is not registered as
    // a drawable, so CurrentStage finds nothing and drawing of stages is skipped.
    if (!mKind) {
        Corvane::LogWrite("Неучтенный параметр в EntityBuilding::Load()");
        return;
    }
    LoadDescription();
    // Buildings of group 1 use the first board mesh; every other group uses the second.
    mSignTable.Load(GetBuildingGroup(GetType()) == 1 ? "s_table01.mesh" : "s_table02.mesh", false);
    // Registered as a drawable, DrawExtra can draw the hint arrow above the rest of the frame.
    if (EntityManager* entities = Entities())
        entities->AddDrawable(this);
}

// Lists the same files LoadDescription loads, the construction set first and then stages 1 to
// kStages, so their images can be gathered before loading.
void EntityBuilding::ListImages(std::vector<std::string>& names) const
{
    if (!mKind)
        return;
    const std::string name = mKind->name;
    AniMeshContainer::ListImages(name + "_up.building", names);
    for (uint32_t n = 1; n <= kStages; ++n)
        AniMeshContainer::ListImages(name + std::to_string(n) + ".building", names);
}

// Precondition: mKind is set, because Load calls this only after that check. Stages are pushed in
// order, so mStages[n - 1] holds stage n and the upgrade level indexes it directly.
void EntityBuilding::LoadDescription()
{
    const std::string name = mKind->name;
    // A new set replaces any earlier one, so a second Load does not keep the old construction set.
    mConstructionSet = std::make_unique<AniMeshContainer>();
    mConstructionSet->Load(name + "_up.building", false);
    mConstructionSet->SetTime(0.0f);
    Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr();
    const std::string script = name + ".lua";
    Corvane::LuaScript lua;
    lua.LoadFile(script);
    for (uint32_t n = 1; n <= kStages; ++n) {
        const std::string digit = std::to_string(n);
        auto* stage = new BuildingStruct();
        stage->meshes->Load(name + digit + ".building", false);
        stage->meshes->SetTime(0.0f);
        mStages.push_back(stage);
        // OffHRect is one global read again for each stage into the same mHitOffsets, so every
        // stage shares one hit rectangle.
        Corvane::LuaObject rect = lua.GetGlobal("OffHRect");
        // A table with the wrong numbers is logged; a missing global leaves the offsets as they
        // were.
        if (rect.IsTable() && !rect.GetNumbers4(mHitOffsets.left, mHitOffsets.top, mHitOffsets.right, mHitOffsets.bottom))
            Corvane::LogWrite("Error %sOffHRect", name.c_str());
        lua.Pop();
        Corvane::LuaObject back = lua.GetGlobal("BackIndex" + digit);
        // Clamped to 0..255 before narrowing, so a negative or too large script value cannot wrap.
        // Draw draws the meshes in front of this index, and DrawSpare draws the ones from this
        // index on.
        if (back.IsNumber())
            stage->backIndex = uint8_t(std::clamp(back.GetNumber(), 0.0f, 255.0f));
        lua.Pop();
        Corvane::LuaObject door = lua.GetGlobal("DoorOff" + digit);
        float* o = stage->doorOff;
        // doorOff holds the door's x and y offset from the position and then its width and height;
        // Draw and GetDoorArea read these four values.
        if (door.IsTable() && !door.GetNumbers5(o[0], o[1], o[2], o[3], o[4]))
            Corvane::LogWrite("Error %sDoorOff%u", name.c_str(), n);
        lua.Pop();
        if (sprites)
            stage->door = sprites->LoadAnimatedSprite(script, "Door" + digit);
        // The index of the closed door's mesh, which Draw hides while the swinging door sprite is
        // shown.
        stage->doorMesh = BuildingStruct::FindDoor(*stage->meshes);
    }
    const uint8_t type = GetType();
    // Only these three kinds have frame-by-frame working sprites; Animate's last branch reads them
    // by level and skips a level that has none.
    if (sprites && (type == 38 || type == 46 || type == 50))
        for (uint32_t n = 1; n <= kStages; ++n)
            mWorking.push_back(sprites->LoadAnimatedSprite(script, "Working" + std::to_string(n)));
}

// Null for a level past the loaded stages, and for every level when no stages were built.
BuildingStruct* EntityBuilding::GetStage(uint32_t level) const
{
    return level < mStages.size() ? mStages[level] : nullptr;
}

void EntityBuilding::SetCurrentUpgrade(uint16_t level)
{
    Corvane::LogWrite("SetCurrentUpgrade %i", int(level));
    Entity::SetCurrentUpgrade(level);
}

// The queue holds one order at level 0, three at level 1 and five above that; UpgradeBuilding uses
// the same rule.
void EntityBuilding::Init()
{
    const uint16_t level = GetCurrentUpgrade();
    if (level == 0) {
        Entity::Init();
        SetCapacity(1);
    } else {
        // A building the level places bought takes the orders of its level.
        SetCapacity(level == 1 ? 3 : 5);
    }
    const Corvane::Vector2& at = GetPosition();
    // Money paid out from this building is shown 120 pixels left of its position and 18 below it.
    SetMoneyPos(Corvane::Vector2(at.x - 120.0f, at.y + 18.0f));
    if (TableCost::GetSingletonPtr())
        GetCostRecord().LoadFromTable(GetType());
    Register();
    int32_t i = 0, j = 0;
    GetIJ(i, j);
    // A level that left the side unset gets it from the column: columns 0 to 8 give side 0, and
    // column 9 and higher give side 1.
    if (GetServiceSide() == kSideUnset)
        SetServiceSide(i < 9 ? 0 : 1);
    const Corvane::Rect& o = mHitOffsets;
    // Side 1 mirrors the hit rectangle around the position and shifts it by kMirrorShift. With x
    // at 500, left offset 100 and right offset 60, side 0 covers 400..560, while side 1 covers 500
    // - 60 - 128 = 312 to 500 + 100 - 128 = 472.
    if (GetServiceSide() == 1) {
        // Mirrored once: a second Init (a loaded save) finds the sets already turned.
        if (!mMirrored) {
            for (BuildingStruct* stage : mStages) {
                stage->meshes->MirrorMeshes();
                // The name board and the product read the right way round on either side.
                for (uint32_t k = 0; k < stage->meshes->GetCount(); ++k) {
                    AniMeshContainer::Entity* part = stage->meshes->GetMesh(k);
                    if (part->mesh && (part->name == "Board" || part->name == "Emblem")) {
                        const Corvane::Rect r = part->mesh->GetSrcRect();
                        part->mesh->SetSrcRect(int(r.left), int(r.top), int(r.right), int(r.bottom), true, false);
                    }
                }
            }
            if (mConstructionSet)
                mConstructionSet->MirrorMeshes();
            mMirrored = 1;
        }
        mHitRect = Corvane::Rect(at.x - o.right + kMirrorShift, at.y - o.top, at.x + o.left + kMirrorShift, at.y + o.bottom);
    } else {
        mHitRect = Corvane::Rect(at.x - o.left, at.y - o.top, at.x + o.right, at.y + o.bottom);
    }
    // Every stage rests on its last pose and does not loop until UpdateWork starts a run.
    for (BuildingStruct* stage : mStages) {
        stage->meshes->SetTime(kRestTime);
        stage->meshes->SetLoop(false);
    }
    if (mConstructionSet) {
        mConstructionSet->SetTime(kRestTime);
        mConstructionSet->SetLoop(false);
    }
    // The bar position starts above and left of the building. It is then clamped to the screen: to
    // 10 when it would start left of 0, and back from kScreenRight when it would end past it.
    mProgressBox = Corvane::Rect(at.x - 160.0f, at.y - 103.0f, at.x + 40.0f, at.y + 45.0f);
    mProgressPos = at + kProgressOffset;
    // Without the bar sprite the width counts as 0, and only the start of the bar is clamped.
    const float bar = mProgress ? mProgress->GetFrameRect(0).Width() : 0.0f;
    if (mProgressPos.x < 0.0f)
        mProgressPos.x = 10.0f;
    if (mProgressPos.x + bar > kScreenRight)
        mProgressPos.x = kScreenRight - bar;
    if (mCompleted) {
        // The completion effect plays over the bar, 23 pixels right and 21 down from its start,
        // and it starts inactive.
        mCompleted->SetPosition(mProgressPos + Corvane::Vector2(23.0f, 21.0f));
        mCompleted->SetActive(false);
    }
    // A negative rate closes the door: Update lowers mDoorPhase until it reaches 0 and clamps it
    // there.
    mDoorRate = -kDoorRate;
    // A worker already hired, as in a loaded save, is put straight on the door cell.
    if (HasActiveWorker()) {
        Cell door;
        SendPers(&door, 0);
        GetPers()->SetIJ(int32_t(door.i), int32_t(door.j));
    }
    // Restarts the frame clock of the working sprites.
    mAnimationTime = 0.0f;
}

// ---- The production cycle ----

bool EntityBuilding::HasActiveWorker() const
{
    // A worker that is attached but not bought, or was sold, counts as no worker.
    return GetPers() && GetPers()->IsActive();
}

// The sale runs first, so a sale that ends this frame already frees the worker before the door,
// work and steering steps. Always returns true.
bool EntityBuilding::Update(float dt)
{
    // The hint arrow moves only while the building is selected, bought, and still waiting for a
    // worker.
    if (!IsForSale() && !HasActiveWorker() && mClick >= 0 && mHintArrow)
        mHintArrow->Update(dt);
    UpdateSale(dt);
    // The door phase moves by mDoorRate and stays within 0..kDoorOpen.
    mDoorPhase = std::clamp(mDoorPhase + dt * mDoorRate, 0.0f, kDoorOpen);
    UpdateWork(dt);
    if (mCompleted)
        mCompleted->Update(dt);
    // During construction the door stays shut, and the construction set plays until its animation
    // reports that it has ended.
    if (mConstruction != 0) {
        mDoorPhase = 0.0f;
        if (!mConstructionSet || !mConstructionSet->Animate(dt))
            mConstruction = 0;
    } else {
        BuildingStruct* stage = CurrentStage();
        const bool playing = stage && stage->meshes->Animate(dt);
        // Once the stage stops playing, no work remains and the worker is active, a closing door
        // starts to open, so he can come out.
        if (!playing && mWorkRemaining <= 0.0f && HasActiveWorker() && mDoorRate < 0.0f)
            mDoorRate = kDoorRate;
    }
    // The board asking for a worker is animated only while it is drawn.
    if (!HasActiveWorker())
        mSignTable.Animate(dt);
    UpdateWorker(dt);
    Animate(dt);
    return true;
}

// mWorkRamp fades the work display in at mRampRate +1 per second and out at -1. Work counts down
// only once the ramp has reached 1, and a ramp that falls below 0 stops at 0 with its rate
// cleared.
void EntityBuilding::UpdateWork(float dt)
{
    mWorkRamp += dt * mRampRate;
    if (mWorkRamp < 0.0f) {
        mWorkRamp = 0.0f;
        mRampRate = 0.0f;
        return;
    }
    if (mWorkRamp <= 1.0f)
        return;
    mWorkRamp = 1.0f;
    BuildingStruct* stage = CurrentStage();
    // Only on the first full-ramp frame of a run, while nothing is used up and the stage is not
    // yet looping, does the stage start its looping animation from time 0.
    if (mWorkRemaining == kWorkUnits && stage && !stage->meshes->GetLoop()) {
        Corvane::LogTrace("SetLOOP");
        stage->meshes->SetLoop(true);
        stage->meshes->SetTime(0.0f);
    }
    const uint16_t level = GetCurrentUpgrade();
    // Units of work per second by level: 4 at level 0, 8 at level 1 and 16 above it. With 10 units
    // left at level 1, a frame of 0.5 seconds leaves 6.
    const float speed = level == 0 ? 4.0f : level == 1 ? 8.0f : 16.0f;
    mWorkRemaining -= dt * speed;
    if (mWorkRemaining >= 0.0f)
        return;
    mWorkRemaining = 0.0f;
    // The loop flag is cleared here, so the finishing sound and the completion effect fire once
    // per run even though later frames reach this point again.
    if (stage && stage->meshes->GetLoop()) {
        Corvane::LogTrace("LOOP");
        stage->meshes->SetLoop(false);
        PlayGameSound("building_finish_work");
        if (mCompleted) {
            mCompleted->SetLoop(true);
            mCompleted->Start();
        }
    }
}

// Needs a stage and a kind row. The level is capped to the last stage so it can index kSailMeshes
// and mWorking.
void EntityBuilding::Animate(float dt)
{
    BuildingStruct* stage = CurrentStage();
    if (!stage || !mKind)
        return;
    const bool working = mWorkRemaining > 0.0f;
    const uint16_t level = std::min<uint16_t>(GetCurrentUpgrade(), kStages - 1);
    // The juicer scrolls its juice texture only while work remains.
    if (GetType() == 30 && working) {
        AniMeshContainer::Entity* juice = stage->meshes->GetMesh(kJuiceMesh);
        if (juice && juice->mesh && juice->mesh->HasGrid()) {
            const uint16_t cols = juice->mesh->GetColumns(), rows = juice->mesh->GetRows();
            // The first and last rows and columns give the four corner vertices; rows or columns
            // of 0 wrap to 65535 in the uint16_t.
            for (uint16_t row : {uint16_t(0), uint16_t(rows - 1)})
                for (uint16_t col : {uint16_t(0), uint16_t(cols - 1)})
                    juice->mesh->MoveVertexUV(row, col, 0.0f, kJuiceSpeed * dt);
        }
    } else if (GetType() == 26 && working) {
        // The mill's sails turn about the middle of their mesh, on the mesh index of the capped
        // level.
        AniMeshContainer::Entity* sails = stage->meshes->GetMesh(kSailMeshes[level]);
        if (sails && sails->mesh)
            RotateSpriteMesh(sails->mesh, kSailSpeed, dt, 0.5f, 0.5f);
    } else if (level < mWorking.size() && mWorking[level]) {
        Corvane::AnimatedSprite* sprite = mWorking[level];
        const uint16_t frames = sprite->GetFrameCount();
        uint16_t frame = 0;
        // At rest frame 0 is shown, and while working the frames cycle 1..frames-1 at kWorkingFps.
        // With 5 frames and a clock of 9.3, 9 % 4 = 1 gives frame 2.
        if (working && frames > 1) {
            mAnimationTime += kWorkingFps * dt;
            frame = uint16_t(1 + uint32_t(mAnimationTime) % (frames - 1u));
            if (GetType() == 38)
                Corvane::LogTrace("time=%f size=%u current=%u", mAnimationTime, unsigned(frames), unsigned(frame));
        }
        // Every mesh named "Working" in the stage gets the chosen frame's rectangle.
        for (uint32_t k = 0; k < stage->meshes->GetCount(); ++k)
            if (stage->meshes->GetMesh(k)->name == "Working")
                stage->meshes->SetMeshSrcRect(k, sprite->GetFrameRect(frame));
    }
}

// Without a running order nothing starts. Otherwise a full run of kWorkUnits begins, the display
// fades in from 0, and the door closes.
void EntityBuilding::StartWork()
{
    if (mRunsLeft == kNoOrder)
        return;
    mWorkRemaining = kWorkUnits;
    mRampRate = 1.0f;
    mWorkRamp = 0.0f;
    mDoorRate = -kDoorRate;
}

bool EntityBuilding::CancelTask(uint8_t index, bool refund)
{
    const uint8_t id = GetTask(index);
    const bool emptyHanded = !GetPers() || GetPers()->GetGoodsCode() == 0;
    // While no order runs, the ramp is at 0 and the worker carries nothing, the cancelled task's
    // offset from its kind's taskBase becomes mRunsLeft.
    if (mRunsLeft == kNoOrder && mWorkRamp == 0.0f && emptyHanded)
        for (const Kind& kind : kKinds)
            if (id >= kind.taskBase && id < kind.taskBase + kTasks)
                mRunsLeft = id - kind.taskBase;
    // A refunding cancel under the same conditions then leaves no running order. The queue itself
    // is changed by Entity::CancelTask.
    if (refund && mWorkRamp == 0.0f && emptyHanded)
        mRunsLeft = kNoOrder;
    Corvane::LogTrace(" GGG %i", int(mRunsLeft));
    return Entity::CancelTask(index, refund);
}

// ---- The worker ----

bool EntityBuilding::SendPers(Cell* dest, uint8_t mode)
{
    // Mode 0 gives the door cell and is always true; mode 1 asks where the worker should fetch
    // inputs; any other mode is false.
    int32_t i = 0, j = 0;
    GetIJ(i, j);
    if (mode == 0) {
        if (dest)
            dest->Set(uint32_t(GetServiceSide() == 1 ? i - 3 : i), uint32_t(j), this);
        return true;
    }
    if (mode != 1)
        return false;
    Pers* worker = GetPers();
    if (!worker)
        return false;
    const bool emptyHanded = worker->GetGoodsCode() == 0;
    // Fetching happens only when orders are queued, the building is at phase 4, no order runs and
    // the worker's hands are empty. A fairy needs both inputs in store at once.
    if (GetCount() > 0 && IsAtPhase4() && mRunsLeft == kNoOrder && emptyHanded) {
        EntityStorehouse* store = Storehouse();
        const uint8_t first = uint8_t(GetBuildingInput(GetType(), 0));
        const uint8_t second = uint8_t(GetBuildingInput(GetType(), 1));
        if (store && HasInputs(store->GetCells(), first, second, worker->GetType() == Pers::kFairy)) {
            // Clears the wanted-input picture and sends the worker to the storehouse's own cell.
            worker->SetFrameIndexDream(kDreamNone);
            return store->SendPers(dest, 0);
        }
        // Missing inputs show the kind's wanted-input picture over the worker, and mode 1 returns
        // false.
        if (mKind)
            worker->SetFrameIndexDream(mKind->dream);
        return false;
    }
    // An empty queue with empty hands clears any wanted-input picture.
    if (GetCount() == 0 && emptyHanded)
        worker->SetFrameIndexDream(kDreamNone);
    return false;
}

// Precondition: the building has a worker, because GetPers is used unchecked; UpdateWorker checks
// this before it calls here.
bool EntityBuilding::WorkerAtDoor() const
{
    Cell door;
    const_cast<EntityBuilding*>(this)->SendPers(&door, 0);
    int32_t i = 0, j = 0;
    GetPers()->GetIJ(&i, &j);
    return i == int32_t(door.i) && j == int32_t(door.j);
}

void EntityBuilding::UpdateWorker(float dt)
{
    // Steering runs once every kSteerTick seconds, not every frame, and only for an active worker
    // who is not busy.
    mPersTimer += dt;
    if (mPersTimer <= kSteerTick)
        return;
    mPersTimer = 0.0f;
    Pers* worker = GetPers();
    if (!worker || !worker->IsActive() || worker->IsBusy())
        return;
    // A decision is made only for a helper free for one: his steering is reported from here.
    mSteerLog.Begin();
    Cell target;
    // A visible worker is sent to the door; when no way leads there he shows the no-way picture
    // and idles in place.
    if (worker->IsVisible()) {
        mSteerLog.Write("EntityBuilding:: GetFirstBuy (бежим к зданию)");
        if (SendPers(&target, 0)) {
            mSteerLog.Write("EntityBuilding:: Нечего  GetFirstBuy");
            if (worker->SendTo(&target, 0)) {
                mSteerLog.Write("EntityBuilding:: GOOO");
                worker->SetFrameIndexDream(kDreamNone);
                worker->SetWaiting(1);
                worker->ArriveHere();
            } else {
                mSteerLog.Write("EntityBuilding:: DREAM");
                worker->SetFrameIndexDream(kDreamNoWay);
                worker->UpdateIdle(dt);
            }
        }
        return;
    }
    // With the display fully in, phase 4, empty hands and the worker on the door cell, he goes in.
    // Each entry uses one run, and once the count goes below 0 the order ends: the display fades
    // out and the completion effect stops looping.
    if (mWorkRamp == 1.0f && IsAtPhase4() && worker->GetGoodsCode() == 0 && WorkerAtDoor()) {
        mSteerLog.Write("EntityBuilding:: бежим в дом");
        worker->StartAction(0);
        if (--mRunsLeft < 0) {
            mRampRate = -1.0f;
            if (mCompleted)
                mCompleted->SetLoop(false);
            mRunsLeft = kNoOrder;
        }
        return;
    }
    // Nothing to fetch: whatever he carries goes to the door with mode 2.
    if (!SendPers(&target, 1)) {
        const uint8_t goods = worker->GetGoodsCode();
        SendPers(&target, 0);
        if (goods != 0 && worker->SendTo(&target, 2)) {
            // An input goes in at the door: work. The product (its code is the first task's) comes to
            // the door only when the storehouse had no room: he walks back, then rests there with it,
            // and the end of each pose tries the storehouse again.
            const bool input = mKind && goods != mKind->taskBase;
            // An input lets the building work as soon as he arrives. The product makes him wait
            // only when SendTo has left him busy.
            if (input || worker->IsBusy()) {
                mSteerLog.Write("EntityBuilding:: со склада бежим к зданию");
                worker->SetWaiting(input ? 1 : 0);
                if (input)
                    worker->ArriveHere();
                return;
            }
        }
        mSteerLog.Write("EntityBuilding:: Нечего не далаем (бежим к зданию)");
        // Sent to rest at the door: once there, each re-send finds him there, arrives nowhere, and he
        // idles.
        if (worker->SendTo(&target, 0))
            worker->SetWaiting(0);
        worker->UpdateIdle(dt);
        return;
    }
    mSteerLog.Write("EntityBuilding:: проверяем ест ли задание и че нить на склад");
    // Something to fetch: a fairy walks with mode 1 and any other worker with mode 0. With no way
    // there he shows the no-way picture.
    if (worker->SendTo(&target, worker->GetType() == Pers::kFairy ? 1 : 0)) {
        worker->SetWaiting(1);
        worker->ArriveHere();
    } else {
        worker->SetFrameIndexDream(kDreamNoWay);
        worker->UpdateIdle(dt);
    }
}

// Half the worker's hire price, rounded down by integer division: a price of 75 gives back 37. No
// worker gives 0.
uint32_t EntityBuilding::GetWorkerRefund() const
{
    return GetPers() ? GetPers()->GetCostRecord().GetStepValue(0) / 2u : 0u;
}

void EntityBuilding::UpdateSale(float dt)
{
    // kNoSale or below means no sale is running; StartSale sets the timer to 0 and each frame
    // raises it at kSaleRate per second until it passes 1.
    if (mSaleTimer <= kNoSale)
        return;
    mSaleTimer += dt * kSaleRate;
    bool completed = false;
    if (mSaleTimer > 1.0f) {
        CompleteSale();
        completed = true;
    }
    // The progress bar and page changes apply only while the worker page shows this building's
    // cancel progress element.
    GamePanel* panel = GamePanel::GetSingletonPtr();
    Corvane::GuiContainer* page =
        panel && panel->GetCurrent() == GamePanel::kPageWorker ? panel->GetCurrentPanel() : nullptr;
    Corvane::GuiElement* progress = page ? page->GetByName("CHAR_CANCEL_PROGRESS") : nullptr;
    if (!progress || !progress->IsVisible() || panel->GetTarget() != this)
        return;
    // A completed sale clears the panel's target, shows the empty page, and clears the level's
    // selection and this building's click.
    if (completed) {
        ChangeGui();
        panel->SetTarget(nullptr, 0, 0, -1);
        panel->SetCurrent(GamePanel::kPageEmpty);
        if (Level* level = Level::GetSingletonPtr())
            level->SetSelected(nullptr);
        ResetClick();
        return;
    }
    // The timer itself is raised to kSaleMinShown, so a sale watched on the panel always jumps
    // forward to at least that point.
    mSaleTimer = std::max(mSaleTimer, kSaleMinShown);
    // The bar is cut at its left plus its width times the timer: with its width of 108 and a timer
    // of 0.5 it ends at 174.
    if (auto* bar = dynamic_cast<Corvane::GuiImage*>(progress))
        bar->SetSrcRect(kSaleBar.left, kSaleBar.top, kSaleBar.left + kSaleBar.Width() * mSaleTimer, kSaleBar.bottom);
}

void EntityBuilding::CompleteSale()
{
    Pers* worker = GetPers();
    // The timer is cleared before the worker check, so the sale ends even with no worker.
    mSaleTimer = kNoSale;
    if (!worker)
        return;
    // His position is taken before he is deactivated, so the sale effect appears where he stood.
    const Corvane::Vector2 where = worker->GetPosition();
    // Has to run while he is still active and still holds his goods, because it reads what he
    // carries.
    EndUnstartedOrder(*worker);
    worker->SetActive(false);
    SetBusy(0);
    // The hire board's animation starts over, and the door is set to close.
    mSignTable.SetTime(0.0f);
    mDoorRate = -kDoorRate;
    if (LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr())
        task->ChangeMoney(int32_t(GetWorkerRefund()));
    if (GameParticleManager* effects = GameParticleManager::GetSingletonPtr())
        effects->AddParticleToDQ(PARTICLE_SALE_PERS_CHARACTER, where);
    PlayGameSound("sale_character");
}

void EntityBuilding::EndUnstartedOrder(const Pers& worker)
{
    // An order taken from the queue whose run has not started would hold the building for good: no worker
    // fetches while an order is active, and the one who carried its inputs is gone. It ends as a cancelled
    // order does, its price paid back; the inputs in his hands go back into the storehouse, and one that
    // finds no room there is paid back at its own price.
    if (mRunsLeft == kNoOrder || mWorkRamp != 0.0f || mRampRate > 0.0f || !mKind)
        return;
    const uint8_t first = uint8_t(GetBuildingInput(GetType(), 0));
    // Only a worker holding the first input is treated as carrying inputs.
    if (first != 0 && worker.GetGoodsCode() == first) {
        // A fairy picks both inputs of a two-input kind at once and carries them until she goes in.
        EntityStorehouse* store = Storehouse();
        const uint8_t inputs[] = {first, uint8_t(GetBuildingInput(GetType(), 1))};
        // A group 2 kind gets two inputs returned, the first and the second; any other kind gets
        // one.
        const uint8_t carried = GetBuildingGroup(GetType()) == 2 ? 2 : 1;
        // Each input the storehouse cannot take, or all of them when there is no storehouse, is
        // paid back at its own price.
        for (uint8_t n = 0; n < carried; ++n)
            if (!store || !store->GetCells().AddItem(inputs[n]))
                PayBack(inputs[n], 0);
    }
    Corvane::LogWrite("EntityBuilding: the sold worker's order %u is paid back", unsigned(mKind->taskBase + mRunsLeft));
    // The order's code is taskBase plus mRunsLeft, the same offset that CancelTask stores.
    PayBack(uint8_t(mKind->taskBase + mRunsLeft), 0);
    mRunsLeft = kNoOrder;
}

// ---- Drawing ----

int EntityBuilding::DrawX() const
{
    // Mirrored buildings are drawn kMirrorShift to the left, matching the shift of their hit
    // rectangle and door.
    return int(GetPosition().x + (GetServiceSide() == 1 ? kMirrorShift : 0.0f));
}

void EntityBuilding::DrawSet(AniMeshContainer& set, bool lit, int32_t first, int32_t end)
{
    // With end below 0, draws the meshes from `first` on; otherwise draws the first `end` meshes
    // and does not use `first`. Draw and DrawSpare use this to split a stage at backIndex.
    const int x = DrawX(), y = int(GetPosition().y);
    const uint16_t from = uint16_t(std::max(first, 0));
    if (end < 0)
        set.DrawFrom(from, x, y, lit, kLitGlow);
    else
        set.DrawFirst(uint16_t(end), x, y, lit, kLitGlow);
}

Corvane::Rect EntityBuilding::GetSignboardArea() const
{
    // Frame 0 of the signboard sprite gives the size, and it is empty without the sprite.
    const Corvane::Vector2 p = GetPosition() + kSignOffset;
    const Corvane::Rect frame = mSignboard ? mSignboard->GetFrameRect(0) : Corvane::Rect();
    return Corvane::Rect(p.x, p.y, p.x + frame.Width(), p.y + frame.Height());
}

Corvane::Rect EntityBuilding::GetDoorArea() const
{
    // Falls back to the first stage when there is no current stage, and gives an empty rectangle
    // when no stages exist.
    const BuildingStruct* stage = CurrentStage() ? CurrentStage() : GetStage(0);
    if (!stage)
        return Corvane::Rect();
    const Corvane::Vector2& at = GetPosition();
    const float* o = stage->doorOff;
    float x = at.x + o[0];
    // Side 1 mirrors the door around the position: with x 500, offset 40 and width 30, side 0
    // spans 540..570 and side 1 spans 500 - 40 - 30 - 128 = 302 to 332.
    if (GetServiceSide() == 1)
        x = at.x - o[0] - o[2] + kMirrorShift;
    return Corvane::Rect(x, at.y + o[1], x + o[2], at.y + o[1] + o[3]);
}

Corvane::Rect EntityBuilding::GetHireBoardArea() const
{
    const Corvane::Rect door = GetDoorArea();
    const float width = kHireBoard.Width();
    // A mirrored building has its door at its left end, any other at its right end.
    const float left = GetServiceSide() == 1 ? door.left - kHireBoardGap - width : door.right + kHireBoardGap;
    // The board's height comes from kHireBoard's rows, measured from the building's y, not the
    // door's.
    const float y = GetPosition().y;
    return Corvane::Rect(left, y + kHireBoard.top, left + width, y + kHireBoard.bottom);
}

void EntityBuilding::Draw()
{
    const Corvane::Vector2& at = GetPosition();
    // Hover or selection lights the drawing with an added pass.
    const bool lit = mHover >= 0 || mClick >= 0;
    // A building for sale shows only its table mesh, its kind's signboard frame and its price.
    if (IsForSale()) {
        const Corvane::Vector2 p(GetSignboardArea().left, GetSignboardArea().top);
        mSignTable.Draw(int(at.x), int(at.y), false, 0);
        if (mSignboard && mKind) {
            mSignboard->DrawFrame(mKind->index, int(p.x), int(p.y));
            // The lit pass draws the same frame again with additive blending, then puts back alpha
            // blending for later draws.
            if (lit) {
                mSignboard->SetBlendMode(Corvane::RenderData::BLEND_ADD);
                mSignboard->DrawFrame(mKind->index, int(p.x), int(p.y));
                mSignboard->SetBlendMode(Corvane::RenderData::BLEND_ALPHA);
            }
        }
        if (mFont) {
            // The price text is drawn at half brightness while the building is lit.
            const float grey = lit ? 0.5f : 1.0f;
            const Corvane::Rect box(p.x + kSignPrice.left, p.y + kSignPrice.top, p.x + kSignPrice.right, p.y + kSignPrice.bottom);
            mFont->DrawLine(box, Price(GetCostRecord().GetStepValue(0)), Corvane::ALIGN_HCENTER | Corvane::ALIGN_VCENTER,
                            Corvane::Colour(grey, grey, grey, 1.0f), false, 0.7f);
        }
        return;
    }
    BuildingStruct* stage = CurrentStage();
    if (mConstruction == 0 && stage) {
        // The closed door's mesh is hidden while the swinging door is open.
        if (AniMeshContainer::Entity* door = stage->meshes->GetMesh(stage->doorMesh))
            door->visible = mDoorPhase > 0.0f ? 0 : 1;
        DrawSet(*stage->meshes, lit, 0, stage->backIndex);
        // The front meshes and the work display are drawn here unless the building is busy;
        // DrawSpare draws them otherwise.
        if (!IsBusy())
            DrawSpare();
    } else if (mConstructionSet) {
        // Construction draws the whole construction set, never lit.
        DrawSet(*mConstructionSet, false, 0, -1);
    }
    if (mConstruction == 0 && stage && mDoorPhase > 0.0f && stage->door) {
        // The swinging door stands where the closed door's mesh does.
        float x = at.x + stage->doorOff[0], y = at.y + stage->doorOff[1];
        if (GetServiceSide() == 1)
            x = at.x - stage->doorOff[0] - stage->doorOff[2] + kMirrorShift;
        // The door sprite's frame is the door phase rounded to the nearest whole number.
        stage->door->DrawFrame(uint16_t(std::lround(mDoorPhase)), int(x), int(y));
    }
    if (!HasActiveWorker()) {
        const Corvane::Rect board = GetHireBoardArea();
        // The board mesh places itself from its drawing point, so kHireBoard.left is taken off to
        // land its left edge on the area's left edge.
        mSignTable.Draw(int(board.left - kHireBoard.left), int(at.y), false, 0);
    }
}

void EntityBuilding::DrawSpare()
{
    BuildingStruct* stage = CurrentStage();
    // Nothing is drawn for a building for sale, under construction, or with no stage.
    if (IsForSale() || mConstruction != 0 || !stage)
        return;
    DrawSet(*stage->meshes, mHover >= 0 || mClick >= 0, stage->backIndex, -1);
    // The work display shows only while a run fades in, works or fades out and an order is
    // running; its alpha follows mWorkRamp.
    if (mWorkRamp == 0.0f || mRunsLeft == kNoOrder)
        return;
    const Corvane::Colour shade(1.0f, 1.0f, 1.0f, mWorkRamp);
    if (mProgress) {
        mProgress->SetColour(shade);
        mProgress->DrawFrame(0, int(mProgressPos.x), int(mProgressPos.y));
    }
    if (mProgressFill) {
        mProgressFill->SetColour(shade);
        const Corvane::Rect& full = mProgressFill->GetFrameRect(0);
        // The fill grows with the work done: a quarter of kWorkUnits remaining gives 0.75 of the
        // bar's width.
        const float done = std::clamp(1.0f - mWorkRemaining / kWorkUnits, 0.0f, 1.0f);
        mProgressFill->DrawFrameClipped(0, Corvane::Rect(mProgressPos.x, mProgressPos.y, mProgressPos.x + full.Width() * done,
                                                         mProgressPos.y + full.Height()),
                                        mProgressPos.x, mProgressPos.y);
    }
    if (mTaskIcons && mKind) {
        mTaskIcons->SetColour(shade);
        // The kind's index picks the icon frame, counting from 1, and is capped at the sprite's
        // last frame.
        const uint16_t icon = uint16_t(std::min<uint32_t>(mKind->index - 1u, mTaskIcons->GetFrameCount() - 1u));
        mTaskIcons->DrawFrame(icon, int(mProgressPos.x - 34.0f), int(mProgressPos.y - 8.0f));
    }
    if (mCompleted)
        mCompleted->Draw();
}

void EntityBuilding::DrawExtra()
{
    // The arrow shows only for a selected, bought building with no active worker.
    if (IsForSale() || HasActiveWorker() || mClick < 0 || !mHintArrow)
        return;
    const GamePanel* panel = GamePanel::GetSingletonPtr();
    const bool onBuildingPage = panel && panel->GetCurrent() == GamePanel::kPageBuilding;
    mHintArrow->Draw(onBuildingPage ? kArrowAtWorkerTab : kArrowAtHireButton);
}

Corvane::Vector2 EntityBuilding::GetOffsetForUpgradePS(uint16_t level) const
{
    const uint8_t side = GetServiceSide();
    // Side 0 or 1 only, so an unset side gives zero. The oil press has offsets only for levels 1
    // and 2, and any other level of it logs and gives zero.
    if (!mKind || side > 1 || (GetType() == kOilPress && level != 1 && level != 2)) {
        Corvane::LogWrite("! Error in EntityBuilding::GetOffseForUpgradePS()");
        return Corvane::Vector2(0.0f, 0.0f);
    }
    if (GetType() == kOilPress && level == 2)
        return Corvane::Vector2(kOilLevel2X[side], 0.0f);
    // Every kind except the oil press at level 2 uses its table's offset for the side.
    return Corvane::Vector2(mKind->upgradeX[side], 0.0f);
}

// ---- The panel ----

bool EntityBuilding::Pay(uint32_t price)
{
    // Fails with no task info, or when ChangeMoney refuses the change; buyers call this first and
    // do nothing on false.
    LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    return task && task->ChangeMoney(-int32_t(price));
}

bool EntityBuilding::PressButton(const std::string& name)
{
    // Every name handled here refreshes the panel through ChangeGui; an unknown name returns false
    // with no refresh.
    if (name == "BUILDING_UPGRADE") {
        UpgradeBuilding();
    } else if (name == "CHAR_UPGRADE") {
        UpgradeWorker();
    } else if (name == "CHAR_SALE") {
        StartSale();
    } else if (name == "CHAR_BUY") {
        BuyWorker();
    } else if (name == "TABBUILDING_BUY") {
        Buy();
    } else if (name == "CHAR_CANCEL_CHARACTER") {
        // Cancelling the sale only clears the timer; the worker keeps working.
        mSaleTimer = kNoSale;
        PlayGameSound("click_button");
    } else {
        const auto* task = std::find(std::begin(kTaskButtons), std::end(kTaskButtons), name);
        if (task == std::end(kTaskButtons))
            return false;
        OrderTask(uint8_t(task - std::begin(kTaskButtons)));
    }
    ChangeGui();
    return true;
}

void EntityBuilding::Buy()
{
    // The first cost step is the purchase price.
    if (!IsForSale() || !Pay(GetCostRecord().GetStepValue(0)))
        return;
    PlayGameSound("ConstructionOf");
    // The building stops being for sale and its construction starts from the beginning of the
    // construction set.
    mForSale = 0;
    mConstruction = 1;
    if (mConstructionSet)
        mConstructionSet->SetTime(0.0f);
    mSignTable.SetTime(0.0f);
    const Corvane::Vector2& at = GetPosition();
    if (EntityManager* entities = Entities())
        entities->AddBuildingUpPS(at.x, at.y);
    // The panel switches to the page of the bought type.
    if (GamePanel* panel = GamePanel::GetSingletonPtr())
        panel->SetCurrentByType(GetType());
}

void EntityBuilding::UpgradeBuilding()
{
    const CostRecord& cost = GetCostRecord();
    const uint16_t level = GetCurrentUpgrade();
    // An upgrade needs a bought building, a level below both the open level and the max level, and
    // a next stage to show.
    if (IsForSale() || level >= cost.GetLevel() || level >= cost.GetMaxLevel() || level + 1u >= kStages)
        return;
    // The next level's price is paid before Entity::Upgrade raises the level.
    if (!Pay(cost.GetStepValue(uint16_t(level + 1))))
        return;
    BuildingStruct* before = CurrentStage();
    if (!Entity::Upgrade())
        return;
    // The queue grows with the level as in Init: 3 orders at level 1 and 5 above it.
    SetCapacity(GetCurrentUpgrade() == 1 ? 3 : 5);
    const Corvane::Vector2 offset = GetOffsetForUpgradePS(GetCurrentUpgrade());
    if (EntityManager* entities = Entities())
        entities->AddUpgradePS(GetPosition().x + offset.x, GetPosition().y + offset.y);
    BuildingStruct* after = CurrentStage();
    // The new stage takes over the old stage's loop and time, so a running run keeps animating
    // across the upgrade.
    if (before && after && before != after) {
        after->meshes->SetLoop(before->meshes->GetLoop());
        after->meshes->SetTime(before->meshes->GetTime());
    }
}

void EntityBuilding::OrderTask(uint8_t k)
{
    // Task k opens at upgrade level k: level 0 allows only task 0, and level 2 allows tasks 0 to
    // 2.
    if (!mKind || IsForSale() || k > GetCurrentUpgrade())
        return;
    if (!AddTask(uint8_t(mKind->taskBase + k)))
        return;
    PlayGameSound("click_button");
    // The worker answers only the first order of an empty queue: a boy says "boy_ok", and any
    // other worker or none gives "fairy_ok".
    if (GetCount() == 1)
        PlayGameSound(GetPers() && GetPers()->GetType() == Pers::kBoy ? "boy_ok" : "fairy_ok");
}

void EntityBuilding::BuyWorker()
{
    Pers* worker = GetPers();
    if (!worker || worker->IsActive() || IsForSale())
        return;
    if (!Pay(worker->GetCostRecord().GetStepValue(0)))
        return;
    int32_t i = 0, j = 0;
    GetIJ(i, j);
    // A new worker starts on the storehouse's cell when there is one, otherwise on the building's
    // cell.
    if (EntityManager* entities = Entities())
        if (Entity* storehouse = entities->GetByType(kStorehouse)) {
            Cell cell;
            storehouse->SendPers(&cell, 0);
            i = int32_t(cell.i);
            j = int32_t(cell.j);
        }
    worker->SetIJ(i, j);
    worker->SetActive(true);
    PlayGameSound("buy_character");
}

void EntityBuilding::UpgradeWorker()
{
    Pers* worker = GetPers();
    if (!worker || !worker->IsActive())
        return;
    const CostRecord& cost = worker->GetCostRecord();
    const uint16_t level = uint16_t(worker->GetUpgradeLevel());
    // A worker upgrade needs a level below both the open level and the max level of his own cost
    // record.
    if (level >= cost.GetLevel() || level >= cost.GetMaxLevel())
        return;
    if (Pay(uint16_t(worker->GetUpgradePrice())))
        worker->Upgrade();
}

void EntityBuilding::StartSale()
{
    // A sale starts only for an active worker when no sale is already running.
    if (!HasActiveWorker() || mSaleTimer > kNoSale)
        return;
    mSaleTimer = 0.0f;
    PlayGameSound("click_button");
}

void EntityBuilding::ChangeGui()
{
    GamePanel* panel = GamePanel::GetSingletonPtr();
    if (!panel)
        return;
    // Select state 1 shows the worker page; a building for sale always shows the building page.
    const bool workerPage = GetSelectState() == 1 && !IsForSale();
    if (workerPage) {
        Pers* worker = GetPers();
        const int32_t level = worker ? worker->GetUpgradeLevel() : 0;
        const uint8_t type = worker ? worker->GetType() : 0;
        panel->SetCurrent(GamePanel::kPageWorker);
        // The icon is the worker's level plus kBoyIcon for a boy, kFairyIcon for a fairy, and
        // nothing otherwise.
        panel->SetTarget(this, 3, level, level + (type == Pers::kBoy ? kBoyIcon : type == Pers::kFairy ? kFairyIcon : 0));
    } else {
        // A building for sale uses the page of the type one below its own.
        panel->SetCurrentByType(IsForSale() ? uint16_t(GetType() - 1) : GetType());
        panel->SetTarget(this, 3, GetCurrentUpgrade(), (mKind ? mKind->description : 0) + GetCurrentUpgrade());
    }
    Corvane::GuiContainer* page = panel->GetCurrentPanel();
    if (!page)
        return;
    if (workerPage)
        FillWorkerPage(*page);
    else
        FillBuildingPage(*page);
}

void EntityBuilding::FillBuildingPage(Corvane::GuiContainer& page)
{
    const bool forSale = IsForSale();
    // For sale shows the buy button with its price; once bought, only the upgrade button and the
    // task buttons show.
    if (forSale)
        ShowPrice(page, "TABBUILDING_BUY", GetCostRecord().GetStepValue(0));
    else
        Show(page, "TABBUILDING_BUY", false);
    Show(page, "BUILDING_UPGRADE", !forSale);
    if (!forSale)
        UpdateUpgradeButton(Button(page, "BUILDING_UPGRADE"), GetCostRecord().GetStepValue(uint16_t(GetCurrentUpgrade() + 1)));
    const bool working = HasActiveWorker();
    for (uint8_t k = 0; k < kTasks; ++k) {
        Corvane::GuiButton* button = Button(page, kTaskButtons[k]);
        if (!button)
            continue;
        if (forSale) {
            Show(page, kTaskButtons[k], false);
            continue;
        }
        // The panel's buttons share the queue row's icons: the button shows the product it orders.
        ShowTaskButton(button, *this, uint8_t((mKind ? mKind->taskBase : 0) + k), k <= GetCurrentUpgrade() && mKind,
                       working);
        // An open task button is dimmed to 0.7 while no worker is hired, and every other button is
        // drawn at full alpha.
        if (k <= GetCurrentUpgrade() && mKind)
            button->SetAlpha(working ? 1.0f : 0.7f);
        else
            button->SetAlpha(1.0f);
    }
}

void EntityBuilding::FillWorkerPage(Corvane::GuiContainer& page)
{
    // With no worker attached, the page shows the default Worker, which has no worker.
    PanelPage::Worker worker;
    if (Pers* helper = GetPers()) {
        const CostRecord& cost = helper->GetCostRecord();
        worker.exists = true;
        worker.hired = HasActiveWorker();
        worker.selling = worker.hired && mSaleTimer > kNoSale;
        worker.buyPrice = cost.GetStepValue(0);
        worker.refund = GetWorkerRefund();
        worker.level = uint16_t(helper->GetUpgradeLevel());
        worker.bought = cost.GetLevel();
        worker.maxLevel = cost.GetMaxLevel();
        worker.upgradePrice = uint32_t(helper->GetUpgradePrice());
    }
    ShowWorkerPage(page, worker);
}

bool EntityBuilding::HitTest(const Corvane::Vector2& point)
{
    if (!ClickableObject::HitTest(point))
        return false;
    Main* main = Main::GetSingletonPtr();
    HintManager* hints = main ? main->GetHintManager() : nullptr;
    if (hints && mKind) {
        // The hint name is the display name plus "BuyTable" when for sale, or the stage number,
        // and then "Hint": a Mill at level 1 gives "Mill2Hint".
        const std::string name = std::string(mKind->display) +
                                 (IsForSale() ? std::string("BuyTable") : std::to_string(GetCurrentUpgrade() + 1)) + "Hint";
        hints->ShowHintAtEdge(name, mHitRect, true);
    }
    return true;
}

bool EntityBuilding::OnClick()
{
    Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    // Only a real mouse click while the pointer is over the building and no click block is set
    // selects it.
    if (!input || !input->IsMouseClicked() || gClickBlockWindow != 0 || gClickBlockGame != 0 || mHover < 0)
        return false;
    PlayGameSound(IsForSale() ? "Board" : "Building");
    // A building in select state 3 opens the worker page, and any other opens the building page.
    SetSelectState(GetSelectState() == 3 ? 1 : 0);
    ChangeGui();
    mClick = 1;
    if (Pers* worker = GetPers())
        worker->MarkSelected();
    return true;
}

// ---- The record ----

void EntityBuilding::Save(SaveWriter& writer)
{
    // The fields follow Entity's record in a fixed order that Load reads in the same order.
    Entity::Save(writer);
    writer.F32(mWorkRamp);
    writer.F32(mRampRate);
    writer.F32(mWorkRemaining);
    writer.U8(mForSale);
    writer.F32(mDoorPhase);
    writer.F32(mDoorRate);
    writer.F32(mPersTimer);
    writer.U8(mConstruction);
    writer.F32(mSaleTimer);
    writer.F32(mAnimationTime);
    writer.I32(mRunsLeft);
    // The construction and stage times are saved so that a loaded run and its animations go on
    // where they stopped; only the current stage's time and loop are kept.
    writer.F32(mConstructionSet ? mConstructionSet->GetTime() : 0.0f);
    BuildingStruct* stage = CurrentStage();
    writer.F32(stage ? stage->meshes->GetTime() : 0.0f);
    writer.U8(stage && stage->meshes->GetLoop() ? 1 : 0);
}

void EntityBuilding::Load(SaveReader& reader)
{
    // Entity::Load fails the reader on a record of another type, and that failure stops this load
    // below before anything is applied.
    Entity::Load(reader);
    const float ramp = reader.F32();
    const float rate = reader.F32();
    const float remaining = reader.F32();
    // Flags are read as booleans and stored as 0 or 1.
    const uint8_t forSale = reader.Flag() ? 1 : 0;
    const float door = reader.F32();
    const float doorRate = reader.F32();
    const float timer = reader.F32();
    const uint8_t construction = reader.Flag() ? 1 : 0;
    const float sale = reader.F32();
    const float animation = reader.F32();
    const int32_t runs = reader.I32();
    const float constructionTime = reader.F32();
    const float stageTime = reader.F32();
    const uint8_t loop = reader.Flag() ? 1 : 0;
    // Every float has to be finite before any range is checked.
    const auto finite = [](std::initializer_list<float> values) {
        return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
    };
    // The ranges Init and Update keep: ramp 0..1, remaining 0..kWorkUnits, door 0..kDoorOpen, sale
    // kNoSale or 0..1, runs kNoOrder..kTasks-1. The level checked is the one Entity::Load has
    // already read.
    const bool known = finite({ramp, rate, remaining, door, doorRate, timer, sale, animation, constructionTime, stageTime}) &&
                       ramp >= 0.0f && ramp <= 1.0f && remaining >= 0.0f && remaining <= kWorkUnits && door >= 0.0f &&
                       door <= kDoorOpen && (sale == kNoSale || (sale >= 0.0f && sale <= 1.0f)) && runs >= kNoOrder &&
                       runs < int32_t(kTasks) && GetCurrentUpgrade() < kStages;
    if (!known)
        reader.Fail();
    // On any failure nothing of this part is applied.
    if (reader.Failed())
        return;
    mWorkRamp = ramp;
    mRampRate = rate;
    mWorkRemaining = remaining;
    mForSale = forSale;
    mDoorPhase = door;
    mDoorRate = doorRate;
    mPersTimer = timer;
    mConstruction = construction;
    mSaleTimer = sale;
    mAnimationTime = animation;
    mRunsLeft = runs;
    if (mConstructionSet)
        mConstructionSet->SetTime(constructionTime);
    // The stage time and loop go onto the stage of the loaded level.
    if (BuildingStruct* stage = CurrentStage()) {
        stage->meshes->SetTime(stageTime);
        stage->meshes->SetLoop(loop != 0);
    }
}
