#include <gtest/gtest.h>

#include "GameGlobals.h"
#include "ShellProbe.h"
#include "WindowManager.h"

namespace {

void SetFlags(uint8_t value)
{
    gModalWindow = gClickBlockWindow = gClickBlockGame = value;
}

bool FlagsAre(uint8_t value)
{
    return gModalWindow == value && gClickBlockWindow == value && gClickBlockGame == value;
}

} // namespace

TEST(WindowManager, TheFirstShowOfNoWindowStillClearsTheModalFlags)
{
    WindowManager windows;
    SetFlags(1);
    windows.Show(16);
    EXPECT_TRUE(FlagsAre(0));
    EXPECT_EQ(windows.GetCurrentId(), 16);
}

TEST(WindowManager, ShowingSwitchesEveryWindowOffThenTheShownOneOnAndBlocksTheField)
{
    Journal journal;
    WindowManager windows;
    windows.SetWindow(3, new ShellProbe("menu", journal));
    windows.SetWindow(5, new ShellProbe("options", journal));
    windows.Show(5);
    EXPECT_EQ(journal, (Journal{"off menu", "off options", "on options"}));
    // Opened with the button up (on a release), no click is left for the click lock to hold.
    EXPECT_TRUE(gModalWindow == 1 && gClickBlockWindow == 1 && gClickBlockGame == 0);
    EXPECT_EQ(windows.GetCurrentId(), 5);

    // The same id again does nothing at all: no switching, no flags.
    journal.clear();
    SetFlags(0);
    windows.Show(5);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(FlagsAre(0));

    // An id without a window shows none.
    windows.Show(42);
    EXPECT_EQ(journal, (Journal{"off menu", "off options"}));
    EXPECT_EQ(windows.GetCurrentId(), 16);
    EXPECT_EQ(windows.GetWindow(42), nullptr);
    journal.clear();
    EXPECT_TRUE(windows.Update(0.1f));
    windows.Draw();
    EXPECT_TRUE(journal.empty());
}

TEST(WindowManager, TheGamesSixteenWindowsAreThere)
{
    WindowManager windows;
    for (uint8_t id = 0; id < WindowManager::kWindowCount; ++id)
        EXPECT_NE(windows.GetWindow(id), nullptr) << int(id);
    EXPECT_EQ(windows.GetWindow(16), nullptr);
}
