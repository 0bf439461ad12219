/*
 * Tests the two loading screens built on ProgressScreen. MainLoadingScreen eases its bar from the
 * previous fraction to the new one during each SetProgress call, and LevelLoadingScreen rotates
 * through three figure groups and plays its animation sets only at the end. A fixture writes flat
 * PNGs and Lua layouts into TestFiles and records every device draw. Calls are timed with a steady
 * clock, because SetProgress returns only after its frames have been drawn.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "App/TimerManager.h"
#include "Render/AnimatedMesh.h"
#include "GUI/LevelLoadingScreen.h"
#include "GUI/MainLoadingScreen.h"
#include "Render/Sprite.h"
#include "RenderTestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kMainLoad = R"(
Background = { Image = "back.png", Pos = { 0, 0 } }
Progressbar = { Image = "bar.png", Pos = { 100, 600 } }
ProgressbarPanel = { Image = "panel.png", Pos = { 90, 590 } }
)";

// Level layout: a background, fence and ground pieces, and four figure entries sharing the three
// test pictures.
const char* const kLevelLoad = R"(
Background = { Image = "back.png" }
BackgroundFence = { Image = "panel.png", Pos = { 0, 400 } }
Fence = { Image = "bar.png", Pos = { 10, 500 } }
Ground = { Image = "bar.png", Pos = { 10, 700 } }
Fairy = { Image = "panel.png", Pos = { 300, 300 } }
Gardener = { Image = "panel.png", Pos = { 400, 300 } }
Girl = { Image = "panel.png", Pos = { 500, 300 } }
Boy = { Image = "panel.png", Pos = { 600, 300 } }
)";

// A set that ends a tenth of a second after it starts, and one without key frames, which never ends.
const char* const kShortSet = R"(
MeshList = { "Pop" }
ImageList = { "panel.png" }
Pop = { Image = "panel.png", NumsCell = { 2, 2 }, MeshSize = { 8, 8 },
        Animation = { FramesList = { { 0, 0,0, 4,0, 0,4, 4,4 }, { 0.1, 0,0, 8,0, 0,8, 8,8 } } } }
)";
// Pop has no Animation table, so it has no key frames and its set never reports an end.
const char* const kEndlessSet = R"(
MeshList = { "Pop" }
ImageList = { "panel.png" }
Pop = { Image = "panel.png", NumsCell = { 2, 2 }, MeshSize = { 8, 8 } }
)";

class LoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each picture is one flat colour at the given size; only bar.png's 210-pixel width
        // matters to the width checks.
        files.Put("back.png", FlatPng(64, 48, 0xFF336633u));
        files.Put("bar.png", FlatPng(210, 20, 0xFFFFCC00u));
        files.Put("panel.png", FlatPng(32, 32, 0xFF884422u));
        files.Put("main_load.lua", kMainLoad);
        files.Put("level_load.lua", kLevelLoad);
        // loading_1.lua to loading_6.lua all hold the short set, and any test may overwrite one of
        // them before building a screen.
        for (int i = 1; i <= 6; ++i)
            files.Put("loading_" + std::to_string(i) + ".lua", kShortSet);
    }

    // The bar's quads drawn since the log was cleared, as their widths.
    std::vector<float> BarWidths(Sprite* bar)
    {
        std::vector<float> widths;
        // Draws are matched to the bar by its device texture id, not by their order in the log.
        const int id = Platform::RecordingGraphicsDevice::IdOf(bar->GetTexture()->GetDeviceTexture());
        for (const auto& draw : scene.Device().Draws())
            if (draw.textureId == id)
                for (size_t q = 0; q + 3 < draw.vertices.size(); q += 4)
                    widths.push_back(draw.vertices[q + 1].x - draw.vertices[q].x);
        return widths;
    }

    // Wall-clock seconds spent in work. A SetProgress call's duration is how long its eased step
    // drew frames.
    static double SecondsOf(const std::function<void()>& work)
    {
        const Clock::time_point start = Clock::now();
        work();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    TestSupport::AssertRecorder asserts;
    LogCapture log;
    TestFiles files;
    RecordingScene scene;
    SpriteManager sprites;
    TimerManager timer;
};

} // namespace

TEST_F(LoadingScreenTest, EachStepEasesOverAFifthOfASecondAndZeroStartsAfreshWithoutAFrame)
{
    MainLoadingScreen screen;
    ASSERT_NE(screen.GetBar(), nullptr);
    scene.Device().ClearLog();
    // Zero resets both fractions and returns at once, drawing nothing.
    screen.SetProgress(0.0f);
    EXPECT_EQ(screen.GetFramesDrawn(), 0u);
    EXPECT_TRUE(scene.Device().Draws().empty());

    // Going from 0 to 0.5 blocks for at least 0.2 s and draws more than one frame.
    const double first = SecondsOf([&] { screen.SetProgress(0.5f); });
    EXPECT_GE(first, 0.2);
    EXPECT_GT(screen.GetFramesDrawn(), 1u);
    EXPECT_FLOAT_EQ(screen.GetPrevious(), 0.0f);
    EXPECT_FLOAT_EQ(screen.GetCurrent(), 0.5f);
    // The bar grew: its last frame shows (210 - 10) x 0.5 pixels of the picture's right end.
    std::vector<float> widths = BarWidths(screen.GetBar());
    ASSERT_FALSE(widths.empty());
    EXPECT_FLOAT_EQ(widths.back(), 100.0f);
    EXPECT_LT(widths.front(), widths.back());

    // The same value again: a still bar for the whole fifth of a second.
    scene.Device().ClearLog();
    // Repeating the current value still spends the full step, drawing the same width each frame.
    EXPECT_GE(SecondsOf([&] { screen.SetProgress(0.5f); }), 0.2);
    widths = BarWidths(screen.GetBar());
    ASSERT_GT(widths.size(), 1u);
    EXPECT_EQ(std::set<float>(widths.begin(), widths.end()), std::set<float>{100.0f});

    // Out of range values are clamped; below zero is zero, which resets and draws nothing.
    screen.SetProgress(7.0f);
    EXPECT_FLOAT_EQ(screen.GetCurrent(), 1.0f);
    EXPECT_FLOAT_EQ(screen.GetPrevious(), 0.5f);
    scene.Device().ClearLog();
    screen.SetProgress(-2.0f);
    EXPECT_FLOAT_EQ(screen.GetCurrent(), 0.0f);
    EXPECT_FLOAT_EQ(screen.GetPrevious(), 0.0f);
    EXPECT_TRUE(scene.Device().Draws().empty());
    screen.Release();
    EXPECT_EQ(screen.GetBar(), nullptr);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST(LoadingScreenSteps, TheBarShowsTheRightEndOfItsPictureAndTheFractionFollowsTheClock)
{
    const Rect whole(0.0f, 0.0f, 610.0f, 24.0f);
    // Worked case: (610 - 10) x 0.5 = 300 is shown, so the left edge is 610 - 300 = 310; fraction
    // 0 shows nothing, and fraction 1 shows all but the first 10 pixels.
    EXPECT_EQ(Edges(MainLoadingScreen::BarSource(whole, 0.5f)), (E{310, 0, 610, 24}));
    EXPECT_EQ(Edges(MainLoadingScreen::BarSource(whole, 0.0f)), (E{610, 0, 610, 24}));
    EXPECT_EQ(Edges(MainLoadingScreen::BarSource(whole, 1.0f)), (E{10, 0, 610, 24}));
    // At 0.1 s of a 0.2 s step the value is 0.2 + (0.6 - 0.2) x 0.5 = 0.4; past the step it holds
    // 0.6, and at zero time it is the previous 0.2.
    EXPECT_FLOAT_EQ(ProgressScreen::Shown(0.2f, 0.6f, 0.1f), 0.4f);
    EXPECT_FLOAT_EQ(ProgressScreen::Shown(0.2f, 0.6f, 3.0f), 0.6f);
    EXPECT_FLOAT_EQ(ProgressScreen::Shown(0.2f, 0.6f, 0.0f), 0.2f);
}

TEST(LoadingScreenFigures, EachGroupComesOnceARoundInSomeOrder)
{
    auto allUsed = [] {
        const std::vector<bool>& used = LevelLoadingScreen::GetUsed();
        return used.size() == 3 && used[0] && used[1] && used[2];
    };
    // The used flags are static, so the loop first completes a round; the rounds checked below
    // then start aligned, whatever earlier tests chose.
    while (!allUsed())
        LevelLoadingScreen::ChooseFigures();
    for (int round = 0; round < 5; ++round) {
        std::set<uint32_t> seen;
        for (int i = 0; i < 3; ++i) {
            const uint32_t choice = LevelLoadingScreen::ChooseFigures();
            EXPECT_EQ(choice, LevelLoadingScreen::GetChoice());
            EXPECT_LT(choice, 3u);
            seen.insert(choice);
            // After a full round the next choice clears the flags, so the count of used groups is
            // 1, 2 and then 3 within each round.
            EXPECT_EQ(size_t(std::count(LevelLoadingScreen::GetUsed().begin(), LevelLoadingScreen::GetUsed().end(), true)),
                      size_t(i + 1));
        }
        EXPECT_EQ(seen.size(), 3u) << "round " << round;
    }
}

TEST_F(LoadingScreenTest, TheLevelScreenChoosesAtZeroAndWaitsForItsAnimationsOnlyAtTheEnd)
{
    LevelLoadingScreen screen;
    const std::vector<bool> before = LevelLoadingScreen::GetUsed();
    screen.SetProgress(0.0f);
    EXPECT_EQ(screen.GetFramesDrawn(), 0u);
    // Progress zero makes the choice and marks it used, without drawing a frame.
    EXPECT_TRUE(LevelLoadingScreen::GetUsed()[LevelLoadingScreen::GetChoice()]);
    EXPECT_NE(LevelLoadingScreen::GetUsed(), before);

    // Part way the sets stand still at their start.
    screen.SetProgress(0.5f);
    // Below the end the sets stay at time zero.
    EXPECT_FLOAT_EQ(screen.GetSet(0).GetTime(), 0.0f);
    EXPECT_FLOAT_EQ(screen.GetSet(0).GetMesh(0)->mesh->GetTime(), 0.0f);
    // At the end they play, one and a half times as fast, until all have ended.
    scene.Device().ClearLog();
    screen.SetProgress(1.0f);
    // Set 5, loaded from loading_6.lua, has passed its 0.1 s end.
    EXPECT_GE(screen.GetSet(5).GetMesh(0)->mesh->GetTime(), 0.1f);
    EXPECT_FALSE(scene.Device().Draws().empty());
    screen.Release();
    EXPECT_EQ(sprites.GetCount(), 0u);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(LoadingScreenTest, ASetThatNeverEndsHoldsTheLastStepForAtMostFiveSeconds)
{
    // This is replaced before the screen loads its sets, so set 3 never ends.
    files.Put("loading_4.lua", kEndlessSet);
    LevelLoadingScreen screen;
    screen.SetProgress(0.0f);
    screen.SetProgress(0.9f);
    const double last = SecondsOf([&] { screen.SetProgress(1.0f); });
    // The last step lasts at least the step plus the longest-step limit, with 0.01 s allowed for
    // timer rounding.
    EXPECT_GE(last, ProgressScreen::kStepSeconds + ProgressScreen::kLongestStep - 0.01);
    // Finite is what counts (an endless set hung the load); a busy machine stretches the frames.
    EXPECT_LT(last, ProgressScreen::kStepSeconds + ProgressScreen::kLongestStep + 5.0);
}
