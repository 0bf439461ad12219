/*
 * Builds a GuiImage inside a container at (100, 50) from a layout script and checks where it
 * draws, that it never takes the mouse, and how its source rectangle is cut to whole pixels. Build
 * creates the container and places it with EndFrame; Capture records the quads that Draw queues.
 */
#include <gtest/gtest.h>

#include "Gui/GuiImage.h"
#include "GuiFixture.h"
#include "Render/Sprite.h"

using namespace Corvane;

namespace {

class Image : public ::testing::Test {
protected:
    GuiImage* Build()
    {
        // Panel (100, 50) plus image (10.5, 20.5) gives (110.5, 70.5), which the drawn quad puts
        // at (110, 70).
        GuiContainer* panel = GuiFixture::MakeContainer(mWorld.gui, "Panel", R"({Pos = {100, 50},
            {Type = "image", Name = "Star", Image = "white.png", Pos = {10.5, 20.5}, SrcRect = {0, 0, 40, 30}}})");
        mWorld.EndFrame();
        // The lower-case name still finds "Star", as the non-null checks in the tests expect.
        return static_cast<GuiImage*>(panel->GetByName("star"));
    }

    GuiFixture::Drawing mDrawing;
    GuiFixture::World mWorld;
    TestSupport::AssertRecorder mAsserts;
};

} // namespace

TEST_F(Image, ItSitsAtItsSpritesPositionInWholePixels)
{
    GuiImage* image = Build();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetPos(), Vector2(10.5f, 20.5f));
    auto quads = mDrawing.Capture([image] { image->Draw(); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].x, 110.0f);
    EXPECT_EQ(quads[0].y, 70.0f);
    EXPECT_EQ(quads[0].w, 40.0f);
    image->SetVisible(false);
    EXPECT_TRUE(mDrawing.Capture([image] { image->Draw(); }).empty());
}

TEST_F(Image, ItIsNeverHoveredPressedOrActivated)
{
    GuiImage* image = Build();
    // Even with a hit area set and the image enabled, a press and a release at (120, 80), inside
    // that area, leave it unhovered and queue nothing.
    image->SetHitRect(Rect(0, 0, 40, 30));
    image->SetDisabled(false);
    mWorld.Frame(120, 80, true);
    EXPECT_FALSE(image->IsMouseOver());
    EXPECT_EQ(image->GetState(), GuiElement::STATE_NONE);
    mWorld.Input(120, 80, false);
    EXPECT_EQ(mWorld.gui.GetMessage(), nullptr);
}

TEST_F(Image, SourceRectanglesAreTruncatedToWholePixels)
{
    GuiImage* image = Build();
    // 10.7 and 20.9 become 10 and 20: the fractions are dropped, not rounded.
    image->SetSrcRect(Rect(10.7f, 0, 20.9f, 8));
    const Rect src = image->GetSprite()->GetSrcRect();
    EXPECT_EQ(src.left, 10.0f);
    EXPECT_EQ(src.right, 20.0f);
    EXPECT_EQ(src.bottom, 8.0f);
    image->SetSrcRect(1, 2, 3, 4);
    EXPECT_EQ(image->GetSprite()->GetSrcRect().bottom, 4.0f);
}

