// The achievement registry: definitions read from data, progress reports that win, the developer's key, and
// the player's achievements file written field by field and read back whole or not at all.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../Profiles/ProfileFixture.h"
#include "File/FileSysManager.h"
#include "GUI/AchievementIdForKind.h"
#include "GUI/AchievementSystem.h"
#include "RenderTestSupport.h"
#include "TestSupport.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

using ProfileFixture::Golden;

namespace {

// An entry of the definitions file.
std::string Entry(int id, int prize, int maxProgress)
{
    return "{ Id = " + std::to_string(id) + ", Header = \"H" + std::to_string(id) + "\", Description = \"D" +
           std::to_string(id) + "\", Prize = " + std::to_string(prize) + ", MaxProgress = " + std::to_string(maxProgress) + " },\n";
}

struct Row {
    uint32_t progress, state;
    bool operator==(const Row&) const = default;
};

class Registry : public ::testing::Test {
protected:
    // Writes "AchievementGui.lua" with these entries and reads it.
    void Define(const std::string& entries)
    {
        TestSupport::WriteFile("achievementgui.lua", "AchievementsData = {\n" + entries + "}\n");
        registry.LoadData();
    }
    std::string Saved() const
    {
        SaveWriter writer;
        registry.Save(writer);
        return std::string(writer.GetBytes().begin(), writer.GetBytes().end());
    }
    bool Load(const std::string& bytes)
    {
        SaveReader reader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        return registry.Load(reader);
    }
    // Progress and state of every record, in id order.
    std::vector<Row> Rows() const
    {
        std::vector<Row> rows;
        for (const auto& [id, record] : registry.GetAchievementsData())
            rows.push_back({record->GetProgress(), record->GetState()});
        return rows;
    }
    std::vector<uint32_t> Ids() const
    {
        std::vector<uint32_t> ids;
        for (const auto& [id, record] : registry.GetAchievementsData())
            ids.push_back(id);
        return ids;
    }
    AchievementRecord& At(uint32_t id) const { return *registry.GetAchievement(id); }

    TestSupport::AssertRecorder asserts;
    LogCapture log;
    Corvane::FileSysManager files; // the working folder
    AchievementSystem registry;
};

} // namespace

// Walking the entries: `Id = 4` is defined, `2.7` truncates to 2, the second `4` is dropped with a
// log line, entries with no id, a text id, `-1`, NaN, a bare string or a bare number define
// nothing, and `{ Id = 9 }` takes defaults, so the ids end up as 2, 4, 9.
TEST_F(Registry, DefinitionsReadEachFieldByTypeAndKeepTheFirstOfTwoIds)
{
    Define("{ Id = 4, Header = \"ACHIEV_A\", Description = \"ACHIEV_B\", Prize = 250.9, MaxProgress = 12 },\n"
           "{ Id = 2.7, Header = 17, Description = {}, Prize = -5, MaxProgress = \"9\" },\n"
           "{ Id = 4, Header = \"second\", Prize = 1, MaxProgress = 1 },\n"
           "{ Header = \"no id\" }, { Id = \"x\" }, { Id = -1, Prize = 3 }, { Id = 0/0 }, \"not an entry\", 7,\n"
           "{ Id = 9 },\n");
    EXPECT_EQ(Ids(), (std::vector<uint32_t>{2, 4, 9}));
    EXPECT_EQ(At(4).GetHeader(), "ACHIEV_A");
    EXPECT_EQ(At(4).GetDescription(), "ACHIEV_B");
    // Prize 250.9 is truncated toward zero, not rounded.
    EXPECT_EQ(At(4).GetPrize(), 250u);
    EXPECT_EQ(At(4).GetMaxProgress(), 12u);
    // A number is taken as text, a table is not; a negative prize is none.
    EXPECT_EQ(At(2).GetHeader(), "17");
    EXPECT_EQ(At(2).GetDescription(), "");
    EXPECT_EQ(At(2).GetPrize(), 0u);
    // The text "9" is read as the number 9.
    EXPECT_EQ(At(2).GetMaxProgress(), 9u);
    // Absent fields fall back to an empty text and a goal of 0.
    EXPECT_EQ(At(9).GetHeader(), "");
    EXPECT_EQ(At(9).GetMaxProgress(), 0u);
    // GetAchievement gives nullptr for an undefined id; At() dereferences without checking, so it
    // may only be used for defined ids.
    EXPECT_EQ(registry.GetAchievement(3), nullptr);
    EXPECT_TRUE(log.Has("AchievementGui.lua: the Id 4 is defined twice; the first stays"));
    // Malformed entries cost no assertion; only the duplicate id is reported, and only through the
    // log.
    EXPECT_EQ(asserts.Count(), 0u);

    // Read again, the file replaces what was read before.
    Define(Entry(1, 0, 0));
    EXPECT_EQ(Ids(), (std::vector<uint32_t>{1}));
}

