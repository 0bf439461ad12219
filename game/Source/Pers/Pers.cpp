/*
 * The behaviour that all characters share. A kind adds its animation states; Load then makes state
 * 0 current and creates the mark, the bubble sprite, the route effects and the workers' sparkle,
 * finds the goods bone and reads the head offset. Update advances the effects and the current
 * state, and calls EndAnimation when a cycle ends. Draw shows the skeleton and then DrawMarks,
 * while DrawExtra places the thought bubble. Save and Load(SaveReader&) use one fixed field order;
 * a load reads the whole record, checks it, and applies it only when the reader has not failed.
 * The destructor frees the states and hands the sprites and effects back to their managers.
 */
#include "Pers/Pers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "App/TimerManager.h"
#include "Entity/Entity.h"
#include "Entity/EntityManager.h"
#include "Game/GameField.h"
#include "Game/Level.h"
#include "Game/TableCost.h"
#include "GameSound.h"
#include "Log/LogManager.h"
#include "Log/ReportAssert.h"
#include "Particle/BaseParticleSystem.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Pers/AnimCorrectionTable.h"
#include "Pers/PersAnimatedManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Util/Bone.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"
#include "Util/Skeleton.h"

using Corvane::Vector2;

namespace {

// Written in place of a serial when the destination has no target.
constexpr uint32_t kNoTarget = 0xFFFFFFFFu;
// The order sets the indices: 0 is the route and 1 is its end mark, which Update pairs.
constexpr const char* kPathEffects[2][2] = {{"char_path.particle", "char_path"}, {"char_endpath.particle", "char_endpath"}};

// A screen distance in whole cells, truncated toward zero; positions far off any field stay in range.
int32_t CellOf(float distance, float cell)
{
    // Truncation toward zero. With cells 64 wide, 130 gives 2.03, so 2, and -10 gives -0.16, so 0.
    // A NaN or infinite result gives 0, and the clamp keeps the int32_t conversion in range.
    const float cells = distance / cell;
    return std::isfinite(cells) ? int32_t(std::clamp(cells, -1.0e6f, 1.0e6f)) : 0;
}

Level* CurrentLevel()
{
    return Level::GetSingletonPtr();
}

} // namespace

EntityManager* Pers::LevelEntities()
{
    Level* level = CurrentLevel();
    // The cast gives null when the part named "EntityManager" is missing or of another class.
    return level ? dynamic_cast<EntityManager*>(level->GetByName("EntityManager")) : nullptr;
}

// Each character has its own table object; what it reads is shared through the table's cache.
Pers::Pers(uint8_t code, uint8_t type) : mCode(code), mCorrections(std::make_unique<AnimCorrectionTable>())
{
    mStates.SetName("Pers::mStates");
    mPathParticles.SetName("Pers::mPathParticles");
    SetType(type);
}

Pers::~Pers()
{
    Corvane::LogTrace("Pers::~Pers()");
    // The states are owned as raw pointers and are deleted only here.
    for (PersAnimatedManager* state : mStates)
        delete state;
    mStates.clear();
    mCurrent = nullptr;
    // The sprites and effects go back through the managers that made them; without a manager they
    // are not freed here.
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr()) {
        sprites->DeleteSprite(mMark);
        sprites->DeleteSprite(mDreamSprite);
    }
    if (Corvane::ParticleManager* particles = Corvane::ParticleManager::GetSingletonPtr()) {
        for (Corvane::ParticleSystem* system : mPathParticles)
            particles->Delete(system);
        particles->Delete(mUpgradeParticle);
    }
}

void Pers::AddPersAnimated(std::unique_ptr<PersAnimatedManager> state)
{
    // A null state is ignored. The list takes over ownership.
    if (state)
        mStates.push_back(state.release());
}

void Pers::SetPersAnimated(uint16_t index)
{
    // After a failed check, the current state and index stay as they were.
    if (index >= mStates.size()) {
        CORVANE_CHECK_TAG("Game.exe", false, "Error Pers::SetPersAnimated s=" + std::to_string(mStates.size()) + "i=" + std::to_string(index));
        return;
    }
    mCurrentIndex = index;
    mCurrent = mStates[index];
}

