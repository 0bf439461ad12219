/*
 * Drives a fairy helper that carries goods between the storehouse and its building. She flies on a
 * cubic Bezier curve between cell rest points, bobs on a sine wave while hovering, and passes
 * through the building door with in_fairy and out_fairy animations. She has two animation states:
 * the plain set under kFairy and, when her building code appears in kFairies, that kind's set
 * under the code, each with its own wing sprite drawn at the "body" bone. Each Update advances the
 * wings and the particle, then runs either Fly or Hover, then Pers::Update, then ApplyDoorWindow.
 * Her save data follows the Pers record, and Load checks every value before assigning any.
 */
#include "Pers/PersFairy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>

#include "Entity/EntityBuilding.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/StoreCellManager.h"
#include "Game/GameField.h"
#include "Game/GoodsCodes.h"
#include "Log/LogManager.h"
#include "Particle/ParticleSystem.h"
#include "Pers/AnimCorrectionTable.h"
#include "Pers/HelperErrands.h"
#include "Pers/PersAnimatedManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Util/Bone.h"
#include "Util/Random.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"
#include "Util/Skeleton.h"

using Corvane::Vector2;

namespace {

constexpr const char* kPlainList = "fairy_normal_list.lua";
constexpr const char* kPlainWings = "fairy_normal_wings.lua";
constexpr const char* kWingsTable = "Wings";

// One row per building code that has a fairy; DoorWindowEnd subtracts 2 from enterKeys and
// leaveKeys.
struct FairyKind {
    uint8_t code;
    const char* list;
    const char* wings;
    int32_t enterKeys; // "in_fairy1"
    int32_t leaveKeys; // "out_fairy"
};

constexpr FairyKind kFairies[] = {
    {38, "fairy_roaster_list.lua", "fairy_roaster_wings.lua", 13, 10},
    {42, "fairy_confectionery_list.lua", "fairy_confectionery_wings.lua", 13, 15},
    {54, "fairy_sandwich_list.lua", "fairy_sandwich_wings.lua", 13, 14},
    {58, "fairy_dough_list.lua", "fairy_dough_wings.lua", 11, 10},
    {66, "fairy_friedpotatoes_list.lua", "fairy_friedpotatoes_wings.lua", 11, 10},
};

// A linear search of kFairies that gives null for a code without a fairy.
const FairyKind* KindOf(uint8_t code)
{
    for (const FairyKind& kind : kFairies)
        if (kind.code == code)
            return &kind;
    return nullptr;
}

float Length(const Vector2& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

Vector2 RestPoint(int32_t i, int32_t j)
{
    const Vector2 corner = GameField::CellPosition(i, j);
    return Vector2(corner.x + PersFairy::kRestX, corner.y + PersFairy::kRestY);
}

Corvane::AnimatedSprite* LoadWings(const char* file)
{
    Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr();
    // A null sprite is still pushed by the caller, so mWings keeps one slot per state and Draw
    // skips the empty one.
    Corvane::AnimatedSprite* wings = sprites ? sprites->LoadAnimatedSprite(file, kWingsTable) : nullptr;
    if (!wings)
        Corvane::LogWrite("PersFairy: no wings in %s", file);
    return wings;
}

} // namespace

PersFairy::PersFairy(uint8_t code) : Pers(code, kFairy)
{
    LoadWorkerCost();
    SetBaseSpeedFactor(kIdleSpeed);
    // Bezier reads p[0] to p[3], and Fly hands it the first element of mFlyPoints.
    for (uint32_t k = 0; k < kFlyPointCount; ++k)
        mFlyPoints.push_back(Vector2());
}

PersFairy::~PersFairy()
{
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr())
        for (Corvane::AnimatedSprite* wings : mWings)
            sprites->DeleteSprite(wings);
    HelperErrands::DeleteMagic(mMagicParticle);
}

const char* PersFairy::ListOf(uint8_t code)
{
    const FairyKind* kind = KindOf(code);
    return kind ? kind->list : nullptr;
}

const char* PersFairy::WingsOf(uint8_t code)
{
    const FairyKind* kind = KindOf(code);
    return kind ? kind->wings : nullptr;
}