TEST_F(Registry, WithoutTheTableNothingIsDefinedAndNoReportWins)
{
    TestSupport::WriteFile("achievementgui.lua", "AchievementGui = {}\n");
    registry.LoadData();
    EXPECT_TRUE(registry.GetAchievementsData().empty());
    // With nothing defined, even id 0 is unknown: the report returns false and sets no change
    // flag.
    EXPECT_FALSE(registry.AddProgress(0, 1));
    EXPECT_FALSE(registry.IsChanged());
    EXPECT_TRUE(log.Has("AchievementGui.lua: no table AchievementsData; no achievement is defined"));
}

TEST_F(Registry, AReportWinsOnceAtTheGoalWithItsPrize)
{
    Define(Entry(0, 30, 0) + Entry(1, 5, 10) + Entry(2, 7, 1));
    // The won counter starts at 4 so that the increment on winning shows as 5.
    registry.SetWonCounter(4);
    // Bit 8 is a state bit the registry does not name; it must survive winning.
    At(0).SetState(AchievementRecord::kAnnounced | 8);

    // A goal of 0 is reached by the first report, even of nothing; winning clears the announced bit only.
    EXPECT_TRUE(registry.AddProgress(0, 0));
    // The state goes from kAnnounced|8 to kWon|8: the announced bit is cleared, every other bit is
    // kept.
    EXPECT_EQ(At(0).GetState(), AchievementRecord::kWon | 8u);
    EXPECT_TRUE(registry.IsChanged());
    EXPECT_EQ(registry.GetWonCounter(), 5u);
    EXPECT_EQ(registry.GetPrizeTotal(), 30u);
    registry.ResetChanged();

    // 4 of 10 is short of the goal: the report returns false and IsChanged stays false, so plain
    // progress is not news.
    EXPECT_FALSE(registry.AddProgress(1, 4));
    EXPECT_EQ(At(1).GetProgress(), 4u);
    EXPECT_FALSE(registry.IsChanged());
    // An overshoot stops at the goal.
    EXPECT_TRUE(registry.AddProgress(1, 20));
    EXPECT_EQ(At(1).GetProgress(), 10u);
    EXPECT_EQ(registry.GetPrizeTotal(), 35u);
    EXPECT_EQ(registry.GetWonCounter(), 6u);

    // Won and unknown ids change nothing.
    registry.ResetChanged();
    At(1).SetAnnounced(true);
    // Ids 1 and 0 are already won and 77 is undefined, so each report returns false and leaves
    // progress, flags and totals as they were.
    EXPECT_FALSE(registry.AddProgress(1, 3));
    EXPECT_FALSE(registry.AddProgress(0, 1));
    EXPECT_FALSE(registry.AddProgress(77, 1));
    EXPECT_EQ(At(1).GetProgress(), 10u);
    EXPECT_TRUE(At(1).IsAnnounced());
    EXPECT_FALSE(registry.IsChanged());
    EXPECT_EQ(registry.GetPrizeTotal(), 35u);
    EXPECT_EQ(registry.GetWonCounter(), 6u);
}

