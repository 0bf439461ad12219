/*
 * Tests LevelSource and TileLegend against a small tile catalogue and legend written out below.
 * Source text is parsed into LevelFile::Contents and printed back, and the results are compared as
 * canonical text and as written level bytes. A seeded random round trip mixes codes the legend
 * knows with raw @N codes and checks that printing comes back unchanged. The error tests build
 * sources from Header, Grid and SmallLevel, whose fixed line counts let each expected message name
 * an exact line. The last test checks which legend lines TileLegend rejects.
 */
#include <gtest/gtest.h>

#include <random>

#include "LevelTool/LevelSource.h"
#include "LevelTool/TileLegend.h"
#include "../ToolTestSupport.h"

// A level's text source: parsed into the level file's contents, printed back as the one canonical source,
// and every mistake named by file, line and cell.

namespace {

// The three grass rows are the floors that season tokens resolve to: under spring '~' reads as
// 180, under summer '~' reads as 196 and 'v' as 197, as the tests below expect.
const char* kCatalogue = R"(
2   boards_floor  1 0 boards
7   earth         0 0 earth
66  opening       2 0 hatch
72  rope_top      2 1 hatch
180 spring_turf   1@1 0 grass
196 summer_turf   1@2,4 0 grass
197 summer_tufts  1@2,4 0 grass
)";

// Tiles and objects have separate token sets, so '.' is both the empty tile and object 0. 'J0'
// shows that a token may be longer than one character. Codes 224 and 77 have no token, so they can
// only be written as @224 and @77.
const char* kLegend = R"(
tile .  none
tile =  boards_floor
tile e  earth
tile O  opening
tile ~  season 0
tile v  season 1
object .  0
object |  1
object <  2
object >  3
object H  10
object $  17
object 1  79
object J0 30
)";

TileLegend MakeLegend(const std::string& legend = kLegend, const std::string& catalogue = kCatalogue)
{
    // Each text is parsed under its own file name, which is why legend errors read 'legend.txt:N'.
    return TileLegend(Tools::ParseTextSource(legend, "legend.txt"), Tools::ParseTextSource(catalogue, "tiles.txt"));
}

// 26 rows of 16 tokens: `filler` everywhere but the rows given.
std::string Grid(const std::string& head, const std::map<int, std::string>& rows, const std::string& filler = ".")
{
    // The head takes the grid's first line, so row j lands on the grid's line j + 2.
    std::string out = head + "\n";
    for (int j = 0; j < 26; ++j) {
        // A given row replaces the whole line as written, so it must hold its own 16
        // space-separated tokens, or deliberately not, as in the token-count error.
        if (rows.count(j)) {
            out += rows.at(j) + "\n";
            continue;
        }
        // Single spaces separate the tokens and the sixteenth ends the line, so a filler row is 31
        // characters plus its newline, 32 in all.
        for (int i = 0; i < 16; ++i)
            out += filler + (i < 15 ? " " : "\n");
    }
    return out;
}

std::string Header(const std::string& backdrop = "spring")
{
    return "backdrop " + backdrop + "\ngold 1:05\nsilver 2:00\nmoney 150\ngoal carrot 3\n"
           "customers peasant girl peasant girl peasant girl peasant girl peasant\n";
}

std::string SmallLevel(const std::string& backdrop = "spring")
{
    return Header(backdrop) + Grid("tiles", {{19, "= = = ~ ~ v = = = = = = = = = ="}}) +
           Grid("objects", {{19, "< H H . . . $ $ . 1 . . . . . >"}});
}

} // namespace