int32_t PersFairy::DoorWindowEnd(uint8_t code, bool entering)
{
    const FairyKind* kind = KindOf(code);
    if (!kind)
        return -1;
    // For the roaster entering, 13 - 2 = 11, so the building is busy from key 2 to key 11 of
    // in_fairy1. For an unknown code, -1 makes ApplyDoorWindow free the building at every key.
    return (entering ? kind->enterKeys : kind->leaveKeys) - 2;
}

void PersFairy::Load()
{
    mMagicParticle = HelperErrands::CreateMagic();
    // State 0 is the plain set under kFairy, and state 1, when present, is the kind's set under
    // the building code; Draw picks the wings by that id.
    AddPersAnimated(std::make_unique<PersAnimatedManager>(kFairy, kPlainList, &GetPosition()));
    mWings.push_back(LoadWings(kPlainWings));
    if (const FairyKind* kind = KindOf(GetTargetCode())) {
        AddPersAnimated(std::make_unique<PersAnimatedManager>(GetTargetCode(), kind->list, &GetPosition()));
        mWings.push_back(LoadWings(kind->wings));
        if (GetCorrectionTable())
            GetCorrectionTable()->Load(kind->list, "ObjList");
    } else {
        Corvane::LogWrite("PersFairy: no building of type %u has a fairy", unsigned(GetTargetCode()));
    }
    Pers::Load();
    // The wings follow the current state's "body" bone; when it is missing, mWingBone stays -1 and
    // Draw leaves the wings out.
    mWingBone = -1;
    PersAnimatedManager* state = GetPersAnimated();
    if (Corvane::Skeleton* skeleton = state ? state->GetSkeleton() : nullptr)
        for (uint16_t b = 0; b < skeleton->GetBoneCount(); ++b)
            if (skeleton->GetBone(b)->GetName() == "body") {
                mWingBone = b;
                break;
            }
    SetAnimation("run", kKeepDirection);
    mFlying = 0;
}

void PersFairy::SetActive(bool active)
{
    Pers::SetActive(active);
    SetWaiting(0);
    mFlyTime = 0.0f;
    SetAnimation("run", kKeepDirection);
    mFlying = 0;
    mDoorState = kDoorNone;
    mAnchor = GetPosition();
    // The out-of-range cell keeps any real destination from counting as the same errand in SendTo.
    GetDestination().Set(uint32_t(-10), uint32_t(-10), nullptr);
    // She goes back to the plain state.
    if (GetPersAnimatedCount() > 0)
        SetPersAnimated(0);
    if (active) {
        SetBaseSpeedFactor(kSpeeds[0]);
        mNoSoundTimer = 0.0f;
    }
    mWingFrame = 0.0f;
}

bool PersFairy::Upgrade()
{
    if (!Pers::Upgrade())
        return false;
    const int16_t level = GetUpgradeLevel();
    // Only levels 1 and 2 change the speeds, both indexed by level.
    if (level >= 1 && level <= 2) {
        SetBaseSpeedFactor(kSpeeds[level]);
        mFlySpeed = kUpgradeFlySpeeds[level];
    }
    return true;
}

void PersFairy::SetIJ(int32_t i, int32_t j)
{
    Corvane::LogTrace("PersFairy::SetIJ %i,%i", i, j);
    // She is placed at the rest point and arrives at once, with no flight.
    GetPosition() = RestPoint(i, j);
    mAnchor = GetPosition();
    Corvane::LogTrace("PersFairy::SetIJ %f,%f", double(mAnchor.x), double(mAnchor.y));
    GetDestination().Set(uint32_t(i), uint32_t(j), GetAttachedObject());
    mFlying = 0;
    Arrive();
}

void PersFairy::GetIJ(int32_t* i, int32_t* j)
{
    const Vector2 origin = GameField::CellPosition(0, 0);
    if (i)
        *i = int32_t((mAnchor.x - origin.x) / float(GameField::kCellWidth));
    if (j)
        *j = int32_t((mAnchor.y - origin.y) / float(GameField::kCellHeight) + 2.0f);
}

std::string PersFairy::GetAnimName(const std::string& name)
{
    if (GetGoodsCode() == 0)
        return name;
    // A carried good selects the suffixed animation: "run" becomes "run2" with two inputs and
    // "run1" otherwise.
    return name + (mTwoInputs ? "2" : "1");
}

bool PersFairy::IsPlaying(const char* name) const
{
    PersAnimatedManager* state = GetPersAnimated();
    return state && state->GetName() == name;
}

