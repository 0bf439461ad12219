/*
 * Runs the thief walker. EndAnimation chains his entrance: "firstrun", then "bush" or "bush1",
 * then "tremble", then "standshort". After that GoToNextTarget asks the thief manager for a shelf
 * and side and sends him there, and EndPathAnimation either starts stealing or picks again; when a
 * steal ends, the target is told to start stealing and he picks again. Clicks fill the ThiefCage,
 * and once AddFrames reports success Catch deactivates him, drops a bag, shows effects and counts
 * an achievement. The cage decays in every Update and is drawn both behind and in front of his
 * body.
 */
#include "Pers/PersRunThief.h"

#include <cmath>
#include <cstdlib>

#include "Entity/Entity.h"
#include "Game/GameParticleManager.h"
#include "Game/Level.h"
#include "GameSound.h"
#include "GUI/AchievementSystem.h"
#include "Log/LogManager.h"
#include "Main.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersManager.h"
#include "Pers/PersThiefManager.h"
#include "Pers/ThiefBag.h"
#include "Pers/ThiefCage.h"
#include "Util/Random.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

namespace {

// A garden's object type: its thief digs.
constexpr uint8_t kGardenType = 5;
// Nested picks that reach their target at once before the thief gives up for this turn and stands.
constexpr uint32_t kMaxPickDepth = 8;
// Highest side a saved record may hold.
constexpr uint8_t kMaxSide = 2;

// Yields nullptr without a PersManager; callers then stand him.
PersThiefManager* Manager()
{
    PersManager* characters = PersManager::GetSingletonPtr();
    return characters ? characters->GetThiefManager() : nullptr;
}

} // namespace

PersRunThief::PersRunThief() : PersRun(Pers::kThief, Pers::kThief), mCage(std::make_unique<ThiefCage>()) {}

PersRunThief::~PersRunThief() = default;

const std::string& PersRunThief::GetCurrentAnimation() const
{
    // Callers compare a reference that stays valid when no animated state exists.
    static const std::string none;
    PersAnimatedManager* state = GetPersAnimated();
    return state ? state->GetName() : none;
}

bool PersRunThief::IsStealing() const
{
    const std::string& name = GetCurrentAnimation();
    return name == "stealing" || name == "stealing1";
}

bool PersRunThief::HitTest(const Corvane::Vector2& point)
{
    // Clicks miss him while he is marked unclickable.
    return mUnclickable == 0 && PersRun::HitTest(point);
}

void PersRunThief::Load()
{
    AddPersAnimated(std::make_unique<PersAnimatedManager>(Pers::kThief, kSetFile, &GetPosition()));
    PersRun::Load();
    if (GetPersAnimated())
        SetAnimation("stand", kKeepDirection);
    mCage->Load();
}

void PersRunThief::Init()
{
    mCage->Reset();
}

void PersRunThief::SetActive(bool active)
{
    PersRun::SetActive(active);
    mCage->Reset();
    // He stays unclickable until GoToNextTarget first sends him somewhere.
    mUnclickable = 1;
}

bool PersRunThief::Update(float dt)
{
    mCage->Decay(dt);
    PersRun::Update(dt);
    return true;
}

void PersRunThief::Draw()
{
    PersAnimatedManager* state = GetPersAnimated();
    if (!state || !state->GetSkeleton())
        return;
    const Corvane::Vector2 corner = RootPosition() - Corvane::Vector2(50.0f, 70.0f);
    mCage->DrawBack(corner);
    PersRun::Draw();
    mCage->DrawFront(corner);
}

bool PersRunThief::EndAnimation()
{
    // A copy: the switches below replace the playing animation.
    const std::string name = GetCurrentAnimation();
    if (name == "firstrun") {
        SetAnimation(Corvane::Random() % 2 ? "bush" : "bush1", kKeepDirection);
    } else if (name == "bush" || name == "bush1") {
        SetAnimation("tremble", kKeepDirection);
        PlayGameSound("rustle_thief");
    } else if (name == "tremble") {
        SetAnimation("standshort", kKeepDirection);
        if (GameParticleManager* particles = GameParticleManager::GetSingletonPtr())
            particles->AddParticleToDQ(PARTICLE_BUSH_THIEF, RootPosition() + Corvane::Vector2(-20.0f, -40.0f));
    } else if (name == "standshort") {
        GoToNextTarget();
    } else if (name == "stand") {
        // A "stand" ending while he still has a path does not pick a new target.
        if (GetPath().empty())
            GoToNextTarget();
    } else if (name == "stealing" || name == "stealing1") {
        int32_t i = 0, j = 0;
        GetIJ(&i, &j);
        if (Entity* target = GetDestination().target)
            target->StartStealing(mSide, i, j);
        GoToNextTarget();
    }
    return true;
}

