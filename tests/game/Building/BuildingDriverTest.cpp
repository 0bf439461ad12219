// End to end on the shipped levels, with the test crew for characters: on level 4 the juicer for sale is
// bought with its boy by clicks, one juice is ordered, the boy fetches a carrot, goes in, and the juice
// lands in the storehouse; on level 3 a rope column bought by clicks opens the way down (pictures under
// build/screenshots: building_juicer, building_stages_a and _b, rope_stairs, rope_teleport, rope_for_sale, rope_bought);
// the juicer for sale on level 4 shows its signboard and price, and a click on the board buys it
// (building_for_sale_juicer, building_bought_juicer); bought, the juicer and level 6's sauce building show
// the board asking for a worker beside their doors (building_bought_sauce).

#include <gtest/gtest.h>

#include "Entity/ColumnLayout.h"
#include "Entity/EntityBuilding.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityRope.h"
#include "Entity/EntityStorehouse.h"
#include "Game/Game.h"
#include "Game/GameField.h"
#include "Game/GoodsCodes.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GameDriver.h"
#include "PlayByClicks.h"
#include "TestCrew.h"
#include "ToolKit/PngFile.h"

using namespace PlayByClicks;

TEST(BuildingPlayed, AJuiceOrderedByClicksIsPressedAndStored)
{
    TestCrew crew(0.3f);
    GameDriver game({.frameTime = 0.05f});
    const JuicerLevel four = StartJuicerLevel(game);
    ASSERT_TRUE(four.juicer && four.store);
    EntityBuilding* juicer = four.juicer;
    EntityStorehouse* store = four.store;
    ASSERT_TRUE(juicer->IsForSale());
    LevelTaskInfo& task = *four.level->GetTaskInfo();
    task.SetMoney(2000);

    // The signboard, then its buy button; the boy on the worker tab.
    ASSERT_NE(BuyWithHelper(game, *juicer), nullptr);
    EXPECT_FALSE(juicer->IsForSale());
    FakePers* boy = crew.Find(Pers::kBoy);
    ASSERT_TRUE(boy && boy->IsActive());
    ASSERT_TRUE(game.WaitUntil([&] { return juicer->IsAtPhase4(); }, 200));

    const uint8_t carrot = uint8_t(GetBuildingInput(kJuicer, 0));
    const uint8_t juice = GetBuildingProduct(kJuicer);
    store->GetCells().AddItem(carrot);
    ASSERT_TRUE(Press(game, *juicer, kOrdersPage, "BUILDING_TASK1"));
    EXPECT_EQ(juicer->GetCount(), 1u);

    // The boy takes the carrot and the order, goes in, and the run starts.
    ASSERT_TRUE(game.WaitUntil([&] { return juicer->GetWorkRemaining() > 0.0f; }, 400));
    EXPECT_FALSE(store->GetCells().HasGoods(carrot));
    EXPECT_EQ(juicer->GetCount(), 0u);
    game.StepFor(3.0f);
    ASSERT_FALSE(game.Screenshot("building_juicer").empty());
    bool finished = false;
    ASSERT_TRUE(game.WaitUntil([&] {
        finished = finished || game.IsSoundPlaying("building_finish_work");
        return store->GetCells().HasGoods(juice);
    }, 1200));
    EXPECT_TRUE(finished);
    EXPECT_EQ(juicer->GetRunsLeft(), -1);
    EXPECT_EQ(boy->GetGoodsCode(), 0);
    EXPECT_EQ(game.Asserts().Count(), 0u);
}