Vector2 PersFairy::Bezier(const Vector2* p, float t)
{
    const float s = 1.0f - t;
    // These weights sum to 1, so t = 0 gives p[0] and t = 1 gives p[3].
    const float a = s * s * s, b = 3.0f * s * s * t, c = 3.0f * s * t * t, d = t * t * t;
    return Vector2(a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x, a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y);
}

void PersFairy::ArriveAtNextUpdate()
{
    // With every point at the anchor and the time at 1, the next Fly ends at once at the anchor
    // and calls Arrive; a speed of 0 keeps the time at 1.
    for (uint32_t k = 0; k < kFlyPointCount; ++k)
        mFlyPoints[k] = mAnchor;
    mFlyTime = 1.0f;
    mFlySpeed = 0.0f;
    mFlying = 1;
}

bool PersFairy::SendTo(Cell* dest, uint8_t mode)
{
    if (!dest)
        return false;
    Cell& bound = GetDestination();
    // The same cell and target start no new flight. Mode 2 reports false and leaves everything
    // unchanged.
    if (bound.i == dest->i && bound.j == dest->j && bound.target == dest->target) {
        // Resting at the storehouse, a second errand there would wait for an arrival that never comes.
        if (!mFlying && dest->target && dest->target->GetType() == kStorehouseType && mode != 2) {
            GetPosition() = mAnchor;
            ArriveAtNextUpdate();
        }
        return mode != 2;
    }
    bound = *dest;
    const Vector2 p0 = GetPosition();
    const Vector2 p3 = RestPoint(int32_t(dest->i), int32_t(dest->j));
    // Mode 1 reverses only the direction used to shape the bulge; the flight still goes from p0 to
    // p3.
    const Vector2 d = mode == 1 ? Vector2(p0.x - p3.x, p0.y - p3.y) : Vector2(p3.x - p0.x, p3.y - p0.y);
    const float length = Length(d);
    if (length < kShortestFlight) {
        // Nowhere to fly: no curve to normalise nor to divide by.
        mAnchor = p3;
        GetPosition() = p3;
        ArriveAtNextUpdate();
        return true;
    }
    const float u = d.x / length, v = d.y / length;
    // acos gives an angle from 0 to pi, and adding pi for negative v maps it into 0 to 2pi. Angles
    // in (pi/4, 3pi/4] use kSteepBulge: d = (0, 1) gives pi/2.
    float angle = std::acos(std::clamp(u, -1.0f, 1.0f));
    if (v < 0.0f)
        angle += std::numbers::pi_v<float>;
    const float quarter = std::numbers::pi_v<float> * 0.25f;
    const float bulge = angle > quarter && angle <= 3.0f * quarter ? kSteepBulge : kBulge;
    Vector2 offset;
    // The offset is perpendicular to the flight. Its y part is -bulge or -|u|·bulge, so the curve
    // bows toward smaller y whichever way she flies horizontally. A flight with u == 0 bows along
    // x instead.
    if (u == 0.0f && v == 0.0f) {
        Corvane::LogWrite("! Error vector c=0 && s=0");
    } else if (u == 0.0f) {
        Corvane::LogTrace("$c==0");
        offset = Vector2(bulge, 0.0f);
    } else if (v == 0.0f) {
        Corvane::LogTrace("$s==0");
        offset = Vector2(0.0f, -bulge);
    } else if (u > 0.0f) {
        offset = Vector2(v * bulge, -u * bulge);
    } else {
        offset = Vector2(-v * bulge, u * bulge);
    }
    // Both control points are shifted by the same offset from their ends.
    mFlyPoints[0] = p0;
    mFlyPoints[1] = Vector2(p0.x + offset.x, p0.y + offset.y);
    mFlyPoints[2] = Vector2(p3.x + offset.x, p3.y + offset.y);
    mFlyPoints[3] = p3;
    const Vector2 a(mFlyPoints[1].x - p0.x, mFlyPoints[1].y - p0.y);
    const Vector2 b(mFlyPoints[2].x - mFlyPoints[1].x, mFlyPoints[2].y - mFlyPoints[1].y);
    const Vector2 c(p3.x - mFlyPoints[2].x, p3.y - mFlyPoints[2].y);
    // The curve's length is estimated as the mean of its chord and its control polygon: a chord of
    // 100 and a polygon of 140 give 120. Dividing by it makes the fly time go from 0 to 1 at about
    // the base speed.
    const float estimate = (Length(a) + Length(b) + Length(c) + length) * 0.5f;
    mFlyTime = 0.0f;
    mFlySpeed = GetBaseSpeedFactor() / estimate;
    Corvane::LogTrace("mFlySpeed %f", double(mFlySpeed));
    mFlying = 1;
    return true;
}

