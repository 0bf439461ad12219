// The goods cells of the shop and the storehouse: putting in, taking out with the sinking icon, theft,
// counts, copies and the saved record.

#include <gtest/gtest.h>

#include <cstring>

#include "Entity/StoreCellManager.h"
#include "TestSupport.h"
#include "Util/Random.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

namespace {

// Each cell is placed 10 units apart along x, so a cell's position tells which cell it is.
class Cells : public ::testing::Test {
protected:
    Cells()
    {
        // The grid is 4 columns by 3 rows, 12 cells in all; later tests rely on that count and on
        // 4 columns.
        shelf.SetSize(4, 3);
        for (uint32_t k = 0; k < shelf.GetCount(); ++k)
            shelf.GetCell(k).position = Corvane::Vector2(float(10 * k), 5.0f);
    }
    std::vector<uint8_t> Record(const StoreCellManager& cells)
    {
        SaveWriter writer;
        cells.Save(writer);
        return writer.GetBytes();
    }

    // Counts engine asserts, so tests can check that none fired.
    TestSupport::AssertRecorder asserts;
    StoreCellManager shelf;
};

} // namespace

TEST_F(Cells, GoodsGoIntoTheFirstFreeEnabledCellAndNothingIsNoGoods)
{
    EXPECT_TRUE(shelf.IsEmpty());
    EXPECT_FALSE(shelf.AddItem(0));
    EXPECT_FALSE(shelf.RemoveItem(0));
    EXPECT_FALSE(shelf.PutItem(0));
    // With cell 0 switched off, the next AddItem skips it and lands in cell 1.
    shelf.GetCell(0).enabled = 0;
    // AddItem starts a rising icon (speed 1, phase 0), while PutItem places goods already at rest
    // (phase kAppearTime, speed 0).
    ASSERT_TRUE(shelf.AddItem('T'));
    EXPECT_EQ(shelf.GetCell(0).code, 0);
    EXPECT_EQ(shelf.GetCell(1).code, 'T');
    EXPECT_EQ(shelf.GetCell(1).speed, 1.0f);
    EXPECT_EQ(shelf.GetCell(1).phase, 0.0f);
    ASSERT_TRUE(shelf.PutItem('U'));
    EXPECT_EQ(shelf.GetCell(2).phase, StoreCell::kAppearTime);
    EXPECT_EQ(shelf.GetCell(2).speed, 0.0f);
    // The rising icon comes to rest at the appear time.
    shelf.Update(0.3f);
    EXPECT_FLOAT_EQ(shelf.GetCell(1).phase, 0.3f);
    // The second 0.3 s would pass the appear time, so the phase stops on it and the speed drops to
    // 0.
    shelf.Update(0.3f);
    EXPECT_EQ(shelf.GetCell(1).phase, StoreCell::kAppearTime);
    EXPECT_EQ(shelf.GetCell(1).speed, 0.0f);

    // 12 cells, less one switched off and two holding 'T' and 'U', leaves 9 for 'V'.
    while (shelf.AddItem('V')) {
    }
    EXPECT_TRUE(shelf.IsFull());
    EXPECT_EQ(shelf.CountGoods()['V'], 9);
    // A locked cell keeps its goods but is never counted by the full test's free places nor chosen.
    EXPECT_TRUE(shelf.RemoveItem('V'));
    EXPECT_FALSE(shelf.IsFull());
}

