#include <gtest/gtest.h>

#include "../../engine/Gui/GuiFixture.h"
#include "GameWindow.h"
#include "Gui/GuiButton.h"

using Corvane::Vector2;

namespace {

// A window resting at (300, 200) with one 100 x 40 button at (10, 10) inside it.
class GameWindowTest : public GuiFixture::Gui {
protected:
    GameWindowTest()
    {
        TestSupport::WriteFile("Win.gui", R"(Win = { Pos = {300, 200},
            {Type = "Button", Name = "OK", Image = "white.png", Pos = {10, 10}, Normal = {0, 0, 100, 40}} })");
        window = new GameWindow("Win.gui", "Win");
        world->gui.AddContainer(window);
        window->Show();
    }
    Vector2 At() const { return window->GetAlignPoint(); }
    // A press held over the button for one frame, released in the next.
    void Press(float x, float y) { Frame(x, y, true); }
    void Release(float x, float y) { world->Input(x, y, false); }

    GameWindow* window = nullptr; // the GUI manager's
};

} // namespace

TEST_F(GameWindowTest, ItSlidesInFromTheUpperLeftWhileFadingInAndRestsWhereTheLayoutPutIt)
{
    EXPECT_EQ(window->GetRestPos(), Vector2(300, 200));
    EXPECT_EQ(window->GetShowFrom(), Vector2(200, 150));
    EXPECT_EQ(window->GetHideTo(), Vector2(400, 150));
    EXPECT_EQ(At(), Vector2(200, 150));
    EXPECT_EQ(window->GetProgress(), 0.0f);
    window->Update(0.1f);
    EXPECT_FLOAT_EQ(window->GetProgress(), 0.25f);
    EXPECT_NEAR((At() - Vector2(200, 150)).Length(), 60.0f, 1e-3f);
    // A frame time far past the end lands exactly at rest, fully shown; it stays there in the showing state.
    window->Update(10.0f);
    EXPECT_EQ(At(), Vector2(300, 200));
    EXPECT_EQ(window->GetProgress(), 1.0f);
    window->Update(0.5f);
    EXPECT_EQ(At(), Vector2(300, 200));
    EXPECT_EQ(window->GetState(), GameWindow::kShowing);
    EXPECT_TRUE(window->IsActive());
}

TEST_F(GameWindowTest, ALongFrameWhileHidingEndsExactlyAtTheHiddenPlaceAndTheWindowIsGone)
{
    window->Update(10.0f);
    window->Hide();
    window->Update(10.0f);
    EXPECT_EQ(At(), Vector2(400, 150));
    EXPECT_EQ(window->GetProgress(), 0.0f);
    EXPECT_FALSE(window->IsActive());
    EXPECT_TRUE(window->IsDisabled());
    window->Update(0.1f);
    EXPECT_FALSE(window->IsActive());
    // Shown again, it starts over from the upper left.
    window->Show();
    EXPECT_TRUE(window->IsActive());
    EXPECT_FALSE(window->IsDisabled());
    EXPECT_EQ(At(), Vector2(200, 150));
}

TEST_F(GameWindowTest, HiddenDuringTheSlideInItFadesOutFromWhereItStandsAndIsActiveUntilTheAlphaIsGone)
{
    window->Update(0.2f);
    const Vector2 from = At();
    EXPECT_FLOAT_EQ(window->GetProgress(), 0.5f);
    window->Hide();
    window->Update(0.05f);
    EXPECT_FLOAT_EQ(window->GetProgress(), 0.25f);
    // Straight from where it stood towards the hidden place.
    const Vector2 way = Vector2(400, 150) - from;
    const Vector2 moved = At() - from;
    EXPECT_NEAR(moved.Length(), 30.0f, 1e-3f);
    EXPECT_NEAR(moved.x * way.y - moved.y * way.x, 0.0f, 1e-2f);
    EXPECT_TRUE(window->IsActive());
    window->Update(0.05f);
    EXPECT_FALSE(window->IsActive());
}

TEST_F(GameWindowTest, HiddenBeforeItsFirstStepItStillEndsAtTheHiddenPlace)
{
    // From the start place the way out runs level with it; it must not run on to the right for ever.
    window->Hide();
    for (int i = 0; i < 20; ++i)
        window->Update(0.05f);
    EXPECT_EQ(At(), Vector2(400, 150));
}

TEST_F(GameWindowTest, OnceHidingItTakesNoPressSoAButtonCannotActTwice)
{
    window->Update(10.0f);
    world->EndFrame();
    // A press latched on the button when the window starts to hide does not become an activation.
    Press(350, 230);
    window->Hide();
    Release(350, 230);
    EXPECT_EQ(world->gui.GetMessage(), nullptr);
    world->EndFrame();
    // Nor does a whole new click while it fades.
    window->Update(0.01f);
    world->EndFrame();
    Press(351, 231);
    Release(351, 231);
    EXPECT_EQ(world->gui.GetMessage(), nullptr);
    // Shown again, the button works.
    window->Show();
    window->Update(10.0f);
    world->EndFrame();
    Press(350, 230);
    Release(350, 230);
    ASSERT_NE(world->gui.GetMessage(), nullptr);
    EXPECT_EQ(world->gui.GetMessage()->GetName(), "OK");
}

TEST_F(GameWindowTest, TheScreenDarkensWithTheFadeUnderTheWindow)
{
    window->Update(0.2f);
    const auto quads = Capture([this] { window->Draw(); });
    ASSERT_GE(quads.size(), 2u);
    EXPECT_EQ(quads[0].x, 0.0f);
    EXPECT_EQ(quads[0].y, 0.0f);
    EXPECT_EQ(quads[0].w, 1024.0f);
    EXPECT_EQ(quads[0].h, 768.0f);
    // Black at 0.4 of the window's alpha of one half.
    EXPECT_EQ(quads[0].colour >> 24, uint32_t(0.2f * 255.0f + 0.5f));
    EXPECT_EQ(quads[0].colour & 0xFFFFFF, 0u);
}
