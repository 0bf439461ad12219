#include <gtest/gtest.h>

#include "TestSupport.h"
#include "ToolKit/JpegFile.h"
#include "ToolKit/PngFile.h"
#include "ToolKit/ToolError.h"

using namespace Tools;

namespace {
RgbaImage Sample()
{
    RgbaImage image(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = image.At(x, y);
            p[0] = uint8_t(x * 30), p[1] = uint8_t(y * 60), p[2] = 200, p[3] = uint8_t(x < 4 ? 0 : 255);
        }
    return image;
}
} // namespace

TEST(PngFile, KeepsEveryPixelAndItsAlpha)
{
    RgbaImage image = Sample();
    WritePng("out/sample.png", image);
    RgbaImage back = ReadPng("out/sample.png");
    EXPECT_EQ(back.width, 8);
    EXPECT_EQ(back.height, 4);
    EXPECT_EQ(back.pixels, image.pixels);
}

TEST(PngFile, SamePictureGivesSameBytes)
{
    WritePng("a.png", Sample());
    WritePng("b.png", Sample());
    EXPECT_EQ(TestSupport::ReadFile("a.png"), TestSupport::ReadFile("b.png"));
}

TEST(PngFile, OpaquePictureIsWrittenWithoutAnAlphaChannel)
{
    RgbaImage opaque = Sample();
    for (size_t i = 3; i < opaque.pixels.size(); i += 4)
        opaque.pixels[i] = 255;
    // The colour type follows the signature, the IHDR chunk's head, width, height and bit depth: 2 RGB, 6 RGBA.
    const size_t colourType = 8 + 8 + 4 + 4 + 1;
    EXPECT_EQ(EncodePng(opaque, "opaque.png")[colourType], 2);
    EXPECT_EQ(EncodePng(Sample(), "sample.png")[colourType], 6);
    WritePng("opaque.png", opaque);
    EXPECT_EQ(ReadPng("opaque.png").pixels, opaque.pixels);
}

TEST(PngFile, BrokenFilesAreNamedErrors)
{
    TestSupport::WriteFile("broken.png", "\x89PNG not really");
    EXPECT_THROW(ReadPng("broken.png"), ToolError);
    WritePng("whole.png", Sample());
    std::string bytes = TestSupport::ReadFile("whole.png");
    TestSupport::WriteFile("cut.png", bytes.substr(0, bytes.size() / 2));
    try {
        ReadPng("cut.png");
        FAIL() << "a cut PNG decoded";
    } catch (const ToolError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("cut.png: ", 0), 0u);
    }
}

TEST(JpegFile, CompanionCarriesTheAlphaAsGrey)
{
    RgbaImage image = Sample();
    WriteJpegWithAlpha("pics/cloud.jpg", image, 95);
    RgbaImage colour = ReadJpeg("pics/cloud.jpg");
    RgbaImage alpha = ReadJpeg("pics/cloud_a.jpg");
    ASSERT_EQ(colour.width, 8);
    ASSERT_EQ(alpha.width, 8);
    ASSERT_EQ(alpha.height, 4);
    EXPECT_NEAR(alpha.At(1, 1)[0], 0, 12);
    EXPECT_NEAR(alpha.At(6, 1)[0], 255, 12);
    EXPECT_EQ(alpha.At(6, 1)[0], alpha.At(6, 1)[1]); // grey
    EXPECT_NEAR(colour.At(6, 2)[2], 200, 16);
}

TEST(JpegFile, ColourEdgesStayHardAtFullResolution)
{
    // Red up to column 2, blue from column 3: halved colour would mix the pair (2, 3) into purple.
    RgbaImage image(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = image.At(x, y);
            p[0] = x < 3 ? 255 : 0, p[2] = x < 3 ? 0 : 255, p[3] = 255;
        }
    TestSupport::WriteFile("edge.jpg", EncodeJpeg(image, JpegPlane::Colour, 95, "edge.jpg"));
    RgbaImage back = ReadJpeg("edge.jpg");
    EXPECT_GT(back.At(2, 4)[0], 200);
    EXPECT_LT(back.At(2, 4)[2], 60);
    EXPECT_LT(back.At(3, 4)[0], 60);
    EXPECT_GT(back.At(3, 4)[2], 200);
    EXPECT_THROW(EncodeJpeg(RgbaImage(), JpegPlane::Alpha, 95, "empty.jpg"), ToolError);
}

TEST(JpegFile, CompanionNameReplacesTheLastExtension)
{
    EXPECT_EQ(AlphaCompanionName("media/back.ground/sky.jpg"), "media/back.ground/sky_a.jpg");
    EXPECT_EQ(AlphaCompanionName("media/back.ground/sky"), "media/back.ground/sky_a.jpg");
}

TEST(JpegFile, TruncatedFileIsAnErrorNotACrash)
{
    RgbaImage big(64, 64);
    for (size_t i = 0; i < big.pixels.size(); ++i)
        big.pixels[i] = uint8_t(i * 7);
    WriteJpegWithAlpha("whole.jpg", big, 90);
    std::string bytes = TestSupport::ReadFile("whole.jpg");
    TestSupport::WriteFile("cut.jpg", bytes.substr(0, 40));
    EXPECT_THROW(ReadJpeg("cut.jpg"), ToolError);
    // Cut inside its data, libjpeg only warns and makes up the rest: that is damage all the same.
    TestSupport::WriteFile("half.jpg", bytes.substr(0, bytes.size() * 2 / 3));
    EXPECT_THROW(ReadJpeg("half.jpg"), ToolError);
    TestSupport::WriteFile("text.jpg", "hello");
    EXPECT_THROW(ReadJpeg("text.jpg"), ToolError);
}
