// The level map's corner boards: the heroine's bar filling level by level, the rivals' race with its swaps
// and drop-outs, and the boards' block of the player's costs file, golden and damaged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "GUI/CompeteBoard.h"
#include "GUI/ProgressBoardList.h"
#include "GUI/WrennaProgressGui.h"
#include "Game/GameInfo.h"
#include "RenderTestSupport.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

namespace {

// Fixture built anew for each test, so the GameInfo whose reached level the tests set and the
// captured log both start fresh every time.
class ProgressBoardTest : public ::testing::Test {
protected:
    // The trade counter is read through the class, not a board, so it outlives boards; resetting
    // it here keeps one test's level advances from moving when the next test's third-level trade
    // happens.
    ProgressBoardTest() { CompeteBoard::ResetSpeedTradeCounter(); }

    // Runs the board's frames until the condition holds or the time runs out; the seconds it took.
    float RunUntil(CompeteBoard& board, const std::function<bool()>& done, float limit = 10.0f)
    {
        // Checks the condition before each 1/60 s step, so a condition already true returns 0 and
        // no frame runs; tests compare the summed steps, e.g. 78 frames come back as about 1.3 s.
        float t = 0.0f;
        while (!done() && t < limit) {
            board.Update(1.0f / 60.0f);
            t += 1.0f / 60.0f;
        }
        return t;
    }
    // Lets every swap the board wants run to its end.
    void Settle(CompeteBoard& board) { RunUntil(board, [&] { return false; }, 3.0f); }

    // Counts non-overlapping occurrences in everything captured so far; tests compare the count
    // before and after an action because the log keeps earlier lines.
    size_t LogLines(const std::string& text) const
    {
        const std::string all = log.Text();
        size_t count = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + text.size()))
            ++count;
        return count;
    }

    GameInfo info;
    LogCapture log;
};

TEST_F(ProgressBoardTest, TheHeroinesBarAddsALevelsWorthMoreEachTimeUpToItsGoal)
{
    ProgressBoardList boards;
    WrennaProgressGui& bar = boards.GetWrennaBoard();
    bar.SetMaxMoney(1000);
    bar.SetMoney(0);
    std::vector<uint32_t> shown;
    for (int level = 0; level < 4; ++level) {
        // The second argument true stands for a new level, which is what moves the bar; false only
        // switches the visible board.
        boards.SetCurrent(ProgressBoardList::kWrennaBoard, true);
        shown.push_back(bar.GetMoney());
    }
    // Each level adds 148 more than the one before: 148, then 148 + 296 = 444, then 444 + 444 =
    // 888, and the next 888 + 592 = 1480 is held at the goal of 1000.
    EXPECT_EQ(shown, (std::vector<uint32_t>{148, 444, 888, 1000}));
    EXPECT_TRUE(bar.IsShown());
    // Making it current without a new level moves nothing; the other board hides it.
    boards.SetCurrent(ProgressBoardList::kWrennaBoard, false);
    EXPECT_EQ(bar.GetLevels(), 4u);
    boards.SetCurrent(ProgressBoardList::kCompeteBoard, false);
    EXPECT_FALSE(bar.IsShown());
    EXPECT_TRUE(boards.GetCompeteBoard().IsShown());

    // Without a goal the bar stays empty.
    WrennaProgressGui empty;
    empty.SetMoney(500);
    empty.AdvanceLevel();
    EXPECT_EQ(empty.GetMoney(), 0u);
}

TEST_F(ProgressBoardTest, RowsSwapOnlyWhenALowerRowIsStrictlyAhead)
{
    CompeteBoard board;
    board.Init();
    board.SetShown(1);
    // Everybody starts at 30: nobody swaps.
    Settle(board);
    EXPECT_EQ(board.GetSwapFirst(), -1);
    EXPECT_EQ(board.GetRow(0).mId, 11u);

    // Row 3 gets ahead of rows 1 and 2 but level with row 0: it swaps with row 1, the first row found below it.
    board.GetRow(3).mProgress = 40.0f;
    board.GetRow(0).mProgress = 40.0f;
    // A zero step picks the swap without moving any row, so the pair can be read before the slide
    // starts.
    board.Update(0.0f);
    EXPECT_EQ(board.GetSwapFirst(), 1);
    EXPECT_EQ(board.GetSwapSecond(), 3);
    const float endsAt = RunUntil(board, [&] { return board.GetSwapFirst() < 0; });
    EXPECT_LT(endsAt, 3.0f);
    // Rows trade their ids: row 1 held 10 and row 3 held 14 before the slide.
    EXPECT_EQ(board.GetRow(1).mId, 14u);
    EXPECT_EQ(board.GetRow(3).mId, 10u);
    // The rows end where their places are and fully shown.
    EXPECT_FLOAT_EQ(board.GetRow(1).mPos.y, 10.0f + 51.0f);
    EXPECT_FLOAT_EQ(board.GetRow(3).mPos.y, 10.0f + 51.0f * 3);
    EXPECT_FLOAT_EQ(board.GetRow(1).mAlpha, 1.0f);
}

