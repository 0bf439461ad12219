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

constexpr uint16_t kLevels = 67;

std::string SourcePath(uint16_t level)
{
    char name[32];
    std::snprintf(name, sizeof(name), "/levels/lev%02u.txt", unsigned(level));
    return std::string(CORVANE_SOURCE_DATA) + name;
}

ToolOutcome RunLevelTool(const std::string& arguments)
{
    return RunToolProgram("LevelTool/leveltool", arguments);
}

std::string Legend()
{
    return "--legend " + std::string(CORVANE_SOURCE_DATA) + "/levels/legend.txt --tiles " + std::string(CORVANE_SOURCE_DATA) + "/tiles.txt";
}


} // namespace

TEST(Levels, EachSourceCompilesToTheRunFoldersFileAndDumpsBackToItself)
{
    for (uint16_t level = 1; level <= kLevels; ++level) {
        const std::string source = SourcePath(level);
        const std::string name = LevelFile::FileName(level);
        // Compiled twice: the same bytes, and the bytes the build put in the run folder.
        ToolOutcome first = RunLevelTool("compile " + Legend() + " " + source + " first.lev");
        ToolOutcome second = RunLevelTool("compile " + Legend() + " " + source + " second.lev");
        ASSERT_EQ(first.status, 0) << first.output;
        ASSERT_EQ(second.status, 0) << second.output;
        const std::string bytes = TestSupport::ReadFile("first.lev");
        EXPECT_EQ(bytes, TestSupport::ReadFile("second.lev")) << name;
        EXPECT_EQ(bytes, TestSupport::ReadFile(std::string(CORVANE_RUN_DIR) + "/media/" + name)) << name;

        // Dumped: the source as written, comments and spacing aside.
        ToolOutcome dump = RunLevelTool("dump " + Legend() + " first.lev dumped.txt");
        ASSERT_EQ(dump.status, 0) << dump.output;
        EXPECT_EQ(LevelSource::Canonical(TestSupport::ReadFile("dumped.txt")), LevelSource::Canonical(TestSupport::ReadFile(source)))
            << name << ": the source is not in the form the tool writes";
    }
}

TEST(Levels, AllPassTheCheckWhichPrintsTheTableAndItsTime)
{
    const std::string media = std::string(CORVANE_RUN_DIR) + "/media," + std::string(CORVANE_RUN_DIR) + "/fsdata";
    ToolOutcome check = RunLevelTool("check --data " + media);
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find("level goals"), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("checked 67 levels in "), std::string::npos) << check.output;
    EXPECT_NE(check.output.find(" ms: all pass\n"), std::string::npos) << check.output;
    std::printf("%s", check.output.c_str());
}

TEST(Levels, BrokenFilesAndCallsFailWithOneLine)
{
    TestSupport::WriteFile("short.lev", "short");
    ToolOutcome dump = RunLevelTool("dump " + Legend() + " short.lev out.txt");
    EXPECT_EQ(dump.status, 1);
    EXPECT_EQ(dump.output, "leveltool dump: error: short.lev: the file ends after 5 bytes, inside the header\n");
    EXPECT_FALSE(std::filesystem::exists("out.txt"));

    // A source the level file refuses: no goal.
    std::string source = TestSupport::ReadFile(SourcePath(1));
    source.erase(source.find("goal carrot"), source.find('\n', source.find("goal carrot")) - source.find("goal carrot") + 1);
    TestSupport::WriteFile("nogoal.txt", source);
    ToolOutcome refused = RunLevelTool("compile " + Legend() + " nogoal.txt nogoal.lev");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.output, "leveltool compile: error: nogoal.txt: it has no goal\n");
    EXPECT_FALSE(std::filesystem::exists("nogoal.lev"));

    ToolOutcome compile = RunLevelTool("compile " + Legend() + " " + SourcePath(1) + " out/deep/lev.lev");
    EXPECT_EQ(compile.status, 0) << compile.output;
    EXPECT_TRUE(std::filesystem::exists("out/deep/lev.lev"));

    ToolOutcome wrong = RunLevelTool("mix");
    EXPECT_EQ(wrong.status, 1);
    EXPECT_EQ(wrong.output.rfind("leveltool: expected compile, dump or check\nusage: leveltool ", 0), 0u) << wrong.output;
    ToolOutcome help = RunLevelTool("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output.rfind("usage: leveltool ", 0), 0u);
}
