/*
 * Runs a gardener walker for one garden. EndPathAnimation sends each arrival to the garden,
 * storehouse or well handler, which starts an animation and records a pending work step in
 * mAction. Update calls ApplyStep every frame, and ApplyStep changes the bed, well or field only
 * once the animation's key passes that step's threshold. EndAnimation forces any step still
 * pending, then picks the next animation or errand from the name of the animation that ended. Draw
 * sets the goods bone from the pending step, pail or crop, and can draw bone by bone so the bed
 * covers his legs; Save and Load append the work fields to the walker's record.
 */
#include "Pers/PersRunGardener.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "Entity/EntityGarden.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/EntityWaterWell.h"
#include "Entity/Plant.h"
#include "Game/GameField.h"
#include "GameSound.h"
#include "Log/LogManager.h"
#include "Log/ReportAssert.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Pers/AnimCorrectionTable.h"
#include "Pers/PersAnimatedManager.h"
#include "Util/Bone.h"
#include "Util/Random.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"
#include "Util/Skeleton.h"

using Corvane::Vector2;

namespace {

// Used twice: as the animation set in Load and, under "ObjList", as the correction table.
constexpr const char* kSetFile = "gardenerlist.lua";
// Where the appearance effect starts, below the skeleton's root.
constexpr float kMagicDrop = 30.0f;
// The dream codes the garden shows over him.
constexpr int32_t kDreamNone = -1;
constexpr int32_t kDreamStoreFull = 7;
constexpr int32_t kDreamNoWater = 8;
constexpr int32_t kDreamNoWay = 33;
// The seed picture of a crop is its letter's distance from the one before carrots.
constexpr int32_t kSeedFrameBase = 'T' - 1;
// Where the three pails' emptying frames start.
constexpr int32_t kPailFrames[] = {21, 30, 39};

// Reports through the check macro with a false condition whenever a target's type code and its
// dynamic_cast disagree; each caller then falls back to standing or clears its step itself.
void BrokenTarget()
{
    CORVANE_CHECK_TAG("Game.exe", false, "Don't ptr to type t");
}

// Inclusive range, so 126 is the one-unit pail and 128 the three-unit pail.
bool IsPail(uint8_t goods)
{
    return goods >= PersRunGardener::kFirstPail && goods <= PersRunGardener::kLastPail;
}

// Update plays "gardener_no" on its interval only while one of these three dreams is shown.
bool IsComplaint(int32_t dream)
{
    return dream == kDreamStoreFull || dream == kDreamNoWay || dream == kDreamNoWater;
}

// The played name is the asked one, or the carrying form with "1" appended.
bool SameAnimation(const std::string& played, const char* name)
{
    // Example: played "drip1", name "drip": the first four characters match, the size is length +
    // 1 and the last character is '1', so true; "drip12" and "dripx" give false.
    const size_t length = std::char_traits<char>::length(name);
    if (played.compare(0, length, name) != 0)
        return false;
    return played.size() == length || (played.size() == length + 1 && played.back() == '1');
}

// Takes the first entity of the storehouse type; nullptr when there is no entity manager or the
// entity found is not a storehouse.
EntityStorehouse* LevelStorehouse()
{
    EntityManager* entities = Pers::LevelEntities();
    return entities ? dynamic_cast<EntityStorehouse*>(entities->GetByType(EntityStorehouse::kType)) : nullptr;
}

} // namespace

