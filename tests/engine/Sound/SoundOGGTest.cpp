/*
 * Tests SoundOGG, which decodes Ogg Vorbis held in memory into 16-bit PCM. The cases cover the
 * reported format, decode accuracy, reads past the end with and without loop, refused inputs,
 * robustness against cut and scribbled files, and the memory callbacks the decoder reads through.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "OggFixture.h"
#include "Sound/SoundOGG.h"

using namespace Corvane;

namespace {
// Decodes everything the file holds, without loop.
std::vector<uint8_t> DecodeAll(SoundOGG& ogg)
{
    // GetTotalBytes sizes the buffer, and one non-looping read must fill it exactly.
    std::vector<uint8_t> out(ogg.GetTotalBytes());
    // A file with no audio skips the read.
    if (!out.empty()) {
        EXPECT_EQ(ogg.Read(out.data(), int(out.size()), false), int(out.size()));
    }
    return out;
}
} // namespace

TEST(SoundOGG, OpensFromMemoryAndDecodesTheToneItWasMadeFrom)
{
    const auto stereo = OggFixture::File(10000, 2, 22050);
    SoundOGG ogg;
    ASSERT_TRUE(ogg.OpenMemory(stereo.data(), stereo.size()));
    EXPECT_EQ(ogg.GetFormat().channels, 2);
    EXPECT_EQ(ogg.GetFormat().sampleRate, 22050u);
    // blockAlign is 2 channels × 2 bytes = 4. 22050 × 4 gives 88200 bytes per second, and 10000
    // frames × 4 gives 40000 bytes.
    EXPECT_EQ(ogg.GetFormat().blockAlign, 4);
    EXPECT_EQ(ogg.GetFormat().bytesPerSecond, 88200u);
    EXPECT_EQ(ogg.GetTotalBytes(), 40000u);

    // 4410 frames of a 441 Hz tone are exactly 44 cycles. Quality 0.9 keeps the lossy error small.
    const auto pcm = OggFixture::Tone(4410, 1, 44100, 441.0f, 10000.0f);
    const auto file = OggFixture::Encode(pcm, 1, 44100, 0.9f);
    ASSERT_TRUE(ogg.OpenMemory(file.data(), file.size()));
    const auto bytes = DecodeAll(ogg);
    double error = 0.0;
    for (size_t i = 0; i < pcm.size(); ++i) {
        int16_t v;
        // memcpy reads sample i in host byte order without assuming the buffer is aligned.
        std::memcpy(&v, &bytes[i * 2], 2);
        error += std::abs(double(v) - double(pcm[i]));
    }
    // A mean absolute error under 300 against an amplitude of 10000 keeps the tone recognisable.
    EXPECT_LT(error / double(pcm.size()), 300.0) << "lossy, but the same tone";
}

TEST(SoundOGG, ReadPastTheEndFillsSilenceOrStartsOverWhenLooping)
{
    const auto file = OggFixture::File(1000, 1);
    SoundOGG ogg;
    ASSERT_TRUE(ogg.OpenMemory(file.data(), file.size()));
    std::vector<uint8_t> out(5000, 0xAB);
    // 1000 mono frames decode to 2000 bytes. The other 3000 bytes must be zeroed over the 0xAB
    // fill.
    EXPECT_EQ(ogg.Read(out.data(), int(out.size()), false), 2000);
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 2000, out.end()), std::vector<uint8_t>(3000, 0));

    ogg.Rewind();
    const auto once = DecodeAll(ogg);
    ogg.Rewind();
    // Two full laps plus 400 bytes check the start of a third lap as well.
    std::vector<uint8_t> looped(once.size() * 2 + 400);
    EXPECT_EQ(ogg.Read(looped.data(), int(looped.size()), true), int(looped.size()));
    EXPECT_TRUE(std::equal(once.begin(), once.end(), looped.begin()));
    EXPECT_TRUE(std::equal(once.begin(), once.end(), looped.begin() + long(once.size())));
    EXPECT_TRUE(std::equal(once.begin(), once.begin() + 400, looped.begin() + long(2 * once.size())));
}

TEST(SoundOGG, MadeUpEmptyAndMultiChannelFilesAreRefused)
{
    SoundOGG ogg;
    std::vector<uint8_t> junk(5000);
    for (size_t i = 0; i < junk.size(); ++i)
        junk[i] = uint8_t(i * 131 + 7);
    EXPECT_FALSE(ogg.OpenMemory(junk.data(), junk.size()));
    // The header only begins like an Ogg page and holds no stream.
    const char fakeHeader[] = "OggS\0\2\0\0\0\0\0\0\0\0";
    EXPECT_FALSE(ogg.OpenMemory(fakeHeader, sizeof fakeHeader));
    EXPECT_FALSE(ogg.OpenMemory(junk.data(), 0));
    EXPECT_FALSE(ogg.OpenMemory(nullptr, 10));
    const auto three = OggFixture::File(1000, 3);
    // Three-channel files are refused, although the encoder makes them.
    EXPECT_FALSE(ogg.OpenMemory(three.data(), three.size()));
    // A closed decoder reads silence.
    std::vector<uint8_t> out(100, 1);
    // After the failed opens, a read returns 0 and zero-fills, even with loop set.
    EXPECT_EQ(ogg.Read(out.data(), 100, true), 0);
    EXPECT_EQ(out, std::vector<uint8_t>(100, 0));
}

TEST(SoundOGG, TruncatedOrDamagedFilesNeitherHangNorOverrun)
{
    const auto file = OggFixture::File(30000, 2);
    int opened = 0;
    // Cuts every 97 bytes cover truncations inside the headers and inside the audio pages.
    for (size_t cut = 1; cut < file.size(); cut += 97) {
        SoundOGG ogg;
        if (!ogg.OpenMemory(file.data(), cut))
            continue;
        ++opened;
        // Looping reads of more than the whole file must come back.
        std::vector<uint8_t> out(ogg.GetTotalBytes() * 3 + 1000, 0xCD);
        EXPECT_LE(ogg.Read(out.data(), int(out.size()), true), int(out.size()));
        ogg.Rewind();
        ogg.Read(out.data(), int(out.size()), false);
    }
    EXPECT_GT(opened, 0) << "files cut after their headers still open";

    const auto longer = OggFixture::File(400000, 1);
    for (size_t stride : {13u, 101u, 997u}) {
        std::string damaged = longer;
        // The headers and the last pages stay readable; the audio between them is scribbled over.
        for (size_t i = damaged.size() * 6 / 10; i < damaged.size() * 8 / 10; i += stride)
            damaged[i] ^= 0x5A;
        SoundOGG ogg;
        // The headers are untouched, so the open must still succeed.
        ASSERT_TRUE(ogg.OpenMemory(damaged.data(), damaged.size()));
        std::vector<uint8_t> out(2000000);
        EXPECT_LE(ogg.Read(out.data(), int(out.size()), true), int(out.size()));
    }
}

TEST(SoundOGGMemorySource, ReadsWholeItemsAndSeeksOnlyInside)
{
    const uint8_t data[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The three fields are the data, its length and the current position.
    SoundOGG::MemorySource s{data, 10, 0};
    uint8_t out[16] = {};
    // Two items of 4 bytes take 8 of the 10 bytes, leaving the position at 8.
    EXPECT_EQ(SoundOGG::MemoryRead(out, 4, 2, &s), 2u);
    EXPECT_EQ(SoundOGG::MemoryRead(out, 4, 2, &s), 0u) << "two bytes left: no whole item of four";
    // SEEK_END with offset 0 lands on byte 9, one before the length.
    EXPECT_EQ(SoundOGG::MemorySeek(&s, 0, SEEK_END), 0);
    EXPECT_EQ(SoundOGG::MemoryTell(&s), 9) << "the end is the last byte";
    // From 9, moving +1 reaches 10, the length itself, which is refused. A negative SEEK_SET is
    // refused too, and the position stays at 9.
    EXPECT_EQ(SoundOGG::MemorySeek(&s, 1, SEEK_CUR), -1) << "the length itself is outside";
    EXPECT_EQ(SoundOGG::MemorySeek(&s, -1, SEEK_SET), -1);
    EXPECT_EQ(s.position, 9u);
}
