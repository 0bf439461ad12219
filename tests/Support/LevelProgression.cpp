/*
 * Replays the levels in order, carrying one running map of the upgrade level held for each type,
 * plus running totals of bonus money and shop spending, and stores a snapshot of all three per
 * level. Each level's required shop items are checked against the cost table, and every
 * disagreement becomes one problem line. The map starts with the flagged records at level 0, so
 * later purchases build on what is owned from the start.
 */
#include "LevelProgression.h"

#include "Game/TableCost.h"
#include "MapSettings.h"

namespace TestSupport {

LevelProgression::LevelProgression(const MapSettings& settings, const TableCost& costs)
{
    // What the player holds before the first level: the types owned from the start, at level 0.
    std::map<uint8_t, int32_t> held;
    costs.ForEach([&](uint8_t id, const CostRecord& record) {
        if (record.GetFlag() != 0)
            held[id] = 0;
    });

    uint64_t money = 0;
    uint64_t spent = 0;
    for (uint32_t index = 0; index < settings.GetCount(); ++index) {
        auto problem = [&](const std::string& what) {
            mProblems.push_back("level " + std::to_string(index + 1) + ": " + what);
        };
        for (const auto& [id, upgrade] : settings.GetLevel(index).shopItems) {
            CostRecord record;
            const std::string object = "object " + std::to_string(id);
            // Ids outside a byte, or with no record, are reported and skipped, so the uint8_t
            // casts below never truncate.
            if (id < 0 || id > 255 || !costs.Find(uint8_t(id), &record)) {
                problem(object + " has no cost record");
                continue;
            }
            if (upgrade < 0 || upgrade > int32_t(record.GetMaxLevel())) {
                problem(object + " upgrade " + std::to_string(upgrade) + " is past its last level " +
                        std::to_string(record.GetMaxLevel()));
                continue;
            }
            // Reported only: the type is still bought and counted in the spending.
            if (record.GetExtra() > index)
                problem(object + " is not offered before level " + std::to_string(record.GetExtra() + 1));
            // Buy the type when it is not owned, then every level up to the one required.
            auto owned = held.find(uint8_t(id));
            // -1 means not owned, so the loop also pays level 0, the purchase itself; held at 1
            // and required at 3, it pays steps 2 and 3.
            int32_t from = owned == held.end() ? -1 : owned->second;
            for (int32_t level = from + 1; level <= upgrade; ++level)
                spent += record.GetStep(uint16_t(level))->shopPrice;
            if (upgrade > from)
                held[uint8_t(id)] = upgrade;
        }
        // Both are running totals, so a shortfall on an earlier level is reported again on every
        // later level that does not recover it.
        if (spent > money)
            problem("the shop asks " + std::to_string(spent) + " in all, silver bonuses give " + std::to_string(money));
        // Recorded before this level's bonus is added: a level's bonus pays only for the levels
        // after it.
        mLevels.push_back(Level{held, money, spent});
        if (const LevelStar* star = GetLevelStar(uint16_t(index + 1)))
            money += uint64_t(star->a) + star->b;
    }
}

int32_t LevelProgression::GetUpgrade(uint32_t levelIndex, uint8_t id) const
{
    // Past the last level reads as not owned.
    if (levelIndex >= mLevels.size())
        return -1;
    auto found = mLevels[levelIndex].upgrades.find(id);
    return found == mLevels[levelIndex].upgrades.end() ? -1 : found->second;
}

uint64_t LevelProgression::GetSilverMoney(uint32_t levelIndex) const
{
    return levelIndex < mLevels.size() ? mLevels[levelIndex].silverMoney : 0;
}

uint64_t LevelProgression::GetShopSpending(uint32_t levelIndex) const
{
    return levelIndex < mLevels.size() ? mLevels[levelIndex].shopSpending : 0;
}

} // namespace TestSupport
