/*
 * Runs the JPEG and PNG decoders on files built by the test encoders, and checks sizes, texel
 * values and refusals. The third argument of each decode is the largest dimension allowed. JPEG
 * output has four bytes a pixel, the fourth zero, and PNG output is 32-bit texels with alpha in
 * the top byte. Broken, oversized or noise input must return false.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "Render/JpegDecoder.h"
#include "Render/PngDecoder.h"
#include "TestSupport.h"

using namespace Corvane;
using namespace RenderTest;

namespace {

// Left half red, right half blue; rows 8 and below half as bright.
uint32_t Halves(int x, int y)
{
    // Texels are 0xAARRGGBB: red sits in bits 16 to 23 and blue in the low byte, so 0x80 is half
    // brightness.
    const uint32_t level = y < 8 ? 0xFF : 0x80;
    return 0xFF000000u | (x < 8 ? level << 16 : level);
}

// Busy texels, so that most of the file is picture data rather than tables.
uint32_t Noise(int x, int y)
{
    // The unsigned multiply wraps, scattering bits so that neighbouring texels differ.
    return uint32_t(x * 7919 + y * 104729) * 2654435761u;
}

const uint8_t* PixelAt(const JpegImage& image, int x, int y)
{
    // Row-major, four bytes per pixel.
    return image.pixels.get() + (size_t(y) * size_t(image.width) + size_t(x)) * 4;
}

void ExpectNear(const uint8_t* p, int r, int g, int b)
{
    // JPEG is lossy, so each channel may stray by 3; the fourth byte must be exactly 0.
    EXPECT_NEAR(p[0], r, 3);
    EXPECT_NEAR(p[1], g, 3);
    EXPECT_NEAR(p[2], b, 3);
    EXPECT_EQ(p[3], 0);
}

} // namespace

TEST(JpegDecoder, ColourFileGivesRgbWithAZeroFourthByte)
{
    std::vector<uint8_t> file = EncodeJpeg(16, 16, JpegKind::Rgb, Halves);
    JpegImage image;
    ASSERT_TRUE(DecodeJpeg(file.data(), file.size(), 4096, image));
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 16);
    ExpectNear(PixelAt(image, 2, 2), 255, 0, 0);
    ExpectNear(PixelAt(image, 13, 2), 0, 0, 255);
    // The lower-left quadrant is red at 0x80, that is 128.
    ExpectNear(PixelAt(image, 2, 13), 128, 0, 0);
}

TEST(JpegDecoder, GreyFileRepeatsGreyInThreeChannels)
{
    // The red byte 0x64 is 100.
    std::vector<uint8_t> file = EncodeJpeg(8, 8, JpegKind::Grey, [](int, int) { return 0xFF640000u; });
    JpegImage image;
    ASSERT_TRUE(DecodeJpeg(file.data(), file.size(), 4096, image));
    ExpectNear(PixelAt(image, 4, 4), 100, 100, 100);
}

TEST(JpegDecoder, TruncatedFileEndsSafelyAtAFakeEndMarker)
{
    std::vector<uint8_t> file = EncodeJpeg(64, 64, JpegKind::Rgb, Noise);
    // Cut into the picture data: the decoder finishes the image from what it has.
    std::vector<uint8_t> cut(file.begin(), file.begin() + long(file.size() / 2));
    // Asks the vector to drop spare capacity so the data ends where the cut does.
    cut.shrink_to_fit();
    JpegImage image;
    EXPECT_TRUE(DecodeJpeg(cut.data(), cut.size(), 4096, image));
    EXPECT_EQ(image.width, 64);

    // Cut inside the header: no picture at all, and no read past the buffer.
    std::vector<uint8_t> stub(file.begin(), file.begin() + 30);
    stub.shrink_to_fit();
    // A 30-byte stub fails and leaves the pixels null.
    EXPECT_FALSE(DecodeJpeg(stub.data(), stub.size(), 4096, image));
    EXPECT_EQ(image.pixels, nullptr);
}

TEST(JpegDecoder, RefusesOtherColourSpacesOversizeAndNoise)
{
    JpegImage image;
    std::vector<uint8_t> cmyk = EncodeJpeg(8, 8, JpegKind::Cmyk, Halves);
    EXPECT_FALSE(DecodeJpeg(cmyk.data(), cmyk.size(), 4096, image));

    std::vector<uint8_t> wide = EncodeJpeg(65, 8, JpegKind::Rgb, Halves);
    // The limit is inclusive: width 65 fails at 64 and passes at 65.
    EXPECT_FALSE(DecodeJpeg(wide.data(), wide.size(), 64, image));
    EXPECT_TRUE(DecodeJpeg(wide.data(), wide.size(), 65, image));

    std::vector<uint8_t> noise(100, 0x5A);
    EXPECT_FALSE(DecodeJpeg(noise.data(), noise.size(), 4096, image));
    // A length of zero is refused too.
    EXPECT_FALSE(DecodeJpeg(noise.data(), 0, 4096, image));
    EXPECT_FALSE(LooksLikeJpeg(noise.data(), noise.size()));
    EXPECT_TRUE(LooksLikeJpeg(wide.data(), wide.size()));
}

TEST(PngDecoder, AlphaFileKeepsItsTexelsExactly)
{
    // Alpha is x × 100, red y + 1, green 0x20 and blue 0x30, laid out three texels to a row.
    std::vector<uint8_t> file = EncodePng(3, 2, true, [](int x, int y) { return uint32_t(x * 100) << 24 | uint32_t(y + 1) << 16 | 0x2030; });
    PngImage image;
    ASSERT_TRUE(LooksLikePng(file.data(), file.size()));
    ASSERT_TRUE(DecodePng(file.data(), file.size(), 4096, image));
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.texels[0], 0x00012030u);
    // texels[2] is (2, 0) with alpha 200, 0xC8; texels[4] is (1, 1) with alpha 100, 0x64, and red
    // 2.
    EXPECT_EQ(image.texels[2], 0xC8012030u);
    EXPECT_EQ(image.texels[4], 0x64022030u);
}

TEST(PngDecoder, OpaqueFileGetsFullAlpha)
{
    std::vector<uint8_t> file = EncodePng(2, 2, false, [](int, int) { return 0x00112233u; });
    PngImage image;
    ASSERT_TRUE(DecodePng(file.data(), file.size(), 4096, image));
    // Without alpha, the 0x00 alpha given to the encoder comes back as 0xFF.
    EXPECT_EQ(image.texels[3], 0xFF112233u);
}

TEST(PngDecoder, RefusesBrokenAndOversizeFiles)
{
    std::vector<uint8_t> file = EncodePng(40, 40, true, [](int x, int y) { return uint32_t(x * y); });
    PngImage image;
    std::vector<uint8_t> cut(file.begin(), file.begin() + long(file.size() - 20));
    cut.shrink_to_fit();
    // Dropping the last 20 bytes makes the decode fail and leaves the texels null.
    EXPECT_FALSE(DecodePng(cut.data(), cut.size(), 4096, image));
    EXPECT_EQ(image.texels, nullptr);
    // 40 by 40 exceeds a limit of 39.
    EXPECT_FALSE(DecodePng(file.data(), file.size(), 39, image));
    EXPECT_FALSE(DecodePng(file.data(), 5, 4096, image));
}