void Pers::Load()
{
    if (mStates.empty()) {
        // A kind that made no state has nothing to show: the character stays without a skeleton.
        Corvane::LogWrite("Pers::Load: character %u (code %u) has no animation state", mId, unsigned(mCode));
        return;
    }
    // State 0 must be current before its skeleton is read below.
    SetPersAnimated(0);
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr()) {
        mMark = sprites->CreateSprite(kMarkPicture);
        if (mMark)
            mMark->SetSrcRect(0, 0, kMarkWidth, kMarkHeight);
        mDreamSprite = sprites->LoadAnimatedSprite(kDreamFile, kDreamTable);
    }
    Corvane::ParticleManager* particles = Corvane::ParticleManager::GetSingletonPtr();
    if (particles)
        for (const auto& effect : kPathEffects)
            if (Corvane::ParticleSystem* system = particles->Create(effect[0], effect[1])) {
                system->SetActive(false);
                mPathParticles.push_back(system);
            }

    mGoodsBone = -1;
    Corvane::Skeleton* skeleton = mCurrent->GetSkeleton();
    if (skeleton) {
        // The last bone named "obj_right" wins. mGoodsBone stays -1 when there is none.
        for (uint16_t b = 0; b < skeleton->GetBoneCount(); ++b)
            if (skeleton->GetBone(b)->GetName() == "obj_right")
                mGoodsBone = b;
        // A global that is missing leaves that part of the head offset at its default of (0, -40).
        ReadSkeletonGlobal("OffsetCenterHeadX", mHeadOffset.x);
        ReadSkeletonGlobal("OffsetCenterHeadY", mHeadOffset.y);
    }

    mUpgradeParticle = nullptr;
    const uint8_t type = GetType();
    // Only the gardener, the boys and the fairies get the upgrade sparkle.
    if (particles && (type == kGardener || type == kBoy || type == kFairy)) {
        mUpgradeParticle = particles->Create("UpgradeUpPersPS.particle", "UpgradeUpPersPS");
        if (mUpgradeParticle)
            mUpgradeParticle->SetActive(false);
    }
}

bool Pers::ReadSkeletonGlobal(const char* name, float& value) const
{
    Corvane::Skeleton* skeleton = mCurrent ? mCurrent->GetSkeleton() : nullptr;
    if (!skeleton)
        return false;
    Corvane::LuaScript script;
    // The skeleton's name is loaded as a script file, afresh on every call.
    script.LoadFile(skeleton->GetName());
    Corvane::LuaStackGuard guard(script.GetState());
    Corvane::LuaObject number = script.GetScriptGlobal(name);
    if (!number.IsNumber() || !std::isfinite(number.GetNumber()))
        return false;
    value = float(number.GetNumber());
    return true;
}

void Pers::SetActive(bool active)
{
    ClickableObject::SetActive(active ? 1 : 0);
    mVisible = active ? 1 : 0;
    // Goods and the bubble are cleared whether entering or leaving play.
    mGoodsCode = 0;
    mIsActive = active ? 1 : 0;
    SetFrameIndexDream(-1);
    // Leaving play keeps the current state and the upgrade level.
    if (!active)
        return;
    if (!mStates.empty())
        SetPersAnimated(0);
    mUpgradeLevel = 0;
}

bool Pers::Upgrade()
{
    // The cost record decides whether the level may rise; on false, nothing here changes.
    if (!mCost.RaiseWithinBought(mUpgradeLevel))
        return false;
    PlayGameSound("upgrade");
    if (mUpgradeParticle) {
        mUpgradeParticle->SetPosition(mPosition);
        mUpgradeParticle->Start();
    }
    return true;
}

int16_t Pers::GetUpgradePrice() const
{
    // The next level's step: at level 2 this is step 3, narrowed to int16_t.
    return int16_t(mCost.GetStepValue(uint16_t(mUpgradeLevel + 1)));
}

void Pers::SetIJ(int32_t i, int32_t j)
{
    mPosition = GameField::CellPosition(i, j);
}