void PersFairy::Arrive()
{
    // A visible, active fairy plays the magic animation and waits; the goods handling below runs
    // only otherwise.
    if (IsVisible() && IsActive()) {
        HelperErrands::StartMagic(*this, mMagicParticle);
        SetAnimation("magic", kKeepDirection);
        SetWaiting(1);
        return;
    }
    if (GetWaiting() == 0)
        return;
    Entity* target = GetDestination().target;
    if (!target)
        return;
    if (target->GetType() == GetTargetCode()) {
        // Carrying her building's first input, she enters: Hover starts in_fairy once the bob
        // comes back round to 0.
        if (GetGoodsCode() != 0 && GetGoodsCode() == GetBuildingInput(GetTargetCode(), 0)) {
            mDoorState = kDoorEnter;
            mFlying = 0;
            SetWaiting(1);
        }
        return;
    }
    ArriveAtStorehouse(target);
}

void PersFairy::ArriveAtStorehouse(Entity* target)
{
    EntityStorehouse* store = HelperErrands::AsStorehouse(target);
    if (store) {
        HelperErrands::Deliver(*this, *store);
        EntityBuilding* building = HelperErrands::Building(*this);
        // Empty-handed, with no order running, she takes both inputs only if the store holds both.
        // Otherwise she shows the full-store dream.
        if (GetGoodsCode() == 0 && building && building->GetRunsLeft() == EntityBuilding::kNoOrder) {
            const uint8_t first = uint8_t(GetBuildingInput(GetTargetCode(), 0));
            const uint8_t second = uint8_t(GetBuildingInput(GetTargetCode(), 1));
            StoreCellManager& cells = store->GetCells();
            if (HelperErrands::MayFetch(*this, *building) && first != 0 && second != 0 && cells.HasGoods(first) &&
                cells.HasGoods(second)) {
                HelperErrands::Pick(*store, first);
                HelperErrands::Pick(*store, second);
                mTwoInputs = 1;
                building->CancelTask(0, false);
                SetGoodsCode(first);
            } else {
                SetFrameIndexDream(HelperErrands::kDreamFull);
            }
        }
    }
    SetAnimation("run", kKeepDirection);
    SetWaiting(0);
}

bool PersFairy::EndAnimation()
{
    EntityBuilding* building = HelperErrands::Building(*this);
    // At the end of entering, the goods go into the building, which starts its work and is no
    // longer busy.
    if (IsPlaying("in_fairy1")) {
        SetGoodsCode(0);
        if (building) {
            building->StartWork();
            building->SetBusy(0);
        }
        SetWaiting(0);
    } else if (IsPlaying("out_fairy")) {
        if (building)
            building->SetBusy(0);
        SetGoodsCode(GetBuildingProduct(GetTargetCode()));
        if (EntityStorehouse* store = HelperErrands::Storehouse()) {
            Cell door;
            store->SendPers(&door, 0);
            SendTo(&door, 0);
        }
        SetWaiting(1);
        SetFrameIndexDream(HelperErrands::kDreamNone);
        if (building)
            SetDirection(building->GetServiceSide());
    } else if (IsPlaying("magic")) {
        SetWaiting(0);
    }
    // In the full-store dream she tries the storehouse again once it has room; otherwise she stays
    // idle.
    if (GetFrameIndexDream() == HelperErrands::kDreamFull) {
        EntityStorehouse* store = HelperErrands::Storehouse();
        if (store && !store->GetCells().IsFull()) {
            Cell door;
            store->SendPers(&door, 0);
            SendTo(&door, 0);
            SetWaiting(1);
            SetFrameIndexDream(HelperErrands::kDreamNone);
            SetAnimation("run", kKeepDirection);
            mIdlePose = 0;
        } else {
            SetAnimation("run", kKeepDirection);
            SetWaiting(0);
        }
    } else {
        SetAnimation("run", kKeepDirection);
    }
    // An idle pose that ends stops the waiting it started.
    if (mIdlePose) {
        mIdlePose = 0;
        SetWaiting(0);
    }
    return true;
}