TEST_F(ProgressBoardTest, TheThirdFinisherDropsTheLastTwoRowsAndTheRestRestart)
{
    // The restart speeds follow this reached level: from progress 30 to 100 over the 32 levels up
    // to 62 is 70 / 32 a level.
    info.SetReachedLevel(30);
    CompeteBoard board;
    board.Init();
    board.SetShown(1);
    for (size_t i = 0; i < 5; ++i)
        board.GetRow(i).mProgress = i < 3 ? 99.0f : 50.0f;
    // Three rows at 99 finish on this level; the third finisher puts out rows 3 and 4, both at 50,
    // and the pending drop-out holds 3, the first of them.
    board.AdvanceLevel();
    EXPECT_EQ(board.GetPendingDropOut(), 3);
    EXPECT_EQ(board.GetFinishers(), 0u);
    // The two leaders restart with speeds that finish by level 62.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(board.GetRow(i).mProgress, 30.0f);
    EXPECT_FLOAT_EQ(board.GetRow(0).mSpeed, 70.0f / 32.0f);       // id 11
    EXPECT_FLOAT_EQ(board.GetRow(1).mSpeed, 70.0f / 32.0f + 2.0f); // id 10
    EXPECT_EQ(board.GetRow(3).mState, uint32_t(CompeteBoardItem::kBlinkingOut));
    // While the stage changes, a new level advances nobody.
    const float blinked = RunUntil(board, [&] { return board.GetRowCount() == 3; });
    EXPECT_NEAR(blinked, 1.3f, 0.05f);
    board.AdvanceLevel();
    EXPECT_FLOAT_EQ(board.GetRow(0).mProgress, 30.0f);
    // The stage turns to 1 about a second after the rows go, 2.3 s in all, and the pending flag
    // and timer are cleared by then.
    const float staged = RunUntil(board, [&] { return board.GetStage() == 1; });
    EXPECT_NEAR(blinked + staged, 2.3f, 0.1f);
    EXPECT_FALSE(board.IsStageChangePending());
    EXPECT_FLOAT_EQ(board.GetStageTimer(), 0.0f);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(board.GetRow(i).mProgress, 30.0f);
}

TEST_F(ProgressBoardTest, SpeedsStayFiniteAndPositiveAtAndPastTheLastLevels)
{
    // Reached levels up to and past 62, where the levels left before 62 are few, none or fewer
    // than none; each speed must still be a finite positive number.
    for (uint16_t reached : {61, 62, 66, 67, 70}) {
        info.SetReachedLevel(reached);
        CompeteBoard board;
        board.Init();
        board.DropOut(3);
        board.DropOut(2);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(std::isfinite(board.GetRow(i).mSpeed)) << reached;
            EXPECT_GT(board.GetRow(i).mSpeed, 0.0f) << reached;
        }
    }
    // Every third level the two slowest trade speeds (the faster gains a little).
    CompeteBoard board;
    board.Init();
    board.AdvanceLevel();
    board.AdvanceLevel();
    board.AdvanceLevel();
    // Fresh rows 3 and 4 run at 1.05 and 2.0; the third advance trades them, row 3 taking 2.0 plus
    // 0.03 and row 4 taking 1.05, and the counter wraps to 0.
    EXPECT_FLOAT_EQ(board.GetRow(3).mSpeed, 2.03f);
    EXPECT_FLOAT_EQ(board.GetRow(4).mSpeed, 1.05f);
    EXPECT_EQ(CompeteBoard::GetSpeedTradeCounter(), 0u);
}

