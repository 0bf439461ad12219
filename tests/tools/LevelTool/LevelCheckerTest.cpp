#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "File/FileSysManager.h"
#include "Game/GameTables.h"
#include "Game/LevelTables.h"
#include "Game/TableCost.h"
#include "LevelTool/LevelChecker.h"
#include "LevelTool/LevelSource.h"
#include "LevelTool/TileLegend.h"
#include "TestSupport.h"

// Broken levels fail the check with a line naming the file, the rule and the cell or entry. Each case is
// a shipped level's source with one thing broken, compiled into a scratch media folder that the file
// system searches before the run folder's.

namespace {

class LevelCheck : public ::testing::Test {
protected:
    LevelCheck()
        : legend(std::string(CORVANE_SOURCE_DATA) + "/levels/legend.txt", std::string(CORVANE_SOURCE_DATA) + "/tiles.txt")
    {
        std::filesystem::remove_all("media");
        std::filesystem::create_directories("media");
        files.AddPath("media");
        files.AddPath(std::string(CORVANE_RUN_DIR) + "/media");
        InitLevelTables();
        InitGameTables();
    }
    ~LevelCheck() override { FreeGameTables(); }

    static std::string Source(uint16_t level)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "/levels/lev%02u.txt", unsigned(level));
        return TestSupport::ReadFile(std::string(CORVANE_SOURCE_DATA) + name);
    }
    // The source with one piece of text replaced; the piece must be there.
    static std::string Change(std::string source, const std::string& from, const std::string& to)
    {
        const size_t at = source.find(from);
        EXPECT_NE(at, std::string::npos) << "no '" << from << "' in the source";
        if (at != std::string::npos)
            source.replace(at, from.size(), to);
        return source;
    }
    void Put(uint16_t level, const std::string& source)
    {
        LevelFile file;
        ASSERT_TRUE(file.SetContents(LevelSource(legend).Parse(source, "source"), "source")) << file.GetError();
        const std::vector<uint8_t> bytes = file.Write();
        TestSupport::WriteFile("media/" + LevelFile::FileName(level), std::string(bytes.begin(), bytes.end()));
    }
    std::vector<std::string> Check(uint16_t count)
    {
        LevelChecker checker;
        checker.CheckLevels(count);
        return checker.GetFailures();
    }
    // The source with row j of a grid ("tiles", "objects", "layer 0") replaced by the tokens.
    static std::string Row(const std::string& source, const std::string& grid, int j, const std::string& tokens)
    {
        const size_t head = source.find("\n" + grid + "\n");
        EXPECT_NE(head, std::string::npos) << "no grid " << grid;
        const size_t end = source.find("# " + std::to_string(j) + "\n", head);
        const size_t begin = source.rfind('\n', end) + 1;
        return source.substr(0, begin) + "    " + tokens + "   " + source.substr(end);
    }
    static bool Has(const std::vector<std::string>& failures, const std::string& line)
    {
        return std::find(failures.begin(), failures.end(), line) != failures.end();
    }
    static std::string All(const std::vector<std::string>& failures)
    {
        std::string all;
        for (const std::string& f : failures)
            all += f + "\n";
        return all;
    }

    Corvane::FileSysManager files;
    TableCost costs;
    TileLegend legend;
};

// Level 1's two rows of objects, as its source writes them.
const std::string kMarkers = ".  +  .  .  .  w  .  .  .  .  1  2  3  4  5  .";
const std::string kObjects = ">  H  H  %  G0 G0 .  .  $  $  .  .  .  .  .  <";

} // namespace

TEST_F(LevelCheck, TheShippedFirstLevelPasses)
{
    Put(1, Source(1));
    const std::vector<std::string> failures = Check(1);
    EXPECT_TRUE(failures.empty()) << All(failures);
}