// Example: crop 'U' with 2 units picks kTomato[1], so "tomato02", frame 10, take key 3; units of
// 0, 1 or 4 all fall to the last row, and any crop other than the four listed uses the wheat rows.
PersRunGardener::Harvest PersRunGardener::HarvestOf(uint8_t crop, uint8_t units)
{
    // Rows: yield 3, yield 2, any other.
    static const Harvest kCarrot[] = {{"carrot03", 8, 2}, {"carrot02", 7, 2}, {"carrot01", 6, 2}};
    static const Harvest kTomato[] = {{"tomato03", 11, 3}, {"tomato02", 10, 3}, {"tomato01", 9, 3}};
    static const Harvest kPotatoes[] = {{"potatoes03", 17, 3}, {"potatoes02", 16, 3}, {"potatoes01", 15, 3}};
    static const Harvest kSunflower[] = {{"sunflower03", 14, 1}, {"sunflower02", 13, 3}, {"sunflower01", 12, 3}};
    static const Harvest kWheat[] = {{"wheat03", 20, 3}, {"wheat02", 19, 3}, {"wheat01", 18, 3}};
    const Harvest* rows = kWheat;
    switch (crop) {
    case Plant::kCarrot: rows = kCarrot; break;
    case 'U': rows = kTomato; break;
    case 'V': rows = kPotatoes; break;
    case 'W': rows = kSunflower; break;
    default: break;
    }
    return rows[units == 3 ? 0 : units == 2 ? 1 : 2];
}

// The speed set here is the hired level's; Upgrade raises it and SetActive restores it.
PersRunGardener::PersRunGardener(uint8_t code) : PersRun(code, kGardener)
{
    LoadWorkerCost();
    SetBaseSpeedFactor(kSpeed);
}

// The effect goes back to the particle manager only if that manager still exists; otherwise the
// pointer is just dropped.
PersRunGardener::~PersRunGardener()
{
    Corvane::LogTrace("PersRunGardener::~PersRunGardener()");
    if (Corvane::ParticleManager* particles = Corvane::ParticleManager::GetSingletonPtr())
        particles->Delete(mMagicPS);
    mMagicPS = nullptr;
}

bool PersRunGardener::OnClick()
{
    SetClicked(1);
    return PersRun::OnClick();
}

void PersRunGardener::Load()
{
    // Created inactive; EndPathAnimation starts it at his appearance.
    mMagicPS = EntityManager::CreateEffect("char_magic.particle", "char_magic");
    if (mMagicPS)
        mMagicPS->SetActive(false);
    AddPersAnimated(std::make_unique<PersAnimatedManager>(kGardener, kSetFile, &GetPosition()));
    PersRun::Load();
    // Reset before the search so a skeleton lacking these bones leaves PlaceHand skipping the hat.
    mHat01Bone = mHat02Bone = -1;
    if (Corvane::Skeleton* skeleton = GetPersAnimated() ? GetPersAnimated()->GetSkeleton() : nullptr) {
        for (uint16_t b = 0; b < skeleton->GetBoneCount(); ++b) {
            const std::string& name = skeleton->GetBone(b)->GetName();
            if (name == "hat01")
                mHat01Bone = b;
            else if (name == "hat02")
                mHat02Bone = b;
        }
    }
    SetAnimation("stand", kKeepDirection);
    if (GetCorrectionTable())
        GetCorrectionTable()->Load(kSetFile, "ObjList");
}

void PersRunGardener::SetActive(bool active)
{
    PersRun::SetActive(active);
    mAction = kStepNone;
    mTakeKey = 0;
    mCropFrame = 0;
    mComplainTimer = 0.0f;
    mCropCode = 0;
    mWaterLevel = 0.0f;
    mDrawSplit = 0;
    mRedrawBed = 0;
    SetBaseSpeedFactor(kSpeed);
}

// The speed changes only when the base class reports a raise; a new level other than 1 or 2 keeps
// the current speed.
bool PersRunGardener::Upgrade()
{
    const bool raised = PersRun::Upgrade();
    if (raised) {
        if (GetUpgradeLevel() == 1)
            SetBaseSpeedFactor(kSpeedLevel1);
        else if (GetUpgradeLevel() == 2)
            SetBaseSpeedFactor(kSpeedLevel2);
    }
    return raised;
}

bool PersRunGardener::SendTo(Cell* dest, uint8_t action)
{
    // Any value is stored, but ArriveAtGarden only tests for 1; the base class always gets action
    // 0.
    mSkipHarvest = action;
    return PersRun::SendTo(dest, 0);
}

EntityGarden* PersRunGardener::Garden() const
{
    return dynamic_cast<EntityGarden*>(GetAttachedObject());
}