void PersFairy::StartAction(uint32_t action)
{
    // Only action 0 starts leaving the building.
    if (action != 0)
        return;
    mDoorState = kDoorLeave;
    mFlying = 0;
    SetWaiting(1);
}

void PersFairy::UpdateIdle(float dt)
{
    SetAnimationTimer(GetAnimationTimer() + dt);
    // Every kIdleStep she picks one of three idle poses at random, such as "idle_fairy1" followed
    // by "2"; the stem depends on the dream.
    if (GetAnimationTimer() <= kIdleStep)
        return;
    SetAnimationTimer(0.0f);
    const char* stem = GetFrameIndexDream() == HelperErrands::kDreamFull ? "idle_fairy2" : "idle_fairy1";
    SetAnimation(stem + std::to_string(Corvane::Random() % 3 + 1), kKeepDirection);
    mIdlePose = 1;
    SetWaiting(1);
}

void PersFairy::Fly(float dt)
{
    // mFlySpeed scales the time, and clamping at 1 makes the flight end exactly at p3.
    mFlyTime += dt * mFlySpeed;
    const bool ended = mFlyTime >= 1.0f;
    if (ended)
        mFlyTime = 1.0f;
    const Vector2 at = Bezier(&mFlyPoints[0], mFlyTime);
    // She faces the way she moves horizontally. When she stays in place her direction is kept, and
    // an unchanged x makes her face right.
    if (at.x != mAnchor.x || at.y != mAnchor.y)
        SetDirection(mAnchor.x <= at.x ? kRight : kLeft);
    GetPosition() = at;
    mAnchor = at;
    if (!ended)
        return;
    mFlyTime = 0.0f;
    mFlying = 0;
    Arrive();
    if (EntityBuilding* building = HelperErrands::Building(*this))
        building->SetPersTimer(kSteerNow);
}

void PersFairy::Hover(float dt)
{
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    // In a door state the time moves only once it is above 0, at the door rate, so a door state
    // that begins at time 0 fires at once below.
    if (mDoorState == kDoorNone || mFlyTime != 0.0f)
        mFlyTime += dt * (mDoorState != kDoorNone ? kDoorHoverRate : 1.0f);
    // After a full turn, sin starts again at 0 and the height returns to the anchor.
    if (mFlyTime > kTurn)
        mFlyTime = 0.0f;
    GetPosition().y = mAnchor.y + kHoverHeight * std::sin(mFlyTime);
    // The door animation starts only at time 0, which is when the bob is back at the anchor.
    if (mFlyTime != 0.0f || mDoorState == kDoorNone)
        return;
    EntityBuilding* building = HelperErrands::Building(*this);
    const uint8_t side = building ? building->GetServiceSide() : kKeepDirection;
    if (mDoorState == kDoorEnter) {
        mTwoInputs = 0;
        SetAnimation("in_fairy", side);
    } else {
        SetGoodsCode(0);
        SetAnimation("out_fairy", side);
    }
    mDoorState = kDoorNone;
}

void PersFairy::ApplyDoorWindow()
{
    if (mDoorState != kDoorNone)
        return;
    // The building is busy from key 2 up to DoorWindowEnd and is freed after that key.
    const bool entering = IsPlaying("in_fairy1");
    if (!entering && !IsPlaying("out_fairy"))
        return;
    EntityBuilding* building = HelperErrands::Building(*this);
    if (!building)
        return;
    // GetPersAnimated is not null here, because IsPlaying returned true.
    const int32_t key = int32_t(GetPersAnimated()->GetKeyIndex());
    const int32_t last = DoorWindowEnd(GetTargetCode(), entering);
    if (key >= 2 && key <= last)
        building->SetBusy(1);
    else if (key > last)
        building->SetBusy(0);
}

bool PersFairy::Update(float dt)
{
    HelperErrands::Remind(mNoSoundTimer, dt, kNoSoundPeriod, GetFrameIndexDream(), "fairy_no");
    mWingFrame += kWingRate * dt;
    if (mWingFrame > kWingFrames)
        mWingFrame = 0.0f;
    if (mMagicParticle)
        mMagicParticle->Update(dt);
    if (mFlying)
        Fly(dt);
    else
        Hover(dt);
    // ApplyDoorWindow runs after Pers::Update, so it sees this frame's key frame.
    const bool result = Pers::Update(dt);
    ApplyDoorWindow();
    return result;
}

