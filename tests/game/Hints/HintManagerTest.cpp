// The hints by name: which files they come from, when a hint asked for shows and fades in, which request
// wins, and how it goes away again; and the game's own three hint files.

#include <gtest/gtest.h>

#include <string>

#include "File/FileSysManager.h"
#include "Gui/FontManager.h"
#include "RenderTestSupport.h"
#include "Util/HintItem.h"
#include "Util/HintManager.h"

using namespace RenderTest;

namespace {

const char* const kFirst = R"(
HintList = { "Alpha", 7, "Beta", { "Nested" }, "Alpha", "Missing" }
local style = { Image = "frame.png", SrcRect = { 0, 0, 64, 64 }, WinSize = { 100, 40 }, AngleScrSize = { 8, 8 } }
Alpha = { data = { windowStyle = style } }
Beta = { data = { windowStyle = style, delay = 0.5 } }
)";

const char* const kSecond = R"(
HintList = { "Beta", "Gamma" }
local style = { Image = "frame.png", SrcRect = { 0, 0, 64, 64 }, WinSize = { 100, 40 }, AngleScrSize = { 8, 8 } }
Beta = { data = { windowStyle = style, delay = 9 } }
Gamma = { data = { windowStyle = style } }
)";

constexpr float kFrame = 1.0f / 60.0f;

class HintManagerTest : public ::testing::Test {
protected:
    HintManagerTest()
    {
        files.Put("frame.png", FlatPng(64, 64, 0xFFFFF0D0u));
        files.Put("first.lua", kFirst);
        files.Put("second.lua", kSecond);
        hints.LoadFile("first.lua", true);
        hints.LoadFile("second.lua", false);
    }

    // Frames of a requester that asks in the screen's update, after the manager's: the seconds until the
    // hint is current (or -1 when it is not within the frames).
    float AskEveryFrame(const std::string& name, int frames = 600)
    {
        for (int n = 1; n <= frames; ++n) {
            hints.ShowHint(name, Corvane::Vector2(10, 10), HintManager::kPriorityNormal);
            hints.Update(kFrame);
            if (hints.IsCurrent(name))
                return float(n) * kFrame;
        }
        return -1.0f;
    }

    TestSupport::AssertRecorder asserts;
    RecordingScene scene;
    TestFiles files;
    SpriteManager sprites;
    HintManager hints;
};

