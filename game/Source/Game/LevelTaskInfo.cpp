/*
 * Keeps the current level's goals, money, time and two opaque state bytes, and saves and restores
 * them. ChangeMoney clamps the balance, passes it to the money goal through ProgressTask, then
 * calls the panel callback. Every path that alters goals ends in UpdateAllDone, which recomputes
 * the all-done flag from the remaining counts. Save writes money, state bytes, time, goal count,
 * each goal's remaining count and the flag. Load reads the same order, but it needs the goals
 * already added from the level file, because only remaining counts are stored.
 */
#include "Game/LevelTaskInfo.h"

#include <algorithm>
#include <cmath>

#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

CORVANE_DEFINE_ACCESSOR_TAG(LevelTaskInfo, "Game.exe")

LevelTaskInfo::LevelTaskInfo()
{
    mGoals.SetName("LevelTaskInfo::mGoals");
}

LevelTaskInfo::~LevelTaskInfo() = default;

bool LevelTaskInfo::ChangeMoney(int32_t delta)
{
    // In 64 bits, so that neither a large gain nor a large loss can wrap round.
    const int64_t money = int64_t(mMoney) + int64_t(delta);
    if (money < 0)
        return false;
    // A gain never fails; only a loss below zero does. For example, 0x7FFFFFF0 plus 100 exceeds
    // kMaxMoney and is clamped to it.
    mMoney = uint32_t(std::min<int64_t>(money, kMaxMoney));
    // The money goal receives the new total, not kOneMore, so its remaining becomes target minus
    // balance. Once it reaches 0 it stays there even if money later falls, because ProgressTask
    // skips met goals.
    ProgressTask(kMoneyGoal, mMoney);
    if (mPanelRefresh)
        mPanelRefresh();
    return true;
}

void LevelTaskInfo::ClearGoals()
{
    mGoals.clear();
    mCustomerKinds.clear();
    UpdateAllDone();
}

void LevelTaskInfo::AddGoal(uint8_t type, uint32_t amount)
{
    // Target and remaining both start at amount. A second goal of the same type is kept as a
    // separate entry, and ProgressTask updates both.
    mGoals.push_back(Obj{type, amount, amount});
    // The sort is stable, so goals added as types 3, 125, 1 end up in the order 125, 1, 3. Load
    // depends on this fixed order, because it matches saved remaining counts to goals by position.
    std::stable_sort(mGoals.begin(), mGoals.end(), [](const Obj& a, const Obj& b) {
        if ((a.type == kMoneyGoal) != (b.type == kMoneyGoal))
            return a.type == kMoneyGoal;
        return a.type < b.type;
    });
    UpdateAllDone();
}

void LevelTaskInfo::ProgressTask(uint8_t type, uint32_t amount)
{
    bool changed = false;
    for (Obj& goal : mGoals) {
        if (goal.type != type || goal.remaining == 0)
            continue;
        if (amount == kOneMore) {
            // The remaining == 0 check above keeps this decrement from wrapping below zero.
            --goal.remaining;
        } else {
            // For example, target 10 and amount 4 leave 6, while amount 12 leaves 0 instead of
            // wrapping.
            const int64_t left = int64_t(goal.target) - int64_t(amount);
            goal.remaining = left <= 0 ? 0 : uint32_t(left);
        }
        changed = true;
    }
    if (changed)
        UpdateAllDone();
}

void LevelTaskInfo::UpdateAllDone()
{
    // The empty check is needed because all_of is true for an empty range.
    const bool done = !mGoals.empty() &&
        std::all_of(mGoals.begin(), mGoals.end(), [](const Obj& goal) { return goal.remaining == 0; });
    mAllDone = done ? 1 : 0;
}

void LevelTaskInfo::AddCustomerKind(uint8_t kind)
{
    // A linear search, so a repeated kind is ignored and the first-seen order is kept.
    if (std::find(mCustomerKinds.begin(), mCustomerKinds.end(), kind) == mCustomerKinds.end())
        mCustomerKinds.push_back(kind);
}

uint8_t LevelTaskInfo::PeekStateByte(const SaveReader& reader, uint32_t which)
{
    constexpr size_t kStateEnd = 6; // the money, then the two bytes
    // A second reader over at most six bytes from the current position, so reading through it
    // leaves the original reader's position unchanged.
    SaveReader record(reader.GetBytes().data() + reader.Tell(), std::min(reader.Remaining(), kStateEnd));
    record.U32();
    const uint8_t first = record.U8();
    const uint8_t second = record.U8();
    // The which argument is reduced to its lowest bit, as in GetStateByte.
    return record.Failed() ? 0 : (which & 1) ? second : first;
}

void LevelTaskInfo::Save(SaveWriter& writer)
{
    writer.U32(mMoney);
    writer.U8(mState[0]);
    writer.U8(mState[1]);
    writer.F32(mTime);
    // Only remaining counts follow; goal types and targets are not written.
    writer.U8(uint8_t(mGoals.size()));
    for (const Obj& goal : mGoals)
        writer.U32(goal.remaining);
    writer.U8(mAllDone);
}

void LevelTaskInfo::Load(SaveReader& reader)
{
    const uint32_t money = reader.U32();
    const uint8_t state0 = reader.U8();
    const uint8_t state1 = reader.U8();
    const float time = reader.F32();
    const uint8_t count = reader.U8();
    // The goals come from the level file: a record of another level's goals cannot be applied.
    if (count != mGoals.size())
        reader.FailOtherObject();
    // All header checks run before any member changes: money over kMaxMoney or a negative or
    // non-finite time abandons the load.
    if (reader.Failed() || money > kMaxMoney || !std::isfinite(time) || time < 0.0f) {
        reader.Fail();
        return;
    }
    // Remaining counts go into a temporary first, so a bad value late in the list cannot leave
    // earlier goals half-updated. A remaining above its goal's target is a value Save never
    // writes.
    std::vector<uint32_t> remaining(count);
    for (uint8_t k = 0; k < count; ++k) {
        remaining[k] = reader.U32();
        if (remaining[k] > mGoals[k].target)
            reader.Fail();
    }
    reader.Flag(); // the flag as saved; it is worked out again from the goals
    if (reader.Failed())
        return;

    mMoney = money;
    mState[0] = state0;
    mState[1] = state1;
    mTime = time;
    for (uint8_t k = 0; k < count; ++k)
        mGoals[k].remaining = remaining[k];
    // The flag is recomputed rather than taken from the save, so it always agrees with the loaded
    // counts.
    UpdateAllDone();
}
