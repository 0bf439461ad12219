#include <gtest/gtest.h>

#include <limits>

#include "Game/LevelTaskInfo.h"
#include "Game/SaveLoadManager.h"
#include "TestSupport.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

namespace {

// The level's save registry with its record keeper, as the level makes them.
struct TaskInfoFixture : ::testing::Test {
    SaveLoadManager registry;
    LevelTaskInfo info;
};

std::vector<uint8_t> TypesOf(const LevelTaskInfo& info)
{
    std::vector<uint8_t> types;
    for (uint16_t k = 0; k < info.GetGoalCount(); ++k)
        types.push_back(info.GetGoal(k)->type);
    return types;
}

} // namespace

using LevelTaskInfoTest = TaskInfoFixture;

TEST_F(LevelTaskInfoTest, MoneyNeverFallsBelowZeroNorPastItsLimit)
{
    int refreshed = 0;
    info.SetPanelRefresh([&] { ++refreshed; });
    info.SetMoney(250);
    EXPECT_TRUE(info.ChangeMoney(-250));
    EXPECT_EQ(info.GetMoney(), 0u);
    EXPECT_EQ(refreshed, 1);
    info.SetMoney(249);
    EXPECT_FALSE(info.ChangeMoney(-250));
    EXPECT_EQ(info.GetMoney(), 249u);
    EXPECT_EQ(refreshed, 1); // a refused payment shows nothing new

    // The balance is worked out in 64 bits and held within 0..2^31 - 1.
    info.SetMoney(LevelTaskInfo::kMaxMoney - 10);
    EXPECT_TRUE(info.ChangeMoney(std::numeric_limits<int32_t>::max()));
    EXPECT_EQ(info.GetMoney(), LevelTaskInfo::kMaxMoney);
    EXPECT_TRUE(info.ChangeMoney(std::numeric_limits<int32_t>::min() + 1));
    EXPECT_EQ(info.GetMoney(), 0u);
    info.SetMoney(5);
    EXPECT_FALSE(info.ChangeMoney(std::numeric_limits<int32_t>::min()));
    EXPECT_EQ(info.GetMoney(), 5u);
    info.SetMoney(0xFFFFFFFFu);
    EXPECT_EQ(info.GetMoney(), LevelTaskInfo::kMaxMoney);
}

TEST_F(LevelTaskInfoTest, GoalsAreSortedAndMetOnce)
{
    info.AddGoal(90, 3);
    info.AddGoal(125, 500);
    info.AddGoal(84, 2);
    EXPECT_EQ(TypesOf(info), (std::vector<uint8_t>{125, 84, 90}));
    EXPECT_EQ(info.GetGoal(3), nullptr);

    // The money goal follows the balance; spending after it is met keeps it met.
    info.SetMoney(100);
    ASSERT_TRUE(info.ChangeMoney(500));
    EXPECT_EQ(info.GetGoal(0)->remaining, 0u);
    ASSERT_TRUE(info.ChangeMoney(-500));
    EXPECT_EQ(info.GetGoal(0)->remaining, 0u);
    EXPECT_FALSE(info.IsAllDone());

    // One more item at a time; a met goal does not move again.
    info.ProgressTask(84, LevelTaskInfo::kOneMore);
    EXPECT_EQ(info.GetGoal(1)->remaining, 1u);
    info.ProgressTask(84, LevelTaskInfo::kOneMore);
    info.ProgressTask(84, LevelTaskInfo::kOneMore);
    EXPECT_EQ(info.GetGoal(1)->remaining, 0u);
    EXPECT_FALSE(info.IsAllDone());

    // A total far above the target meets the goal, however large.
    info.ProgressTask(90, 1);
    EXPECT_EQ(info.GetGoal(2)->remaining, 2u);
    info.ProgressTask(90, 0x90000000u);
    EXPECT_EQ(info.GetGoal(2)->remaining, 0u);
    EXPECT_TRUE(info.IsAllDone());

    // Adding a goal that is not met yet undoes the all-done state; clearing leaves nothing to be done.
    info.AddGoal(85, 1);
    EXPECT_FALSE(info.IsAllDone());
    info.ClearGoals();
    EXPECT_EQ(info.GetGoalCount(), 0u);
    EXPECT_FALSE(info.IsAllDone());
}

