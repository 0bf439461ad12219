#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "File/FileSysManager.h"
#include "Platform/GLGraphicsDevice.h"
#include "Platform/Window.h"
#include "Render/AnimatedSprite.h"
#include "Render/CursorManager.h"
#include "Render/Mesh.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "RenderTestSupport.h"
#include "TestSupport.h"

using namespace Corvane;
using namespace RenderTest;

// Sprites, a turned sprite, a bent mesh and the cursor drawn by OpenGL offscreen, kept as a picture in the
// build folder (screenshots/sprites.png) and checked at a few pixels.
TEST(SpriteScreenshot, SpritesMeshAndCursorReachTheBackBuffer)
{
    TestFiles files;
    files.Put("block.png", EncodePng(64, 64, false, [](int, int) { return 0xFFFF0000u; }));
    files.Put("bar.png", EncodePng(100, 20, false, [](int, int) { return 0xFF00FF00u; }));
    files.Put("halves.png", EncodePng(64, 64, false, [](int x, int) { return x < 32 ? 0xFF0000FFu : 0xFFFFFF00u; }));
    // A white arrowhead on transparency: the lower-left triangle of the square. Named apart from the game's
    // own cursor, which the run folder's media (searched before the working folder) holds.
    files.Put("arrowhead.png", EncodePng(32, 32, true, [](int x, int y) { return x <= y ? 0xFFFFFFFFu : 0x00000000u; }));
    FileSysManager::GetSingletonPtr()->AddPath(std::string(CORVANE_RUN_DIR) + "/media");

    auto window = Platform::Window::Create("Sprites", 1024, 768);
    ASSERT_NE(window, nullptr) << "no offscreen window";
    auto system = std::make_unique<RenderSystem>(window.get(), 1024, 768, true);
    auto* device = static_cast<Platform::GLGraphicsDevice*>(system->GetDevice());
    ASSERT_NE(device, nullptr) << "no OpenGL 3.3 core context";
    {
        SpriteManager sprites;
        CursorManager cursor;
        Sprite* block = sprites.CreateSprite("block.png");
        Sprite* bar = sprites.CreateSprite("bar.png");
        Mesh* halves = sprites.CreateMesh("halves.png", 5, 3, 256, 128);
        halves->SetSrcRect(0, 0, 64, 64, false, false); // the whole image once over the grid
        halves->SetVertexPos(1, 2, 170.0f, 64.0f);       // the middle point pulled right
        // The shipped sample content, for the picture's sake.
        Sprite* apple = sprites.LoadSprite("sample/sprites.lua", "SampleApple");
        Mesh* cloud = sprites.LoadMesh("sample/cloud.mesh", "Cloud");
        cursor.SetCursorImage("arrowhead.png", Vector2(0, 0));
        ASSERT_NE(cursor.GetCursorSprite()->GetTexture(), nullptr);

        system->BeginFrame();
        system->SetClearColour(Colour(0.2f, 0.2f, 0.25f, 1.0f));
        system->SetRenderTarget(nullptr, true);
        cloud->DrawAt(cloud->GetPosition());
        apple->DrawAt(apple->GetPosition());
        apple->DrawRotated(540.0f, 360.0f, 1.5f, 1.5f, 0.5f, 0.0f, 0.0f);
        block->Draw(100, 300);
        bar->DrawRotated(300.0f, 500.0f, 1.0f, 1.0f, float(M_PI / 2), 0.0f, 0.0f);
        halves->Draw(600, 100);
        cursor.GetCursorSprite()->Draw(700, 500);
        system->RestoreRenderTarget();
    }

    std::vector<uint32_t> picture(1024 * 768);
    ASSERT_TRUE(device->ReadPixels(0, 0, 1024, 768, picture.data()));
    auto pixel = [&](int x, int y) { return picture[size_t(y) * 1024 + size_t(x)] & 0x00FFFFFFu; };
    const uint32_t background = pixel(1000, 750);

    EXPECT_EQ(pixel(132, 332), 0xFF0000u); // the sprite
    EXPECT_EQ(pixel(300, 460), 0x00FF00u); // the bar, turned upright about its pivot
    EXPECT_EQ(pixel(300, 540), 0x00FF00u);
    EXPECT_EQ(pixel(260, 500), background); // where it would lie unturned
    EXPECT_EQ(pixel(630, 110), 0x0000FFu); // the mesh's left half
    EXPECT_EQ(pixel(830, 110), 0xFFFF00u); // and its right half
    EXPECT_EQ(pixel(760, 160), 0x0000FFu); // right of the old middle: the pulled point drags the left half along
    EXPECT_EQ(pixel(704, 520), 0xFFFFFFu); // the cursor's arrowhead
    EXPECT_EQ(pixel(725, 505), background); // its transparent part lets the background through
    EXPECT_NE(background, 0xFFFFFFu);

    const std::filesystem::path folder = std::filesystem::path(CORVANE_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    const std::vector<uint8_t> png = EncodePng(1024, 768, false, [&](int x, int y) { return 0xFF000000u | pixel(x, y); });
    TestSupport::WriteFile((folder / "sprites.png").string(), std::string(png.begin(), png.end()));
    EXPECT_TRUE(std::filesystem::exists(folder / "sprites.png"));
    system->Present();
}
