/*
 * Keeps a profile's progress. The reached level is clamped to the last level index, and money is
 * held between 0 and the largest int32. Each level's medal can only rise. Best times are kept in
 * the shared gTimeScores list. A level index past a list is reported through the check macro and
 * ignored, except in SetTimeScore, which returns silently. A new best time adds one step to
 * achievement 9, but only when the main object and its achievement system both exist.
 */
#include "Game/GameInfo.h"

#include <algorithm>
#include <limits>

#include "GUI/AchievementSystem.h"
#include "Main.h"

CORVANE_DEFINE_ACCESSOR_TAG(GameInfo, "Game.exe")

namespace {

// The achievement counted each time a player beats a level's best time.
constexpr uint32_t kAchievementBestTime = 9;

// Minutes are widened to 64 bits before multiplying; for example, 2 minutes 5 seconds gives 125.
uint64_t TotalSeconds(const TimeScoreItem& item) { return uint64_t(item.minutes) * 60 + item.seconds; }

} // namespace

GameInfo::GameInfo()
{
    mLevelResults.SetName("GameInfo::mLevelResults");
    mLevelResults.resize(kLevelCount);
    // The list is sized first, so this loop sets every level to LEVEL_PASS_NONE rather than
    // leaving an empty list.
    ResetLevelResults(LEVEL_PASS_NONE);
}

// Any level past the end is stored as kLevelCount - 1.
void GameInfo::SetReachedLevel(uint16_t level) { mReachedLevel = std::min<uint16_t>(level, kLevelCount - 1); }

void GameInfo::SetMoney(int32_t money) { mMoney = std::max(money, 0); }

void GameInfo::AddMoney(int32_t amount)
{
    // The sum is taken in 64 bits so that a large amount cannot wrap. The high end is clamped here
    // and the low end by SetMoney.
    int64_t total = int64_t(mMoney) + amount;
    SetMoney(int32_t(std::min<int64_t>(total, std::numeric_limits<int32_t>::max())));
}

void GameInfo::SetLevelResult(uint32_t level, LevelPassType result)
{
    if (level >= mLevelResults.size()) {
        CORVANE_CHECK_TAG("Game.exe", false, "Trying to set wrong level");
        return;
    }
    // Only a higher enum value replaces the stored one: GOLD (2) stays when SILVER (1) arrives
    // later, and any result beats NO_RESULT (-1).
    if (result > mLevelResults[level])
        mLevelResults[level] = result;
}

LevelPassType GameInfo::GetLevelResult(uint32_t level)
{
    if (level >= mLevelResults.size()) {
        CORVANE_CHECK_TAG("Game.exe", false, "Trying to get wrong level num.");
        return LEVEL_PASS_NO_RESULT;
    }
    return mLevelResults[level];
}

void GameInfo::ResetLevelResults(LevelPassType result)
{
    for (LevelPassType& entry : mLevelResults)
        entry = result;
}

void GameInfo::SetTimeScore(uint32_t level, const TimeScoreItem& item)
{
    if (level >= gTimeScores.size())
        return;
    TimeScoreItem& best = gTimeScores[level];
    // An equal time keeps the old record; 125 seconds against a best of 125 returns here without
    // counting.
    if (TotalSeconds(item) >= TotalSeconds(best))
        return;
    best = item;
    Main* main = Main::GetSingletonPtr();
    if (AchievementSystem* achievements = main ? main->GetAchievementSystem() : nullptr)
        achievements->AddProgress(kAchievementBestTime, 1);
}

TimeScoreItem GameInfo::GetTimeScore(uint32_t level)
{
    if (level >= gTimeScores.size()) {
        CORVANE_CHECK_TAG("Game.exe", false, "Trying to set wrong level");
        return TimeScoreItem{};
    }
    return gTimeScores[level];
}