// The block as written after the cost records: the current board, the race, the heroine's bar.
struct Golden {
    std::vector<uint8_t> bytes;
    Golden& U8(uint8_t v) { bytes.push_back(v); return *this; }
    // Little-endian, lowest byte first: 0x01020304 is written 04 03 02 01.
    Golden& U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(v >> (8 * i)));
        return *this;
    }
    Golden& I32(int32_t v) { return U32(uint32_t(v)); }
    // The float's bits are copied as they are, so a NaN reaches the bytes unchanged.
    Golden& F32(float v)
    {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        return U32(u);
    }
    Golden& Row(uint32_t id, float speed, float progress, float y)
    {
        // 45 bytes a row: eleven 4-byte values and one byte.
        return U32(id).U32(0).F32(speed).F32(progress).F32(60.0f).F32(y).U8(1).F32(1.0f).F32(0.0f).F32(60.0f).F32(y).F32(0.0f);
    }
    // 29 bytes; the two -1 after the 1 are the swap pair and the last -1 is the pending drop-out,
    // the places withTail fills from its arguments.
    Golden& Tail(uint32_t rows) { return F32(10).F32(10).U8(0).F32(1).I32(-1).I32(-1).U32(0).I32(-1); }
};

Golden FreshBlock()
{
    Golden g;
    // Header: board index 2, a zero byte, stage 0 and five rows; the bar's 17 bytes close the
    // block.
    g.U32(2).U8(0).U32(0).U32(5);
    const uint32_t ids[] = {11, 10, 12, 14, 13};
    // The five rows' order and speeds as a reset board holds them, each at progress 30 and placed
    // 51 apart from y 10.
    const float speeds[] = {2.7f, 2.6f, 2.49f, 1.05f, 2.0f};
    for (uint32_t i = 0; i < 5; ++i)
        g.Row(ids[i], speeds[i], 30.0f, 10.0f + 51.0f * float(i));
    g.Tail(5);
    return g.U8(0).U32(0).U32(0).F32(1.0f).U32(0);
}

TEST_F(ProgressBoardTest, TheBoardsBlockIsItsLayoutAndReadsBackExactly)
{
    ProgressBoardList boards;
    boards.Reset();
    SaveWriter fresh;
    boards.Save(fresh);
    // Header 13 bytes, five 45-byte rows, a 29-byte tail and the bar's 17: 284 in all.
    ASSERT_EQ(fresh.GetBytes().size(), 4u + 1 + 4 + 4 + 45 * 5 + 8 + 1 + 4 + 4 + 4 + 4 + 4 + 1 + 4 + 4 + 4 + 4);
    EXPECT_EQ(fresh.GetBytes(), FreshBlock().bytes);

    // A race in its second stage, mid-swap, and the bar of a few levels.
    info.SetReachedLevel(40);
    boards.GetWrennaBoard().SetMaxMoney(5000);
    boards.GetWrennaBoard().SetMoney(0);
    // Two new levels with a goal of 5000: 148 + 296 = 444, checked after the reload.
    boards.SetCurrent(ProgressBoardList::kWrennaBoard, true);
    boards.SetCurrent(ProgressBoardList::kWrennaBoard, true);
    CompeteBoard& race = boards.GetCompeteBoard();
    for (size_t i = 0; i < 3; ++i)
        race.GetRow(i).mProgress = 100.0f;
    race.SetShown(1);
    race.AdvanceLevel();
    RunUntil(race, [&] { return race.GetStage() == 1; });
    // After the restart every row is at 30, so row 2 at 80 is ahead and the next update starts a
    // swap that the save catches mid-slide.
    race.GetRow(2).mProgress = 80.0f;
    race.Update(0.1f);
    ASSERT_GE(race.GetSwapFirst(), 0);
    boards.SetCurrent(ProgressBoardList::kCompeteBoard, false);
    SaveWriter written;
    boards.Save(written);

    // A sliding row's speed is worked out again from where it stands; all else reads back as written.
    ProgressBoardList again;
    SaveReader reader(written.GetBytes());
    ASSERT_TRUE(again.Load(reader));
    EXPECT_TRUE(reader.Finished());
    // The first save and its reload can differ in the sliding row's speed, so only sizes are
    // compared here; exact bytes are checked between the second and third saves, once that speed
    // has been worked out from the loaded state.
    SaveWriter rewritten;
    again.Save(rewritten);
    ASSERT_EQ(rewritten.GetBytes().size(), written.GetBytes().size());
    ProgressBoardList third;
    SaveReader second(rewritten.GetBytes());
    ASSERT_TRUE(third.Load(second));
    SaveWriter last;
    third.Save(last);
    EXPECT_EQ(last.GetBytes(), rewritten.GetBytes());
    for (size_t i = 0; i < 3; ++i) {
        const CompeteBoardItem& a = race.GetRow(i);
        const CompeteBoardItem& b = again.GetCompeteBoard().GetRow(i);
        EXPECT_EQ(a.mId, b.mId);
        EXPECT_EQ(a.mState, b.mState);
        EXPECT_EQ(a.mProgress, b.mProgress);
        EXPECT_EQ(a.mPos.y, b.mPos.y);
        EXPECT_EQ(a.mTarget.y, b.mTarget.y);
    }
    EXPECT_EQ(again.GetCompeteBoard().GetSwapFirst(), race.GetSwapFirst());
    EXPECT_EQ(again.GetCompeteBoard().GetStage(), 1u);
    EXPECT_EQ(again.GetCurrent(), ProgressBoardList::kCompeteBoard);
    EXPECT_EQ(again.GetCompeteBoard().GetRowCount(), 3u);
    EXPECT_EQ(again.GetWrennaBoard().GetMoney(), 444u);
}