TEST_F(LevelCheck, MissingAndMisplacedPiecesNameTheirCells)
{
    // No shop: the level has no counter to sell at.
    Put(1, Change(Source(1), kObjects, ">  H  H  %  G0 G0 .  .  .  .  .  .  .  .  .  <"));
    std::vector<std::string> failures = Check(1);
    EXPECT_TRUE(Has(failures, "lev01.lev: pieces: level: the shop takes exactly two cells of code 17 side by side; found 0")) << All(failures);
    EXPECT_TRUE(Has(failures, "lev01.lev: placement: level: На уровне не хватает магазина")) << All(failures);

    // Four queue places.
    Put(1, Change(Source(1), kMarkers, ".  +  .  .  .  w  .  .  .  .  1  2  3  4  .  ."));
    failures = Check(1);
    EXPECT_TRUE(Has(failures, "lev01.lev: pieces: level: 0 cells of code 83 (queue place 5); a level has exactly one")) << All(failures);
    EXPECT_TRUE(Has(failures, "lev01.lev: placement: level: Очередь для покупателей не полная")) << All(failures);

    // The front customer would wait on the shop's counter.
    Put(1, Change(Source(1), kMarkers, ".  +  .  .  .  w  .  .  .  1  .  2  3  4  5  ."));
    failures = Check(1);
    EXPECT_TRUE(Has(failures, "lev01.lev: pieces: cell (9, 19): queue place 1 stands on a cell of object code 17: its "
                              "customer would stand in front of the building")) << All(failures);
    // The last one on the entrance's signpost.
    Put(1, Change(Source(1), kMarkers, ".  +  .  .  .  w  .  .  .  .  1  2  3  4  .  5"));
    failures = Check(1);
    EXPECT_TRUE(Has(failures, "lev01.lev: pieces: cell (15, 19): queue place 5 stands on a cell of object code 2: its "
                              "customer would stand in front of the signpost")) << All(failures);

    // Place 5 up where nothing can be stood on; a worker marker over nothing; a code that means nothing;
    // a garden of three cells.
    std::string source = Change(Source(1), kMarkers, ".  +  .  .  .  .  w  .  .  @12 1  2  3  4  .  .");
    source = Change(source, kObjects, ">  H  H  G0 G0 G0 .  .  $  $  .  .  .  .  .  <");
    Put(1, Row(source, "objects", 10, ".  .  .  .  .  .  .  .  .  .  .  .  .  .  5  ."));
    failures = Check(1);
    EXPECT_TRUE(Has(failures, "lev01.lev: pieces: cell (14, 10): queue place 5 has no walkable cell at, below or above it")) << All(failures);
    EXPECT_TRUE(Has(failures, "lev01.lev: pieces: cell (6, 18): a worker marker stands only right above a garden's or a building's own cell")) << All(failures);
    EXPECT_TRUE(Has(failures, "lev01.lev: pieces: cell (9, 18): object code 12 means nothing to the level")) << All(failures);
    EXPECT_TRUE(Has(failures, "lev01.lev: pieces: cell (3, 19): a garden takes two cells of one code; this run of code 5 has 3")) << All(failures);
}

TEST_F(LevelCheck, ColumnsOfTooFewCellsOrTheWrongTilesFail)
{
    // A three-cell column for sale from row 16 down to row 18, above the floor.
    const std::string rope = ".  .  .  .  .  .  .  |  .  .  .  .  .  .  .  .";
    std::string source = Row(Row(Source(1), "objects", 16, rope), "objects", 17, rope);
    source = Change(source, kMarkers, ".  +  .  .  .  w  .  |  .  .  1  2  3  4  5  .");
    source = Row(source, "tiles", 16, ".  .  .  .  .  .  .  O  .  .  .  .  .  .  .  .");
    Put(1, source);
    std::vector<std::string> failures = Check(1);
    EXPECT_TRUE(Has(failures, "lev01.lev: columns: cell (7, 16): a column of 3 cells; a column needs at least 4")) << All(failures);

    // Four cells down to the floor on tiles of no stage, its foot on the floor, a plain ladder above.
    source = Row(Row(Source(1), "objects", 15, rope), "objects", 16, rope);
    source = Row(Row(source, "objects", 17, rope), "objects", 18, ".  +  .  .  .  w  .  |  .  .  1  2  3  4  5  .");
    source = Row(Row(source, "tiles", 15, ".  .  .  .  .  .  .  R  .  .  .  .  .  .  .  ."), "tiles", 16,
        ".  .  .  .  .  .  .  =  .  .  .  .  .  .  .  .");
    source = Row(source, "tiles", 14, ".  .  .  .  .  .  .  @34 .  .  .  .  .  .  .  .");
    Put(1, source);
    failures = Check(1);
    EXPECT_TRUE(Has(failures, "lev01.lev: columns: cell (7, 15): the tiles are none of the four stages, nor a column for sale (top tile 72, not 66)")) << All(failures);
    EXPECT_TRUE(Has(failures, "lev01.lev: columns: cell (7, 18): the column's last cell lies on no floor")) << All(failures);
    EXPECT_TRUE(Has(failures, "lev01.lev: columns: cell (7, 19): the column's foot would cover a walkable tile")) << All(failures);
    EXPECT_TRUE(Has(failures, "lev01.lev: columns: cell (7, 14): a plain ladder right above a column's top would be taken for its top")) << All(failures);
}

