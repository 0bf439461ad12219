#pragma once
// Stand-in for the level records: the player's name and no level results yet.

#include <string>

#include "Util/SafeVector.h"
#include "Util/Singleton.h"

// 0 none, 1 silver, 2 gold; -1 when a profile stored no result.
using LevelPassType = int32_t;

class GameInfo : public Corvane::Singleton<GameInfo> {
public:
    static constexpr uint32_t kLevelCount = 67;

    GameInfo() { mLevelResults.resize(kLevelCount); }

    const std::u16string& GetPlayerName() const { return mPlayerName; }
    void SetPlayerName(const std::u16string& name) { mPlayerName = name; }
    const Corvane::SafeVector<LevelPassType>& GetLevelResults() const { return mLevelResults; }

private:
    Corvane::SafeVector<LevelPassType> mLevelResults;
    std::u16string mPlayerName;
};

CORVANE_DECLARE_ACCESSOR(GameInfo)