void Pers::GetIJ(int32_t* i, int32_t* j)
{
    // Each axis is measured from the position of cell (0,0) and counted in whole cells by CellOf.
    const Vector2 origin = GameField::CellPosition(0, 0);
    if (i)
        *i = CellOf(mPosition.x - origin.x, float(GameField::kCellWidth));
    if (j)
        *j = CellOf(mPosition.y - origin.y, float(GameField::kCellHeight));
}

std::string Pers::GetAnimName(const std::string& name)
{
    // For example, "walk" plays as "walk1" while goods are carried.
    return mGoodsCode != 0 ? name + "1" : name;
}

void Pers::SetDirection(uint8_t mode)
{
    mDirection = mode;
    if (!mCurrent)
        return;
    // Up and down keep whatever mirror was set before.
    if (mode == kLeft)
        mCurrent->SetMirror(0);
    else if (mode == kRight)
        mCurrent->SetMirror(1);
}

void Pers::SetAnimation(const std::string& name, uint8_t mode)
{
    if (!mCurrent)
        return;
    if (mode != kKeepDirection)
        SetDirection(mode);
    // The timer restarts only when the state reports the animation changed.
    if (mCurrent->SetAnimation(GetAnimName(name)))
        mAnimationTimer = 0.0f;
}

Corvane::ParticleSystem* Pers::GetPathParticle(uint32_t index) const
{
    return index < mPathParticles.size() ? mPathParticles[index] : nullptr;
}

bool Pers::Update(float dt)
{
    // Without a current state, nothing updates and true is returned.
    if (!mCurrent)
        return true;
    for (Corvane::ParticleSystem* system : mPathParticles)
        system->Update(dt);
    // The route shown ends in a mark where the sparks along it arrive.
    if (mPathParticles.size() >= 2) {
        Corvane::ParticleSystem* path = mPathParticles[0];
        Corvane::ParticleSystem* end = mPathParticles[1];
        Corvane::BaseParticleSystem* emitter = path->GetBaseCount() > 0 ? path->GetBaseParticleSystem(0) : nullptr;
        Corvane::Moveable* route = emitter ? emitter->GetMoveable() : nullptr;
        // The end mark starts once, when the route's distance reaches its last key, and only while
        // the route effect is active.
        if (route && route->GetKeyCount() > 0 && !end->IsActive() && path->IsActive() &&
            route->GetDistance() >= route->GetKey(route->GetKeyCount() - 1))
            end->Start();
    }
    if (mUpgradeParticle)
        mUpgradeParticle->Update(dt);
    // The speed factor scales time: at 2, the animation runs twice as fast.
    if (!mCurrent->Update(dt * mSpeed, mDirection))
        return true;
    return EndAnimation();
}

Vector2 Pers::RootPosition() const
{
    Corvane::Skeleton* skeleton = mCurrent ? mCurrent->GetSkeleton() : nullptr;
    return skeleton ? skeleton->GetPos() : mPosition;
}

bool Pers::HitTest(const Vector2& point)
{
    const Vector2 root = RootPosition();
    // With the root at (100, 200), the rectangle spans x 68 to 132 and y 136 to 232.
    mHitRect = Corvane::Rect(root.x - 32.0f, root.y - 64.0f, root.x + 32.0f, root.y + 32.0f);
    return ClickableObject::HitTest(point);
}

void Pers::ChangeGui()
{
    if (mAttached)
        mAttached->ChangeGui();
}

void Pers::OnGuiEvent()
{
    if (mAttached)
        mAttached->OnGuiEvent();
}

bool Pers::OnClick()
{
    if (!ClickableObject::OnClick())
        return false;
    ShowPath();
    // The workplace is set up and gets its own click, after the route is shown.
    if (mAttached) {
        mAttached->SetSecondField(1);
        mAttached->SetSelectState(3);
        mAttached->OnClick();
    }
    if (Level* level = CurrentLevel())
        level->SetSelected(mAttached);
    return true;
}

void Pers::Draw()
{
    if (mCurrent)
        mCurrent->Draw();
    DrawMarks();
}