TEST_F(HintManagerTest, TheFirstFileToNameAHintDefinesIt)
{
    EXPECT_EQ(hints.GetCount(), 4u); // Alpha, Beta, Missing (no table: defaults), Gamma
    EXPECT_FLOAT_EQ(hints.GetByName("Beta")->GetDelay(), 0.5f);
    EXPECT_NE(hints.GetByName("Gamma"), nullptr);
    EXPECT_FALSE(hints.GetByName("Missing")->HasFrame());
    // Only strings are names; a name listed twice joins the index list twice.
    ASSERT_EQ(hints.GetIndexList().size(), 4u);
    EXPECT_EQ(hints.GetIndexList()[0], "Alpha");
    EXPECT_EQ(hints.GetIndexList()[2], "Alpha");
    // A file that is not there, or without a list, adds nothing.
    hints.LoadFile("nowhere.lua", true);
    EXPECT_EQ(hints.GetCount(), 4u);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(HintManagerTest, AHintAskedForEveryFrameShowsAfterItsDelayAndFadesIn)
{
    const float shown = AskEveryFrame("Alpha");
    EXPECT_GT(shown, 2.0f);
    EXPECT_LT(shown, 2.0f + 2 * kFrame);
    EXPECT_EQ(hints.GetCurrentAlpha(), 0.0f);
    int frames = 0;
    while (hints.GetCurrentAlpha() < 1.0f && frames < 60) {
        hints.ShowHint("Alpha", Corvane::Vector2(10, 10), HintManager::kPriorityNormal);
        hints.Update(kFrame);
        ++frames;
    }
    EXPECT_NEAR(frames * kFrame, 0.1f, 1.5f * kFrame);
    EXPECT_TRUE(hints.IsCurrent("Alpha"));
    // The hint's own delay counts.
    hints.Update(kFrame); // nobody asked in the frame before
    hints.Update(kFrame);
    EXPECT_NEAR(AskEveryFrame("Beta"), 0.5f, 2 * kFrame);
}

TEST_F(HintManagerTest, TheTutorialsHintOutranksAndWaitsLess)
{
    int frames = 0;
    while (!hints.IsCurrent("Alpha") && frames < 200) {
        // The tutorial asks before the manager's update of the same frame.
        hints.ShowHint("Alpha", Corvane::Vector2(10, 10), HintManager::kPriorityTutorial);
        hints.Update(kFrame);
        ++frames;
    }
    EXPECT_NEAR(frames * kFrame, 0.9f, 1.5f * kFrame);
    EXPECT_EQ(hints.GetPriority(), HintManager::kPriorityTutorial);

    // A normal request cannot take its place while it shows.
    hints.ShowHint("Alpha", Corvane::Vector2(10, 10), HintManager::kPriorityTutorial);
    hints.ShowHint("Gamma", Corvane::Vector2(10, 10), HintManager::kPriorityNormal);
    hints.Update(kFrame);
    EXPECT_TRUE(hints.IsCurrent("Alpha"));
    EXPECT_FALSE(hints.IsPending("Gamma"));
}

TEST_F(HintManagerTest, AShownNormalHintGivesWayToTheTutorialAtOnce)
{
    ASSERT_GT(AskEveryFrame("Gamma"), 0.0f);
    hints.ShowHint("Alpha", Corvane::Vector2(10, 10), HintManager::kPriorityTutorial);
    EXPECT_FALSE(hints.IsCurrent("Gamma"));
    EXPECT_FALSE(hints.IsPending("Gamma"));
    EXPECT_TRUE(hints.IsPending("Alpha"));
}

TEST_F(HintManagerTest, AFrameWithoutARequestHidesTheHintAndTheWaitStartsAgain)
{
    ASSERT_GT(AskEveryFrame("Alpha"), 0.0f);
    hints.Update(kFrame); // the request of the frame that showed it still counts
    EXPECT_TRUE(hints.IsCurrent("Alpha"));
    hints.Update(kFrame);
    EXPECT_EQ(hints.GetCurrentName(), "");
    EXPECT_FALSE(hints.IsPending("Alpha"));
    EXPECT_GT(AskEveryFrame("Alpha"), 2.0f);
}

TEST_F(HintManagerTest, OfTwoRequestsInOneFrameTheLaterPlacesItsHint)
{
    hints.ShowHint("Alpha", Corvane::Vector2(100, 100), HintManager::kPriorityNormal);
    hints.ShowHint("Gamma", Corvane::Vector2(900, 700), HintManager::kPriorityNormal);
    EXPECT_TRUE(hints.IsPending("Alpha"));
    EXPECT_TRUE(hints.IsPending("Gamma"));
    EXPECT_EQ(hints.GetByName("Gamma")->GetPoint(), Corvane::Vector2(900, 700));
    // Asked again while it waits, a hint moves to the new point and keeps its wait.
    hints.Update(1.0f);
    hints.ShowHint("Gamma", Corvane::Vector2(300, 300), HintManager::kPriorityNormal);
    EXPECT_EQ(hints.GetByName("Gamma")->GetPoint(), Corvane::Vector2(300, 300));
    hints.Update(1.5f);
    EXPECT_TRUE(hints.IsCurrent("Alpha")); // first in name order, and waited longest
}

TEST_F(HintManagerTest, AnAbandonedTutorialRequestDoesNotKeepOtherHintsOut)
{
    hints.ShowHint("Alpha", Corvane::Vector2(10, 10), HintManager::kPriorityTutorial);
    hints.Update(kFrame);
    EXPECT_EQ(hints.GetPriority(), HintManager::kPriorityTutorial);
    hints.Update(kFrame); // the tutorial stopped asking before its hint showed
    EXPECT_EQ(hints.GetPriority(), HintManager::kPriorityNormal);
    EXPECT_FALSE(hints.IsPending("Alpha"));
    EXPECT_GT(AskEveryFrame("Gamma"), 0.0f);
}

TEST_F(HintManagerTest, UnknownNamesAndIndexesAreIgnored)
{
    EXPECT_EQ(hints.GetByName("Nobody"), nullptr);
    for (int n = 0; n < 3; ++n) {
        hints.ShowHint("Nobody", Corvane::Vector2(10, 10), HintManager::kPriorityNormal);
        hints.Update(kFrame);
    }
    hints.ShowByIndex(4, Corvane::Vector2(10, 10));
    hints.ShowByIndex(0xFFFF, Corvane::Vector2(10, 10));
    hints.Update(kFrame);
    EXPECT_EQ(hints.GetCurrentName(), "");
    EXPECT_EQ(asserts.Count(), 0u);

    hints.ShowByIndex(1, Corvane::Vector2(10, 10)); // Beta
    EXPECT_TRUE(hints.IsPending("Beta"));
}

TEST_F(HintManagerTest, DrawsTheCurrentHintOnlyOnceItFadesIn)
{
    ASSERT_GT(AskEveryFrame("Alpha"), 0.0f);
    EXPECT_TRUE(scene.Capture([&] { hints.Draw(); }).empty());
    hints.ShowHint("Alpha", Corvane::Vector2(10, 10), HintManager::kPriorityNormal);
    hints.Update(kFrame);
    const std::vector<Vertex> drawn = scene.Capture([&] { hints.Draw(); });
    ASSERT_FALSE(drawn.empty());
    const int alpha = int(drawn[0].colour >> 24);
    EXPECT_NEAR(alpha, int(255 * 10 * kFrame), 2);
}

// Panels ask for their hover hints through the game's manager; before the game (and so its manager) is up,
// the asking has nothing to reach and must leave the caller's pointer place alone.
TEST(HintsAtMouseTest, GivesNothingWithoutAGame)
{
    Corvane::Vector2 mouse(7, 9);
    EXPECT_EQ(HintsAtMouse(&mouse), nullptr);
    EXPECT_EQ(mouse.x, 7.0f);
    EXPECT_EQ(mouse.y, 9.0f);
}

// The shipped hint files, as the game loads them.
class ShippedHintsTest : public ::testing::Test {
protected:
    ShippedHintsTest()
    {
        fileSystem.AddPath(std::string(CORVANE_RUN_DIR) + "/media");
        fileSystem.AddPath(std::string(CORVANE_RUN_DIR) + "/fsdata");
    }
    TestSupport::AssertRecorder asserts;
    RecordingScene scene;
    Corvane::FileSysManager fileSystem;
    SpriteManager sprites;
    Corvane::FontManager fonts;
    HintManager hints;
};

TEST_F(ShippedHintsTest, EveryHintHasAFrameAndTheCustomersComeInKindOrder)
{
    hints.Load();
    EXPECT_EQ(asserts.Count(), 0u);
    for (const char* name : {"GardenHint", "BuyTableGardenHint", "StorehouseHint", "FlagHint", "ShopHint", "ShopBoxHint",
                             "WaterwellHint", "BuyTableRopeHint", "RopeHint1", "RopeHint2", "RopeHint3", "RopeHint4",
                             "NormalMapHint"}) {
        HintItem* hint = hints.GetByName(name);
        ASSERT_NE(hint, nullptr) << name;
        EXPECT_TRUE(hint->HasFrame()) << name;
    }
    // One hint a customer kind, 139 to 152, each with the kind's portrait.
    ASSERT_EQ(hints.GetIndexList().size(), 14u);
    for (uint32_t kind = 0; kind < 14; ++kind) {
        HintItem* hint = hints.GetByName(hints.GetIndexList()[kind]);
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(hint->HasFrame());
        EXPECT_TRUE(hint->HasImage("portrait"));
    }
}

} // namespace
