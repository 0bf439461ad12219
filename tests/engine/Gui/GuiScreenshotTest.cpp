#include <gtest/gtest.h>

#include <filesystem>

#include "Gui/GuiButton.h"
#include "Gui/GuiText.h"
#include "GuiFixture.h"
#include "Platform/GLGraphicsDevice.h"
#include "Platform/Window.h"

using namespace Corvane;

namespace {

// A dialog of the shipped content: the nine-slice window frame tiled to 400 x 260, a wrapped message and
// the wide button with its label, centred on the screen.
const char* const kDialog = R"({
    Image = "gui/window.png", SrcRect = {0, 0, 96, 96}, Pos = {512, 384}, HAlign = "center", VAlign = "center",
    WinEx = {WinSize = {400, 260}, AngleScrSize = {24, 24}},
    {Type = "text", Name = "Message", Font = "fonts/ui16.fnt", TextArea = {30, 30, 370, 160},
     Colour = {0.25, 0.12, 0.03, 1}},
    {Type = "button", Name = "OK", Image = "gui/button.png", Pos = {120, 190}, Normal = {0, 0, 160, 48},
     TextNormal = {Font = "fonts/ui16.fnt", TextArea = {0, 14, 160, 40}, HAlign = "center", Colour = {1, 1, 1, 1}},
     Caption = "DIALOG_OK"},
})";

int Brightness(uint32_t pixel)
{
    return int((pixel >> 16) & 0xFF) + int((pixel >> 8) & 0xFF) + int(pixel & 0xFF);
}

} // namespace

// Drawn by OpenGL offscreen, kept as a picture in the build folder (screenshots/gui.png) and checked at a
// few places.
TEST(GuiScreenshot, AFramedDialogWithWrappedTextAndAButtonReachesTheBackBuffer)
{
    auto window = Platform::Window::Create("GUI", 1024, 768);
    ASSERT_NE(window, nullptr) << "no offscreen window";
    auto system = std::make_unique<RenderSystem>(window.get(), 1024, 768, true);
    auto* device = static_cast<Platform::GLGraphicsDevice*>(system->GetDevice());
    ASSERT_NE(device, nullptr) << "no OpenGL 3.3 core context";

    std::vector<uint32_t> picture(1024 * 768);
    {
        GuiFixture::World world;
        world.files.AddPath(std::string(CORVANE_RUN_DIR) + "/media");
        SpriteManager sprites;
        FontManager fonts;
        GuiContainer* dialog = GuiFixture::MakeContainer(world.gui, "Dialog", kDialog);
        auto* message = static_cast<GuiText*>(dialog->GetByName("Message"));
        auto* ok = static_cast<GuiButton*>(dialog->GetByName("OK"));
        ASSERT_TRUE(message && ok);
        message->SetText(u"The harvest is in and the barn is full to the roof. Take the crops to the market before "
                         u"the first frost.");
        ok->SetText(u"OK");
        world.gui.Update();
        system->BeginFrame();
        system->SetClearColour(Colour(0.2f, 0.3f, 0.45f, 1.0f));
        system->SetRenderTarget(nullptr, true);
        dialog->Draw();
        system->RestoreRenderTarget();
        ASSERT_TRUE(device->ReadPixels(0, 0, 1024, 768, picture.data()));
    }
    Tools::RgbaImage image(1024, 768);
    for (size_t i = 0; i < picture.size(); ++i) {
        picture[i] &= 0x00FFFFFFu;
        const uint8_t rgba[4] = {uint8_t(picture[i] >> 16), uint8_t(picture[i] >> 8), uint8_t(picture[i]), 0xFF};
        std::copy(rgba, rgba + 4, image.At(int(i % 1024), int(i / 1024)));
    }
    const std::filesystem::path file = std::filesystem::path(CORVANE_BINARY_DIR) / "screenshots" / "gui.png";
    Tools::WritePng(file.string(), image);
    system->Present();

    auto pixel = [&](int x, int y) { return picture[size_t(y) * 1024 + size_t(x)]; };
    auto count = [&](int top, int bottom, int left, int right, auto&& test) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += test(Brightness(pixel(x, y))) ? 1 : 0;
        return n;
    };
    auto ink = [](int brightness) { return brightness < 300; };

    // The window spans (312, 254)-(712, 514): background beside it, the frame's paper in its tiled middle,
    // and darker wood on each of its edges.
    const uint32_t background = pixel(100, 100);
    EXPECT_EQ(pixel(300, 380), background);
    EXPECT_EQ(pixel(720, 380), background);
    EXPECT_EQ(pixel(650, 480), 0xF6EBCFu);
    EXPECT_EQ(pixel(330, 490), 0xF6EBCFu);
    for (auto [x, y] : {std::pair{314, 380}, std::pair{710, 380}, std::pair{500, 256}, std::pair{500, 512}}) {
        EXPECT_NE(pixel(x, y), background) << x << "," << y;
        EXPECT_LT(Brightness(pixel(x, y)), Brightness(0xF6EBCFu)) << x << "," << y;
    }
    // The button at (432, 444), 160 x 48: green, with its white label in the middle.
    const uint32_t green = pixel(440, 468);
    EXPECT_GT((green >> 8) & 0xFF, (green >> 16) & 0xFF);
    EXPECT_GT((green >> 8) & 0xFF, green & 0xFF);
    EXPECT_GT(count(458, 478, 492, 532, [](int b) { return b > 700; }), 10);
    // The message wraps inside (342, 284)-(682, 414): ink on each of its first two lines, none right of the
    // area, and three lines at most.
    EXPECT_GT(count(284, 303, 342, 682, ink), 50);
    EXPECT_GT(count(303, 322, 342, 682, ink), 50);
    EXPECT_EQ(count(284, 414, 683, 700, ink), 0);
    EXPECT_EQ(count(360, 414, 342, 682, ink), 0);
}
