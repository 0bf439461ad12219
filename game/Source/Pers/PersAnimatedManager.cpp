/*
 * Gives one character its own skeleton and play state over an animation set that
 * PersAnimationManager caches and shares. The constructor takes a skeleton from the manager,
 * either pooled or new, and the destructor hands it back to the pool. With no manager left, the
 * destructor deletes it through the skeleton manager instead. mCurrent points at the set's
 * animation, while mPlayer carries this character's time, mirror and key frame, and every pose is
 * sampled through mPlayer into mSkeleton. Load reads a whole record with Read before Apply touches
 * anything, so a failed read leaves the state as it was.
 */
#include "Pers/PersAnimatedManager.h"

#include <cmath>

#include "Pers/PersAnimationManager.h"
#include "Pers/PersSkeletonAnimation.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"
#include "Util/Skeleton.h"
#include "Util/SkeletonManager.h"

PersAnimatedManager::PersAnimatedManager(int32_t id, std::string file, Corvane::Vector2* position)
    : mId(id), mFile(std::move(file)), mPosition(position), mPlayer(std::make_unique<PersSkeletonAnimation>())
{
    // With no manager, mSkeleton stays null, and Update and Draw then do nothing.
    if (PersAnimationManager* manager = PersAnimationManager::GetSingletonPtr())
        mSkeleton = manager->GetSkeleton(mId, mFile);
}

PersAnimatedManager::~PersAnimatedManager()
{
    // Nothing was taken, so there is nothing to give back.
    if (!mSkeleton)
        return;
    if (PersAnimationManager* manager = PersAnimationManager::GetSingletonPtr())
        manager->ReleaseSkeleton(mId, mFile, mSkeleton);
    else if (Corvane::SkeletonManager* skeletons = Corvane::SkeletonManager::GetSingletonPtr())
        skeletons->DeleteSkeleton(mSkeleton);
}

const std::string& PersAnimatedManager::GetName() const
{
    static const std::string kNone;
    // The empty string is static so that the returned reference stays valid when nothing plays.
    return mCurrent ? mCurrent->GetName() : kNone;
}

bool PersAnimatedManager::SetAnimation(const std::string& name)
{
    PersSkeletonAnimation* found = nullptr;
    PersAnimationManager* manager = PersAnimationManager::GetSingletonPtr();
    // A failed lookup clears mCurrent, so afterwards Update returns false and GetName is empty.
    if (!manager || !manager->Get(mId, mFile, name, &found)) {
        mCurrent = nullptr;
        return false;
    }
    // Asking again for the animation already playing keeps its time, so calling this every frame
    // never restarts the cycle.
    if (found == mCurrent)
        return false;
    mCurrent = found;
    mPlayer->SetTime(0.0f);
    // The mirror comes from mMirror, because SetMirror only passes it to the player while
    // something plays.
    mPlayer->SetMirror(mMirror);
    // A skeleton taken from the pool keeps the drawing order of its last pose: the first pose sorts it.
    mPlayer->mKeyFrameIndex = 0xFFFF;
    // Sampling with dt 0 poses the skeleton at the start of the new animation, so the next Draw
    // already shows it.
    mPlayer->Sample(mPosition, mSkeleton, 0.0f, mCurrent);
    return true;
}

void PersAnimatedManager::SetMirror(uint8_t mirror)
{
    mMirror = mirror;
    // With nothing playing, only mMirror keeps the value; SetAnimation passes it to the player
    // later.
    if (mCurrent)
        mPlayer->SetMirror(mirror);
}

uint16_t PersAnimatedManager::GetKeyIndex() const
{
    return mCurrent ? mPlayer->mKeyFrameIndex : 0;
}

float PersAnimatedManager::GetTime() const
{
    return mPlayer->GetTime();
}

bool PersAnimatedManager::Update(float dt, uint8_t mode)
{
    if (!mCurrent || !mSkeleton)
        return false;
    const uint16_t key = mPlayer->Sample(mPosition, mSkeleton, dt, mCurrent);
    // Only the last key frame ends a cycle: with 12 key frames, key 11 does. The count check keeps
    // an animation without key frames from being compared against count minus one.
    if (mCurrent->GetKeyFrameCount() == 0 || key != mCurrent->GetKeyFrameCount() - 1)
        return false;
    if (mPosition) {
        // Only one coordinate catches up with the root; the other keeps what the owner set.
        if (mode == 0 || mode == 1)
            mPosition->x = mSkeleton->GetPos().x;
        else
            mPosition->y = mSkeleton->GetPos().y;
    }
    // The time restarts, so the next Update begins a new cycle.
    mPlayer->SetTime(0.0f);
    return true;
}

void PersAnimatedManager::Draw()
{
    if (mSkeleton)
        mSkeleton->Draw();
}

void PersAnimatedManager::Save(SaveWriter& writer) const
{
    const std::string& name = GetName();
    // Exactly kNameBytes bytes are always written, and the last one is always zero. For "run" that
    // is 'r', 'u', 'n' and 47 zeros, and a longer name is cut at 49 characters.
    for (size_t k = 0; k < kNameBytes; ++k)
        writer.U8(k + 1 < kNameBytes && k < name.size() ? uint8_t(name[k]) : 0);
    // Without a position, zeros keep the record at its fixed size.
    writer.F32(mPosition ? mPosition->x : 0.0f);
    writer.F32(mPosition ? mPosition->y : 0.0f);
    writer.F32(mPlayer->GetTime());
}

PersAnimatedManager::Record PersAnimatedManager::Read(SaveReader& reader)
{
    Record record;
    bool ended = false;
    // All 50 bytes are read even after the terminator, so the reader ends up at the position.
    for (size_t k = 0; k < kNameBytes; ++k) {
        const char c = char(reader.U8());
        // The last byte counts as the terminator whatever it holds.
        ended = ended || c == '\0' || k + 1 == kNameBytes;
        if (!ended)
            record.name.push_back(c);
    }
    record.position.x = reader.F32();
    record.position.y = reader.F32();
    record.time = reader.F32();
    // The record is still returned after Fail; Load checks Failed before applying it.
    if (!std::isfinite(record.position.x) || !std::isfinite(record.position.y) || !std::isfinite(record.time))
        reader.Fail();
    return record;
}

void PersAnimatedManager::Apply(const Record& record)
{
    // With mCurrent cleared, SetAnimation cannot take the found animation for the one already
    // playing, so it always succeeds when the set has the name or a nearest one.
    mCurrent = nullptr;
    if (mPosition)
        *mPosition = record.position;
    // With an empty or unknown name nothing plays, but the position is already restored.
    if (record.name.empty() || !SetAnimation(record.name))
        return;
    // The time of a cycle that has not ended lies before the last key frame; anything else starts it again.
    float length = 0.0f;
    // The cycle length is the sum of the key frames' mTime. With three key frames of 0.2, the
    // length is 0.6: a record time of 0.45 is kept, while 0.6 or a negative time restarts at 0.
    for (uint32_t k = 0; k < mCurrent->GetKeyFrameCount(); ++k)
        length += (*mCurrent)[k].mTime;
    const float time = record.time >= 0.0f && record.time < length ? record.time : 0.0f;
    mPlayer->SetTime(time);
    // Sampling with dt 0 poses the skeleton at the restored time without advancing it.
    mPlayer->Sample(mPosition, mSkeleton, 0.0f, mCurrent);
}

void PersAnimatedManager::Load(SaveReader& reader)
{
    const Record record = Read(reader);
    if (!reader.Failed())
        Apply(record);
}