TEST(BuildingPlayed, TheStagesOfTwoKindsAndTheRopesStagesShowOnTheField)
{
    GameDriver game;
    Level* level = StartLevel(game, 4);
    ASSERT_NE(level, nullptr);
    // A mill and a roaster beside the juicer, the three at different stages, then each a stage up.
    EntityManager& entities = *level->GetEntityManager();
    auto* juicer = dynamic_cast<EntityBuilding*>(entities.GetByType(kJuicer));
    ASSERT_NE(juicer, nullptr);
    juicer->SetForSale(0);
    auto* mill = new EntityBuilding(26);
    mill->SetIJ(14, 10);
    auto* roaster = new EntityBuilding(38);
    roaster->SetIJ(14, 19);
    for (EntityBuilding* building : {mill, roaster}) {
        entities.AddEntity(building->GetType(), building);
        building->Load();
    }
    const std::pair<EntityBuilding*, uint16_t> looks[] = {{mill, 0}, {juicer, 2}, {roaster, 1}};
    for (int shot = 0; shot < 2; ++shot) {
        for (auto [building, stage] : looks) {
            building->SetCurrentUpgrade(uint16_t((stage + shot) % 3));
            building->Init();
        }
        game.StepFor(0.3f);
        ASSERT_FALSE(game.Screenshot(shot == 0 ? "building_stages_a" : "building_stages_b").empty());
    }
    GameField& field = *level->GetGameField();
    int32_t i = 0, j = 0;
    for (int32_t row = 0; row < FieldGrid::kRows; ++row)
        if (field.GetObjectCode(4, row) == FieldGrid::kObjectRope) {
            i = 4, j = ColumnLayout::FindTop(field, 4, row);
            break;
        }
    ASSERT_EQ(field.GetRopeKind(i, j), ColumnLayout::kRope);
    // The rope, the stairs and the teleport, one after the other on the same column.
    for (uint8_t kind : {uint8_t(2), uint8_t(4)}) {
        ColumnLayout::Lay(field, i, j, kind);
        game.StepFor(0.1f);
        ASSERT_FALSE(game.Screenshot(kind == 2 ? "rope_stairs" : "rope_teleport").empty());
    }
    EXPECT_EQ(game.Asserts().Count(), 0u);
}

TEST(RopePlayed, AColumnBoughtByClicksOpensTheWayDown)
{
    GameDriver game;
    Level* level = StartLevel(game, 3);
    ASSERT_NE(level, nullptr);
    auto* rope = dynamic_cast<EntityRope*>(level->GetEntityManager()->GetByType(EntityRope::kType));
    ASSERT_TRUE(rope && !rope->GetTables().empty());
    level->GetTaskInfo()->SetMoney(1000);
    const EntityRope::RopeTable table = rope->GetTables()[0];
    const Corvane::IJ top = EntityRope::ColumnOf(table);
    GameField& field = *level->GetGameField();
    // The garden on the bank, the storehouse in the yard below.
    Entity* garden = level->GetEntityManager()->GetByType(5);
    Entity* store = level->GetEntityManager()->GetByType(EntityBuilding::kStorehouse);
    ASSERT_TRUE(garden && store);
    int32_t gi = 0, gj = 0;
    garden->GetIJ(gi, gj);
    Cell to;
    store->SendPers(&to, 0);
    const Corvane::IJ start(gi, gj), end(int32_t(to.i), int32_t(to.j));
    std::vector<Corvane::IJ> path;
    field.FindPath(path, start, end);
    EXPECT_TRUE(path.empty());
    // The signboard stands over the column for sale.
    game.StepFor(0.2f);
    ASSERT_FALSE(game.Screenshot("rope_for_sale").empty());

    game.Click(table.x + 30.0f, table.y + 40.0f);
    ASSERT_TRUE(game.ClickElement("TABROPE_BUY"));
    EXPECT_TRUE(rope->GetTables().empty());
    EXPECT_EQ(field.GetRopeKind(top.i, top.j), ColumnLayout::kRope);
    field.FindPath(path, start, end);
    EXPECT_FALSE(path.empty());
    EXPECT_EQ(level->GetTaskInfo()->GetMoney(), 1000u - rope->GetCostRecord().GetStepValue(0));
    game.StepFor(0.5f);
    ASSERT_FALSE(game.Screenshot("rope_bought").empty());
}

namespace {

// The signboard's cream paper and the dark box its price stands in.
bool BoardPixel(uint32_t p)
{
    const Rgb c = Channels(p);
    return c.r > 225 && c.g > 210 && c.b > 140 && c.b < 195;
}

// The board asking for a worker shows (the blue of the boy's cap), and nothing of it, neither its brown rim
// nor its post, lies over the door.
void ExpectHireBoardBesideTheDoor(GameDriver& game, const EntityBuilding& building)
{
    const auto capBlue = [](uint32_t p) { return Channels(p).b > 150 && Channels(p).r < 80; };
    const auto boardBrown = [](uint32_t p) {
        const Rgb c = Channels(p);
        return c.r >= 80 && c.r <= 120 && c.g >= 55 && c.g <= 85 && c.b >= 45 && c.b <= 75;
    };
    EXPECT_GT(game.CountPixels(building.GetHireBoardArea(), capBlue), 20) << "no board asking for a worker";
    EXPECT_EQ(game.CountPixels(building.GetDoorArea(), boardBrown), 0) << "the board stands over the door";
}
bool PriceBoxPixel(uint32_t p)
{
    const Rgb c = Channels(p);
    return c.r > 70 && c.r < 115 && c.g > 45 && c.g < 85 && c.b > 35 && c.b < 75;
}

} // namespace

