/*
 * Runs the shipped level sources both in process, through LevelSource and LevelFile, and through
 * the leveltool program started by RunToolProgram. Paths come from the CORVANE_SOURCE_DATA and
 * CORVANE_RUN_DIR macros, and the build's compiled files in the run folder's media folder serve as
 * the reference bytes. The in-process test compiles, compares and reads back each level. The
 * program tests cover compile and dump with a marked file, 'check' over all levels, and the exit
 * status and single message line of each failing call.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "Game/LevelFile.h"
#include "LevelTool/LevelSource.h"
#include "LevelTool/TileLegend.h"
#include "../ToolTestSupport.h"
#include "TestSupport.h"

// The game's own levels: one source for each of the 67, each compiled by the build into the run folder,
// written back by the tool as the same source, made the same byte for byte every time, and passing the
// whole check.

namespace {

// Levels are numbered from 1, so this is also the last level's number.
constexpr uint16_t kLevels = 67;

std::string SourcePath(uint16_t level)
{
    char name[32];
    // %02u pads the number to two digits, giving lev01.txt to lev67.txt.
    std::snprintf(name, sizeof(name), "/levels/lev%02u.txt", unsigned(level));
    return std::string(CORVANE_SOURCE_DATA) + name;
}

ToolOutcome RunLevelTool(const std::string& arguments)
{
    return RunToolProgram("LevelTool/leveltool", arguments);
}

// These are the legend and tile catalogue flags that every compile and dump call needs.
std::string Legend()
{
    return "--legend " + std::string(CORVANE_SOURCE_DATA) + "/levels/legend.txt --tiles " + std::string(CORVANE_SOURCE_DATA) + "/tiles.txt";
}


} // namespace

TEST(Levels, EachSourceCompilesToTheRunFoldersFileAndDumpsBackToItself)
{
    const TileLegend legend(std::string(CORVANE_SOURCE_DATA) + "/levels/legend.txt", std::string(CORVANE_SOURCE_DATA) + "/tiles.txt");
    const LevelSource sources(legend);
    for (uint16_t level = 1; level <= kLevels; ++level) {
        const std::string path = SourcePath(level);
        const std::string name = LevelFile::FileName(level);
        const std::string text = TestSupport::ReadFile(path);
        ASSERT_FALSE(text.empty()) << path;
        // Compiled twice: the same bytes, and the bytes the build put in the run folder.
        LevelFile first, second;
        // The two parses use the same text, so any difference between the written files would come
        // from the writer.
        ASSERT_TRUE(first.SetContents(sources.Parse(text, path), name)) << first.GetError();
        ASSERT_TRUE(second.SetContents(sources.Parse(text, path), name)) << second.GetError();
        const std::vector<uint8_t> bytes = first.Write();
        EXPECT_EQ(bytes, second.Write()) << name;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), TestSupport::ReadFile(std::string(CORVANE_RUN_DIR) + "/media/" + name)) << name;

        // Read back from its bytes and written as a source: the source as written, comments and spacing aside.
        LevelFile read;
        // Reading the compiled bytes, rather than reusing the parsed contents, shows that nothing
        // the source says is lost in the file format.
        ASSERT_TRUE(read.Parse(bytes.data(), bytes.size(), name)) << read.GetError();
        EXPECT_EQ(LevelSource::Canonical(sources.Print(read.GetContents())), LevelSource::Canonical(text))
            << name << ": the source is not in the form the tool writes";
    }

    // The program does the same: level 67, saved with a UTF-8 byte-order mark, compiled and dumped back.
    TestSupport::WriteFile("last_marked.txt", "\xEF\xBB\xBF" + TestSupport::ReadFile(SourcePath(kLevels)));
    ToolOutcome compile = RunLevelTool("compile " + Legend() + " last_marked.txt last.lev");
    ASSERT_EQ(compile.status, 0) << compile.output;
    EXPECT_EQ(TestSupport::ReadFile("last.lev"), TestSupport::ReadFile(std::string(CORVANE_RUN_DIR) + "/media/lev67.lev"));
    // Dumping the program's own output closes the loop on disk.
    ToolOutcome dump = RunLevelTool("dump " + Legend() + " last.lev last.txt");
    ASSERT_EQ(dump.status, 0) << dump.output;
    EXPECT_EQ(LevelSource::Canonical(TestSupport::ReadFile("last.txt")), LevelSource::Canonical(TestSupport::ReadFile(SourcePath(kLevels))));
}

TEST(Levels, AllPassTheCheckWhichPrintsTheTableAndItsTime)
{
    // --data takes a comma-separated list of folders.
    const std::string media = std::string(CORVANE_RUN_DIR) + "/media," + std::string(CORVANE_RUN_DIR) + "/fsdata";
    ToolOutcome check = RunLevelTool("check --data " + media);
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find("level goals"), std::string::npos) << check.output;
    // The time varies between runs, so only the text on either side of it is matched.
    EXPECT_NE(check.output.find("checked 67 levels in "), std::string::npos) << check.output;
    EXPECT_NE(check.output.find(" ms: all pass\n"), std::string::npos) << check.output;
    // Echoes the check's table into the test log.
    std::printf("%s", check.output.c_str());
}

TEST(Levels, BrokenFilesAndCallsFailWithOneLine)
{
    // Five bytes cannot hold the header, so dump fails and must not create out.txt.
    TestSupport::WriteFile("short.lev", "short");
    ToolOutcome dump = RunLevelTool("dump " + Legend() + " short.lev out.txt");
    EXPECT_EQ(dump.status, 1);
    EXPECT_EQ(dump.output, "leveltool dump: error: short.lev: the file ends after 5 bytes, inside the header\n");
    EXPECT_FALSE(std::filesystem::exists("out.txt"));

    // A source the level file refuses: no goal.
    std::string source = TestSupport::ReadFile(SourcePath(1));
    // Erases the first 'goal carrot' line with its newline: the length runs from the match through
    // the next newline. The expected error shows this was lev01's only goal.
    source.erase(source.find("goal carrot"), source.find('\n', source.find("goal carrot")) - source.find("goal carrot") + 1);
    TestSupport::WriteFile("nogoal.txt", source);
    ToolOutcome refused = RunLevelTool("compile " + Legend() + " nogoal.txt nogoal.lev");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.output, "leveltool compile: error: nogoal.txt: it has no goal\n");
    EXPECT_FALSE(std::filesystem::exists("nogoal.lev"));

    // A level file with a tile code without a picture and a decoration off the screen.
    const std::string shipped = TestSupport::ReadFile(std::string(CORVANE_RUN_DIR) + "/media/lev01.lev");
    LevelFile level;
    ASSERT_TRUE(level.Parse(reinterpret_cast<const uint8_t*>(shipped.data()), shipped.size(), "lev01.lev"));
    LevelFile::Contents contents = level.GetContents();
    // SetContents accepts code 256 and a decoration at x = 1e8 and writes them, so only the check
    // refuses them.
    contents.tiles[LevelFile::Contents::Cell(2, 3)] = 256;
    contents.decorations.push_back({"Bush", 1e8f, 300.0f, 0, 1});
    ASSERT_TRUE(level.SetContents(contents, "lev01.lev"));
    const std::vector<uint8_t> bytes = level.Write();
    TestSupport::WriteFile("broken/lev01.lev", std::string(bytes.begin(), bytes.end()));
    // 'broken' comes before the run folder's media, which also holds a lev01.lev. The expected
    // errors show that the broken copy is the one checked.
    ToolOutcome check = RunLevelTool("check --levels 1 --data broken," + std::string(CORVANE_RUN_DIR) + "/media," +
                                     std::string(CORVANE_RUN_DIR) + "/fsdata");
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.output.find("lev01.lev: tiles: tiles cell (2, 3): tile code 256 has no picture"), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("(Bush): a decoration stands on the 1024 x 768 screen, not at 1e+08 300\n"), std::string::npos)
        << check.output;

    // None of the output path's folders exist yet, and compile must still succeed.
    ToolOutcome compile = RunLevelTool("compile " + Legend() + " " + SourcePath(1) + " out/deep/lev.lev");
    EXPECT_EQ(compile.status, 0) << compile.output;
    EXPECT_TRUE(std::filesystem::exists("out/deep/lev.lev"));

    ToolOutcome wrong = RunLevelTool("mix");
    EXPECT_EQ(wrong.status, 1);
    // rfind at position 0 is a starts-with test.
    EXPECT_EQ(wrong.output.rfind("leveltool: expected compile, dump or check\nusage: leveltool ", 0), 0u) << wrong.output;
    ToolOutcome help = RunLevelTool("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output.rfind("usage: leveltool ", 0), 0u);
}