uint32_t PersRunGardener::CurrentKey() const
{
    return GetPersAnimated() ? GetPersAnimated()->GetKeyIndex() : 0;
}

bool PersRunGardener::IsPlaying(const char* name) const
{
    return GetPersAnimated() && SameAnimation(GetPersAnimated()->GetName(), name);
}

// ---- Arrivals ----

void PersRunGardener::EndPathAnimation(int32_t, int32_t)
{
    Entity* target = GetDestination().target;
    if (!target) {
        // A walk to no object (a step aside off a cell nobody may stand on) ends his errand: free
        // again, his garden sends him on, or he stands for good with the crop in his hands.
        Corvane::LogTrace("EndPathAnimation");
        SetAnimation("stand", kKeepDirection);
        SetWaiting(0);
        return;
    }
    if (IsVisible()) {
        // His first arrival after being hired is his appearance, wherever he was sent.
        if (mMagicPS) {
            // Positive y moves the start kMagicDrop units below the root.
            mMagicPS->SetPosition(RootPosition() + Vector2(0.0f, kMagicDrop));
            mMagicPS->Start();
        }
        // Clearing visibility marks the appearance as done, so later arrivals skip this branch and
        // PlaceHand stops forcing the hat frames.
        SetVisible(0);
        SetAnimation("magic", kKeepDirection);
        SetWorkFlag(1);
        PlayGameSound("pers_magic");
        // Left waiting so he stays busy until "magic" ends and EndAnimation frees him.
        SetWaiting(1);
        return;
    }
    Corvane::LogTrace("PersRunGardener::EndPathAnimation");
    const uint8_t type = target->GetType();
    const bool workplace = type == EntityGarden::kType || type == EntityStorehouse::kType || type == EntityWaterWell::kType;
    // Waiting 0 means no errand is open (he was freed earlier); such an arrival, or one at any
    // other object type, only stands him facing left.
    if (GetWaiting() == 0 || !workplace) {
        SetAnimation("stand", kLeft);
        Corvane::LogTrace("STT11");
        return;
    }
    if (type == EntityGarden::kType) {
        auto* garden = dynamic_cast<EntityGarden*>(target);
        if (!garden) {
            BrokenTarget();
            SetAnimation("stand", kKeepDirection);
            SetWaiting(0);
            return;
        }
        ArriveAtGarden(*garden);
    } else if (type == EntityStorehouse::kType) {
        ArriveAtStorehouse();
    } else {
        ArriveAtWell(*target);
    }
}

void PersRunGardener::ArriveAtGarden(EntityGarden& garden)
{
    const uint8_t goods = GetGoodsCode();
    if (IsPail(goods)) {
        // Maps pail codes 126..128 to 1..3 units of water for the bed.
        garden.WaterNextBed(uint8_t(goods - (kFirstPail - 1)));
        SetAnimation("setwater", kKeepDirection);
        SetWorkFlag(1);
        mAction = kStepSetWater;
        return;
    }
    if (goods != 0) {
        // Nothing to do here with a crop in hand; free again, the garden sends him on.
        SetAnimation("stand", kKeepDirection);
        SetWaiting(0);
        return;
    }
    uint8_t units = 0;
    const uint8_t crop = garden.GetRipeCropAtCurrentBed(units);
    // mSkipHarvest is cleared only on this plant branch; on a harvest it stays set for a later
    // arrival.
    if (crop == 0 || mSkipHarvest == 1) {
        mSkipHarvest = 0;
        // The order is taken (and its price kept) only into a bed: with both beds growing it stays
        // queued until one is harvested.
        if (garden.GetCount() == 0 || garden.PlantNextEmptyBed(garden.GetTask(0)) == 0) {
            SetAnimation("stand", kKeepDirection);
            SetWorkFlag(0);
            SetWaiting(0);
            Corvane::LogTrace("STT");
            return;
        }
        // The crop letter is kept for PlaceHand's seed frame and for the sowing in ApplyStep.
        mCropCode = garden.GetTask(0);
        garden.CancelTask(0, false);
        mAction = kStepPlant;
        // ApplyStep sows once the key passes 8; EndAnimation frees him when "drip" ends.
        SetAnimation("drip", kKeepDirection);
        SetWorkFlag(1);
        Corvane::LogTrace("SET DRIP");
        return;
    }
    SetFrameIndexDream(kDreamNone);
    const Harvest harvest = HarvestOf(crop, units);
    SetAnimation(harvest.animation, kLeft);
    mCropFrame = harvest.frame;
    mTakeKey = harvest.takeKey;
    // A letter Plant::IsCrop rejects is carried as wheat, matching HarvestOf's fallback row.
    mCropCode = Plant::IsCrop(crop) ? crop : uint8_t(Plant::kWheat);
    SetWorkFlag(1);
    mAction = kStepHarvest;
}

