/*
 * Checks the shared text-source parser and the command-line reader: how a line splits into a
 * command, numbered words and key=value options, and that each mistake comes back as a ToolError
 * naming the file and line.
 */
#include <gtest/gtest.h>

#include "../ToolTestSupport.h"
#include "TestSupport.h"
#include "ToolKit/CommandLine.h"
#include "ToolKit/TextSource.h"
#include "ToolKit/ToolError.h"

using namespace Tools;

TEST(TextSource, SplitsWordsOptionsQuotesAndComments)
{
    auto lines = ParseTextSource("# heading\n\n  rect 1 2.5 \"two words\" fill=#ff0000 caption=\"Say \\\"hi\\\"\" # tail\n", "a.txt");
    ASSERT_EQ(lines.size(), 1u);
    const SourceLine& line = lines[0];
    EXPECT_EQ(line.Number(), 3);
    EXPECT_EQ(line.Command(), "rect");
    // WordCount includes the command, so word 0 is rect, 2.5 is word 2 and the quoted text is word
    // 3.
    EXPECT_EQ(line.WordCount(), 4u);
    EXPECT_DOUBLE_EQ(line.NumberWord(2, "y"), 2.5);
    EXPECT_EQ(line.Word(3, "text"), "two words");
    EXPECT_EQ(line.Text("caption", ""), "Say \"hi\"");
    Rgba red = line.Colour("fill", Rgba{});
    EXPECT_FLOAT_EQ(red.r, 1.0f);
    EXPECT_FLOAT_EQ(red.g, 0.0f);
    EXPECT_FLOAT_EQ(red.a, 1.0f);
}

TEST(TextSource, ErrorsNameTheFileAndLine)
{
    auto lines = ParseTextSource("canvas 4 4\nrect x 0 1 1 fill=#zz0000\n", "pic.txt");
    EXPECT_EQ(ToolErrorOf([&] { lines[1].NumberWord(1, "x"); }), "pic.txt:2: x must be a number, not 'x'");
    EXPECT_EQ(ToolErrorOf([&] { lines[1].Colour("fill", Rgba{}); }), "pic.txt:2: fill must be a colour #rrggbb or #rrggbbaa, not '#zz0000'");
    EXPECT_EQ(ToolErrorOf([&] { lines[1].AllowOnly({"stroke"}); }), "pic.txt:2: 'rect' has no option 'fill'");
    // canvas has words 0 to 2, so asking for word 3 reports the label given.
    EXPECT_EQ(ToolErrorOf([&] { lines[0].Word(3, "a depth"); }), "pic.txt:1: 'canvas' needs a depth");
    EXPECT_EQ(ToolErrorOf([] { ParseTextSource("text \"open\n", "t.txt"); }), "t.txt:1: a quoted text is not closed");
    EXPECT_EQ(ToolErrorOf([] { ParseTextSource("tone a=1 a=2\n", "t.txt"); }), "t.txt:1: option 'a' is given twice");
    EXPECT_EQ(ToolErrorOf([] { ReadTextSource("nowhere.txt"); }), "nowhere.txt: cannot be read");
    auto tone = ParseTextSource("tone volume=1.5\n", "s.txt");
    // volume=1.5 lies above the range 0 to 1; only the start of the message is checked.
    EXPECT_NE(ToolErrorOf([&] { tone[0].Value("volume", 0.5, 0.0, 1.0); }).find("s.txt:1: volume must lie between"), std::string::npos);
    // A missing option returns the fallback.
    EXPECT_DOUBLE_EQ(tone[0].Value("missing", 0.25, 0.0, 1.0), 0.25);
}

TEST(TextSource, NumberListsSplitAtCommasAndRefuseAnythingElse)
{
    // 3e1 reads as 30, while an empty item, a trailing comma or a word makes the list fail.
    auto lines = ParseTextSource("key at=1,-2.5,3e1 one=7 gap=1,,2 tail=1, word=a,b\n", "k.txt");
    EXPECT_EQ(lines[0].Numbers("at"), (std::vector<double>{1.0, -2.5, 30.0}));
    EXPECT_EQ(lines[0].Numbers("one"), (std::vector<double>{7.0}));
    EXPECT_TRUE(lines[0].Numbers("missing").empty());
    for (const char* key : {"gap", "tail", "word"})
        EXPECT_NE(ToolErrorOf([&] { lines[0].Numbers(key); }).find("k.txt:1: " + std::string(key) + " must be numbers separated by commas"),
                  std::string::npos);
    // Options that fail as numbers still count: at, one, gap, tail and word make 5.
    EXPECT_EQ(lines[0].Options().size(), 5u);
}

TEST(CommandLine, ReadsOptionsFlagsAndPositionalsAndNeedsValues)
{
    const char* argv[] = {"tool", "--size", "12", "in.txt", "--strict", "out.png"};
    // size takes a value and strict is a flag, so the positionals are what remains, in order:
    // in.txt then out.png.
    CommandLine line(6, const_cast<char**>(argv), {"size"}, {"strict"});
    EXPECT_DOUBLE_EQ(line.Number("size", 0), 12.0);
    EXPECT_TRUE(line.Has("strict"));
    ASSERT_EQ(line.Positionals().size(), 2u);
    EXPECT_EQ(line.Positionals()[1], "out.png");
    const char* missing[] = {"tool", "--size"};
    // An option that takes a value fails while the CommandLine is built if it is the last
    // argument.
    EXPECT_EQ(ToolErrorOf([&] { CommandLine(2, const_cast<char**>(missing), {"size"}, {}); }), "option --size needs a value");
}