TEST_F(LevelCheck, GoalsCustomersAndGoodsOutsideWhatTheLevelCanDoFail)
{
    Put(1, Change(Source(1), "goal carrot 3\n", "goal carrot 3\ngoal @21 2\ngoal juice 2\ngoal eggs 1\ngoal potato 0\n"));
    std::vector<std::string> failures = Check(1);
    EXPECT_TRUE(Has(failures, "lev01.lev: goals: goal 2: code 21 is no goods code 1..20")) << All(failures);
    EXPECT_TRUE(Has(failures, "lev01.lev: goods: goal 3: the goal wants juice: nothing on the level makes juice and the goods list does not offer it")) << All(failures);
    EXPECT_TRUE(Has(failures, "lev01.lev: goods: goal 4: the goal wants eggs: eggs are only bought, and the goods list does not offer them")) << All(failures);
    EXPECT_TRUE(Has(failures, "lev01.lev: goals: goal 5: an amount of 0 is met before the level starts")) << All(failures);

    // Eight customers: the loader's own check fires, and the rule names the count.
    Put(1, Change(Source(1), "customers peasant girl peasant peasant girl peasant girl peasant girl",
                  "customers peasant girl peasant peasant girl peasant girl peasant"));
    failures = Check(1);
    EXPECT_TRUE(Has(failures, "lev01.lev: customers: level: 8 customers; a level needs 9 or more")) << All(failures);
    EXPECT_TRUE(Has(failures, "lev01.lev: loader: level: fatal check \"Нужно добавить 9 покупателей\"")) << All(failures);
}

TEST_F(LevelCheck, AnExitCustomersCannotReachFails)
{
    // The exit signpost moved up onto row 10, where no floor leads.
    std::string source = Change(Source(1), kObjects, ".  H  H  %  G0 G0 .  .  $  $  .  .  .  .  .  <");
    Put(1, Row(source, "objects", 10, ">  .  .  .  .  .  .  .  .  .  .  .  .  .  .  ."));
    const std::vector<std::string> failures = Check(1);
    EXPECT_TRUE(Has(failures, "lev01.lev: reachability: cell (0, 10): customers find no way from the counter (cell (9, 19)) to the exit")) << All(failures);
}

TEST_F(LevelCheck, ObjectsAndKindsTheMapShopHasNotOpenedYetFail)
{
    // A juicer for sale at level 3: the map shop offers juicers and helper boys from level 4 on.
    Put(3, Row(Source(3), "objects", 10, ".  G0 G0 .  |  j  j  j  j  .  .  .  .  .  .  ."));
    std::vector<std::string> failures = Check(3);
    EXPECT_TRUE(Has(failures, "lev03.lev: map settings: cell (8, 10): the juicer is offered from level 4 on")) << All(failures);
    EXPECT_TRUE(Has(failures, "lev03.lev: map settings: cell (8, 10): the juicer must be bought in the map shop, and no level up to this one requires it")) << All(failures);
    EXPECT_TRUE(Has(failures, "lev03.lev: map settings: cell (8, 10): the helper boy is offered from level 4 on")) << All(failures);

    // A rope requirement at level 5, where the map has no title for one.
    std::string settings = TestSupport::ReadFile(std::string(CORVANE_RUN_DIR) + "/media/mapsettings.lua");
    const std::string five = "{ { id = 5, upgrade = 1 } } }, -- level 5";
    ASSERT_NE(settings.find(five), std::string::npos);
    settings.replace(settings.find(five), five.size(), "{ { id = 5, upgrade = 1 }, { id = 1, upgrade = 1 } } }, -- level 5");
    TestSupport::WriteFile("media/mapsettings.lua", settings);
    failures = Check(5);
    EXPECT_TRUE(Has(failures, "MapSettings.lua: map settings: level 5: a rope requirement; the map titles rope requirements at levels 3, 9, 14 and 24 only")) << All(failures);
    std::filesystem::remove("media/mapsettings.lua");

    // Level 2 bringing three kinds new to the game where one is the most.
    Put(2, Change(Source(2), "customers peasant girl smelly", "customers prince sleeper smelly"));
    failures = Check(2);
    EXPECT_TRUE(Has(failures, "lev02.lev: new kinds: level: 3 kinds new to the game (prince, sleeper, smelly); from level 2 on a level brings one at most")) << All(failures);
}

