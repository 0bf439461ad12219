// The player's records (medals, money, reached level, best times) and the clickable objects' rules.

#include <gtest/gtest.h>

#include <limits>

#include "GUI/AchievementSystem.h"
#include "App/InputManager.h"
#include "File/FileSysManager.h"
#include "Game/ClickableObject.h"
#include "Game/GameInfo.h"
#include "GameGlobals.h"
#include "Main.h"
#include "Platform/Input.h"
#include "TestSupport.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

namespace {

// The smallest concrete ClickableObject the tests can build: ChangeGui only counts its calls, so a
// test can see whether a click reached the GUI step, and OnGuiEvent does nothing.
class Box : public ClickableObject {
public:
    void ChangeGui() override { ++guiChanges; }
    void OnGuiEvent() override {}
    int guiChanges = 0;
};

} // namespace

TEST(LevelRecords, ResultsKeepTheBetterMedalAndLevelsPastTheTableFireTheChecks)
{
    // The recorder collects assertion messages instead of stopping the test, so the counts below
    // say how many checks fired.
    TestSupport::AssertRecorder asserts;
    GameInfo info;
    info.SetLevelResult(5, LEVEL_PASS_GOLD);
    info.SetLevelResult(5, LEVEL_PASS_SILVER);
    EXPECT_EQ(info.GetLevelResult(5), LEVEL_PASS_GOLD);
    info.SetLevelResult(6, LEVEL_PASS_SILVER);
    EXPECT_EQ(info.GetLevelResult(6), LEVEL_PASS_SILVER);
    EXPECT_EQ(asserts.Count(), 0u);

    // Level 67 lies past the level table: setting it fires one check, and reading it fires another
    // and gives no result.
    info.SetLevelResult(67, LEVEL_PASS_GOLD);
    EXPECT_TRUE(asserts.Saw("Trying to set wrong level"));
    EXPECT_EQ(info.GetLevelResult(67), LEVEL_PASS_NO_RESULT);
    EXPECT_TRUE(asserts.Saw("Trying to get wrong level num."));
    InitLevelTables();
    EXPECT_EQ(info.GetTimeScore(67).minutes, 0u);
    // Three in all: the two seen above and one more from this stretch, while the out-of-range time
    // score reads as zero minutes.
    EXPECT_EQ(asserts.Count(), 3u);

    // A reached level past the table is capped, so 80 reads back as 66 in the first field.
    info.SetReachedLevel(80);
    EXPECT_EQ(info.GetFirstFieldU16(), 66);
}

TEST(LevelRecords, MoneyNeverGoesBelowZeroNorWrapsPastTheLargestAmount)
{
    GameInfo info;
    info.SetMoney(300);
    // 300 - 1000 would be -700; the amount stops at 0.
    info.AddMoney(-1000);
    EXPECT_EQ(info.GetMoney(), 0);
    info.SetMoney(-5);
    EXPECT_EQ(info.GetMoney(), 0);
    info.SetMoney(std::numeric_limits<int32_t>::max() - 10);
    // (max - 10) + 100 saturates at max instead of wrapping to a negative amount.
    info.AddMoney(100);
    EXPECT_EQ(info.GetMoney(), std::numeric_limits<int32_t>::max());
    // max + min is -1, which is clamped to 0.
    info.AddMoney(std::numeric_limits<int32_t>::min());
    EXPECT_EQ(info.GetMoney(), 0);
}

TEST(LevelRecords, OnlyAStrictlyShorterTimeReplacesTheBestAndCounts)
{
    Corvane::FileSysManager files;
    Main main; // the records, the best times and the achievements
    GameInfo& info = *GameInfo::GetSingletonPtr();
    AchievementSystem& achievements = *main.GetAchievementSystem();
    // Achievement 9, with a maximum progress of 5, is the one this test reads as the best-times
    // count.
    TestSupport::WriteFile("achievementgui.lua", "AchievementsData = { { Id = 9, MaxProgress = 5 } }\n");
    achievements.LoadData();
    const AchievementRecord& bestTimes = *achievements.GetAchievement(9);
    // The best time is 2:30, that is 150 seconds. {1, 90} is also 150 seconds, so it is not
    // strictly shorter, while {2, 29} is 149 seconds and replaces it.
    gTimeScores[3] = TimeScoreItem{2, 30, u""};
    info.SetTimeScore(3, TimeScoreItem{1, 90, u"Ann"}); // the same 150 seconds
    EXPECT_EQ(info.GetTimeScore(3).name, u"");
    EXPECT_EQ(bestTimes.GetProgress(), 0u);
    info.SetTimeScore(3, TimeScoreItem{2, 29, u"Ann"});
    EXPECT_EQ(info.GetTimeScore(3).name, u"Ann");
    EXPECT_EQ(bestTimes.GetProgress(), 1u);
    // A level past the table neither sets a time nor adds progress.
    info.SetTimeScore(67, TimeScoreItem{0, 1, u"Bob"});
    EXPECT_EQ(bestTimes.GetProgress(), 1u);
}