TEST_F(Registry, ProgressAndThePrizeTotalSaturateInsteadOfWrapping)
{
    // The money at every level end adds up: far past 32 bits it must not wrap round to a small number.
    Define(Entry(5, 9, 2000000000) + Entry(6, 9, 0));
    ASSERT_EQ(At(5).GetMaxProgress(), 2000000000u);
    EXPECT_FALSE(registry.AddProgress(5, 1999999999));
    // 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32 bits and stay below the goal; the sum saturates
    // instead, is clamped to 2000000000, and wins.
    At(5).SetProgress(0xFFFFFFF0u);
    EXPECT_TRUE(registry.AddProgress(5, 0x20));
    EXPECT_EQ(At(5).GetProgress(), 2000000000u);

    // 0xFFFFFFFB + 9 would carry past 32 bits; the total saturates at 0xFFFFFFFF, and a counter
    // already at its maximum stays there.
    registry.SetPrizeTotal(0xFFFFFFFBu);
    registry.SetWonCounter(0xFFFFFFFFu);
    EXPECT_TRUE(registry.AddProgress(6, 1));
    EXPECT_EQ(registry.GetPrizeTotal(), 0xFFFFFFFFu);
    EXPECT_EQ(registry.GetWonCounter(), 0xFFFFFFFFu);
}

TEST_F(Registry, TheDevelopersKeyWinsTheNextAndOnlyLoadingClearsWonFlags)
{
    Define(Entry(1, 5, 3) + Entry(2, 5, 3) + Entry(3, 5, 3));
    At(1).SetWon(true);
    At(2).SetState(AchievementRecord::kShelved | AchievementRecord::kAnnounced);
    At(2).SetProgress(1);

    // The first record not yet won, id 2, gets kWon; kShelved is cleared and kAnnounced kept. Its
    // progress stays 1, and neither the prize total, the counter nor the change flag moves.
    registry.WinNextAchievement();
    EXPECT_EQ(At(2).GetState(), AchievementRecord::kWon | AchievementRecord::kAnnounced);
    EXPECT_EQ(At(2).GetProgress(), 1u);
    EXPECT_EQ(registry.GetPrizeTotal(), 0u);
    EXPECT_EQ(registry.GetWonCounter(), 0u);
    EXPECT_FALSE(registry.IsChanged());
    registry.WinNextAchievement();
    registry.WinNextAchievement(); // all won: nothing more
    // The states read 1 for won and 3 for won plus announced, which makes kWon 1 and kAnnounced 2.
    EXPECT_EQ(Rows(), (std::vector<Row>{{0, 1}, {1, 3}, {0, 1}}));

    At(3).SetState(0xF0 | AchievementRecord::kWon | AchievementRecord::kShelved);
    registry.ResetWonFlags();
    // Only the won bit is cleared: 3 becomes 2, 1 becomes 0, and 0xF0|kWon|kShelved becomes 0xF4,
    // which keeps the shelved bit (4) and the high bits. Progress is untouched.
    EXPECT_EQ(Rows(), (std::vector<Row>{{0, 0}, {1, 2}, {0, 0xF4}}));
}

TEST_F(Registry, TheFileHoldsTheVersionThePrizeTotalAndEveryAchievementInIdOrder)
{
    // An empty registry saves its version 877, a prize total of 0 and a count of 0.
    EXPECT_EQ(Saved(), Golden().U32(877).U32(0).U32(0).bytes);

    Define(Entry(12, 0, 5) + Entry(3, 0, 5) + Entry(7, 0, 5));
    registry.SetPrizeTotal(1234);
    At(3).SetProgress(2);
    At(12).SetProgress(5);
    At(12).SetState(0x80000007u);
    // After the version, total and count, each record is saved as id, progress and state, in
    // ascending id (3, 7, 12) even though the definitions were read as 12, 3, 7. The state is
    // saved with all 32 bits.
    EXPECT_EQ(Saved(), Golden().U32(877).U32(1234).U32(3).U32(3).U32(2).U32(0).U32(7).U32(0).U32(0).U32(12).U32(5)
                           .U32(0x80000007u).bytes);

    const std::string file = Saved();
    registry.SetPrizeTotal(0);
    registry.Reset();
    // Reset and a zeroed total come before Load, so the byte-for-byte round trip proves Load
    // restores every saved field.
    ASSERT_TRUE(Load(file));
    EXPECT_EQ(Saved(), file);
}

