/*
 * Round-trips pictures through the ToolKit PNG and JPEG files. PNG must keep every RGBA byte and
 * write repeatable bytes. JPEG writes a colour file plus a companion holding the alpha as grey,
 * and it keeps colour at full resolution. Cut or broken files of either kind must raise ToolError.
 */
#include <gtest/gtest.h>

#include "../ToolTestSupport.h"
#include "TestSupport.h"
#include "ToolKit/JpegFile.h"
#include "ToolKit/PngFile.h"
#include "ToolKit/ToolError.h"

using namespace Tools;

namespace {
RgbaImage Sample()
{
    // Red rises by 30 per column and green by 60 per row, blue is 200, and alpha is 0 in columns 0
    // to 3 and 255 in columns 4 to 7, so the companion has a hard edge.
    RgbaImage image(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = image.At(x, y);
            p[0] = uint8_t(x * 30), p[1] = uint8_t(y * 60), p[2] = 200, p[3] = uint8_t(x < 4 ? 0 : 255);
        }
    return image;
}
} // namespace

TEST(PngFile, KeepsEveryPixelAndGivesTheSameBytesForTheSamePicture)
{
    // The out folder does not exist beforehand, yet the file must be written and read back.
    WritePng("out/sample.png", Sample());
    RgbaImage back = ReadPng("out/sample.png");
    EXPECT_EQ(back.width, 8);
    EXPECT_EQ(back.height, 4);
    EXPECT_EQ(back.pixels, Sample().pixels);
    WritePng("again.png", Sample());
    EXPECT_EQ(TestSupport::ReadFile("out/sample.png"), TestSupport::ReadFile("again.png"));
}

TEST(JpegFile, CompanionCarriesTheAlphaAsGreyUnderTheLastExtension)
{
    WriteJpegWithAlpha("pics/cloud.jpg", Sample(), 95);
    RgbaImage colour = ReadJpeg("pics/cloud.jpg");
    RgbaImage alpha = ReadJpeg("pics/cloud_a.jpg");
    ASSERT_EQ(colour.width, 8);
    ASSERT_EQ(alpha.width, 8);
    ASSERT_EQ(alpha.height, 4);
    // JPEG is lossy, so alpha is checked within 12 of 0 in the clear half and within 12 of 255 in
    // the solid half.
    EXPECT_NEAR(alpha.At(1, 1)[0], 0, 12);
    EXPECT_NEAR(alpha.At(6, 1)[0], 255, 12);
    EXPECT_EQ(alpha.At(6, 1)[0], alpha.At(6, 1)[1]); // grey
    EXPECT_NEAR(colour.At(6, 2)[2], 200, 16);
    // Only the last extension is replaced: the dot in 'back.ground' belongs to a folder, and a
    // name with no extension gets _a.jpg added.
    EXPECT_EQ(AlphaCompanionName("media/back.ground/sky.jpg"), "media/back.ground/sky_a.jpg");
    EXPECT_EQ(AlphaCompanionName("media/back.ground/sky"), "media/back.ground/sky_a.jpg");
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
    // Column 2 must stay red and column 3 blue.
    EXPECT_TRUE(back.At(2, 4)[0] > 200 && back.At(2, 4)[2] < 60);
    EXPECT_TRUE(back.At(3, 4)[0] < 60 && back.At(3, 4)[2] > 200);
    // An empty image is refused rather than encoded.
    EXPECT_THROW(EncodeJpeg(RgbaImage(), JpegPlane::Alpha, 95, "empty.jpg"), ToolError);
}

TEST(PictureFiles, BrokenAndCutFilesAreNamedErrorsNotCrashes)
{
    // i * 7 wraps at 256, giving varied bytes, so both files have data to cut partway through.
    RgbaImage big(64, 64);
    for (size_t i = 0; i < big.pixels.size(); ++i)
        big.pixels[i] = uint8_t(i * 7);
    WritePng("whole.png", big);
    WriteJpegWithAlpha("whole.jpg", big, 90);
    const std::string png = TestSupport::ReadFile("whole.png"), jpeg = TestSupport::ReadFile("whole.jpg");
    TestSupport::WriteFile("broken.png", "\x89PNG not really");
    // Half a PNG, the first 40 bytes of a JPEG, two thirds of one, and text with no picture header
    // at all.
    TestSupport::WriteFile("cut.png", png.substr(0, png.size() / 2));
    TestSupport::WriteFile("cut.jpg", jpeg.substr(0, 40));
    // Cut inside its data, libjpeg only warns and makes up the rest: that is damage all the same.
    TestSupport::WriteFile("half.jpg", jpeg.substr(0, jpeg.size() * 2 / 3));
    TestSupport::WriteFile("text.jpg", "hello");
    // The message begins with the file's name.
    EXPECT_EQ(ToolErrorOf([] { ReadPng("cut.png"); }).rfind("cut.png: ", 0), 0u);
    EXPECT_THROW(ReadPng("broken.png"), ToolError);
    for (const char* name : {"cut.jpg", "half.jpg", "text.jpg"})
        EXPECT_THROW(ReadJpeg(name), ToolError) << name;
}