TEST(LevelSource, ReadsEveryKindOfLineAndPrintsItBackTheSame)
{
    const TileLegend legend = MakeLegend();
    const LevelSource source(legend);
    // Covers every line kind: a trailing comment, a two-digit minute, money near the uint32
    // maximum, goals by name, 'none', raw @N and 'money', two thieves, goods and customers with
    // raw codes, grids on three layers, and decorations placed both on a cell and at a position.
    const std::string text =
        "# a comment line\n"
        "backdrop summer   # the season\n"
        "gold 0:49\nsilver 12:05\nmoney 4000000000\n"
        "goal carrot 3\ngoal none 7\ngoal @23 1\ngoal money 500\n"
        "thief 0:40 at 3 20\nthief 1:05 at 200 9\n"
        "goods eggs cream none @31\n"
        "customers peasant none grandma @200 silent girl\n" +
        Grid("layer 1", {{25, "e e e e e e e e e e e e e e e e"}}) +
        Grid("tiles", {{3, "~ v O @224 = . . . . . . . . . . ."}}) +
        Grid("spare", {{0, "= . . . . . . . . . . . . . . ."}}) +
        Grid("objects", {{4, "< | | | | > H H $ $ 1 J0 J0 J0 J0 @77"}}) +
        "decoration Bush on 3 20 key 3\n"
        "decoration Grass on 15 25 flag 1 key 0\n"
        "decoration Butterfly at 150.5 7 key -2\n";
    const LevelFile::Contents c = source.Parse(text, "lev.txt");

    // Summer is backdrop 1, and the backdrop decides which band the season tokens read from.
    EXPECT_EQ(c.backdrop, 1);
    EXPECT_EQ(c.goldMinutes, 0);
    EXPECT_EQ(c.goldSeconds, 49);
    EXPECT_EQ(c.silverMinutes, 12);
    EXPECT_EQ(c.silverSeconds, 5);
    EXPECT_EQ(c.money, 4000000000u);
    // Goals fill slots in the order written: carrot is 1, 'none' is 0 yet keeps its amount 7,
    // '@23' is the raw code and 'money' is 20. The fifth slot was never written and stays 0.
    EXPECT_EQ(c.goals[0].code, 1);
    EXPECT_EQ(c.goals[1].code, 0);
    EXPECT_EQ(c.goals[1].amount, 7u);
    EXPECT_EQ(c.goals[2].code, 23);
    EXPECT_EQ(c.goals[3].code, 20);
    EXPECT_EQ(c.goals[4].code, 0);
    ASSERT_EQ(c.thieves.size(), 2u);
    // 'thief 1:05 at 200 9' is stored as minutes, seconds and the two numbers after 'at', in that
    // order.
    EXPECT_EQ(c.thieves[1].bytes, (std::array<uint8_t, 4>{1, 5, 200, 9}));
    // Names map to codes (eggs 14, cream 17; for customers peasant 1, grandma 14, silent 11, girl
    // 2), 'none' gives 0 and @N passes N through.
    EXPECT_EQ(c.goods, (std::vector<uint8_t>{14, 17, 0, 31}));
    EXPECT_EQ(c.customers, (std::vector<uint8_t>{1, 0, 14, 200, 11, 2}));
    // Season tokens are the backdrop's band: summer's.
    EXPECT_EQ(c.tiles[LevelFile::Contents::Cell(0, 3)], 196);
    // 'v' is place 1 in the band, the next floor of summer's band.
    EXPECT_EQ(c.tiles[LevelFile::Contents::Cell(1, 3)], 197);
    EXPECT_EQ(c.tiles[LevelFile::Contents::Cell(3, 3)], 224);
    // 'layer 1' fills layers[1]; column 15 of row 25 is the bottom-right cell, and 'e' is earth,
    // code 7.
    EXPECT_EQ(c.layers[1][LevelFile::Contents::Cell(15, 25)], 7);
    EXPECT_EQ(c.spare[LevelFile::Contents::Cell(0, 0)], 2);
    // Column 11 is the first of the four J0 tokens, so the two-character token maps to 30; column
    // 15 holds the raw @77.
    EXPECT_EQ(c.objects[LevelFile::Contents::Cell(11, 4)], 30);
    EXPECT_EQ(c.objects[LevelFile::Contents::Cell(15, 4)], 77);
    ASSERT_EQ(c.decorations.size(), 3u);
    float x = 0, y = 0;
    // 'on 3 20' places the decoration at the anchor DecorationAnchor gives for cell (3, 20), so
    // the expected coordinates come from the same function.
    LevelSource::DecorationAnchor(3, 20, x, y);
    EXPECT_EQ(c.decorations[0].x, x);
    EXPECT_EQ(c.decorations[0].y, y);
    EXPECT_EQ(c.decorations[1].flag, 1);
    // 'at 150.5 7' keeps the position as written, and a negative key is accepted.
    EXPECT_EQ(c.decorations[2].x, 150.5f);
    EXPECT_EQ(c.decorations[2].key, -2);

    // Printed back: the same source, comments and spacing aside, and it parses to the same contents.
    const std::string printed = source.Print(c);
    // Canonical drops comments and spacing, so this checks that Print chooses the same tokens and
    // line order as the hand-written text.
    EXPECT_EQ(LevelSource::Canonical(printed), LevelSource::Canonical(text));
    LevelFile a, b;
    ASSERT_TRUE(a.SetContents(c, "a")) << a.GetError();
    ASSERT_TRUE(b.SetContents(source.Parse(printed, "printed"), "b")) << b.GetError();
    // The printed text must also compile to identical bytes, which covers the fields the
    // expectations above leave unchecked.
    EXPECT_EQ(a.Write(), b.Write());
}

