#include <gtest/gtest.h>

#include "Platform/RecordingGraphicsDevice.h"
#include "Render/Texture.h"
#include "Render/TextureManager.h"
#include "RenderTestSupport.h"
#include "TestSupport.h"

using namespace Corvane;
using namespace RenderTest;
using Platform::RecordingGraphicsDevice;
using Platform::RecordingTexture;

namespace {

class TextureManagerTest : public ::testing::Test {
protected:
    const RecordingTexture& Texels(Texture* texture)
    {
        return *static_cast<const RecordingTexture*>(texture->GetDeviceTexture());
    }

    LogCapture log;
    TestFiles files;
    RecordingGraphicsDevice device;
    std::unique_ptr<TextureManager> manager = std::make_unique<TextureManager>(&device);
};

// Colour 16 x 16: red left, blue right. Its companion: a red ramp along x (green kept at 0, so that only
// the first channel can give the alpha).
uint32_t Colour16(int x, int)
{
    return x < 8 ? 0xFFFF0000u : 0xFF0000FFu;
}

uint32_t AlphaRamp(int x, int)
{
    return uint32_t(x * 16) << 16;
}

} // namespace

TEST_F(TextureManagerTest, NamesInAnyLetterCaseShareOneTexture)
{
    files.Put("tree.png", EncodePng(4, 2, true, [](int, int) { return 0xFF00FF00u; }));
    Texture* first = manager->GetTexture("Tree.PNG");
    Texture* second = manager->GetTexture("tree.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetUseCount(), 1);
    EXPECT_EQ(first->GetWidth(), 4.0f);
    EXPECT_EQ(first->GetHeight(), 2.0f);
    EXPECT_EQ(device.LiveTextures(), 1);
    EXPECT_TRUE(log.Has("Create Texture: tree.png"));
}

TEST_F(TextureManagerTest, LastUnloadFreesTheTexture)
{
    files.Put("tree.png", EncodePng(2, 2, true, [](int, int) { return 0xFF00FF00u; }));
    Texture* texture = manager->GetTexture("tree.png");
    manager->GetTexture("TREE.png");
    manager->UnloadTexture(texture);
    EXPECT_EQ(texture->GetUseCount(), 0);
    EXPECT_EQ(device.LiveTextures(), 1);
    EXPECT_FALSE(log.Has("Unload Texture: tree.png"));
    manager->UnloadTexture(texture);
    EXPECT_TRUE(log.Has("Unload Texture: tree.png"));
    EXPECT_EQ(device.LiveTextures(), 0);
    EXPECT_EQ(manager->GetTextureCount(), 0u);
}

TEST_F(TextureManagerTest, UnloadOfAStrangePointerIsOnlyLogged)
{
    Texture stranger(&device);
    manager->UnloadTexture(&stranger);
    manager->UnloadTexture(nullptr);
    EXPECT_TRUE(log.Has("Texture not find"));
}

TEST_F(TextureManagerTest, MissingFileGivesNullWithLogLines)
{
    EXPECT_EQ(manager->GetTexture("Ghost.png"), nullptr);
    EXPECT_TRUE(log.Has("File not load: ghost.png"));
    EXPECT_TRUE(log.Has("NULL ghost.png"));
    EXPECT_EQ(manager->GetTextureCount(), 0u);
}

TEST_F(TextureManagerTest, JpegTakesItsAlphaFromTheCompanionsFirstChannel)
{
    files.Put("leaf.jpg", EncodeJpeg(16, 16, JpegKind::Rgb, Colour16));
    files.Put("leaf_a.jpg", EncodeJpeg(16, 16, JpegKind::Rgb, AlphaRamp));
    Texture* texture = manager->GetTexture("leaf.jpg");
    ASSERT_NE(texture, nullptr);
    const RecordingTexture& t = Texels(texture);
    EXPECT_NEAR(Alpha(t.Texel(0, 3)), 0, 3);
    EXPECT_NEAR(Alpha(t.Texel(4, 3)), 64, 3);
    EXPECT_NEAR(Alpha(t.Texel(15, 3)), 240, 3);
    EXPECT_NEAR(Red(t.Texel(2, 3)), 255, 3);
    EXPECT_NEAR(Blue(t.Texel(2, 3)), 0, 3);
    EXPECT_NEAR(Blue(t.Texel(13, 3)), 255, 3);
    EXPECT_TRUE(log.Has("_Create Texture: leaf.jpg"));
}

TEST_F(TextureManagerTest, CompanionOfAnotherSizeFallsBackToAnOpaqueTexture)
{
    files.Put("bush.jpg", EncodeJpeg(16, 16, JpegKind::Rgb, Colour16));
    files.Put("bush_a.jpg", EncodeJpeg(15, 16, JpegKind::Grey, AlphaRamp));
    Texture* texture = manager->GetTexture("bush.jpg");
    ASSERT_NE(texture, nullptr);
    const RecordingTexture& t = Texels(texture);
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(Alpha(t.Texel(x, 5)), 255);
    EXPECT_NEAR(Red(t.Texel(2, 3)), 255, 3);
    EXPECT_TRUE(log.Has("Create Texture: bush.jpg"));
}

TEST_F(TextureManagerTest, JpegWithoutCompanionIsOpaque)
{
    files.Put("rock.jpg", EncodeJpeg(8, 8, JpegKind::Grey, [](int, int) { return 0x00800000u; }));
    Texture* texture = manager->GetTexture("rock.jpg");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(Alpha(Texels(texture).Texel(3, 3)), 255);
    EXPECT_NEAR(Green(Texels(texture).Texel(3, 3)), 128, 3);
}

TEST_F(TextureManagerTest, TruncatedJpegsLoadWhatTheyHoldOrFailCleanly)
{
    std::vector<uint8_t> whole =
        EncodeJpeg(32, 32, JpegKind::Rgb, [](int x, int y) { return uint32_t(x * 7919 + y * 104729) * 2654435761u; });
    files.Put("cut.jpg", std::vector<uint8_t>(whole.begin(), whole.begin() + long(whole.size() * 2 / 3)));
    files.Put("cut_a.jpg", EncodeJpeg(32, 32, JpegKind::Grey, AlphaRamp));
    Texture* cut = manager->GetTexture("cut.jpg");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->GetWidth(), 32.0f);

    files.Put("stub.jpg", std::vector<uint8_t>(whole.begin(), whole.begin() + 40));
    EXPECT_EQ(manager->GetTexture("stub.jpg"), nullptr);
    EXPECT_TRUE(log.Has("Create Texture Failed: stub.jpg"));
    EXPECT_TRUE(log.Has("NULL stub.jpg"));
}

