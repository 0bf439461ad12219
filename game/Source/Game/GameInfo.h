#pragma once
// The player's progress across levels: the furthest level reached, the money carried between levels, the
// best medal of every level and the player's name; and the best times, shared by all profiles.

#include <cstdint>
#include <string>

#include "Game/LevelTables.h"
#include "Util/SafeVector.h"
#include "Util/Singleton.h"

// A level's best result; -1 marks a level whose result the profile file did not store.
enum LevelPassType : int32_t {
    LEVEL_PASS_NO_RESULT = -1,
    LEVEL_PASS_NONE = 0,
    LEVEL_PASS_SILVER = 1,
    LEVEL_PASS_GOLD = 2,
};

class GameInfo : public Corvane::Singleton<GameInfo> {
public:
    GameInfo();
    ~GameInfo() override = default;

    // The reached level: the number of levels completed, at most 66.
    uint16_t GetFirstFieldU16() const { return mReachedLevel; }
    void SetReachedLevel(uint16_t level);

    int32_t GetMoney() const { return mMoney; }
    // A negative amount is stored as 0.
    void SetMoney(int32_t money);
    // Never below 0, and never past the largest amount instead of wrapping.
    void AddMoney(int32_t amount);

    // Keeps the better of the stored result and the new one.
    void SetLevelResult(uint32_t level, LevelPassType result);
    LevelPassType GetLevelResult(uint32_t level);
    Corvane::SafeVector<LevelPassType>& GetLevelResults() { return mLevelResults; }
    // Every result back to the given value (the profile reader marks them unknown before reading).
    void ResetLevelResults(LevelPassType result);

    const std::u16string& GetPlayerName() const { return mPlayerName; }
    void SetPlayerName(const std::u16string& name) { mPlayerName = name; }

    // A strictly shorter time than the level's best takes its place and counts for the achievement of
    // beaten times; a level outside the list does nothing.
    void SetTimeScore(uint32_t level, const TimeScoreItem& item);
    // A copy of the level's best time; outside the list a fatal check and an empty record.
    TimeScoreItem GetTimeScore(uint32_t level);

private:
    uint16_t mReachedLevel = 0;
    int32_t mMoney = 0;
    Corvane::SafeVector<LevelPassType> mLevelResults;
    std::u16string mPlayerName;
};

GameInfo* _GetGameInfo();