TEST_F(LevelTaskInfoTest, GoalsOfOneTypeProgressTogetherAndCustomerKindsAreKeptOnce)
{
    info.AddGoal(86, 2);
    info.AddGoal(86, 1);
    info.ProgressTask(86, LevelTaskInfo::kOneMore);
    EXPECT_EQ(info.GetGoal(0)->remaining, 1u);
    EXPECT_EQ(info.GetGoal(1)->remaining, 0u);
    EXPECT_FALSE(info.IsAllDone());
    info.ProgressTask(86, 2);
    EXPECT_TRUE(info.IsAllDone());

    for (uint8_t kind : {141, 139, 141, 150, 139})
        info.AddCustomerKind(kind);
    EXPECT_EQ(info.GetCustomerKindCount(), 3u);
    EXPECT_EQ(info.GetCustomerKind(0), 141);
    EXPECT_EQ(info.GetCustomerKind(2), 150);
    EXPECT_EQ(info.GetCustomerKind(3), 0);
    info.ClearGoals();
    EXPECT_EQ(info.GetCustomerKindCount(), 0u);
}

TEST_F(LevelTaskInfoTest, SavedRecordKeepsMoneyTimeAndGoals)
{
    info.AddGoal(84, 4);
    info.AddGoal(125, 1000);
    info.SetMoney(321);
    info.SetTime(75.5f);
    info.SetStateByte(0, 7);
    info.SetStateByte(1, 9);
    info.ProgressTask(84, LevelTaskInfo::kOneMore);
    SaveWriter writer;
    registry.SaveAll(writer);
    // 10 bytes, the goal count, a remaining amount per goal and the all-done byte, then the length.
    ASSERT_EQ(writer.GetBytes().size(), 10u + 1 + 2 * 4 + 1 + 4);
    EXPECT_EQ(writer.GetBytes()[0], 321 & 0xFF);
    EXPECT_EQ(writer.GetBytes()[4], 7);
    EXPECT_EQ(writer.GetBytes()[10], 2);

    // A new level of the same goals takes the record back.
    info.ClearGoals();
    info.AddGoal(125, 1000);
    info.AddGoal(84, 4);
    info.SetMoney(0);
    SaveReader reader(writer.GetBytes());
    ASSERT_TRUE(registry.LoadAll(reader));
    EXPECT_EQ(info.GetMoney(), 321u);
    EXPECT_FLOAT_EQ(info.GetTime(), 75.5f);
    EXPECT_EQ(info.GetStateByte(1), 9);
    EXPECT_EQ(info.GetGoal(0)->remaining, 1000u);
    EXPECT_EQ(info.GetGoal(1)->remaining, 3u);
    EXPECT_FALSE(info.IsAllDone());

    // All met when saved: all met when loaded.
    info.ProgressTask(84, 4);
    info.ProgressTask(125, 1000);
    ASSERT_TRUE(info.IsAllDone());
    SaveWriter done;
    registry.SaveAll(done);
    info.ClearGoals();
    info.AddGoal(84, 4);
    info.AddGoal(125, 1000);
    SaveReader doneReader(done.GetBytes());
    ASSERT_TRUE(registry.LoadAll(doneReader));
    EXPECT_TRUE(info.IsAllDone());
}

TEST_F(LevelTaskInfoTest, ARecordThatDoesNotFitTheLevelIsRefused)
{
    info.AddGoal(84, 4);
    info.AddGoal(85, 6);
    info.AddGoal(86, 8);
    info.SetMoney(77);
    SaveWriter three;
    registry.SaveAll(three);

    // Three saved goals for a level of two.
    info.ClearGoals();
    info.AddGoal(84, 4);
    info.AddGoal(85, 6);
    info.SetMoney(5);
    SaveReader reader(three.GetBytes());
    EXPECT_FALSE(registry.LoadAll(reader));
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(info.GetMoney(), 5u);

    // More left of a goal than its target.
    info.ClearGoals();
    info.AddGoal(84, 4);
    info.AddGoal(85, 6);
    info.AddGoal(86, 7);
    SaveReader above(three.GetBytes());
    EXPECT_FALSE(registry.LoadAll(above));
    EXPECT_EQ(info.GetGoal(2)->remaining, 7u);

    // Money past the limit, a time that is no number, an all-done byte that is no flag.
    auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> record = three.GetBytes();
        std::copy(bytes.begin(), bytes.end(), record.begin() + ptrdiff_t(at));
        info.ClearGoals();
        info.AddGoal(84, 4);
        info.AddGoal(85, 6);
        info.AddGoal(86, 8);
        SaveReader r(record);
        return registry.LoadAll(r);
    };
    EXPECT_TRUE(patched(0, {77}));
    EXPECT_FALSE(patched(0, {0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_FALSE(patched(6, {0x00, 0x00, 0xC0, 0x7F}));
    EXPECT_FALSE(patched(23, {2}));
}

TEST(LevelTaskInfoAccess, WithoutALevelTheAccessorReportsIt)
{
    TestSupport::AssertRecorder asserts;
    EXPECT_EQ(_GetLevelTaskInfo(), nullptr);
    EXPECT_TRUE(asserts.Saw("LevelTaskInfo::mSingleton==NULL"));
    EXPECT_TRUE(asserts.Saw("Game.exe"));
}
