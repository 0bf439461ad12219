/*
 * Writes a content folder seeded with one problem of each kind CheckMenuContent reports, and
 * expects a line naming each, matched as a substring. Files the check looks for but the test never
 * writes, such as loading_2.lua, menu_fly.lua and audiolist1.audio, are named too.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "MenuContentCheck.h"
#include "TestSupport.h"
#include "ToolKit/PngFile.h"

using TestSupport::WriteFile;
using Problems = std::vector<std::string>;

namespace {

// True when any problem line contains the text anywhere, so an expectation names only the part of
// the line it checks.
bool Says(const Problems& problems, const std::string& text)
{
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

} // namespace

TEST(MenuContentCheck, NamesWhatTheMenuAndTheLoadingScreensWouldMiss)
{
    Tools::WritePng("media/pic.png", Tools::RgbaImage(16, 16));
    // gone.png is never written and no ProgressbarPanel table is given; the next two expectations
    // name both.
    WriteFile("media/main_load.lua", "Background = { Image = \"pic.png\" }\nProgressbar = { Image = \"gone.png\" }\n");
    // Tree's leaf has eight numbers where Branch's has nine.
    WriteFile("media/menu_leaves.lua",
              "Branch = { Image = \"pic.png\", SrcRectList = { { 0, 0, 8, 8, 0, 0 } }, LeavesList = { { 1, 2, 0, 1, 1, 1, 1, 1, 1 } } }\n"
              "Tree = { Image = \"pic.png\", SrcRectList = { { 0, 0, 8, 8, 0, 0 } }, LeavesList = { { 1, 2, 0, 1, 0, 1, 1, 1 } } }\n");
    // Pop has Loop = 1 and its last frame's time is 2.5, and each is named below.
    WriteFile("media/loading_1.lua", "MeshList = { \"Pop\" }\nImageList = { \"pic.png\" }\n"
                                     "Pop = { Image = \"pic.png\", Animation = { Loop = 1, FramesList = { { 0 }, { 2.5 } } } }\n");
    // The only shelf entry has Key 0 and no HitRect, so Key 14 is reported missing while Key 0 is
    // not.
    WriteFile("media/menu_rewards.lua", "items = { { Key = 0, NFrame = 0, Pos = { 1, 2 }, TimeEffect = 1, particleNameAdd = \"x\" } }\n");
    WriteFile("media/website.url", "URL=https://example.org\n");
    const Problems problems = CheckMenuContent({"media"});
    EXPECT_TRUE(Says(problems, "main_load.lua: Progressbar has no picture"));
    EXPECT_TRUE(Says(problems, "main_load.lua: the table ProgressbarPanel is missing"));
    EXPECT_TRUE(Says(problems, "menu_leaves.lua: Branch.LeavesList[1] names rectangle 1 of 1"));
    EXPECT_TRUE(Says(problems, "menu_leaves.lua: Tree.LeavesList[1] is not nine numbers"));
    EXPECT_TRUE(Says(problems, "loading_1.lua: Pop loops"));
    EXPECT_TRUE(Says(problems, "loading_1.lua: Pop lasts 2.5"));
    EXPECT_TRUE(Says(problems, "loading_2.lua: the file is in no content folder"));
    EXPECT_TRUE(Says(problems, "menu_rewards.lua: items[1].HitRect is not 4 numbers"));
    EXPECT_TRUE(Says(problems, "menu_rewards.lua: items[1].particleNameAdd names no effect"));
    EXPECT_TRUE(Says(problems, "menu_rewards.lua: no entry of items has the Key 14"));
    EXPECT_FALSE(Says(problems, "no entry of items has the Key 0"));
    EXPECT_TRUE(Says(problems, "menu_fly.lua: the file is in no content folder"));
    // No audiolist1.audio is written, so the shelf's sound cannot be found in it.
    EXPECT_TRUE(Says(problems, "audiolist1.audio: the shelf's sound show_reward_menu is not listed"));
    EXPECT_TRUE(Says(problems, "website.url: ships"));
    // No logo picture is written, so none is named.
    EXPECT_FALSE(Says(problems, "logo_a.png"));
}