TEST_F(Registry, EntriesAreMatchedByIdSoNewOrRemovedDefinitionsKeepTheRest)
{
    // Written before achievement 2 was defined, in any order, and naming one that is no more (8).
    const std::string file = Golden().U32(877).U32(40).U32(3).U32(3).U32(4).U32(1).U32(8).U32(6).U32(1).U32(1).U32(7).U32(5).bytes;
    // The file holds records (3: 4, 1), (8: 6, 1) and (1: 7, 5). Record 2 is not in it, so its
    // progress of 6 is wiped to {0, 0}; record 8 is not defined, so it is logged and skipped.
    Define(Entry(1, 0, 9) + Entry(2, 0, 9) + Entry(3, 0, 9));
    At(2).SetProgress(6);
    registry.SetWonCounter(2);
    At(1).SetState(AchievementRecord::kWon);
    // This win sets the change flag and raises the counter from 2 to 3; Load touches neither.
    registry.AddProgress(3, 9);
    ASSERT_TRUE(registry.IsChanged());

    ASSERT_TRUE(Load(file));
    EXPECT_EQ(Rows(), (std::vector<Row>{{7, 5}, {0, 0}, {4, 1}}));
    EXPECT_EQ(registry.GetPrizeTotal(), 40u);
    EXPECT_TRUE(log.Has("load not found mAchievementsData[8]"));
    // Loading leaves the news and the level's count of wins to their owners.
    EXPECT_TRUE(registry.IsChanged());
    EXPECT_EQ(registry.GetWonCounter(), 3u);
}

TEST_F(Registry, AFileThatDoesNotReadWholeLeavesEverythingResetAndNothingHalfApplied)
{
    Define(Entry(1, 0, 9) + Entry(2, 0, 9));
    // The file holds a total of 40 and two records, (1: 4, 1) and (2: 6, 1).
    const std::string good = Golden().U32(877).U32(40).U32(2).U32(1).U32(4).U32(1).U32(2).U32(6).U32(1).bytes;
    auto expectReset = [this](const std::string& why) {
        EXPECT_EQ(Rows(), (std::vector<Row>{{0, 0}, {0, 0}})) << why;
        EXPECT_EQ(registry.GetPrizeTotal(), 0u) << why;
    };
    auto dirty = [this] {
        At(1).SetProgress(3);
        At(2).SetState(7);
        registry.SetPrizeTotal(99);
    };
    // Each prefix from 0 bytes to one short of the whole file must fail. The records are dirtied
    // before every attempt, so a reset cannot pass for leftover state.
    for (size_t size = 0; size < good.size(); ++size) {
        dirty();
        EXPECT_FALSE(Load(good.substr(0, size))) << size;
        expectReset(std::to_string(size) + " bytes");
    }
    dirty();
    // One trailing byte also fails: a load only succeeds when it ends exactly on the last byte.
    EXPECT_FALSE(Load(good + '\0'));
    expectReset("a byte too many");

    // 0x40000000 records of 12 bytes each could never fit in the bytes given; a repeated id fails
    // the whole file, not just the second copy.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"a wrong version", Golden().U32(876).U32(40).U32(0).bytes},
        {"a count past the bytes", Golden().U32(877).U32(40).U32(0x40000000u).U32(1).U32(4).U32(1).bytes},
        {"an id twice", Golden().U32(877).U32(40).U32(2).U32(1).U32(4).U32(1).U32(1).U32(6).U32(1).bytes},
    };
    for (const auto& [why, bytes] : bad) {
        dirty();
        EXPECT_FALSE(Load(bytes)) << why;
        expectReset(why);
    }
    EXPECT_TRUE(log.Has("Wrong vesrion"));
    EXPECT_TRUE(log.Has("The achievements file names the achievement 1 twice"));
    EXPECT_EQ(asserts.Count(), 0u);

    // A file of no achievements reads with any definitions.
    ASSERT_TRUE(Load(Golden().U32(877).U32(8).U32(0).bytes));
    EXPECT_EQ(registry.GetPrizeTotal(), 8u);
}