void PersRunGardener::ArriveAtStorehouse()
{
    Corvane::LogTrace("TE_STOREHOUSE");
    EntityStorehouse* storehouse = dynamic_cast<EntityStorehouse*>(GetDestination().target);
    // If AddItem refuses, the goods stay in hand and the store-full dream lets EndAnimation retry
    // once the store has room.
    if (storehouse && GetGoodsCode() != 0 && storehouse->GetCells().AddItem(GetGoodsCode())) {
        PlayGameSound("adding_goods_to_storehouse");
        SetGoodsCode(0);
    } else if (GetGoodsCode() != 0) {
        SetFrameIndexDream(kDreamStoreFull);
    }
    SetAnimation("stand", kKeepDirection);
    SetWaiting(0);
}

void PersRunGardener::ArriveAtWell(Entity& well)
{
    // Starts the pail's frame at its empty offset in PlaceHand.
    mWaterLevel = 0.0f;
    EntityGarden* garden = Garden();
    auto* waterWell = dynamic_cast<EntityWaterWell*>(&well);
    if (!garden || !waterWell) {
        BrokenTarget();
        SetAnimation("stand", kKeepDirection);
        SetWaiting(0);
        return;
    }
    // An empty well sends him on: the garden gives the target cell when no other well is found,
    // the found cell has no object, or it is this same well; otherwise he goes to the nearest well
    // found.
    if (waterWell->GetCount() == 0) {
        int32_t i = 0, j = 0;
        GetIJ(&i, &j);
        Cell next;
        if (!garden->FindNearestWell(i, j, &next) || !next.target || next.target == &well)
            garden->SendPers(&next, 0);
        SetWaiting(0);
        SendTo(&next, 0);
        return;
    }
    // The well's task is the pail code; it waits here until ApplyStep moves it into his hands.
    mCropCode = waterWell->GetTask(0);
    waterWell->StartTask(0);
    mAction = kStepGetWater;
    SetAnimation("getwater", kRight);
    SetWorkFlag(1);
}

// ---- Animations ----