void Pers::DrawMarks()
{
    if ((mHover > -1 || mClick > -1) && mMark) {
        const Corvane::TimerManager* timer = Corvane::TimerManager::GetSingletonPtr();
        const float t = timer ? timer->GetTotalTime() : 0.0f;
        const Vector2 root = RootPosition();
        // The mark pulses by 10% at 7 radians per second, x and y out of phase. With no timer, t
        // is 0 and the scale is 1.1 by 1.0.
        mMark->DrawRotated(root.x, root.y, 1.0f + 0.1f * std::sin(7.0f * t), 1.0f + 0.1f * std::cos(7.0f * t), 0.0f, 0.0f, 0.0f);
    }
    for (Corvane::ParticleSystem* system : mPathParticles)
        system->Draw();
    if (mUpgradeParticle)
        mUpgradeParticle->Draw();
}

void Pers::DrawExtra()
{
    // Cleared on every call, so the flag is set only for a frame that was hidden near the
    // storehouse.
    mBubbleHidden = 0;
    if (mDreamFrame <= -1)
        return;
    // The professor in his "extra" state shows no bubble, and the hidden flag stays 0.
    if (mCode == kProfessor && mCurrent && mCurrent->GetName() == "extra")
        return;
    const Vector2 p = RootPosition();
    EntityManager* entities = LevelEntities();
    if (Entity* storehouse = entities ? entities->GetByType(kStorehouseType) : nullptr) {
        Corvane::Rect around = storehouse->GetHitRect();
        // The storehouse's rectangle is widened only sideways, by kBubbleClearance on each side.
        around.left -= kBubbleClearance;
        around.right += kBubbleClearance;
        if (around.Contains(p.x, p.y)) {
            mBubbleHidden = 1;
            return;
        }
    }
    // The angle runs from pi/4 at x 0 to 3pi/4 at x 1024. At x 512 it is pi/2, which puts the
    // bubble at (p.x - 50, p.y - 75) plus the head offset.
    const float a = std::numbers::pi_v<float> * 0.25f + std::numbers::pi_v<float> * 0.5f * (p.x / 1024.0f);
    mBubblePosition = Vector2(p.x + 65.0f * std::cos(a) - 50.0f + mHeadOffset.x, p.y - 100.0f * std::sin(a) + 25.0f + mHeadOffset.y);
    if (mDreamSprite)
        mDreamSprite->DrawFrameAt(uint16_t(mDreamFrame), mBubblePosition);
}

void Pers::PlaceGoodsBone(Corvane::Bone* bone, uint32_t frame, uint8_t mirror, uint8_t keepPose)
{
    // The bound keeps the frame positive once it is cast to int32_t.
    if (!bone || !mCurrent || frame > uint32_t(INT32_MAX))
        return;
    const CorrectionRecord* record = mCorrections->Find(mCurrent->GetName(), int32_t(frame));
    if (!record)
        return;
    // The scale is applied even with keepPose.
    bone->mScale = Vector2(record->sX, record->sY);
    if (!keepPose) {
        // Facing right (mirror 1) flips the angle's sign.
        bone->mAngle = mirror == 1 ? -record->angle : record->angle;
        bone->mPos = Vector2(record->pX, record->pY);
        if (Corvane::Bone* parent = bone->GetParent()) {
            // Unlike the engine's transform, the goods' offset turns with the parent: the hand holds them.
            const float x = bone->mMirrorH ? -record->pX * record->sX : record->pX * record->sX;
            const float y = bone->mMirrorV ? -record->pY * record->sY : record->pY * record->sY;
            const float c = std::cos(parent->mAngle), s = std::sin(parent->mAngle);
            bone->mAbsPos = Vector2(parent->mAbsPos.x + x * c - y * s, parent->mAbsPos.y + x * s + y * c);
        }
    }
    bone->mFrame = float(frame);
}

