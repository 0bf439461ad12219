#pragma once
// The record of the level being played: its number and kind, its goals and how far each has come, the
// player's money, the time played and the medal times. Buildings, gardens, the shop and the storehouse
// report progress here; the panel shows it; the level ends one second after every goal is met.

#include <cstdint>
#include <functional>
#include <vector>

#include "Game/SaveableObject.h"
#include "Util/SafeVector.h"
#include "Util/Singleton.h"

class LevelTaskInfo : public Corvane::Singleton<LevelTaskInfo>, public SaveableObject {
public:
    struct Obj {
        uint8_t type;       // a goods code, or kMoneyGoal
        uint32_t target;
        uint32_t remaining; // 0 once the goal is met, for good
    };

    static constexpr uint8_t kMoneyGoal = 125;
    // A progress amount meaning one more item rather than a new total.
    static constexpr uint32_t kOneMore = 0xFFFFFFFFu;
    static constexpr uint32_t kMaxMoney = 0x7FFFFFFFu;

    LevelTaskInfo();
    ~LevelTaskInfo() override;

    void SetLevelNumber(uint16_t level) { mLevelNumber = level; }
    uint16_t GetLevelNumber() const { return mLevelNumber; }
    void SetLevelKind(uint32_t kind) { mLevelKind = kind; }
    uint32_t GetLevelKind() const { return mLevelKind; }

    void SetGoldTime(uint8_t minutes, uint8_t seconds) { mGoldMinutes = minutes, mGoldSeconds = seconds; }
    void SetSilverTime(uint8_t minutes, uint8_t seconds) { mSilverMinutes = minutes, mSilverSeconds = seconds; }
    uint8_t GetGoldMinutes() const { return mGoldMinutes; }
    uint8_t GetGoldSeconds() const { return mGoldSeconds; }
    uint8_t GetSilverMinutes() const { return mSilverMinutes; }
    uint8_t GetSilverSeconds() const { return mSilverSeconds; }

    // Money stays within 0..2^31 - 1.
    void SetMoney(uint32_t money) { mMoney = money > kMaxMoney ? kMaxMoney : money; }
    uint32_t GetMoney() const { return mMoney; }
    // False, and nothing changes, when the money would fall below 0. Otherwise the money goal hears of the
    // new balance and the selected object's panel page is refreshed.
    bool ChangeMoney(int32_t delta);
    // The level fills this in: it refreshes the panel of the selected object, so that prices and buttons
    // follow the new money.
    void SetPanelRefresh(std::function<void()> refresh) { mPanelRefresh = std::move(refresh); }

    // Also empties the customer kinds.
    void ClearGoals();
    // Keeps the goals sorted: the money goal first, the others by ascending type.
    void AddGoal(uint8_t type, uint32_t amount);
    uint16_t GetGoalCount() const { return uint16_t(mGoals.size()); }
    // Null when index is past the last goal.
    const Obj* GetGoal(uint16_t index) const { return index < mGoals.size() ? &mGoals[index] : nullptr; }
    // amount is kOneMore for one more item, else the current total; a met goal stays met.
    void ProgressTask(uint8_t type, uint32_t amount);
    // Every goal is met (and there is one).
    bool IsAllDone() const { return mAllDone != 0; }

    // Each kind once, in order of first appearance.
    void AddCustomerKind(uint8_t kind);
    // 0 when index is past the last kind.
    uint8_t GetCustomerKind(uint16_t index) const { return index < mCustomerKinds.size() ? mCustomerKinds[index] : 0; }
    uint16_t GetCustomerKindCount() const { return uint16_t(mCustomerKinds.size()); }

    void SetTime(float seconds) { mTime = seconds; }
    void AddTime(float seconds) { mTime += seconds; }
    float GetTime() const { return mTime; }

    // Two bytes kept with the saved record as they stand.
    void SetStateByte(uint32_t which, uint8_t value) { mState[which & 1] = value; }
    uint8_t GetStateByte(uint32_t which) const { return mState[which & 1]; }
    // That state byte of a saved record starting where the reader stands, which is left where it is: 0 when
    // the record is too short to hold it.
    static uint8_t PeekStateByte(const SaveReader& reader, uint32_t which);

    // Money, the two state bytes and the time, then how far each goal has come. A saved record that does
    // not fit the level's goals marks the reader failed and changes nothing.
    void Save(SaveWriter& writer) override;
    void Load(SaveReader& reader) override;

private:
    void UpdateAllDone();

    uint16_t mLevelNumber = 0;
    uint32_t mLevelKind = 0;
    Corvane::SafeVector<Obj> mGoals;
    std::vector<uint8_t> mCustomerKinds;
    uint8_t mGoldMinutes = 0;
    uint8_t mGoldSeconds = 0;
    uint8_t mSilverMinutes = 0;
    uint8_t mSilverSeconds = 0;
    uint32_t mMoney = 0;
    uint8_t mState[2] = {0, 0};
    float mTime = 0.0f;
    uint8_t mAllDone = 0;
    std::function<void()> mPanelRefresh;
};

LevelTaskInfo* _GetLevelTaskInfo();
