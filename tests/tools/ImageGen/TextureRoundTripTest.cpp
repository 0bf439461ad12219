#include <filesystem>
#include <gtest/gtest.h>

#include "File/FileSysManager.h"
#include "ImageGen/ImageScript.h"
#include "Platform/RecordingGraphicsDevice.h"
#include "Render/Texture.h"
#include "Render/TextureManager.h"
#include "TestSupport.h"
#include "ToolKit/JpegFile.h"
#include "ToolKit/PngFile.h"

// Pictures the image generator writes, loaded by the engine's texture manager on the recording device: the
// texels the engine uploads are the ones the tool drew.

using namespace Tools;
using Corvane::Platform::RecordingTexture;

namespace {

const std::string kMedia = std::string(CORVANE_RUN_DIR) + "/media";

class TextureRoundTrip : public ::testing::Test {
protected:
    TextureRoundTrip() { mFiles.AddPath(kMedia); }

    // The loaded texture's texels; fails the test when the engine does not load the file.
    const RecordingTexture* Load(const std::string& name)
    {
        Corvane::Texture* texture = mTextures.GetTexture(name);
        EXPECT_NE(texture, nullptr) << name;
        return texture ? static_cast<const RecordingTexture*>(texture->GetDeviceTexture()) : nullptr;
    }

    static RgbaImage Draw(const std::string& source)
    {
        return ImageScript(kMedia).Run(ParseTextSource(source, "pic.txt"), "pic.txt").ToImage();
    }

    // The tools' straight R, G, B, A as the engine's 0xAARRGGBB.
    static uint32_t Argb(const uint8_t* p)
    {
        return uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]);
    }

    Corvane::FileSysManager mFiles;
    Corvane::Platform::RecordingGraphicsDevice mDevice;
    Corvane::TextureManager mTextures{&mDevice};
};

} // namespace

TEST_F(TextureRoundTrip, DrawnPngKeepsItsColoursAndStraightAlpha)
{
    WritePng("pic.png", Draw("canvas 4 2\nrect 0 0 2 2 fill=#336699\nrect 2 0 2 2 fill=#ff000080\n"));
    const RecordingTexture* texture = Load("pic.png");
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->Width(), 4);
    ASSERT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->Texel(0, 0), 0xFF336699u);
    EXPECT_EQ(texture->Texel(1, 1), 0xFF336699u);
    EXPECT_EQ(texture->Texel(3, 1), 0x80FF0000u);
}

TEST_F(TextureRoundTrip, DrawnJpegTakesItsAlphaFromItsCompanion)
{
    WriteJpegWithAlpha("pic.jpg", Draw("canvas 32 16\nrect 0 0 16 16 fill=#2e8b57\n"), 90);
    const RecordingTexture* texture = Load("pic.jpg");
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->Width(), 32);
    const uint32_t inside = texture->Texel(5, 8);
    EXPECT_GE(inside >> 24, 250u);
    EXPECT_NEAR(int(inside >> 16 & 0xFF), 0x2e, 6);
    EXPECT_NEAR(int(inside >> 8 & 0xFF), 0x8b, 6);
    EXPECT_NEAR(int(inside & 0xFF), 0x57, 6);
    EXPECT_LE(texture->Texel(27, 8) >> 24, 5u) << "the clear half is see-through";
}

TEST_F(TextureRoundTrip, GeneratedPicturesLoadWithTheTexelsTheToolsWrote)
{
    namespace fs = std::filesystem;
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kMedia)) {
        const std::string name = fs::relative(entry.path(), kMedia).generic_string();
        const std::string extension = entry.path().extension().string();
        if (extension == ".png") {
            RgbaImage expected = ReadPng(entry.path().string());
            const RecordingTexture* texture = Load(name);
            ASSERT_NE(texture, nullptr);
            ASSERT_EQ(texture->Width(), expected.width) << name;
            ASSERT_EQ(texture->Height(), expected.height) << name;
            for (int y = 0; y < expected.height; ++y)
                for (int x = 0; x < expected.width; ++x)
                    ASSERT_EQ(texture->Texel(x, y), Argb(expected.At(x, y))) << name << " at " << x << "," << y;
            ++pictures;
        } else if (extension == ".jpg" && name.find("_a.jpg") == std::string::npos) {
            // The colour from the JPEG, the alpha from the companion's grey.
            RgbaImage colour = ReadJpeg(entry.path().string());
            RgbaImage alpha = ReadJpeg(AlphaCompanionName(entry.path().string()));
            const RecordingTexture* texture = Load(name);
            ASSERT_NE(texture, nullptr);
            ASSERT_EQ(texture->Width(), colour.width) << name;
            for (int y = 0; y < colour.height; ++y)
                for (int x = 0; x < colour.width; ++x) {
                    uint8_t merged[4] = {colour.At(x, y)[0], colour.At(x, y)[1], colour.At(x, y)[2], alpha.At(x, y)[0]};
                    ASSERT_EQ(texture->Texel(x, y), Argb(merged)) << name << " at " << x << "," << y;
                }
            ++pictures;
        }
    }
    EXPECT_GE(pictures, 9) << "sprites, buttons, the frame and the font sheets";
}