TEST_F(TextureManagerTest, PngKeepsItsAlpha)
{
    files.Put("glow.png", EncodePng(2, 1, true, [](int x, int) { return x ? 0x80FFFFFFu : 0x00FFFFFFu; }));
    Texture* texture = manager->GetTexture("glow.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(Texels(texture).Texel(0, 0), 0x00FFFFFFu);
    EXPECT_EQ(Texels(texture).Texel(1, 0), 0x80FFFFFFu);
}

TEST_F(TextureManagerTest, ImageLargerThanTheDeviceTakesIsRefused)
{
    device.maxTextureSize = 16;
    files.Put("huge.png", EncodePng(17, 4, true, [](int, int) { return 0xFFFFFFFFu; }));
    files.Put("huge.jpg", EncodeJpeg(17, 4, JpegKind::Rgb, Colour16));
    files.Put("huge_a.jpg", EncodeJpeg(17, 4, JpegKind::Rgb, Colour16));
    EXPECT_EQ(manager->GetTexture("huge.png"), nullptr);
    EXPECT_EQ(manager->GetTexture("huge.jpg"), nullptr);
    EXPECT_EQ(device.LiveTextures(), 0);
}

TEST_F(TextureManagerTest, FailedJpegTextureIsAFatalCheck)
{
    TestSupport::AssertRecorder asserts;
    files.Put("leaf.jpg", EncodeJpeg(16, 16, JpegKind::Rgb, Colour16));
    files.Put("leaf_a.jpg", EncodeJpeg(16, 16, JpegKind::Rgb, AlphaRamp));
    device.textureFails = true;
    EXPECT_EQ(manager->GetTexture("leaf.jpg"), nullptr);
    EXPECT_TRUE(asserts.Saw("Create Texture *.jpg  Failed"));
}

TEST_F(TextureManagerTest, RenderTextureComesBackEmptyAtItsSizeAfterAReset)
{
    Texture* target = manager->CreateRenderTexture("RenderTexture", 1024, 768);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetDeviceTexture()->Usage(), Platform::TextureUsage::RenderTarget);
    manager->InvalidateRenderTextures();
    EXPECT_EQ(target->GetDeviceTexture(), nullptr);
    EXPECT_EQ(device.LiveTextures(), 0);
    manager->RestoreAllTextures();
    ASSERT_NE(target->GetDeviceTexture(), nullptr);
    EXPECT_EQ(target->GetDeviceTexture()->Width(), 1024);
    EXPECT_EQ(target->GetDeviceTexture()->Height(), 768);
    EXPECT_EQ(Texels(target).Texel(5, 5), 0u);
    EXPECT_TRUE(log.Has("RestoreAllTextures - begin"));
    EXPECT_TRUE(log.Has("RestoreAllTextures - end"));
}