bool PersRunGardener::EndAnimation()
{
    // Cleared on every animation end, so only an idle still playing keeps it set.
    mIdleChosen = 0;
    if (GetWorkFlag() == 0)
        return true;
    Corvane::LogTrace("PersRunGardener::EndAnimation !mUseEndAnimation");
    // A step whose key went by unseen (a long frame) still does its work before the next begins.
    if (mAction >= kStepPlant && mAction <= kStepHarvest)
        ApplyStep(0.0f, true);
    const std::string ended = GetPersAnimated() ? GetPersAnimated()->GetName() : std::string();
    if (SameAnimation(ended, "drip")) {
        SetAnimation("stand", kKeepDirection);
        SetWaiting(0);
    } else if (SameAnimation(ended, "getwater")) {
        // The garden fills the return cell for action 2; without a garden he is sent to a default
        // cell.
        Cell back;
        if (EntityGarden* garden = Garden())
            garden->SendPers(&back, 2);
        SendTo(&back, 0);
    } else if (SameAnimation(ended, "setwater")) {
        SetGoodsCode(0);
        SetAnimation("stand", kKeepDirection);
        SetWaiting(0);
    } else if (SameAnimation(ended, "magic")) {
        SetAnimation("stand", kKeepDirection);
        SetWaiting(0);
    } else if (mAction == kStepHarvest) {
        Corvane::LogTrace("ANI_GETPLANT");
        SetGoodsCode(mCropCode);
        mAction = kStepNone;
        mDrawSplit = 0;
        mRedrawBed = 0;
        SetWaiting(0);
        SetAnimation("stand", kKeepDirection);
    } else {
        // The end of an idle: with the store full in mind, he goes again as soon as it has room.
        EntityStorehouse* storehouse = LevelStorehouse();
        Cell cell;
        if (GetFrameIndexDream() == kDreamStoreFull && storehouse && !storehouse->GetCells().IsFull() &&
            storehouse->SendPers(&cell, 0)) {
            SendTo(&cell, 0);
            SetWaiting(1);
            SetFrameIndexDream(kDreamNone);
        } else {
            SetAnimation("stand", kKeepDirection);
            SetWaiting(0);
        }
        mAction = kStepNone;
    }
    SetWorkFlag(0);
    return true;
}

void PersRunGardener::UpdateIdle(float dt)
{
    // With kIdleDelay at 0.025 s, a new idle is chosen after the first frame past that time, and
    // the timer restarts.
    SetAnimationTimer(GetAnimationTimer() + dt);
    if (GetAnimationTimer() <= kIdleDelay)
        return;
    SetAnimationTimer(0.0f);
    const int32_t dream = GetFrameIndexDream();
    bool chosen = true;
    // Example: holding 'T' gives "idle_carrot01" or "idle_carrot02" by one random bit; the tomato
    // idle and the water idle leave mIdleChosen unset.
    if (dream == kDreamStoreFull || dream == kDreamNoWay) {
        const char* stem = nullptr;
        switch (GetGoodsCode()) {
        case 'T': stem = "idle_carrot0"; break;
        case 'U': stem = "idle_tomato0"; chosen = false; break;
        case 'V': stem = "idle_potatoes0"; break;
        case 'W': stem = "idle_sunflower0"; break;
        case 'X': stem = "idle_wheat0"; break;
        default: break;
        }
        if (stem) {
            SetAnimation(std::string(stem) + ((Corvane::Random() & 1) ? "2" : "1"), kKeepDirection);
        } else {
            SetAnimation("idle_wat", kKeepDirection);
            chosen = false;
        }
        mAction = kStepIdleGoods;
    } else if (dream == kDreamNoWater) {
        SetAnimation("idle_wat", kKeepDirection);
    } else {
        // Random() % 4 + 1 yields 1..4, so "idle_st01" to "idle_st04".
        SetAnimation("idle_st0" + std::to_string(Corvane::Random() % 4 + 1), kKeepDirection);
    }
    if (chosen)
        mIdleChosen = 1;
    // The work flag makes EndAnimation run its idle-end branch when this animation finishes.
    SetWorkFlag(1);
    SetWaiting(1);
}

// ---- Every frame ----

bool PersRunGardener::Update(float dt)
{
    // Counts every frame, so at kComplainInterval 11 s a complaint sounds at most once per
    // interval.
    mComplainTimer += dt;
    if (mComplainTimer > kComplainInterval) {
        mComplainTimer = 0.0f;
        if (IsComplaint(GetFrameIndexDream()))
            PlayGameSound("gardener_no");
    }
    if (mMagicPS)
        mMagicPS->Update(dt);
    const bool result = PersRun::Update(dt);
    // Steps are applied only while a destination object exists; EndAnimation's forced call covers
    // the rest.
    if (GetDestination().target)
        ApplyStep(dt, false);
    return result;
}

