#pragma once
// The game-wide registry of achievements: their definitions from "AchievementGui.lua", each one's progress
// and state, and the player's achievements file. Gameplay reports progress by a fixed id; a report that
// reaches an achievement's goal wins it and raises the changed flag that the reward pop-up announces.

#include <cstdint>
#include <map>
#include <memory>

#include "GUI/AchievementRecord.h"
#include "Util/Singleton.h"

class SaveReader;
class SaveWriter;

class AchievementSystem : public Corvane::Singleton<AchievementSystem> {
public:
    using Records = std::map<uint32_t, std::unique_ptr<AchievementRecord>>;

    // The version of the achievements file, the same as the profile list's.
    static constexpr uint32_t kFileVersion = 877;
    // The window whose reward queue a newly loaded profile starts empty.
    static constexpr uint8_t kRewardWindow = 7;

    AchievementSystem();
    ~AchievementSystem() override;

    // Reads the definitions, replacing any read before (on the start-up loading thread). An entry needs a
    // numeric "Id"; of two entries with one id the first read stays.
    void LoadData();

    // True only when this report wins the achievement. Unknown and already won ids change nothing.
    // Progress saturates; on winning it is set to the goal and the prize is added to the total.
    bool AddProgress(uint32_t id, uint32_t amount);

    // The achievements file: version, prize total, the count, then id, progress and state word of every
    // defined achievement in ascending id order.
    void Save(SaveWriter& writer) const;
    // Resets every achievement (Reset), then reads the file whole before applying any of it: entries are
    // matched by id, an id not defined now is logged and skipped, a defined id the file lacks stays at 0.
    // False, with everything left reset, for a wrong version or a file that does not read whole.
    bool Load(SaveReader& reader);
    // What a profile without an achievements file starts with: no won flags, progress, states or prize
    // total, and an empty reward queue. The changed flag and the won counter stay.
    void Reset();

    AchievementRecord* GetAchievement(uint32_t id) const;
    const Records& GetAchievementsData() const { return mAchievementsData; }

    bool IsChanged() const { return mChanged != 0; }
    void ResetChanged() { mChanged = 0; }
    uint32_t GetWonCounter() const { return mWonCounter; }
    void SetWonCounter(uint32_t count) { mWonCounter = count; }
    uint32_t GetPrizeTotal() const { return mPrizeTotal; }
    void SetPrizeTotal(uint32_t total) { mPrizeTotal = total; }

    // Clears the won bit of every achievement.
    void ResetWonFlags();
    // A developer's key: marks the first achievement not won as won and not shelved, touching nothing else.
    void WinNextAchievement();

private:
    Records mAchievementsData;
    uint32_t mPrizeTotal = 0;
    uint8_t mChanged = 0;
    uint32_t mWonCounter = 0;
};