void PersRunThief::GoToNextTarget()
{
    PersThiefManager* manager = Manager();
    uint8_t side = 0;
    Entity* target = manager ? manager->PickShelf(side) : nullptr;
    // A pick made from inside ArriveHere runs one level deeper; at kMaxPickDepth (8) nested picks
    // he stands instead of picking again.
    if (!target || mPickDepth >= kMaxPickDepth) {
        SetAnimation("stand", kKeepDirection);
        return;
    }
    mSide = side;
    Cell cell;
    // The target fills the cell for action kSendAction + side.
    target->SendPers(&cell, uint8_t(kSendAction + side));
    // The destination is set before SendTo so that a nested arrival sees this target.
    GetDestination() = cell;
    ++mPickDepth;
    const bool walking = SendTo(&cell, 0);
    if (walking) {
        mUnclickable = 0;
        // A target picked where he already stands is reached without a walk: he is there now.
        ArriveHere();
    }
    // The decrement undoes only this call's increment, so the depth counts nested calls rather
    // than all picks.
    --mPickDepth;
    if (!walking)
        SetAnimation("stand", kKeepDirection);
}

void PersRunThief::EndPathAnimation(int32_t i, int32_t j)
{
    PersThiefManager* manager = Manager();
    Entity* target = GetDestination().target;
    // A vanished target or a cell the manager reports as not free leads to a new pick.
    if (!target || (manager && !manager->IsCellFree(this))) {
        GoToNextTarget();
        return;
    }
    if (target->IsEmpty(mSide, i, j)) {
        GoToNextTarget();
        return;
    }
    // Object type 5, a garden, plays the digging "stealing1".
    SetAnimation(target->GetType() == kGardenType ? "stealing1" : "stealing", kKeepDirection);
}

bool PersRunThief::OnClick()
{
    if (mUnclickable)
        return false;
    if (!PersRun::OnClick())
        return false;
    PlayGameSound("Cage");
    // A click interrupts any steal.
    if (IsStealing())
        SetAnimation("stand", kKeepDirection);
    // Catch runs only on the click for which AddFrames returns true.
    if (mCage->AddFrames(ThiefCage::kClickFrames))
        Catch();
    return true;
}

void PersRunThief::Catch()
{
    // Both positions are read first, before deactivation.
    const Corvane::Vector2 where = GetPosition();
    const Corvane::Vector2 root = RootPosition();
    SetActive(false);
    Corvane::LogTrace("AddCellTimeFrame");
    Level* level = Level::GetSingletonPtr();
    if (auto* bags = level ? dynamic_cast<ThiefBag*>(level->GetByName("ThiefBagList")) : nullptr)
        bags->AddBag(where);
    if (GameParticleManager* particles = GameParticleManager::GetSingletonPtr())
        particles->AddParticleToDQ(PARTICLE_DELETE_THIEF, root + Corvane::Vector2(0.0f, -40.0f));
    PlayGameSound("catch_thief");
    if (Main* main = Main::GetSingletonPtr())
        if (AchievementSystem* achievements = main->GetAchievementSystem())
            achievements->AddProgress(kCatchAchievement, 1);
}

void PersRunThief::Save(SaveWriter& writer)
{
    PersRun::Save(writer);
    writer.U8(mUnclickable);
    writer.U8(mSide);
    writer.F32(mCage->GetFrame());
}

void PersRunThief::Load(SaveReader& reader)
{
    PersRun::Load(reader);
    // The side is checked before the frame reaches the cage, so a bad side leaves the cage
    // untouched; a frame SetFrame rejects fails the reader and keeps the old flag and side.
    const uint8_t unclickable = reader.Flag() ? 1 : 0;
    const uint8_t side = reader.U8();
    const float frame = reader.F32();
    if (reader.Failed())
        return;
    if (side > kMaxSide || !mCage->SetFrame(frame)) {
        reader.Fail();
        return;
    }
    mUnclickable = unclickable;
    mSide = side;
}
