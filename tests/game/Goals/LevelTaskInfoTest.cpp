#include <gtest/gtest.h>

#include <limits>

#include "Game/LevelTaskInfo.h"
#include "Game/SaveLoadManager.h"
#include "TestSupport.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

namespace {

// The level's save registry with its task info, as the level makes them.
struct LevelTaskInfoTest : ::testing::Test {
    TestSupport::AssertRecorder asserts;
    SaveLoadManager registry;
    LevelTaskInfo info;

    void Goals(std::initializer_list<std::pair<uint8_t, uint32_t>> goals)
    {
        info.ClearGoals();
        for (auto [type, amount] : goals)
            info.AddGoal(type, amount);
    }
    bool Load(const std::vector<uint8_t>& record)
    {
        SaveReader reader(record);
        return registry.LoadAll(reader);
    }
};

} // namespace

TEST_F(LevelTaskInfoTest, MoneyNeverFallsBelowZeroNorPastItsLimit)
{
    int refreshed = 0;
    info.SetPanelRefresh([&] { ++refreshed; });
    info.SetMoney(250);
    EXPECT_TRUE(info.ChangeMoney(-250));
    EXPECT_EQ(info.GetMoney(), 0u);
    info.SetMoney(249);
    EXPECT_FALSE(info.ChangeMoney(-250));
    EXPECT_EQ(info.GetMoney(), 249u);
    EXPECT_EQ(refreshed, 1); // a refused payment shows nothing new

    // Worked out in 64 bits and held within 0..2^31 - 1.
    info.SetMoney(LevelTaskInfo::kMaxMoney - 10);
    EXPECT_TRUE(info.ChangeMoney(std::numeric_limits<int32_t>::max()));
    EXPECT_EQ(info.GetMoney(), LevelTaskInfo::kMaxMoney);
    info.SetMoney(5);
    EXPECT_FALSE(info.ChangeMoney(std::numeric_limits<int32_t>::min()));
    info.SetMoney(0xFFFFFFFFu);
    EXPECT_EQ(info.GetMoney(), LevelTaskInfo::kMaxMoney);
}

TEST_F(LevelTaskInfoTest, GoalsAreSortedAndMetOnce)
{
    Goals({{90, 3}, {125, 500}, {84, 2}});
    EXPECT_EQ(info.GetGoal(0)->type, 125);
    EXPECT_EQ(info.GetGoal(1)->type, 84);
    EXPECT_EQ(info.GetGoal(2)->type, 90);
    EXPECT_EQ(info.GetGoal(3), nullptr);

    // The money goal follows the balance; spending after it is met keeps it met.
    info.SetMoney(100);
    ASSERT_TRUE(info.ChangeMoney(500));
    ASSERT_TRUE(info.ChangeMoney(-500));
    EXPECT_EQ(info.GetGoal(0)->remaining, 0u);

    // One more item at a time; a met goal does not move again, and meeting one of several ends nothing.
    info.ProgressTask(84, LevelTaskInfo::kOneMore);
    info.ProgressTask(84, LevelTaskInfo::kOneMore);
    info.ProgressTask(84, LevelTaskInfo::kOneMore);
    EXPECT_EQ(info.GetGoal(1)->remaining, 0u);
    EXPECT_FALSE(info.IsAllDone());
    // A total far above the target meets the goal, however large.
    info.ProgressTask(90, 0x90000000u);
    EXPECT_EQ(info.GetGoal(2)->remaining, 0u);
    EXPECT_TRUE(info.IsAllDone());
    info.AddGoal(85, 1);
    EXPECT_FALSE(info.IsAllDone());

    // Goals of one type progress together.
    Goals({{86, 2}, {86, 1}});
    info.ProgressTask(86, LevelTaskInfo::kOneMore);
    EXPECT_EQ(info.GetGoal(0)->remaining + info.GetGoal(1)->remaining, 1u);

    // Customer kinds are kept once each, in order.
    for (uint8_t kind : {141, 139, 141, 150, 139})
        info.AddCustomerKind(kind);
    EXPECT_EQ(info.GetCustomerKindCount(), 3u);
    EXPECT_EQ(info.GetCustomerKind(2), 150);
    EXPECT_EQ(info.GetCustomerKind(3), 0);
}

TEST_F(LevelTaskInfoTest, TheSavedRecordKeepsMoneyTimeAndGoals)
{
    Goals({{84, 4}, {125, 1000}});
    info.SetMoney(321);
    info.SetTime(75.5f);
    info.SetStateByte(1, 9);
    info.ProgressTask(84, LevelTaskInfo::kOneMore);
    SaveWriter writer;
    registry.SaveAll(writer);
    // 10 bytes, the goal count, a remaining amount per goal and the all-done byte, then the length.
    ASSERT_EQ(writer.GetBytes().size(), 10u + 1 + 2 * 4 + 1 + 4);

    Goals({{125, 1000}, {84, 4}});
    info.SetMoney(0);
    ASSERT_TRUE(Load(writer.GetBytes()));
    EXPECT_EQ(info.GetMoney(), 321u);
    EXPECT_FLOAT_EQ(info.GetTime(), 75.5f);
    EXPECT_EQ(info.GetStateByte(1), 9);
    EXPECT_EQ(info.GetGoal(1)->remaining, 3u);
    EXPECT_FALSE(info.IsAllDone());

    // All met when saved: all met when loaded.
    info.ProgressTask(84, 4);
    info.ProgressTask(125, 1000);
    SaveWriter done;
    registry.SaveAll(done);
    Goals({{84, 4}, {125, 1000}});
    ASSERT_TRUE(Load(done.GetBytes()));
    EXPECT_TRUE(info.IsAllDone());
}

TEST_F(LevelTaskInfoTest, ARecordThatDoesNotFitTheLevelIsRefused)
{
    Goals({{84, 4}, {85, 6}, {86, 8}});
    info.SetMoney(77);
    SaveWriter three;
    registry.SaveAll(three);

    // Three saved goals for a level of two: nothing is taken.
    Goals({{84, 4}, {85, 6}});
    info.SetMoney(5);
    EXPECT_FALSE(Load(three.GetBytes()));
    EXPECT_EQ(info.GetMoney(), 5u);
    // More left of a goal than its target.
    Goals({{84, 4}, {85, 6}, {86, 7}});
    EXPECT_FALSE(Load(three.GetBytes()));
    EXPECT_EQ(info.GetGoal(2)->remaining, 7u);

    // Money past the limit, a time that is no number, an all-done byte that is no flag.
    auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> record = three.GetBytes();
        std::copy(bytes.begin(), bytes.end(), record.begin() + ptrdiff_t(at));
        Goals({{84, 4}, {85, 6}, {86, 8}});
        return Load(record);
    };
    EXPECT_TRUE(patched(0, {78}));
    EXPECT_FALSE(patched(0, {0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_FALSE(patched(6, {0x00, 0x00, 0xC0, 0x7F}));
    EXPECT_FALSE(patched(23, {2}));
    EXPECT_EQ(asserts.Count(), 0u); // refused before any goal past the level's was touched
}

TEST(LevelTaskInfoAccess, WithoutALevelTheAccessorReportsIt)
{
    TestSupport::AssertRecorder asserts;
    EXPECT_EQ(_GetLevelTaskInfo(), nullptr);
    EXPECT_TRUE(asserts.Saw("LevelTaskInfo::mSingleton==NULL"));
    EXPECT_TRUE(asserts.Saw("Game.exe"));
}