TEST_F(ProgressBoardTest, ADamagedBlockIsRefusedWholeWithOneLogLine)
{
    const std::string line = "ProgressBoardList: the saved boards cannot be used";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<std::pair<std::string, std::vector<uint8_t>>> cases;
    std::vector<uint8_t> cut = FreshBlock().bytes;
    // Cutting 3 bytes leaves the bar's last value short.
    cut.resize(cut.size() - 3);
    cases.push_back({"truncated", cut});
    Golden six;
    // A sixth row is one more than the block may hold.
    six.U32(0).U8(1).U32(0).U32(6);
    for (uint32_t i = 0; i < 6; ++i)
        six.Row(10, 1.0f, 30.0f, 0.0f);
    cases.push_back({"six rows", six.Tail(6).U8(0).U32(0).U32(0).F32(1).U32(0).bytes});
    cases.push_back({"NaN speed", Golden().U32(0).U8(1).U32(0).U32(1).Row(10, nan, 30.0f, 0.0f).Tail(1)
                                      .U8(0).U32(0).U32(0).F32(1).U32(0).bytes});
    cases.push_back({"id 15", Golden().U32(0).U8(1).U32(0).U32(1).Row(15, 1.0f, 30.0f, 0.0f).Tail(1)
                                  .U8(0).U32(0).U32(0).F32(1).U32(0).bytes});
    cases.push_back({"index 3", Golden().U32(3).bytes});
    cases.push_back({"stage 3", Golden().U32(0).U8(1).U32(3).U32(0).bytes});
    // A block with no rows whose tail carries the given swap index and pending drop-out, at the
    // given stage.
    const auto withTail = [](int32_t swap, int32_t pending, uint32_t stage) {
        return Golden().U32(0).U8(1).U32(stage).U32(0).F32(10).F32(10).U8(0).F32(1).I32(swap).I32(-1).U32(0)
            .I32(pending).U8(0).U32(0).U32(0).F32(1).U32(0).bytes;
    };
    cases.push_back({"swap past the rows", withTail(3, -1, 1)});
    cases.push_back({"drop-out 1", withTail(-1, 1, 0)});
    cases.push_back({"drop-out 3 after the first stage", withTail(-1, 3, 2)});
    for (const auto& [name, bytes] : cases) {
        ProgressBoardList boards;
        // Making the bar current with a level first shows that a refused load does not keep the
        // list's earlier state either.
        boards.SetCurrent(ProgressBoardList::kWrennaBoard, true);
        const size_t before = LogLines(line);
        SaveReader reader(bytes);
        EXPECT_FALSE(boards.Load(reader)) << name;
        EXPECT_EQ(LogLines(line), before + 1) << name;
        SaveWriter after;
        boards.Save(after);
        // A refused load leaves the list as Reset leaves it, nothing kept from the damaged bytes.
        EXPECT_EQ(after.GetBytes(), FreshBlock().bytes) << name;
    }
    // The good forms of those limits load.
    for (auto bytes : {withTail(2, -1, 1), withTail(-1, 2, 1), withTail(-1, 3, 0)}) {
        ProgressBoardList boards;
        SaveReader reader(bytes);
        EXPECT_TRUE(boards.Load(reader));
    }
}

TEST_F(ProgressBoardTest, AnUnknownRivalIsDrawnWithoutAnIconAndLoggedOnce)
{
    CompeteBoard board;
    EXPECT_EQ(board.GetIconFrame(12), 1);
    EXPECT_EQ(board.GetIconFrame(14), 3);
    EXPECT_EQ(board.GetIconFrame(15), -1);
    // The second lookup of 15 logs nothing more, so the count stays 1.
    EXPECT_EQ(board.GetIconFrame(15), -1);
    EXPECT_EQ(LogLines("unknown competitor id 15"), 1u);
}

} // namespace