void PersFairy::Draw()
{
    PersAnimatedManager* state = GetPersAnimated();
    Corvane::Skeleton* skeleton = state ? state->GetSkeleton() : nullptr;
    // The plain form's state is known by her type's set, the kind's by her code's.
    const uint32_t index = state && state->GetId() != kFairy ? 1u : 0u;
    Corvane::AnimatedSprite* wings = index < mWings.size() ? mWings[index] : nullptr;
    // The bone index is checked against this state's skeleton, since the two states' skeletons may
    // have different bone counts.
    if (skeleton && wings && mWingBone >= 0 && mWingBone < int32_t(skeleton->GetBoneCount())) {
        Corvane::Bone* bone = skeleton->GetBone(uint16_t(mWingBone));
        const bool mirrored = bone->mMirrorH;
        wings->SetMirrorH(mirrored, true);
        const Vector2& at = bone->GetAbsPos();
        // The wing angle and the x offset flip with the bone's mirror.
        const float angle = mirrored ? bone->GetAngle() + kWingAngle : bone->GetAngle() - kWingAngle;
        wings->DrawFrameRotated(uint16_t(mWingFrame), at.x + (mirrored ? -kWingOffset : kWingOffset), at.y, 1.0f, 1.0f,
                                angle, 0.0f, 0.0f);
    }
    // The carried goods come first, then the body and the building over her, with the magic
    // particle on top.
    HelperErrands::PlaceCarriedGoods(*this);
    Pers::Draw();
    HelperErrands::DrawBuildingOver(*this);
    if (mMagicParticle)
        mMagicParticle->Draw();
}

void PersFairy::Save(SaveWriter& writer)
{
    // Without an animation state nothing is written, and Load reads nothing in the same case, so
    // both sides stay in step.
    if (!GetPersAnimated())
        return;
    Pers::Save(writer);
    writer.F32(mFlyTime);
    writer.F32(mFlySpeed);
    writer.U8(mFlying);
    writer.F32(mAnchor.x);
    writer.F32(mAnchor.y);
    writer.U32(mDoorState);
    writer.U8(mTwoInputs);
    writer.U8(mIdlePose);
    writer.F32(mNoSoundTimer);
    // The count is written even though Load accepts only kFlyPointCount.
    writer.U32(uint32_t(mFlyPoints.size()));
    for (const Vector2& point : mFlyPoints) {
        writer.F32(point.x);
        writer.F32(point.y);
    }
}

void PersFairy::Load(SaveReader& reader)
{
    if (!GetPersAnimated())
        return;
    Pers::Load(reader);
    const float flyTime = reader.F32();
    const float flySpeed = reader.F32();
    const uint8_t flying = reader.U8();
    const float ax = reader.F32();
    const float ay = reader.F32();
    const uint32_t door = reader.U32();
    const uint8_t two = reader.U8();
    const uint8_t idle = reader.U8();
    const float timer = reader.F32();
    const uint32_t count = reader.U32();
    // Every value is read before any check, so the checks see all of them.
    bool finite = std::isfinite(flyTime) && std::isfinite(flySpeed) && std::isfinite(ax) && std::isfinite(ay) &&
                  std::isfinite(timer);
    // Door states go up to kDoorLeave, and the three flags must be 0 or 1.
    if (count != kFlyPointCount || door > kDoorLeave || flying > 1 || two > 1 || idle > 1)
        reader.Fail();
    // After a failed check the points are not read at all.
    if (reader.Failed())
        return;
    // The points go into a local array first, so the members change only after every check has
    // passed.
    Vector2 points[kFlyPointCount];
    for (Vector2& point : points) {
        point.x = reader.F32();
        point.y = reader.F32();
        finite = finite && std::isfinite(point.x) && std::isfinite(point.y);
    }
    if (!finite)
        reader.Fail();
    if (reader.Failed())
        return;
    mFlyTime = flyTime;
    mFlySpeed = flySpeed;
    mFlying = flying;
    mAnchor = Vector2(ax, ay);
    mDoorState = door;
    mTwoInputs = two;
    mIdlePose = idle;
    mNoSoundTimer = timer;
    mFlyPoints.clear();
    for (const Vector2& point : points)
        mFlyPoints.push_back(point);
}
