// The rope: buying a column lays its tiles and opens the routes through it, upgrades lay the next stage up to
// the teleport, the hover and selection, the columns that cannot be bought, and the record.

#include "../Level/LevelFixture.h"

#include "Entity/ColumnLayout.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityRope.h"
#include "Game/GameField.h"
#include "Game/GameTables.h"
#include "Log/LogManager.h"
#include "TestSupport.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

using namespace LevelFixture;

namespace {

// A column for sale at column 2, rows 5..12 (its foot on the floor of row 13); a column of three cells at
// column 6 (rows 5..7), which cannot be bought; and a bought rope at column 10.
AsciiLevel Columns()
{
    AsciiLevel level;
    level.Legend('r', 72, 1).Legend('R', 88, 1).Legend('l', 40, 1).Legend('s', 56, 1).Legend('e', 66, 1).Legend('f', 82, 0);
    level.Map({
        //         0123456789012345
        /*  4 */ "================",
        /*  5 */ "..T...T...r.....",
        /*  6 */ "..|...|...R.....",
        /*  7 */ "..|...|...l.....",
        /*  8 */ "..|.......l.....",
        /*  9 */ "..|.......l.....",
        /* 10 */ "..|.......l.....",
        /* 11 */ "..|.......s.....",
        /* 12 */ "..|.......e.....",
        /* 13 */ ".HH==SS==Wf==<>=",
        /* 14 */ "................",
        /* 15 */ "=1=2=3=4=5======",
    }, 4);
    return level;
}

class Ropes : public World {
protected:
    Ropes()
    {
        InitGameTables();
        panel.Load();
        Build(::Columns());
        rope = dynamic_cast<EntityRope*>(level->GetEntityManager()->GetByType(EntityRope::kType));
        field = level->GetGameField();
    }
    ~Ropes() override { FreeGameTables(); }

    std::vector<uint16_t> Tiles(int32_t i, int32_t from, int32_t to)
    {
        std::vector<uint16_t> tiles;
        for (int32_t j = from; j <= to; ++j)
            tiles.push_back(field->GetTile(i, j));
        return tiles;
    }
    bool Route(int32_t fromI, int32_t fromJ, int32_t toI, int32_t toJ)
    {
        std::vector<Corvane::IJ> path, walk;
        field->FindPath(path, Corvane::IJ(fromI, fromJ), Corvane::IJ(toI, toJ));
        field->FindWalkPath(walk, Corvane::IJ(fromI, fromJ), Corvane::IJ(toI, toJ));
        EXPECT_EQ(path.empty(), walk.empty());
        return !path.empty();
    }
    // Hovers the signboard of column 2 and clicks it.
    void SelectTable()
    {
        ASSERT_TRUE(rope->HitTest(Corvane::Vector2(2 * 64 + 10, 40 + 5 * 24 - 50)));
        ASSERT_EQ(rope->GetHover(), 1);
        Input(0, 0, false);
        Input(2 * 64 + 10, 40 + 5 * 24 - 50, true);
        ASSERT_TRUE(rope->OnClick());
    }

    Corvane::LogManager log{Corvane::LogManager::LOG_FILE};
    EntityRope* rope = nullptr;
    GameField* field = nullptr;
};

} // namespace

TEST_F(Ropes, BuyingLaysTheRopeAndOpensTheRoutesThroughIt)
{
    ASSERT_NE(rope, nullptr);
    // The column of three cells is logged and not offered: one signboard.
    ASSERT_EQ(rope->GetTables().size(), 1u);
    EXPECT_TRUE(rope->HasSegmentAt(2, 5));
    EXPECT_FALSE(rope->HasSegmentAt(6, 5));
    EXPECT_EQ(TestSupport::CountOccurrences(TestSupport::ReadFile("log.log"), "the column at 6,5 runs 3 cells"), 1u);
    EXPECT_FALSE(Route(2, 4, 2, 13));

    // No signboard selected: the buy button takes nothing.
    Task().SetMoney(1000);
    EXPECT_FALSE(rope->PressButton("TABROPE_BUY"));
    EXPECT_EQ(Task().GetMoney(), 1000u);

    SelectTable();
    EXPECT_EQ(panel.GetCurrent(), GamePanel::kPageRope);
    const uint32_t price = rope->GetCostRecord().GetStepValue(0);
    Task().SetMoney(price - 1);
    EXPECT_FALSE(rope->PressButton("TABROPE_BUY"));
    EXPECT_EQ(rope->GetTables().size(), 1u);
    Task().SetMoney(price);
    EXPECT_TRUE(rope->PressButton("TABROPE_BUY"));
    EXPECT_EQ(Task().GetMoney(), 0u);
    EXPECT_EQ(Tiles(2, 5, 13), (std::vector<uint16_t>{72, 88, 40, 40, 40, 40, 56, 66, 82}));
    EXPECT_TRUE(rope->GetTables().empty());
    int32_t i = -1, j = -1;
    field->GetSelectedLadder(i, j);
    EXPECT_EQ(i, 2);
    EXPECT_EQ(j, 5);
    EXPECT_TRUE(Route(2, 4, 2, 13));

    // Bought, but the next stage not yet unlocked: the upgrade takes nothing and lays nothing.
    rope->GetCostRecord().SetLevels(3, 0);
    Task().SetMoney(1000);
    rope->PressButton("ROPE_UPGRADE");
    EXPECT_EQ(Task().GetMoney(), 1000u);
    EXPECT_EQ(field->GetTile(2, 5), 72);
}

