// The log of a stretch of play with helpers at work, read as a person reads it: the steering of the
// garden's gardener and of the juicer's boy says what each is doing when that changes, not once a tick.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "SustainedPlay.h"

using namespace PlayByClicks;

namespace {

// The log's lines, without their time stamps.
std::vector<std::string> LogLines(const GameDriver& game)
{
    std::ifstream file(game.DataHome() + "/brambleton/brambleton.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line.size() > 10 && line[2] == ':' && line[5] == ':' ? line.substr(10) : line);
    return lines;
}

} // namespace

TEST(HelpersLog, EachHelpersSteeringIsWrittenWhenItChanges)
{
    GameDriver game({.frameTime = 0.05f, .drawEvery = 0});
    const JuicerLevel four = StartJuicerLevel(game);
    ASSERT_TRUE(four.juicer && four.store);
    auto* garden = Find<EntityGarden>(*four.level);
    ASSERT_TRUE(garden && garden->GetPers());
    game.PressKey(kMoneyKey, "m");
    Pers* boy = BuyWithHelper(game, *four.juicer);
    ASSERT_TRUE(boy);
    ASSERT_TRUE(Press(game, *four.juicer, kOrdersPage, "BUILDING_TASK1"));
    ASSERT_TRUE(Press(game, *garden, kOrdersPage, "GARDEN_TASK1", kAboveBeds));
    game.PressKey(kGoodsKey, "d");
    // Two minutes: the boy fetches the carrot and makes the juice, the gardener grows the carrot, and
    // both rest in between, their steering asked every 0.3 seconds.
    const size_t before = LogLines(game).size();
    game.StepFor(120.0f);
    const std::vector<std::string> lines = LogLines(game);
    ASSERT_GT(lines.size(), before);
    std::map<std::string, int> steering;
    for (size_t k = before; k < lines.size(); ++k)
        if (lines[k].rfind("EntityBuilding::", 0) == 0 || lines[k].rfind("EntityGarden::UpdateTask", 0) == 0)
            ++steering[lines[k]];
    int total = 0;
    for (const auto& [line, count] : steering) {
        std::printf("%4d %s\n", count, line.c_str());
        total += count;
    }
    // Resting is said in the game's own words, a few times, not once a tick (some 200 times each).
    EXPECT_GE(steering["EntityBuilding:: Нечего не далаем (бежим к зданию)"], 1);
    EXPECT_GE(steering["EntityGarden::UpdateTask Нечего не далаем"], 1);
    EXPECT_LE(total, 30) << "of " << lines.size() - before << " lines in two minutes";
    EXPECT_EQ(game.Asserts().Count(), 0u);
}
