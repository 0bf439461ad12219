#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "AsciiLevel.h"
#include "File/FileSysManager.h"
#include "Game/LevelFile.h"
#include "Log/LogManager.h"
#include "TestSupport.h"

using namespace Corvane;

namespace {

// A level that uses every part of the format, with values that would show a misplaced byte.
LevelFile::Contents RichContents()
{
    AsciiLevel level;
    level.Map({"=H=S=<>==12345=="}, 20);
    LevelFile::Contents c = level.Contents();
    c.backdrop = 2;
    c.goldMinutes = 4, c.goldSeconds = 30, c.silverMinutes = 6, c.silverSeconds = 59;
    c.money = 0xA1B2C3D4u;
    c.goals[1] = {20, 70000};
    c.goals[5] = {7, 3};
    c.thieves = {{{1, 2, 3, 4}}, {{9, 8, 15, 25}}};
    c.goods = {1, 0, 19};
    c.customers = {1, 14, 0, 3, 4, 5, 6, 7, 8, 9, 10};
    for (uint32_t k = 0; k < LevelFile::kCells; ++k) {
        c.layers[k % 3][k] = uint16_t(k * 7);
        c.spare[k] = uint16_t(0xFFFF - k);
    }
    c.decorations = {{"bush", 10.5f, -3.25f, 0, 0}, {std::string(60, 'x'), 1e9f, NAN, 1, -7}, {"", 0, 0, 255, 4}};
    return c;
}

std::vector<uint8_t> Written(const LevelFile::Contents& c)
{
    LevelFile file;
    EXPECT_TRUE(file.SetContents(c, "rich.lev")) << file.GetError();
    return file.Write();
}

// Parses a copy of exactly the first size bytes, so that a read past the end is a read past the allocation.
bool ParseExact(LevelFile& file, const std::vector<uint8_t>& bytes, size_t size)
{
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size + 1]);
    std::memcpy(copy.get(), bytes.data(), size);
    return file.Parse(copy.get(), size, "cut.lev");
}

} // namespace

TEST(LevelFile, WriterReaderWriterGiveTheSameBytes)
{
    const std::vector<uint8_t> first = Written(RichContents());
    EXPECT_EQ(first.size(), LevelFile::ExpectedSize(2, 3, 11, 3));
    AsciiLevel::KeepAsFuzzSeed("rich.lev", first);
    LevelFile reread;
    ASSERT_TRUE(reread.Parse(first.data(), first.size(), "rich.lev")) << reread.GetError();
    EXPECT_EQ(reread.Write(), first);
    EXPECT_EQ(reread.GetContents().decorations[1].name, std::string(60, 'x'));
    EXPECT_TRUE(std::isnan(reread.GetContents().decorations[1].y));
    // Little-endian fields; grids stored column by column, the tiles after three layers.
    EXPECT_EQ(first[5], 0xD4);
    EXPECT_EQ(reread.GetTile(3, 20), 2);
    EXPECT_EQ(first[40 + 8 + 1 + 3 + 1 + 11 + 3 * 832 + (3 * 26 + 20) * 2], 2);

    // The smallest file: no thieves, goods or decorations, nine customers.
    const std::vector<uint8_t> smallest = AsciiLevel().Bytes();
    EXPECT_EQ(smallest.size(), 5047u);
    AsciiLevel::KeepAsFuzzSeed("smallest.lev", smallest);
    EXPECT_TRUE(reread.Parse(smallest.data(), smallest.size(), "small.lev"));
}