void Pers::Save(SaveWriter& writer)
{
    // With no current state nothing is written; Load reads nothing in that case either.
    if (!mCurrent)
        return;
    // This order has to match the reads in Load(SaveReader&) field by field.
    writer.U16(mCurrentIndex);
    writer.U8(mDirection);
    writer.U16(mUpgradeLevel);
    writer.U8(mIsActive);
    writer.I32(mDreamFrame);
    writer.U8(mWaiting);
    writer.I32(mGoodsBone);
    writer.U8(mGoodsCode);
    writer.F32(mSpeed);
    writer.F32(mBaseSpeed);
    writer.U8(mVisible);
    writer.F32(mAnimationTimer);
    writer.U16(mBuyCount);
    writer.U8(mCode);
    writer.U8(mClicked);
    ClickableObject::Save(writer);
    mCurrent->Save(writer);
    writer.I32(int32_t(mDestination.i));
    writer.I32(int32_t(mDestination.j));
    // The target is stored by serial and resolved again on load.
    writer.U32(mDestination.target ? mDestination.target->GetSerial() : kNoTarget);
}

void Pers::Load(SaveReader& reader)
{
    if (!mCurrent)
        return;
    // Everything is read into locals first, so a failed record leaves the character as it was.
    const uint16_t index = reader.U16();
    const uint8_t direction = reader.U8();
    const uint16_t upgrade = reader.U16();
    const uint8_t active = reader.U8();
    const int32_t dream = reader.I32();
    const uint8_t waiting = reader.U8();
    const int32_t goodsBone = reader.I32();
    const uint8_t goods = reader.U8();
    const float speed = reader.F32();
    const float baseSpeed = reader.F32();
    const uint8_t visible = reader.U8();
    const float timer = reader.F32();
    const uint16_t buyCount = reader.U16();
    const uint8_t code = reader.U8();
    const uint8_t clicked = reader.U8();
    const uint8_t clickable = reader.U8();
    const uint8_t type = reader.U8();
    // The characters come back in the order the level makes them: another code or kind is another level,
    // told before any value of the record is judged.
    if (code != mCode || type != GetType())
        reader.FailOtherObject();
    const PersAnimatedManager::Record state = PersAnimatedManager::Read(reader);
    const int32_t di = reader.I32();
    const int32_t dj = reader.I32();
    const uint32_t serial = reader.U32();
    // The direction must be 0 to 3, the flags 0 or 1, the floats finite, and the goods bone -1 to
    // 65535.
    if (index >= mStates.size() || direction > kDown || active > 1 || clickable > 1 || !std::isfinite(speed) ||
        !std::isfinite(baseSpeed) || !std::isfinite(timer) || goodsBone < -1 || goodsBone > 0xFFFF)
        reader.Fail();
    // Failed covers the two checks above as well as any read that went past the data.
    if (reader.Failed())
        return;

    mUpgradeLevel = upgrade;
    mIsActive = active ? 1 : 0;
    mDreamFrame = dream;
    mWaiting = waiting;
    mGoodsBone = goodsBone;
    mGoodsCode = goods;
    mSpeed = speed;
    mBaseSpeed = baseSpeed;
    mVisible = visible;
    mAnimationTimer = timer;
    mBuyCount = buyCount;
    mClicked = clicked;
    ClickableObject::SetActive(clickable ? 1 : 0);
    // The restored state becomes current before the saved animation state is applied to it.
    SetPersAnimated(index);
    mCurrent->Apply(state);
    // The pose at the restored time, in the restored direction.
    SetDirection(direction);
    // A zero-time update poses the skeleton without moving the animation forward.
    mCurrent->Update(0.0f, mDirection);
    mDestination.i = uint32_t(di);
    mDestination.j = uint32_t(dj);
    mDestination.target = nullptr;
    // Without the level's entities, or with kNoTarget, the destination keeps no target.
    if (EntityManager* entities = LevelEntities(); entities && serial != kNoTarget)
        mDestination.target = entities->GetBySerial(serial);
}

void Pers::LoadWorkerCost()
{
    const uint8_t type = GetType();
    // Only workers load a cost, and only once the cost table exists.
    if (TableCost::GetSingletonPtr() && (type == kGardener || type == kBoy || type == kFairy))
        mCost.LoadFromTable(type);
}