TEST(LevelSource, AnyContentsPrintToASourceThatParsesBackToThem)
{
    const TileLegend legend = MakeLegend();
    const LevelSource source(legend);
    // The fixed seed makes the 40 rounds the same on every run.
    std::mt19937 random(7);
    auto byte = [&] { return uint8_t(random() % 256); };
    // Codes the legend knows, and a few it does not (written @N).
    const uint16_t tiles[] = {0, 2, 7, 66, 180, 196, 197, 72, 224};
    const uint16_t objects[] = {0, 1, 2, 3, 10, 17, 79, 30, 77};
    for (int round = 0; round < 40; ++round) {
        LevelFile::Contents c;
        // There are six backdrops, 0 to 5. The season floors 180, 196 and 197 land in every
        // backdrop, so some fall outside their own band and must survive as raw @N codes.
        c.backdrop = uint8_t(random() % 6);
        c.goldMinutes = byte(), c.goldSeconds = byte(), c.silverMinutes = byte(), c.silverSeconds = byte();
        c.money = uint32_t(random());
        // Each of the code and the amount is zero in about a third of the slots, so empty and
        // half-filled slots both occur; codes stay below 22.
        for (auto& goal : c.goals)
            goal = LevelFile::GoalSlot{uint8_t(random() % 3 ? random() % 22 : 0), uint32_t(random() % 3 ? random() : 0)};
        c.thieves.resize(random() % 3);
        for (auto& t : c.thieves)
            t.bytes = {byte(), byte(), byte(), byte()};
        for (size_t n = random() % 5; n > 0; --n)
            c.goods.push_back(byte());
        for (size_t n = random() % 12; n > 0; --n)
            c.customers.push_back(uint8_t(random() % 18));
        // Three cells in four stay 0, and the rest take a code from the lists, known or raw.
        for (auto* grid : {&c.layers[0], &c.layers[2], &c.tiles, &c.spare})
            for (auto& cell : *grid)
                cell = random() % 4 ? 0 : tiles[random() % std::size(tiles)];
        for (auto& cell : c.objects)
            cell = random() % 4 ? 0 : objects[random() % std::size(objects)];
        for (size_t n = random() % 3; n > 0; --n) {
            // x = n / 7 gives fractions with no short decimal form, so the printed position must
            // carry enough digits to parse back to the same float. y stays below 769 and the key
            // runs from -4 to 4.
            LevelFile::Decoration d{"Bush", float(random() % 7000) / 7.0f, float(random() % 769), byte(), int32_t(random() % 9) - 4};
            // Half of the decorations are moved onto a cell anchor, so both cell-anchored and free
            // positions are printed and read back.
            if (random() % 2)
                LevelSource::DecorationAnchor(int32_t(random() % 16), int32_t(random() % 26), d.x, d.y);
            c.decorations.push_back(d);
        }
        const std::string printed = source.Print(c);
        const LevelFile::Contents back = source.Parse(printed, "printed");
        // Printing must be a fixed point: the parsed-back contents print to exactly the same text.
        // This also covers the fields that are not compared one by one below.
        EXPECT_EQ(source.Print(back), printed) << "round " << round;
        EXPECT_EQ(back.tiles, c.tiles);
        EXPECT_EQ(back.objects, c.objects);
        EXPECT_EQ(back.spare, c.spare);
        EXPECT_EQ(back.layers, c.layers);
        EXPECT_EQ(back.customers, c.customers);
        EXPECT_EQ(back.goods, c.goods);
        EXPECT_EQ(back.money, c.money);
        ASSERT_EQ(back.decorations.size(), c.decorations.size());
        for (size_t k = 0; k < c.decorations.size(); ++k) {
            // The floats are compared exactly, not within a tolerance.
            EXPECT_EQ(back.decorations[k].x, c.decorations[k].x);
            EXPECT_EQ(back.decorations[k].y, c.decorations[k].y);
            EXPECT_EQ(back.decorations[k].flag, c.decorations[k].flag);
        }
    }
}