TEST_F(Cells, ACellBeingTakenCountsNowhereYetIsStillThereUntilItsIconSinks)
{
    shelf.PutItem('T');
    shelf.AddItem('U');
    // 'U' was added rising at speed 1, so after 0.2 s its phase is 0.2.
    shelf.Update(0.2f); // 'U' still rising, at 0.2
    ASSERT_TRUE(shelf.PickItemAnimatedById('T'));
    EXPECT_EQ(shelf.GetCell(0).phase, StoreCell::kAppearTime);
    EXPECT_EQ(shelf.GetCell(0).speed, -1.0f);
    // Taking by cell index turns the speed to -1 from the current phase, not from the appear time.
    ASSERT_TRUE(shelf.PickItemAnimatedByNum(1));
    EXPECT_FLOAT_EQ(shelf.GetCell(1).phase, 0.2f); // reversed from where it was

    // A cell being taken keeps its code until its icon sinks, but counts, search, theft and a new
    // pick all ignore it.
    EXPECT_EQ(shelf.GetCell(0).code, 'T');
    EXPECT_TRUE(shelf.IsEmpty());
    EXPECT_FALSE(shelf.HasGoods('T'));
    EXPECT_TRUE(shelf.CountGoods().empty());
    Corvane::Vector2 where;
    EXPECT_FALSE(shelf.StealItem(where));
    EXPECT_FALSE(shelf.RemoveItem('T'));
    EXPECT_FALSE(shelf.PickItemAnimatedById('T'));
    EXPECT_FALSE(shelf.PickItemAnimatedByNum(0));
    // AddItem may still fill another cell; this only checks that cell 0 is not reused while it
    // sinks.
    EXPECT_FALSE(shelf.AddItem('V') && shelf.GetCell(0).code == 'V');

    // 0.2 - 0.25 goes below zero, so cell 1 empties now; cell 0 started from the appear time and
    // still has some way to sink.
    shelf.Update(0.25f);
    EXPECT_EQ(shelf.GetCell(1).code, 0);
    EXPECT_EQ(shelf.GetCell(0).code, 'T');
    shelf.Update(0.3f);
    EXPECT_EQ(shelf.GetCell(0).code, 0);
    EXPECT_EQ(shelf.GetCell(0).speed, 0.0f);

    // Indexes run 0 to 11 for a 4 x 3 grid.
    EXPECT_FALSE(shelf.PickItemAnimatedByNum(12)); // columns x rows: out of range
    EXPECT_FALSE(shelf.PickItemAnimatedByNum(5));  // empty
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(Cells, TheThiefTakesOnlyWhatAnyoneCouldHaveAtRandom)
{
    shelf.GetCell(3).enabled = 0;
    shelf.GetCell(3).code = 'W'; // locked, but its goods are there to steal
    shelf.PutItem('T');
    shelf.PutItem('U');
    shelf.PutItem('V');
    shelf.PickItemAnimatedById('U');
    Corvane::SeedRandom(7);
    Corvane::Vector2 where;
    // Each theft removes exactly one good, and never from cell 1, whose 'U' is already being
    // taken.
    for (int k = 0; k < 2; ++k) {
        int before = 0, after = 0;
        for (auto [code, count] : shelf.CountGoods())
            before += count;
        ASSERT_TRUE(shelf.StealItem(where));
        for (auto [code, count] : shelf.CountGoods())
            after += count;
        EXPECT_EQ(after, before - 1);
        EXPECT_EQ(shelf.GetCell(1).code, 'U');
    }
    // With no enabled cell holding goods, nothing is taken.
    shelf.GetCell(0).Empty();
    shelf.GetCell(2).Empty();
    EXPECT_FALSE(shelf.StealItem(where));

    // The same seed takes the same cell.
    StoreCellManager a, b;
    for (StoreCellManager* cells : {&a, &b}) {
        cells->SetSize(3, 1);
        for (uint32_t k = 0; k < 3; ++k)
            cells->GetCell(k).position = Corvane::Vector2(float(k), 0.0f);
        cells->PutItem('T');
        cells->PutItem('U');
        cells->PutItem('V');
    }
    Corvane::Vector2 pa, pb;
    Corvane::SeedRandom(99);
    a.StealItem(pa);
    Corvane::SeedRandom(99);
    b.StealItem(pb);
    // Positions differ only in x, so equal x means both thefts chose the same cell.
    EXPECT_EQ(pa.x, pb.x);
}

TEST_F(Cells, CopiesAreIndependent)
{
    shelf.PutItem('T');
    // Both the copy constructor and assignment are checked to leave the source unchanged when the
    // copy changes.
    StoreCellManager copy(shelf);
    copy.PutItem('U');
    copy.RemoveItem('T');
    EXPECT_TRUE(shelf.HasGoods('T'));
    EXPECT_FALSE(shelf.HasGoods('U'));
    EXPECT_EQ(copy.GetColumns(), 4u);
    StoreCellManager assigned;
    assigned = shelf;
    shelf.RemoveItem('T');
    EXPECT_TRUE(assigned.HasGoods('T'));
}

TEST_F(Cells, TheRecordRoundTripsAndOnlyFitsItsOwnersGrid)
{
    shelf.PutItem('T');
    shelf.AddItem('X');
    shelf.Update(0.1f);
    shelf.GetCell(0).buyer = 3;
    shelf.GetCell(5).enabled = 0;
    const std::vector<uint8_t> bytes = Record(shelf);
    // The record is a 12-byte header plus 20 bytes per cell: 12 + 12 * 20 = 252.
    ASSERT_EQ(bytes.size(), 12u + 12u * 20u);

    StoreCellManager again;
    again.SetSize(4, 3);
    SaveReader reader(bytes);
    again.Load(reader);
    ASSERT_TRUE(reader.Finished());
    EXPECT_EQ(Record(again), bytes);

    // The target holds 'W', so a refused load must leave its 12 cells and its goods as they were.
    auto refused = [&](std::vector<uint8_t> bad) {
        StoreCellManager target;
        target.SetSize(4, 3);
        target.PutItem('W');
        SaveReader broken(bad);
        target.Load(broken);
        return broken.Failed() && target.GetCount() == 12 && target.HasGoods('W');
    };
    // Eleven cells for a twelve-cell owner.
    std::vector<uint8_t> eleven(bytes.begin(), bytes.end() - 20);
    // Byte 8 of the header holds the cell count; here it is cut to 11 and one cell's bytes are
    // dropped.
    eleven[8] = 11;
    EXPECT_TRUE(refused(eleven));
    std::vector<uint8_t> columns = bytes;
    // Byte 0 holds the column count, which must match the owner's 4.
    columns[0] = 3;
    EXPECT_TRUE(refused(columns));
    std::vector<uint8_t> noIcon = bytes;
    // The first cell's record starts at byte 12 with its goods code.
    noIcon[12] = 'Z';
    EXPECT_TRUE(refused(noIcon));
    std::vector<uint8_t> phase = bytes;
    const float late = 0.75f;
    // The phase starts 3 bytes into a cell; 0.75 lies beyond any phase a cell reaches in these
    // tests.
    std::memcpy(&phase[12 + 3], &late, 4);
    EXPECT_TRUE(refused(phase));
    std::vector<uint8_t> speed = bytes;
    const float fast = 2.0f;
    // The speed starts 16 bytes into a cell; these tests only ever produce -1, 0 and 1.
    std::memcpy(&speed[12 + 16], &fast, 4);
    EXPECT_TRUE(refused(speed));
    // A record 3 bytes short cannot be read to its end.
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 3);
    EXPECT_TRUE(refused(cut));
}