TEST(AchievementIdForKind, TheFiveCropsAdvanceTheirAchievementsAndNothingElseDoes)
{
    // Kind codes 84 to 88 map to ids 7, 8, 10, 3 and 1; every other code gives 0.
    EXPECT_EQ(AchievementIdForKind(84), 7u);
    EXPECT_EQ(AchievementIdForKind(85), 8u);
    EXPECT_EQ(AchievementIdForKind(86), 10u);
    EXPECT_EQ(AchievementIdForKind(87), 3u);
    EXPECT_EQ(AchievementIdForKind(88), 1u);
    // 84 + 256 still gives 0, so the kind is not reduced to its low 8 bits before matching.
    for (uint32_t code : {0u, 83u, 89u, 125u, 255u, 84u + 256u})
        EXPECT_EQ(AchievementIdForKind(code), 0u) << code;
}

// Through the profiles: each player's achievements come back with her, and loading one empties the queue of
// rewards still waiting to be shown.
class PlayersAchievements : public ProfileFixture::World {
protected:
    PlayersAchievements()
    {
        // Id 2 has prize 50 and goal 1, so one report wins it; id 4 has prize 10 and goal 3.
        TestSupport::WriteFile("achievementgui.lua", "AchievementsData = {\n" + Entry(2, 50, 1) + Entry(4, 10, 3) + "}\n");
        achievements.LoadData();
        AddProfile(u"Ann");
        AddProfile(u"Bob");
    }
};

TEST_F(PlayersAchievements, EachPlayerHasHerOwnAndLoadingOneEmptiesTheRewardQueue)
{
    // Both reports go to the player in play when the test starts; the saved files below show that
    // this is profile 1.
    achievements.AddProgress(2, 1);
    achievements.AddProgress(4, 2);
    rewards.AddReward(2);
    Choose(0); // Bob's are saved, Ann's read: none yet
    EXPECT_FALSE(achievements.GetAchievement(2)->IsWon());
    EXPECT_EQ(achievements.GetPrizeTotal(), 0u);
    EXPECT_TRUE(rewards.GetQueue().empty());

    achievements.AddProgress(4, 1);
    rewards.AddReward(4);
    Choose(1);
    EXPECT_TRUE(achievements.GetAchievement(2)->IsWon());
    EXPECT_EQ(achievements.GetAchievement(4)->GetProgress(), 2u);
    EXPECT_EQ(achievements.GetPrizeTotal(), 50u);
    EXPECT_EQ(achievements.GetWonCounter(), 0u);
    EXPECT_TRUE(rewards.GetQueue().empty());
    // Profile 1's file holds total 50, id 2 won (progress 1, state 1) and id 4 at progress 2.
    // Profile 0's holds total 0 and id 4 at progress 1.
    EXPECT_EQ(Read("Save1_2.dat"), Golden().U32(877).U32(50).U32(2).U32(2).U32(1).U32(1).U32(4).U32(2).U32(0).bytes);
    EXPECT_EQ(Read("Save0_2.dat"), Golden().U32(877).U32(0).U32(2).U32(2).U32(0).U32(0).U32(4).U32(1).U32(0).bytes);

    // A damaged file goes aside, and the player starts from none.
    Write("Save1_2.dat", Read("Save1_2.dat").substr(0, 20));
    // The profile 1 file was cut to 20 bytes, so its load fails: the file is moved to a ".bad"
    // name and the player's achievements read as reset.
    profiles->LoadAll();
    EXPECT_FALSE(achievements.GetAchievement(2)->IsWon());
    EXPECT_EQ(achievements.GetPrizeTotal(), 0u);
    EXPECT_TRUE(Exists("Save1_2.dat.bad"));
}