TEST(LevelFile, RefusesEveryFileOfTheWrongSizeWithoutReadingPastItsEnd)
{
    LogManager log(LogManager::LOG_FILE);
    const std::vector<uint8_t> good = Written(RichContents());
    LevelFile file;
    ASSERT_TRUE(file.Parse(good.data(), good.size(), "rich.lev"));
    for (size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(ParseExact(file, good, size)) << size;
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_FALSE(ParseExact(file, longer, longer.size()));
    // Decoration counts whose records are not there, one of them overflowing 32-bit arithmetic.
    for (uint32_t count : {4u, 0xFFFFFFFFu, 2u, 0u}) {
        std::vector<uint8_t> bad = good;
        std::memcpy(&bad[good.size() - 3 * LevelFile::kDecorationSize - 4], &count, 4);
        EXPECT_FALSE(ParseExact(file, bad, bad.size())) << count;
    }
    EXPECT_NE(TestSupport::ReadFile("log.log").find("Level file cut.lev refused"), std::string::npos);
    EXPECT_NE(file.GetError().find("cut.lev"), std::string::npos);
    // A refused file leaves what was read before untouched.
    EXPECT_EQ(file.GetContents().money, 0xA1B2C3D4u);
    EXPECT_EQ(file.GetCustomerKinds().size(), 10u);
}

TEST(LevelFile, GoalsAndGoodsAreTranslatedAndUnknownCodesLeftOut)
{
    LogManager log(LogManager::LOG_FILE);
    LevelFile::Contents c = AsciiLevel().Contents();
    c.goals = {};
    c.goals[0] = {0, 900}; // empty slot, amount ignored
    c.goals[1] = {21, 5};  // no such code
    c.goals[2] = {10, 6};
    c.goals[3] = {20, 1500};
    c.goods = {0, 1, 5, 200, 11};
    LevelFile file;
    const std::vector<uint8_t> bytes = Written(c);
    ASSERT_TRUE(file.Parse(bytes.data(), bytes.size(), "goals.lev")) << file.GetError();
    ASSERT_EQ(file.GetGoals().size(), 2u);
    EXPECT_EQ(file.GetGoals()[0].type, 101);
    EXPECT_EQ(file.GetGoals()[0].amount, 6u);
    EXPECT_EQ(file.GetGoals()[1].type, LevelFile::kMoneyGoal);
    EXPECT_EQ(file.GetGoods(), (std::vector<uint8_t>{84, 88, 104}));
    EXPECT_NE(TestSupport::ReadFile("log.log").find("НЕТ ТАКОГО ТИПА !!!"), std::string::npos);

    // Without a goal that can be met the level could never end: refused.
    c.goals = {};
    c.goals[4] = {33, 7};
    EXPECT_FALSE(file.SetContents(c, "nogoal.lev"));
    EXPECT_NE(file.GetError().find("no goal"), std::string::npos);
}

TEST(LevelFile, CustomersThievesBackdropAndTheSpareGrid)
{
    TestSupport::AssertRecorder asserts;
    LogManager log(LogManager::LOG_FILE);
    LevelFile::Contents c = AsciiLevel().Contents();
    LevelFile file;

    // Eight customers: the check fires when the level reports it, and the level loads with eight; byte 0
    // makes nobody.
    c.customers = {1, 2, 0, 4, 5, 6, 7, 14};
    ASSERT_TRUE(file.SetContents(c, "eight.lev"));
    EXPECT_EQ(asserts.Count(), 0u);
    file.ReportChecks();
    EXPECT_TRUE(asserts.Saw("Нужно добавить 9 покупателей"));
    EXPECT_TRUE(asserts.Saw("Game.exe"));
    EXPECT_EQ(file.GetCustomerKinds(), (std::vector<uint8_t>{139, 140, 142, 143, 144, 145, 152}));

    // Bytes past the last kind are left out; fewer than four known customers refuse the level.
    c.customers = {1, 15, 200, 0, 0, 0, 0, 2, 3};
    EXPECT_FALSE(file.SetContents(c, "few.lev"));
    EXPECT_NE(TestSupport::ReadFile("log.log").find("customer byte 200"), std::string::npos);
    c.customers.push_back(4);
    EXPECT_TRUE(file.SetContents(c, "four.lev"));
    EXPECT_TRUE(file.GetChecks().empty());

    // Thief cells hand over (b2, b3, b0, b1); cells outside the field are left out.
    c.thieves = {{{7, 8, 15, 25}}, {{1, 1, 16, 0}}, {{1, 1, 0, 26}}};
    ASSERT_TRUE(file.SetContents(c, "thieves.lev"));
    ASSERT_EQ(file.GetThieves().size(), 1u);
    const LevelFile::Thief& thief = file.GetThieves()[0];
    EXPECT_EQ(std::make_tuple(thief.i, thief.j, thief.first, thief.second), std::make_tuple(15u, 25u, uint8_t(7), uint8_t(8)));

    // A backdrop byte past the four scenes is the first scene for everyone, and is written back as it was.
    c.backdrop = 7;
    ASSERT_TRUE(file.SetContents(c, "seven.lev"));
    EXPECT_EQ(file.GetBackdropKind(), 0);
    EXPECT_EQ(file.Write()[0], 7);

    // The spare grid changes nothing but its own bytes.
    LevelFile spare;
    c.spare.fill(0x1234);
    ASSERT_TRUE(spare.SetContents(c, "spare.lev"));
    EXPECT_EQ(spare.GetThieves().size(), 1u);
    std::vector<uint8_t> a = file.Write(), b = spare.Write();
    const size_t spareAt = a.size() - 4 - 2 * 832; // before the object grid and the decoration count
    std::fill(b.begin() + ptrdiff_t(spareAt), b.begin() + ptrdiff_t(spareAt + 832), 0);
    EXPECT_EQ(a, b);

    // Lists the format cannot hold are refused instead of written wrongly.
    c.goods.assign(256, 1);
    EXPECT_FALSE(file.SetContents(c, "long.lev"));
    c.goods.clear();
    c.decorations = {{std::string(61, 'n'), 0, 0, 0, 0}};
    EXPECT_FALSE(file.SetContents(c, "name.lev"));
}

TEST(LevelFile, LoadsByLevelNumberThroughTheFileSystem)
{
    TestSupport::AssertRecorder asserts;
    FileSysManager files;
    EXPECT_EQ(LevelFile::FileName(1), "lev01.lev");
    AsciiLevel level;
    level.Contents().money = 1234;
    const std::vector<uint8_t> bytes = level.Bytes();
    TestSupport::WriteFile("lev05.lev", std::string(bytes.begin(), bytes.end()));
    LevelFile file;
    ASSERT_TRUE(file.Load(5)) << file.GetError();
    EXPECT_EQ(file.GetContents().money, 1234u);
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_FALSE(file.Load(6));
    EXPECT_EQ(file.GetError(), "lev06.lev: the file is missing");
    EXPECT_EQ(asserts.Count(), 0u); // logged and refused, no fatal check
}
