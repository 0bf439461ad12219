#include <gtest/gtest.h>

#include <cstdio>

#include "../../engine/Gui/GuiFixture.h"
#include "SplashScreen.h"

namespace {

// The splash over pictures the test makes: a click is a frame with the left button down.
class SplashTest : public GuiFixture::Gui {
protected:
    void Picture(const char* name) { GuiFixture::WriteWhitePng(name, 8, 8); }
    void Click() { Corvane::Platform::InjectMouseButton(0, true); world->input.Update(); }
    void NoClick() { Corvane::Platform::InjectMouseButton(0, false); world->input.Update(); }
    // Steps the splash frame by frame for that long.
    void Run(SplashScreen& splash, float seconds, float frame = 0.25f)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += frame) {
            NoClick();
            splash.Update(frame);
        }
    }
};

} // namespace

TEST_F(SplashTest, WithoutAnyPictureTheSplashHasEndedBeforeItsFirstFrame)
{
    SplashScreen splash;
    splash.Load();
    EXPECT_FALSE(splash.IsRunning());
    EXPECT_EQ(splash.GetImageCount(), 0u);
    const auto quads = Capture([&] { splash.Draw(); });
    EXPECT_TRUE(quads.empty());
}

TEST_F(SplashTest, EachPictureIsUnseenForASecondThenFadesInAndOutOverFourSeconds)
{
    Picture("logo1.jpg");
    SplashScreen splash;
    splash.Load();
    ASSERT_EQ(splash.GetImageCount(), 1u);
    EXPECT_TRUE(splash.IsRunning());
    Run(splash, 0.75f);
    EXPECT_EQ(splash.GetAlpha(), 0.0f);
    Run(splash, 1.25f);
    EXPECT_EQ(splash.GetAlpha(), 1.0f);
    Run(splash, 1.5f);
    EXPECT_EQ(splash.GetAlpha(), 0.5f);
    Run(splash, 0.5f);
    EXPECT_TRUE(splash.IsRunning());
    Run(splash, 0.25f);
    EXPECT_FALSE(splash.IsRunning());
}

TEST_F(SplashTest, AClickDuringAFadeInMovesToTheNextPictureAtOpacityZero)
{
    Picture("splash2.jpg");
    Picture("logo2.jpg");
    SplashScreen splash;
    splash.Load();
    ASSERT_EQ(splash.GetImageCount(), 2u);
    Run(splash, 1.5f);
    EXPECT_GT(splash.GetAlpha(), 0.3f);
    Click();
    splash.Update(0.1f);
    EXPECT_EQ(splash.GetIndex(), 1);
    EXPECT_EQ(splash.GetAlpha(), 0.0f);
    // The next picture is drawn, over the whole screen, fully transparent.
    const auto quads = Capture([&] { splash.Draw(); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].w, 1024.0f);
    EXPECT_EQ(quads[0].h, 768.0f);
    EXPECT_EQ(quads[0].colour >> 24, 0u);
    // A click on the last picture ends the splash at once.
    NoClick();
    Click();
    splash.Update(0.1f);
    EXPECT_FALSE(splash.IsRunning());
}