void PersRunGardener::ApplyStep(float dt, bool force)
{
    // Thresholds: planting after key 8, taking water after key 3, pouring after key 2, harvesting
    // after mTakeKey.
    const uint32_t key = CurrentKey();
    Entity* target = GetDestination().target;
    switch (mAction) {
    case kStepPlant: {
        if (!force && key <= 8)
            return;
        auto* garden = dynamic_cast<EntityGarden*>(target);
        if (garden)
            garden->SowNextBed();
        else
            BrokenTarget();
        mAction = kStepNone;
        return;
    }
    case kStepGetWater: {
        if (!force && key <= 3)
            return;
        auto* well = dynamic_cast<EntityWaterWell*>(target);
        if (!well)
            BrokenTarget();
        else if (IsPail(mCropCode)) {
            SetGoodsCode(mCropCode);
            well->StopWork();
        }
        mCropCode = 0;
        mAction = kStepNone;
        return;
    }
    case kStepSetWater:
        if (!force && key <= 2)
            return;
        // Example: at speed 2.4 and dt 0.1 the level grows 2.4 a frame, reaching 2.4, 4.8 and then
        // 7.2, which passes kFullWater; it is clamped to 7 and the ground is watered at his cell.
        mWaterLevel += dt * GetBaseSpeedFactor() * 10.0f;
        if (force || mWaterLevel > kFullWater) {
            mWaterLevel = kFullWater;
            int32_t i = 0, j = 0;
            GetIJ(&i, &j);
            if (GameField* field = Field())
                field->AddWaterGround(i, j);
            mAction = kStepNone;
        }
        return;
    case kStepHarvest: {
        if (!force && key <= mTakeKey)
            return;
        // The bed is drawn over his legs while the crop comes out of the ground.
        if (mCropCode == Plant::kCarrot)
            mDrawSplit = key < 6 && !force;
        else if (mCropCode == 'V')
            mDrawSplit = key < 10 && !force;
        else if (mCropCode == Plant::kWheat)
            mDrawSplit = mRedrawBed = key < 10 && !force;
        // Goods already in hand mean the crop left the bed, so HarvestCurrentBed runs once per
        // harvest.
        if (GetGoodsCode() != 0)
            return;
        auto* garden = dynamic_cast<EntityGarden*>(target);
        if (!garden) {
            BrokenTarget();
            mAction = kStepNone;
            return;
        }
        Corvane::LogTrace("Update ANI_GETPLANT");
        SetGoodsCode(mCropCode);
        garden->HarvestCurrentBed();
        return;
    }
    default:
        return;
    }
}

// ---- Drawing ----

void PersRunGardener::PlaceHand()
{
    // Expects the state and skeleton Draw has already checked.
    PersAnimatedManager* state = GetPersAnimated();
    Corvane::Skeleton* skeleton = state->GetSkeleton();
    if (IsVisible()) {
        // Until his appearance he wears the cap the hat bones' other frames show.
        if (mHat01Bone > 0 && mHat01Bone < skeleton->GetBoneCount())
            skeleton->GetBone(uint16_t(mHat01Bone))->mFrame = 2.0f;
        if (mHat02Bone > 0 && mHat02Bone < skeleton->GetBoneCount())
            skeleton->GetBone(uint16_t(mHat02Bone))->mFrame = 1.0f;
    }
    const int32_t index = GetGoodsBoneIndex();
    if (index < 0 || index >= skeleton->GetBoneCount())
        return;
    Corvane::Bone* hand = skeleton->GetBone(uint16_t(index));
    const uint8_t goods = GetGoodsCode();
    // Seed frame example: carrot 'T' gives 'T' - kSeedFrameBase = 1, shown from key 6 of planting.
    if (mAction == kStepPlant && CurrentKey() > 5) {
        mDrawnGoodsFrame = int32_t(mCropCode) - kSeedFrameBase;
        hand->mFrame = float(mDrawnGoodsFrame);
    } else if (IsPail(goods)) {
        // Example: pail 127 with a level of 4.6 gives frame 4 + 30 = 34; the clamp at kFullWater
        // keeps the offset at most 7.
        mDrawnGoodsFrame = int32_t(mWaterLevel) + kPailFrames[goods - kFirstPail];
        hand->mFrame = float(mDrawnGoodsFrame);
    } else if (mAction == kStepNone) {
        // With no step pending, the last harvest's crop frame is posed, mirrored when he faces
        // right.
        mDrawnGoodsFrame = mCropFrame;
        PlaceGoodsBone(hand, mCropFrame, GetDirection() == kRight ? 1 : 0, 0);
    }
}