TEST_F(TextureManagerTest, UnloadedRenderTextureLeavesTheResetList)
{
    Texture* target = manager->CreateRenderTexture("Shot", 64, 64);
    manager->UnloadTexture(target);
    EXPECT_EQ(manager->GetRenderTextureCount(), 0u);
    manager->InvalidateRenderTextures();
    manager->RestoreAllTextures();
    EXPECT_EQ(device.LiveTextures(), 0);
}

TEST_F(TextureManagerTest, RenderTextureUnderATakenNameIsStillTrackedAndFreed)
{
    Texture* first = manager->CreateRenderTexture("Shot", 32, 32);
    Texture* second = manager->CreateRenderTexture("shot", 16, 16);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(manager->GetRenderTextureCount(), 2u);
    EXPECT_EQ(manager->GetTextureCount(), 1u);
    manager->UnloadTexture(second);
    EXPECT_EQ(device.LiveTextures(), 1);
    manager->CreateRenderTexture("shot", 8, 8);
    manager.reset();
    EXPECT_EQ(device.LiveTextures(), 0);
}

TEST_F(TextureManagerTest, FailedRenderTextureIsReportedAndNotKept)
{
    TestSupport::AssertRecorder asserts;
    device.renderTargetFails = true;
    EXPECT_EQ(manager->CreateRenderTexture("Big", 64, 64), nullptr);
    EXPECT_TRUE(asserts.Saw("Create RenderTexture  Failed"));
    EXPECT_TRUE(log.Has("Create RenderTexture Failed: Big "));
    EXPECT_EQ(manager->GetRenderTextureCount(), 0u);
}

TEST_F(TextureManagerTest, DestructionUnloadsEveryTexture)
{
    files.Put("a.png", EncodePng(1, 1, true, [](int, int) { return 0xFFFFFFFFu; }));
    manager->GetTexture("a.png");
    manager->GetTexture("a.png");
    manager->CreateRenderTexture("Target", 8, 8);
    manager.reset();
    EXPECT_EQ(device.LiveTextures(), 0);
    EXPECT_TRUE(log.Has("Unload Texture: a.png"));
    EXPECT_TRUE(log.Has("Unload Texture: target"));
}