TEST_F(Ropes, UpgradesLayTheNextStageUpToTheTeleport)
{
    rope->GetCostRecord().SetLevels(3, 3);
    Task().SetMoney(100000);
    field->SetSelectedLadder(10, 5);
    EXPECT_EQ(rope->GetSelectedStage(), 0);
    EXPECT_TRUE(rope->PressButton("ROPE_UPGRADE"));
    EXPECT_EQ(Tiles(10, 5, 13), (std::vector<uint16_t>{71, 87, 103, 103, 103, 103, 103, 147, 163}));
    rope->PressButton("ROPE_UPGRADE");
    rope->PressButton("ROPE_UPGRADE");
    EXPECT_EQ(rope->GetSelectedStage(), 3);
    EXPECT_EQ(field->GetTile(10, 5), 69);
    // The teleport is the last stage: the button takes nothing and lays nothing.
    const uint32_t money = Task().GetMoney();
    const std::vector<uint16_t> teleport = Tiles(10, 5, 13);
    EXPECT_TRUE(rope->PressButton("ROPE_UPGRADE"));
    EXPECT_EQ(Task().GetMoney(), money);
    EXPECT_EQ(Tiles(10, 5, 13), teleport);
    // A column for sale is not upgraded.
    field->SetSelectedLadder(2, 5);
    rope->PressButton("ROPE_UPGRADE");
    EXPECT_EQ(Task().GetMoney(), money);
    EXPECT_EQ(field->GetTile(2, 5), ColumnLayout::kForSaleTop);
}

TEST_F(Ropes, HoverNumbersTablesFromOneAndHighlightsBoughtColumns)
{
    EXPECT_FALSE(rope->HitTest(Corvane::Vector2(500, 600)));
    EXPECT_EQ(rope->GetHover(), -1);
    ASSERT_TRUE(rope->HitTest(Corvane::Vector2(10 * 64 + 30, 40 + 8 * 24 + 5)));
    int32_t i = -1, j = -1;
    field->GetHoverLadder(i, j);
    EXPECT_EQ(i, 10);
    EXPECT_EQ(j, 5);
    rope->ResetHover();
    field->GetHoverLadder(i, j);
    EXPECT_EQ(i, -1);
    // The column for sale below its signboard is not a bought one.
    EXPECT_FALSE(rope->HitTest(Corvane::Vector2(2 * 64 + 30, 40 + 9 * 24 + 5)));

    rope->MarkSegmentAt(2, 5, 1);
    EXPECT_EQ(rope->GetTables()[0].marked, 1);
    rope->ResetClick();
    EXPECT_EQ(rope->GetTables()[0].marked, 0);
}

TEST_F(Ropes, TheRecordLaysBoughtColumnsAndLeavesTablesAlone)
{
    SaveWriter writer;
    rope->Save(writer);
    // A bought column comes back as it was saved; the one whose signboard stands is left as it is, and the
    // column that was never offered stays as the level drew it.
    ColumnLayout::Lay(*field, 2, 5, ColumnLayout::kTeleport);
    ColumnLayout::Lay(*field, 10, 5, ColumnLayout::kTeleport);
    SaveReader reader(writer.GetBytes());
    rope->Load(reader);
    ASSERT_TRUE(reader.Finished());
    EXPECT_EQ(field->GetTile(10, 5), 72);
    EXPECT_EQ(field->GetTile(2, 5), 69);
    EXPECT_EQ(field->GetTile(6, 5), ColumnLayout::kForSaleTop);
    EXPECT_EQ(rope->GetTables().size(), 1u);

    // A column past the field or a kind past the teleport fails the record and changes nothing.
    const size_t columns = writer.GetBytes().size() - 12;
    for (auto [offset, value] : {std::pair<size_t, uint8_t>{0, 16}, std::pair<size_t, uint8_t>{8, 7}}) {
        std::vector<uint8_t> bytes = writer.GetBytes();
        bytes[columns + offset] = value;
        SaveReader bad(bytes);
        ColumnLayout::Lay(*field, 10, 5, ColumnLayout::kTeleport);
        rope->Load(bad);
        EXPECT_TRUE(bad.Failed()) << offset;
        EXPECT_EQ(field->GetTile(10, 5), 69) << offset;
    }
    // A count larger than the bytes left fails too.
    std::vector<uint8_t> bytes = writer.GetBytes();
    bytes[columns - 2 * 12 - 4 + 3] = 0x10;
    SaveReader huge(bytes);
    rope->Load(huge);
    EXPECT_TRUE(huge.Failed());
}