void PersRunGardener::DrawSplit()
{
    Corvane::Skeleton* skeleton = GetPersAnimated()->GetSkeleton();
    const int32_t index = GetGoodsBoneIndex();
    // With no valid goods bone, nothing is redrawn between the bones.
    Corvane::Bone* hand = index >= 0 && index < skeleton->GetBoneCount() ? skeleton->GetBone(uint16_t(index)) : nullptr;
    int32_t i = 0, j = 0;
    GetIJ(&i, &j);
    for (uint16_t b = 0; b < skeleton->GetBoneCount(); ++b) {
        Corvane::Bone* bone = skeleton->GetDrawBone(b);
        bone->Draw();
        if (bone != hand)
            continue;
        // Drawn right after the hand, so the remaining bones appear over the bed and the cell
        // mark.
        if (mRedrawBed)
            if (EntityGarden* garden = Garden())
                garden->DrawBedAt(i, j);
        if (GameField* field = Field())
            field->DrawCellMark(i, j);
    }
}

void PersRunGardener::Draw()
{
    PersAnimatedManager* state = GetPersAnimated();
    if (!state || !state->GetSkeleton())
        return;
    // The hand is placed first so both draw paths show this frame's goods.
    PlaceHand();
    if (mDrawSplit)
        DrawSplit();
    else
        state->Draw();
    DrawMarks();
    if (mMagicPS)
        mMagicPS->Draw();
}

// ---- Record ----

void PersRunGardener::Save(SaveWriter& writer)
{
    // Writes nothing without an animated state; Load returns early in the same case, so the record
    // stays in step.
    if (!GetPersAnimated())
        return;
    PersRun::Save(writer);
    // The fields below add 1+4+2+1+4+1+1+1+1+4 = 20 bytes, the value of kRecordTail.
    writer.U8(mAction);
    writer.U32(mTakeKey);
    writer.U16(mCropFrame);
    writer.U8(mCropCode);
    writer.F32(mWaterLevel);
    writer.U8(mDrawSplit);
    writer.U8(mRedrawBed);
    writer.U8(mIdleChosen);
    writer.U8(mSkipHarvest);
    writer.F32(mComplainTimer);
}

void PersRunGardener::Load(SaveReader& reader)
{
    if (!GetPersAnimated())
        return;
    PersRun::Load(reader);
    const uint8_t action = reader.U8();
    const uint32_t takeKey = reader.U32();
    const uint16_t cropFrame = reader.U16();
    const uint8_t cropCode = reader.U8();
    const float water = reader.F32();
    const uint8_t split = reader.U8();
    const uint8_t redraw = reader.U8();
    const uint8_t idle = reader.U8();
    const uint8_t skip = reader.U8();
    const float complain = reader.F32();
    // Step codes 0..4 and the idle marker are accepted; a level outside 0..kFullWater would give
    // PlaceHand a pail frame beyond the emptying range.
    const bool knownStep = action <= kStepHarvest || action == kStepIdleGoods;
    if (!knownStep || !std::isfinite(water) || water < 0.0f || water > kFullWater || !std::isfinite(complain))
        reader.Fail();
    // Every field is read before this check, so a failure from earlier reads also leaves every
    // field unchanged.
    if (reader.Failed())
        return;
    mAction = action;
    mTakeKey = takeKey;
    mCropFrame = cropFrame;
    mCropCode = cropCode;
    mWaterLevel = water;
    // Flags are normalised to 0 or 1 whatever byte was read.
    mDrawSplit = split ? 1 : 0;
    mRedrawBed = redraw ? 1 : 0;
    mIdleChosen = idle ? 1 : 0;
    mSkipHarvest = skip ? 1 : 0;
    mComplainTimer = complain;
}
