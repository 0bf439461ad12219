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

// Parses a copy of exactly these bytes, so that a read past the end is a read past the allocation.
bool ParseExact(LevelFile& file, const std::vector<uint8_t>& bytes, size_t size)
{
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size ? size : 1]);
    if (size)
        std::memcpy(copy.get(), bytes.data(), size);
    return file.Parse(copy.get(), size, "cut.lev");
}

void PutU32At(std::vector<uint8_t>& bytes, size_t at, uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        bytes[at + size_t(k)] = uint8_t(v >> (8 * k));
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

    const LevelFile::Contents& c = reread.GetContents();
    EXPECT_EQ(c.money, 0xA1B2C3D4u);
    EXPECT_EQ(c.silverSeconds, 59);
    EXPECT_EQ(c.decorations[1].name, std::string(60, 'x'));
    EXPECT_EQ(c.decorations[1].key, -7);
    EXPECT_TRUE(std::isnan(c.decorations[1].y));
    EXPECT_EQ(c.spare[415], 0xFFFF - 415);
    // Grids are stored column by column.
    EXPECT_EQ(reread.GetTile(3, 20), 2);
    EXPECT_EQ(reread.GetObjectCode(1, 20), 10);
    EXPECT_EQ(first[5], 0xD4);
    const size_t tilesAt = 40 + 8 + 1 + 3 + 1 + 11 + 3 * 832;
    EXPECT_EQ(first[tilesAt + (3 * 26 + 20) * 2], 2);
}

TEST(LevelFile, TheSpareGridNeverMatters)
{
    LevelFile::Contents c = RichContents();
    LevelFile full, empty;
    ASSERT_TRUE(full.SetContents(c, "full.lev"));
    c.spare.fill(0);
    ASSERT_TRUE(empty.SetContents(c, "empty.lev"));
    EXPECT_EQ(full.GetGoals().size(), empty.GetGoals().size());
    EXPECT_EQ(full.GetCustomerKinds(), empty.GetCustomerKinds());
    EXPECT_EQ(full.GetContents().tiles, empty.GetContents().tiles);
    EXPECT_EQ(full.GetContents().objects, empty.GetContents().objects);
    EXPECT_EQ(full.GetContents().layers, empty.GetContents().layers);
    // Only the spare grid's own bytes differ.
    const std::vector<uint8_t> a = full.Write(), b = empty.Write();
    const size_t spareAt = 40 + 8 + 1 + 3 + 1 + 11 + 4 * 832;
    for (size_t k = 0; k < a.size(); ++k)
        EXPECT_EQ(a[k] == b[k], k < spareAt || k >= spareAt + 832 || a[k] == 0) << k;
}

TEST(LevelFile, SmallestFileIsTheFixedPartWithNineCustomers)
{
    AsciiLevel level;
    const std::vector<uint8_t> bytes = level.Bytes();
    EXPECT_EQ(bytes.size(), 5047u);
    AsciiLevel::KeepAsFuzzSeed("smallest.lev", bytes);
    LevelFile file;
    EXPECT_TRUE(file.Parse(bytes.data(), bytes.size(), "small.lev")) << file.GetError();
}

TEST(LevelFile, RefusesEveryFileOfTheWrongSizeWithoutReadingPastItsEnd)
{
    LogManager log(LogManager::LOG_FILE);
    const std::vector<uint8_t> good = Written(RichContents());
    LevelFile file;
    ASSERT_TRUE(file.Parse(good.data(), good.size(), "rich.lev"));

    for (size_t size = 0; size < good.size(); ++size) {
        EXPECT_FALSE(ParseExact(file, good, size)) << size;
        EXPECT_NE(file.GetError().find("cut.lev"), std::string::npos) << size;
    }
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_FALSE(ParseExact(file, longer, longer.size()));

    // Decoration counts whose records cannot be there, including one that overflows 32-bit arithmetic.
    const size_t countAt = good.size() - 3 * LevelFile::kDecorationSize - 4;
    for (uint32_t count : {4u, 0xFFFFFFFFu, 2u, 0u}) {
        std::vector<uint8_t> bad = good;
        PutU32At(bad, countAt, count);
        EXPECT_FALSE(ParseExact(file, bad, bad.size())) << count;
    }
    EXPECT_NE(TestSupport::ReadFile("log.log").find("Level file cut.lev refused"), std::string::npos);

    // A refused file leaves what was read before untouched.
    EXPECT_EQ(file.GetContents().money, 0xA1B2C3D4u);
    EXPECT_EQ(file.GetCustomerKinds().size(), 10u);
}