TEST(LevelSource, MistakesNameTheFileTheLineAndTheCell)
{
    const TileLegend legend = MakeLegend();
    const LevelSource source(legend);
    // Every parse here is named lev07.txt, so each expected message starts with that name.
    auto error = [&](const std::string& text) { return ToolErrorOf([&] { source.Parse(text, "lev07.txt"); }); };

    std::string text = SmallLevel();
    // Line 7 is the tiles' head, so row 19 is line 27.
    std::string wrong = text;
    // 'X' replaces the fifth token, index 4, so the error names cell (4, 19).
    wrong.replace(wrong.find("= = = ~ ~ v"), 11, "= = = ~ X v");
    EXPECT_EQ(error(wrong), "lev07.txt:27: cell (4, 19): the legend has no tile token 'X'");
    wrong = text;
    wrong.replace(wrong.find("< H H"), 5, "< H K");
    EXPECT_EQ(error(wrong), "lev07.txt:54: cell (2, 19): the legend has no object token 'K'");
    wrong = text;
    // Removing the first '= ' leaves 15 tokens, and the row count is reported rather than a cell.
    wrong.replace(wrong.find("= = = ~ ~ v"), 2, "");
    EXPECT_EQ(error(wrong), "lev07.txt:27: row 19 of 'tiles' has 15 tokens, not 16");

    // The source has a tiles grid but no objects grid; the message names the file and no line.
    EXPECT_EQ(error(Header() + Grid("tiles", {})), "lev07.txt: the source has no 'objects'");
    EXPECT_EQ(error("gold 1:00\n"), "lev07.txt: the source names no backdrop");
    EXPECT_EQ(error("backdrop monsoon\n"), "lev07.txt:1: no backdrop is called 'monsoon'");
    EXPECT_EQ(error(Header() + "goal carrot 1\ngoal carrot 1\ngoal carrot 1\ngoal carrot 1\ngoal carrot 1\ngoal carrot 1\n"),
        "lev07.txt:12: a level has six goal slots");
    EXPECT_EQ(error(Header() + "goal turnip 1\n"), "lev07.txt:7: no goods is called 'turnip'");
    EXPECT_EQ(error("backdrop spring\nmoney -3\n"), "lev07.txt:2: the money must be a whole number from 0 to 4294967295, not '-3'");
    // The header already gave gold, and that duplicate is the error reported, not the seconds 300.
    EXPECT_EQ(error(Header() + "gold 1:300\n"), "lev07.txt:7: 'gold' is given twice");
    EXPECT_EQ(error("backdrop spring\nsilver 1.30\n"), "lev07.txt:2: a time is written M:SS (minutes and seconds up to 255 each), not '1.30'");
    EXPECT_EQ(error(Header() + "thief 0:30 3 4\n"), "lev07.txt:7: a thief is written 'thief M:SS at I J'");
    EXPECT_EQ(error(Header() + "customers peasant\n"), "lev07.txt:7: 'customers' is given twice");
    // Columns run from 0 to 15, so 16 gets the same range message that layers and money use.
    EXPECT_EQ(error(Header() + "decoration Bush on 16 3 key 1\n"), "lev07.txt:7: the column must be a whole number from 0 to 15, not '16'");
    EXPECT_EQ(error(Header() + "decoration Bush on 1 3\n"), "lev07.txt:7: a decoration ends with 'key K', its drawing order");
    EXPECT_EQ(error(Header() + "decoration Bush near 1 3 key 1\n"), "lev07.txt:7: a decoration stands 'on I J' (a cell) or 'at X Y' (a position)");
    EXPECT_EQ(error(Header() + "layer 3\n"), "lev07.txt:7: the layer must be a whole number from 0 to 2, not '3'");
    // substr(0, 38) keeps the 6-character head line and one 32-character row, so the grid ends
    // after 1 of its 26 rows.
    EXPECT_EQ(error(Header() + Grid("tiles", {}).substr(0, 38)), "lev07.txt:7: 'tiles' needs 26 rows of 16 tokens; the source ends after 1");
    EXPECT_EQ(error(Header() + "harvest now\n"), "lev07.txt:7: unknown line 'harvest'");
    // Codes and places the game could not show.
    wrong = text;
    // @256 is the sixth token, index 5. A raw code parses, but it is still checked against the
    // tiles 1 to 224 that have pictures.
    wrong.replace(wrong.find("= = = ~ ~ v"), 11, "= = = ~ ~ @256");
    EXPECT_EQ(error(wrong), "lev07.txt:27: cell (5, 19): tile code 256 has no picture; the field pictures hold the tiles 1 to 224");
    // 'nan' is read as a number and refused because it does not lie on the screen.
    EXPECT_EQ(error(Header() + "decoration Bush at 40 nan key 1\n"),
        "lev07.txt:7: a decoration stands on the 1024 x 768 screen, not at 40 nan");
}