TEST(Clicks, AClickCountsOnlyInThePressFrameOverAnObjectTheHitTestFound)
{
    // Injected input is process-wide, so it is cleared here and again at the end for the tests
    // that follow.
    Corvane::Platform::ResetInput();
    Corvane::InputManager input(nullptr);
    // One call is one frame: the button state is injected, then the manager's update reads it.
    auto frame = [&input](bool down) {
        Corvane::Platform::InjectMouseButton(0, down);
        input.Update();
    };
    Box box;
    box.GetHitRect() = Corvane::Rect(10, 10, 50, 30);
    frame(true);
    EXPECT_FALSE(box.OnClick()); // pressed, but the hit test has not found it
    frame(false);
    // 9.9 lies just left of the rectangle's left edge at 10.
    EXPECT_FALSE(box.HitTest({9.9f, 10}));
    EXPECT_EQ(box.GetHover(), -1);
    // The rectangle spans 10..50 by 10..30, so (50, 30) is its bottom-right corner.
    EXPECT_TRUE(box.HitTest({50, 30})); // edges belong to the rectangle
    EXPECT_FALSE(box.OnClick());        // over it, but no press this frame
    frame(true);
    // Either global block alone stops the click, and each is put back to 0 before the next check.
    for (auto* block : {&gClickBlockWindow, &gClickBlockGame}) {
        *block = 1;
        EXPECT_FALSE(box.OnClick());
        *block = 0;
    }
    EXPECT_EQ(box.guiChanges, 0);
    EXPECT_TRUE(box.OnClick());
    EXPECT_EQ(box.GetClick(), 1);
    EXPECT_EQ(box.guiChanges, 1);
    frame(true); // still held: no new press
    EXPECT_FALSE(box.OnClick());
    box.ResetHover();
    box.ResetClick();
    EXPECT_EQ(box.GetHover(), -1);
    EXPECT_EQ(box.GetClick(), -1);
    Corvane::Platform::ResetInput();
}

TEST(Clicks, TheHitRectangleMovesWithItsSizeAndTheTwoSavedBytesRoundTrip)
{
    Box box;
    box.GetHitRect() = Corvane::Rect(10, 10, 50, 30);
    // Moving the rectangle keeps its 40 by 20 size, so the right and bottom follow the new
    // top-left corner.
    box.SetHitRectPosition({100, 200});
    const Corvane::Rect& rect = box.GetHitRect();
    EXPECT_EQ(std::vector<float>({rect.left, rect.top, rect.right, rect.bottom}),
              std::vector<float>({100, 200, 140, 220}));
    box.SetType(17);
    box.SetActive(0);
    SaveWriter writer;
    box.Save(writer);
    // Save writes two bytes, one each: the active flag first, then the type.
    EXPECT_EQ(writer.GetBytes(), (std::vector<uint8_t>{0, 17}));
    Box copy;
    SaveReader reader(writer.GetBytes());
    copy.Load(reader);
    EXPECT_EQ(copy.GetActive(), 0);
    EXPECT_EQ(copy.GetType(), 17);
    // 2 is not a valid flag, so the reader fails and Load leaves the earlier type 17 in place
    // instead of taking 5.
    SaveReader damaged(std::vector<uint8_t>{2, 5}); // the active flag is 0 or 1
    copy.Load(damaged);
    EXPECT_TRUE(damaged.Failed());
    EXPECT_EQ(copy.GetType(), 17);
}