TEST(LevelFile, GoalsAndGoodsAreTranslatedAndUnknownCodesLeftOut)
{
    LogManager log(LogManager::LOG_FILE);
    AsciiLevel level;
    auto& c = level.Contents();
    c.goals = {};
    c.goals[0] = {0, 900}; // empty slot, amount ignored
    c.goals[1] = {21, 5};  // no such code
    c.goals[2] = {10, 6};
    c.goals[3] = {20, 1500};
    c.goods = {0, 1, 5, 200, 11};
    LevelFile file;
    ASSERT_TRUE(file.Parse(level.Bytes().data(), level.Bytes().size(), "goals.lev")) << file.GetError();

    ASSERT_EQ(file.GetGoals().size(), 2u);
    EXPECT_EQ(file.GetGoals()[0].type, 101);
    EXPECT_EQ(file.GetGoals()[0].amount, 6u);
    EXPECT_EQ(file.GetGoals()[1].type, LevelFile::kMoneyGoal);
    EXPECT_EQ(file.GetGoals()[1].amount, 1500u);
    EXPECT_EQ(file.GetGoods(), (std::vector<uint8_t>{84, 88, 104}));
    EXPECT_NE(TestSupport::ReadFile("log.log").find("НЕТ ТАКОГО ТИПА !!!"), std::string::npos);

    // Without a goal that can be met the level cannot end: refused.
    c.goals = {};
    c.goals[0] = {0, 7};
    c.goals[4] = {33, 7};
    EXPECT_FALSE(file.SetContents(c, "nogoal.lev"));
    EXPECT_NE(file.GetError().find("no goal"), std::string::npos);
}

TEST(LevelFile, CustomersThievesAndBackdrop)
{
    TestSupport::AssertRecorder asserts;
    LogManager log(LogManager::LOG_FILE);
    AsciiLevel level;
    auto& c = level.Contents();
    LevelFile file;

    // Eight customers: the check fires when the level reports it and the level still loads with eight;
    // byte 0 makes nobody.
    c.customers = {1, 2, 0, 4, 5, 6, 7, 14};
    ASSERT_TRUE(file.Parse(level.Bytes().data(), level.Bytes().size(), "eight.lev"));
    EXPECT_EQ(asserts.Count(), 0u);
    file.ReportChecks();
    EXPECT_TRUE(asserts.Saw("Нужно добавить 9 покупателей"));
    EXPECT_TRUE(asserts.Saw("Game.exe"));
    EXPECT_EQ(file.GetCustomerKinds(), (std::vector<uint8_t>{139, 140, 142, 143, 144, 145, 152}));

    // Bytes past the last kind are left out; fewer than four customers that exist refuse the level.
    asserts.Clear();
    c.customers = {1, 15, 200, 0, 0, 0, 0, 2, 3};
    EXPECT_FALSE(file.SetContents(c, "few.lev"));
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_NE(TestSupport::ReadFile("log.log").find("customer byte 200"), std::string::npos);
    c.customers.push_back(4);
    EXPECT_TRUE(file.SetContents(c, "four.lev"));
    EXPECT_TRUE(file.GetChecks().empty());

    // Thief cells hand over (b2, b3, b0, b1); cells outside the field are left out.
    c.thieves = {{{7, 8, 15, 25}}, {{1, 1, 16, 0}}, {{1, 1, 0, 26}}, {{5, 6, 0, 0}}};
    ASSERT_TRUE(file.SetContents(c, "thieves.lev"));
    ASSERT_EQ(file.GetThieves().size(), 2u);
    EXPECT_EQ(file.GetThieves()[0].i, 15u);
    EXPECT_EQ(file.GetThieves()[0].j, 25u);
    EXPECT_EQ(file.GetThieves()[0].first, 7);
    EXPECT_EQ(file.GetThieves()[0].second, 8);
    EXPECT_EQ(file.GetThieves()[1].first, 5);

    // A backdrop byte past the four scenes is the first scene for everyone, but is written back as it was.
    c.backdrop = 7;
    ASSERT_TRUE(file.SetContents(c, "seven.lev"));
    EXPECT_EQ(file.GetBackdropKind(), 0);
    EXPECT_EQ(file.Write()[0], 7);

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
    EXPECT_EQ(LevelFile::FileName(67), "lev67.lev");

    AsciiLevel level;
    level.Contents().money = 1234;
    const std::vector<uint8_t> bytes = level.Bytes();
    TestSupport::WriteFile("lev05.lev", std::string(bytes.begin(), bytes.end()));
    LevelFile file;
    ASSERT_TRUE(file.Load(5)) << file.GetError();
    EXPECT_EQ(file.GetContents().money, 1234u);
    EXPECT_EQ(asserts.Count(), 0u);

    EXPECT_FALSE(file.Load(6));
    EXPECT_TRUE(asserts.Saw("file not found! (Level::Load)"));
    EXPECT_TRUE(asserts.Saw("Corvane.dll"));
}