TEST(BuildingPlayed, ABuildingForSaleShowsItsSignboardWithThePriceAndAClickOnTheBoardBuysIt)
{
    // Every kind's board in the shipped picture is drawn: a frame drawn off its own place leaves it empty.
    const Tools::RgbaImage boards = Tools::ReadPng(std::string(CORVANE_RUN_DIR) + "/media/buildings/buybuilding.png");
    ASSERT_EQ(boards.width, 12 * 128);
    for (int kind = 1; kind <= 11; ++kind) {
        int opaque = 0;
        for (int y = 0; y < boards.height; ++y)
            for (int x = kind * 128; x < (kind + 1) * 128; ++x)
                opaque += boards.At(x, y)[3] > 200;
        EXPECT_GT(opaque, 128 * boards.height / 2) << "signboard " << kind;
    }

    GameDriver game;
    const JuicerLevel four = StartJuicerLevel(game);
    ASSERT_TRUE(four.juicer);
    EntityBuilding* juicer = four.juicer;
    ASSERT_TRUE(juicer->IsForSale());
    const Corvane::Rect board = juicer->GetSignboardArea();
    ASSERT_GE(board.Width(), 100.0f);
    ASSERT_GE(board.Height(), 80.0f);
    // The board stands inside what the building takes clicks on.
    const Corvane::Rect& hit = juicer->GetHitRect();
    EXPECT_TRUE(hit.Contains(board.left, board.top) && hit.Contains(board.right - 1.0f, board.bottom - 1.0f));
    game.StepFor(0.5f);
    ASSERT_FALSE(game.Screenshot("building_for_sale_juicer").empty());
    const float area = board.Width() * board.Height();
    const int paper = game.CountPixels(board, BoardPixel);
    const Corvane::Rect price(board.left + 69.0f, board.top + 61.0f, board.left + 125.0f, board.top + 83.0f);
    const int box = game.CountPixels(price, PriceBoxPixel);
    // The price's figures are light on the dark box.
    const int figures = game.CountPixels(price, [](uint32_t p) { return Channels(p).r > 200 && Channels(p).g > 200; });
    std::printf("signboard: %d paper pixels of %.0f, price box %d, figures %d\n", paper, area, box, figures);
    EXPECT_GT(paper, int(area * 0.4f));
    EXPECT_GT(box, int(price.Width() * price.Height() * 0.4f));
    EXPECT_GT(figures, 15);

    // A click on the board opens its page; the buy button takes the board's price.
    LevelTaskInfo& task = *four.level->GetTaskInfo();
    const uint32_t money = task.GetMoney(), cost = juicer->GetCostRecord().GetStepValue(0);
    ASSERT_GE(money, cost);
    game.ClickMiddle(board);
    ASSERT_TRUE(game.ClickElement("TABBUILDING_BUY"));
    EXPECT_FALSE(juicer->IsForSale());
    EXPECT_EQ(task.GetMoney(), money - cost);
    ASSERT_TRUE(game.WaitUntil([&] { return !juicer->IsUnderConstruction(); }, 400));
    // Built, the board has gone.
    game.MoveMouse(900.0f, 600.0f);
    game.StepFor(0.3f);
    ASSERT_FALSE(game.Screenshot("building_bought_juicer").empty());
    EXPECT_LT(game.CountPixels(board, BoardPixel), paper / 4);
    ExpectHireBoardBesideTheDoor(game, *juicer);
    EXPECT_EQ(game.Asserts().Count(), 0u);
    EXPECT_EQ(game.Quit(), 0);

    // So does the sauce building of level 6, bought by a click on its board.
    ASSERT_TRUE(game.StartFirstLevel(6));
    EntityBuilding* sauce = nullptr;
    for (const auto& [type, entity] : Level::GetSingletonPtr()->GetEntityManager()->GetEntities())
        if (auto* building = dynamic_cast<EntityBuilding*>(entity); building && building->IsForSale())
            sauce = building;
    ASSERT_NE(sauce, nullptr);
    game.ClickMiddle(sauce->GetSignboardArea());
    ASSERT_TRUE(game.ClickElement("TABBUILDING_BUY"));
    ASSERT_TRUE(game.WaitUntil([&] { return !sauce->IsUnderConstruction(); }, 400));
    game.MoveMouse(900.0f, 600.0f);
    game.StepFor(0.3f);
    ASSERT_FALSE(game.Screenshot("building_bought_sauce").empty());
    ExpectHireBoardBesideTheDoor(game, *sauce);
}