TEST_F(LevelCheck, CustomersWhoDislikeClimbingNeedColumnsTheyCanStand)
{
    // Level 3 with its entrance moved up to the bank: customers climb the column, a rope at this level.
    std::string source = Row(Source(3), "objects", 10, "<  G0 G0 .  |  .  .  .  .  .  .  .  .  .  .  .");
    source = Row(source, "objects", 19, ">  H  H  %  |  .  .  .  $  $  .  .  .  .  .  .");
    Put(3, source);
    std::vector<std::string> failures = Check(3);
    EXPECT_TRUE(Has(failures, "lev03.lev: customers: customer 2 (general): the column at cell (4, 10) on the customers' way reaches only kind 1 at this level's rope level; this customer dislikes kinds 1 to 1")) << All(failures);
    EXPECT_TRUE(Has(failures, "lev03.lev: customers: customer 3 (girl): the column at cell (4, 10) on the customers' way reaches only kind 1 at this level's rope level; this customer dislikes kinds 1 to 1")) << All(failures);

    // Customers who climb anything are welcome.
    Put(3, Change(source, "customers peasant general girl smelly peasant general girl peasant smelly general",
                  "customers peasant smelly peasant smelly peasant smelly peasant peasant smelly peasant"));
    failures = Check(3);
    EXPECT_TRUE(std::none_of(failures.begin(), failures.end(), [](const std::string& f) { return f.find(": customers:") != std::string::npos; }))
        << All(failures);
}

TEST_F(LevelCheck, CustomersWhoPauseOnTheirWayNeedAStraightRunToTheQueue)
{
    // Level 1 with sleepers and a musician: its entrance beside the back of the queue leaves them no cell to
    // pause on. Each kind is named once.
    const std::string source = Change(Source(1), "customers peasant girl peasant peasant girl peasant girl peasant girl",
        "customers peasant sleeper peasant musician girl peasant sleeper peasant girl");
    Put(1, source);
    std::vector<std::string> failures = Check(1);
    EXPECT_TRUE(Has(failures, "lev01.lev: customers: cell (15, 19): the way from the entrance to queue place 5 (cell (14, 19)) "
                              "runs straight along no row, and those who pause on their way in (sleeper, musician) never pause"))
        << All(failures);
    auto pauses = [](const std::vector<std::string>& found) {
        return std::count_if(found.begin(), found.end(), [](const std::string& f) { return f.find("never pause") != std::string::npos; });
    };
    EXPECT_EQ(pauses(failures), 1) << All(failures);

    // Let in at the far end of the yard, they have the whole row to pause on.
    Put(1, Row(source, "objects", 19, "<  H  H  %  G0 G0 .  .  $  $  .  .  .  .  .  >"));
    failures = Check(1);
    EXPECT_EQ(pauses(failures), 0) << All(failures);
}

TEST_F(LevelCheck, ThievesNeedABushTimeWithinSilverAndAWayToTheGoods)
{
    std::string source = Change(Source(3), "thief 0:50 at 6 10\n", "thief 3:10 at 6 10\nthief 0:30 at 12 5\n");
    source = Change(source, "decoration Bush on 6 10 key 3\n", "decoration Bush on 12 5 key 3\n");
    Put(3, source);
    const std::vector<std::string> failures = Check(3);
    EXPECT_TRUE(Has(failures, "lev03.lev: thieves: cell (6, 10): no bush stands on the thief's start")) << All(failures);
    EXPECT_TRUE(Has(failures, "lev03.lev: thieves: thief 1: starts at 3:10, not within the silver time 2:55")) << All(failures);
    EXPECT_TRUE(Has(failures, "lev03.lev: thieves: cell (12, 5): the thief finds no way to anything he could steal from")) << All(failures);
}