TEST(LevelSource, SeasonTokensFollowTheBackdropAndKeepTheLevelsLook)
{
    const TileLegend legend = MakeLegend();
    const LevelSource source(legend);
    const LevelFile::Contents spring = source.Parse(SmallLevel("spring"), "a");
    const LevelFile::Contents summer = source.Parse(SmallLevel("summer"), "b");
    // Column 3 of row 19 is '~', and column 5 is 'v': the same tokens give different codes in
    // different backdrops.
    EXPECT_EQ(spring.tiles[LevelFile::Contents::Cell(3, 19)], 180);
    EXPECT_EQ(summer.tiles[LevelFile::Contents::Cell(3, 19)], 196);
    // Winter walks on the summer band, drawn snowy.
    EXPECT_EQ(source.Parse(SmallLevel("winter"), "c").tiles[LevelFile::Contents::Cell(5, 19)], 197);
    // A season's floor in another season's level keeps its code, written raw.
    LevelFile::Contents mixed = summer;
    // 180 is spring's floor. In a summer level it has no token, so Print writes it raw rather than
    // letting it read back as 196.
    mixed.tiles[LevelFile::Contents::Cell(0, 0)] = 180;
    EXPECT_NE(source.Print(mixed).find("@180"), std::string::npos);
    // The second argument is the backdrop: 196 is '~' only under summer, and raw otherwise.
    EXPECT_EQ(legend.TileToken(196, 1), "~");
    EXPECT_EQ(legend.TileToken(196, 0), "@196");
}

TEST(LevelSource, TheLegendRefusesWhatCouldNotComeBackTheSame)
{
    // Each call builds a legend from the given text and the default catalogue and returns the
    // error text.
    auto error = [](const std::string& legend) { return ToolErrorOf([&] { MakeLegend(legend); }); };
    EXPECT_EQ(error("tile = boards_floor\ntile = earth\n"), "legend.txt:2: the tile token '=' is given twice");
    // A second token for a name that already has one is refused, because Print could give back
    // only one of them.
    EXPECT_EQ(error("tile = boards_floor\ntile b boards_floor\n"), "legend.txt:2: boards_floor has a token already: '='");
    EXPECT_EQ(error("tile x parquet\n"), "legend.txt:1: the tile catalogue has no tile named parquet");
    // A token must not look like a raw code or hold the characters the source syntax itself uses.
    EXPECT_EQ(error("tile @1 earth\n"), "legend.txt:1: '@1' cannot be a token: it must not begin with @ nor hold #, \" or =");
    EXPECT_EQ(error("tile ~ season 5\n"), "legend.txt:1: the season band has the places 0 to 4");
    EXPECT_EQ(error("object a 3\nobject b 3\n"), "legend.txt:2: the object code 3 has a token already");
    // This message names no file or line: the conflict lies between a season band and a token of
    // its own.
    EXPECT_EQ(error("tile ~ season 0\ntile g summer_turf\n"),
        "the legend gives the season floor summer_turf a token of its own; season floors are written by their place in the band");
    EXPECT_EQ(error("floor = boards_floor\n"), "legend.txt:1: a legend line is 'tile TOKEN NAME', 'tile TOKEN season N' or 'object TOKEN CODE'");
}