TEST_F(LevelCheck, TutorialsMoneyGoodsListsAndDecorations)
{
    // Level 2's lesson is buying the garden and hiring its gardener.
    Put(2, Change(Source(2), ">  H  H  %  g  g", ">  H  H  %  G0 G0"));
    std::vector<std::string> failures = Check(2);
    EXPECT_TRUE(Has(failures, "lev02.lev: tutorial: level: the tutorial of level 2 needs a garden for sale, its gardener not hired")) << All(failures);

    // The juice needs the juicer, a boy, the order and a carrot order before the first unit.
    Put(4, Change(Source(4), "money 450\n", "money 100\n"));
    failures = Check(4);
    EXPECT_TRUE(Has(failures, "lev04.lev: money: goal juice: starting with 100 cannot pay the 415 its first unit takes")) << All(failures);

    // Thirteen goods to buy, money among them; a decoration the backdrop does not have, one never drawn.
    std::string source = Change(Source(4), "customers", "goods carrot tomato potato sunflower wheat juice ketchup oil flour potato_sack bread fries money\ncustomers");
    source += "decoration Palm on 3 3 key 1\ndecoration Flowers on 3 3 key 4\n";
    Put(4, source);
    failures = Check(4);
    EXPECT_TRUE(Has(failures, "lev04.lev: goods: goods entry 13: code 20 is no goods code 1..19")) << All(failures);
    EXPECT_TRUE(Has(failures, "lev04.lev: goods: goods list: 13 entries; the storehouse window offers 12 at most")) << All(failures);
    EXPECT_TRUE(Has(failures, "lev04.lev: pieces: decoration 3 (Palm): animbk1.lua has no table Palm")) << All(failures);
    EXPECT_TRUE(Has(failures, "lev04.lev: pieces: decoration 4 (Flowers): key 4 is never drawn; keys run from 0 to 3")) << All(failures);
}

TEST_F(LevelCheck, NewCharacterDialogsStandExactlyWhereLevelsBringNewKinds)
{
    // The shipped settings introduce each new kind; here level 10 (the professor) loses its dialog and
    // level 9, which brings nothing new, gains one.
    std::istringstream lines(TestSupport::ReadFile(std::string(CORVANE_RUN_DIR) + "/media/mapsettings.lua"));
    std::string settings;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("-- level 9:") != std::string::npos)
            line.replace(line.find('{'), 1, "{ newCharacter = { description = \"NC\" },");
        settings += line + "\n";
    }
    const size_t level10 = settings.find("-- level 10:");
    ASSERT_NE(level10, std::string::npos);
    const size_t dialog = settings.rfind("newCharacter = ", level10);
    ASSERT_GT(dialog, settings.find("-- level 9:"));
    settings.erase(dialog, settings.find("),", dialog) + 2 - dialog);
    TestSupport::WriteFile("media/mapsettings.lua", settings);
    const std::vector<std::string> failures = Check(10);
    EXPECT_TRUE(Has(failures, "MapSettings.lua: new kinds: level 10: the level brings a new kind and has no newCharacter table")) << All(failures);
    EXPECT_TRUE(Has(failures, "MapSettings.lua: new kinds: level 9: a newCharacter table, but the level brings no new kind")) << All(failures);
    EXPECT_EQ(failures.size(), 2u) << All(failures);
}

TEST_F(LevelCheck, TheTableEstimatesLongerForMoreGoodsAndFarWalks)
{
    auto estimate = [&](const std::string& source) {
        Put(1, source);
        LevelChecker checker;
        checker.CheckLevels(1);
        EXPECT_EQ(checker.GetSummaries().size(), 1u);
        return checker.GetSummaries().empty() ? 0u : checker.GetSummaries()[0].estimate;
    };
    const uint32_t three = estimate(Source(1));
    EXPECT_GT(three, 20u);
    EXPECT_LE(three, 80u); // level 1 fits its silver time, 1:20
    const uint32_t nine = estimate(Change(Source(1), "goal carrot 3", "goal carrot 9"));
    EXPECT_GT(nine, three + 20);
    // The well moved from beside the garden to the far end of the yard: every watering walks further.
    std::string far = Change(Source(1), kObjects, ">  H  H  .  G0 G0 .  .  $  $  .  .  .  .  %  <");
    EXPECT_GT(estimate(far), three);

    // One line a level, the goals column as wide as the longest goals.
    Put(1, Source(1));
    LevelChecker checker;
    checker.CheckLevels(1);
    EXPECT_EQ(checker.FormatTable(), "level goals      money  gold silver estimate  best  new kinds\n"
                                     "    1 carrot 3      20  0:49   1:20     " + std::to_string(three / 60) + ":" +
                                         std::to_string(three % 60 / 10) + std::to_string(three % 10) + "  0:49  girl, peasant\n");
}
