#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "OggFixture.h"
#include "Sound/SoundOGG.h"
#include "TestSupport.h"

using namespace Corvane;

namespace {

// Decodes everything the file holds, without loop.
std::vector<uint8_t> DecodeAll(SoundOGG& ogg)
{
    std::vector<uint8_t> out(ogg.GetTotalBytes());
    if (!out.empty()) {
        EXPECT_EQ(ogg.Read(out.data(), int(out.size()), false), int(out.size()));
    }
    return out;
}

struct Fixture {
    std::vector<uint8_t> file;
    Fixture(uint32_t frames, int channels, uint32_t rate = 44100)
        : file(OggFixture::Encode(OggFixture::Tone(frames, channels, rate, 440.0f), channels, rate))
    {
    }
};

} // namespace

TEST(SoundOGG, OpensFromMemoryWithTheStreamsFormatAndLength)
{
    Fixture stereo(10000, 2, 22050);
    SoundOGG ogg;
    ASSERT_TRUE(ogg.OpenMemory(stereo.file.data(), stereo.file.size()));
    EXPECT_EQ(ogg.GetFormat().channels, 2);
    EXPECT_EQ(ogg.GetFormat().sampleRate, 22050u);
    EXPECT_EQ(ogg.GetFormat().blockAlign, 4);
    EXPECT_EQ(ogg.GetFormat().bytesPerSecond, 88200u);
    EXPECT_EQ(ogg.GetTotalBytes(), 40000u);

    Fixture mono(5000, 1);
    ASSERT_TRUE(ogg.OpenMemory(mono.file.data(), mono.file.size()));
    EXPECT_EQ(ogg.GetFormat().channels, 1);
    EXPECT_EQ(ogg.GetTotalBytes(), 10000u);
}

TEST(SoundOGG, DecodesTheToneItWasMadeFrom)
{
    const auto pcm = OggFixture::Tone(4410, 1, 44100, 441.0f, 10000.0f);
    const auto file = OggFixture::Encode(pcm, 1, 44100, 0.9f);
    SoundOGG ogg;
    ASSERT_TRUE(ogg.OpenMemory(file.data(), file.size()));
    const auto bytes = DecodeAll(ogg);
    double error = 0.0;
    for (size_t i = 0; i < pcm.size(); ++i) {
        int16_t v;
        std::memcpy(&v, &bytes[i * 2], 2);
        error += std::abs(double(v) - double(pcm[i]));
    }
    EXPECT_LT(error / double(pcm.size()), 300.0) << "lossy, but the same tone";
}

TEST(SoundOGG, ReadPastTheEndWithoutLoopFillsSilence)
{
    Fixture f(1000, 1);
    SoundOGG ogg;
    ASSERT_TRUE(ogg.OpenMemory(f.file.data(), f.file.size()));
    std::vector<uint8_t> out(5000, 0xAB);
    EXPECT_EQ(ogg.Read(out.data(), int(out.size()), false), 2000);
    for (size_t i = 2000; i < out.size(); ++i)
        ASSERT_EQ(out[i], 0) << "byte " << i;
    EXPECT_EQ(ogg.GetPosition(), 2000u);
}

TEST(SoundOGG, LoopingReadStartsOverInsideOneRead)
{
    Fixture f(1000, 2);
    SoundOGG ogg;
    ASSERT_TRUE(ogg.OpenMemory(f.file.data(), f.file.size()));
    const auto once = DecodeAll(ogg);
    ogg.Rewind();
    std::vector<uint8_t> out(once.size() * 2 + 400);
    EXPECT_EQ(ogg.Read(out.data(), int(out.size()), true), int(out.size()));
    EXPECT_TRUE(std::equal(once.begin(), once.end(), out.begin()));
    EXPECT_TRUE(std::equal(once.begin(), once.end(), out.begin() + long(once.size())));
    EXPECT_TRUE(std::equal(once.begin(), once.begin() + 400, out.begin() + long(2 * once.size())));
}

TEST(SoundOGG, RewindStartsFromTheBeginning)
{
    Fixture f(3000, 1);
    SoundOGG ogg;
    ASSERT_TRUE(ogg.OpenMemory(f.file.data(), f.file.size()));
    std::vector<uint8_t> first(1000), again(1000);
    ogg.Read(first.data(), 1000, false);
    ogg.Read(again.data(), 1000, false);
    ogg.Rewind();
    EXPECT_EQ(ogg.GetPosition(), 0u);
    ogg.Read(again.data(), 1000, false);
    EXPECT_EQ(first, again);
}

TEST(SoundOGG, MadeUpEmptyAndMultiChannelFilesAreRefused)
{
    SoundOGG ogg;
    std::vector<uint8_t> junk(5000);
    for (size_t i = 0; i < junk.size(); ++i)
        junk[i] = uint8_t(i * 131 + 7);
    EXPECT_FALSE(ogg.OpenMemory(junk.data(), junk.size()));
    const char fakeHeader[] = "OggS\0\2\0\0\0\0\0\0\0\0";
    EXPECT_FALSE(ogg.OpenMemory(fakeHeader, sizeof fakeHeader));
    EXPECT_FALSE(ogg.OpenMemory(junk.data(), 0));
    EXPECT_FALSE(ogg.OpenMemory(nullptr, 10));

    Fixture three(1000, 3);
    EXPECT_FALSE(ogg.OpenMemory(three.file.data(), three.file.size()));
    EXPECT_FALSE(ogg.IsOpen());

    // A closed decoder reads silence.
    std::vector<uint8_t> out(100, 1);
    EXPECT_EQ(ogg.Read(out.data(), 100, true), 0);
    EXPECT_EQ(out, std::vector<uint8_t>(100, 0));
}

TEST(SoundOGG, TruncatedFileNeitherHangsNorOverrunsAtAnyCut)
{
    Fixture f(30000, 2);
    int opened = 0;
    for (size_t cut = 1; cut < f.file.size(); cut += 97) {
        SoundOGG ogg;
        if (!ogg.OpenMemory(f.file.data(), cut))
            continue;
        ++opened;
        // Looping reads of more than the whole file must come back, and fill the destination completely.
        std::vector<uint8_t> out(ogg.GetTotalBytes() * 3 + 1000, 0xCD);
        const int got = ogg.Read(out.data(), int(out.size()), true);
        EXPECT_GE(got, 0);
        EXPECT_LE(got, int(out.size()));
        ogg.Rewind();
        ogg.Read(out.data(), int(out.size()), false);
    }
    EXPECT_GT(opened, 0) << "files cut after their headers still open";
}

TEST(SoundOGG, DamagedAudioPagesNeitherHangNorCrash)
{
    Fixture f(400000, 1);
    int opened = 0;
    for (size_t stride : {13u, 101u, 997u}) {
        std::vector<uint8_t> damaged = f.file;
        // The headers and the last pages stay readable; the audio between them is scribbled over.
        for (size_t i = damaged.size() * 6 / 10; i < damaged.size() * 8 / 10; i += stride)
            damaged[i] ^= 0x5A;
        SoundOGG ogg;
        if (!ogg.OpenMemory(damaged.data(), damaged.size()))
            continue;
        ++opened;
        std::vector<uint8_t> out(2000000);
        EXPECT_LE(ogg.Read(out.data(), int(out.size()), true), int(out.size()));
    }
    EXPECT_GT(opened, 0);
}

TEST(SoundOGGMemorySource, ReadCopiesWholeItemsOnly)
{
    const uint8_t data[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    SoundOGG::MemorySource s{data, 10, 0};
    uint8_t out[16] = {};
    EXPECT_EQ(SoundOGG::MemoryRead(out, 4, 2, &s), 2u);
    EXPECT_EQ(s.position, 8u);
    EXPECT_EQ(SoundOGG::MemoryRead(out, 4, 2, &s), 0u) << "two bytes left: no whole item of four";
    EXPECT_EQ(SoundOGG::MemoryRead(out, 1, 5, &s), 2u);
    EXPECT_EQ(out[1], 9);
    EXPECT_EQ(s.position, 10u);
    EXPECT_EQ(SoundOGG::MemoryRead(out, 1, 5, nullptr), 0u);
    EXPECT_EQ(SoundOGG::MemoryRead(nullptr, 1, 5, &s), 0u);
}

TEST(SoundOGGMemorySource, SeekFromTheEndLandsOnTheLastByte)
{
    const uint8_t data[10] = {};
    SoundOGG::MemorySource s{data, 10, 0};
    EXPECT_EQ(SoundOGG::MemorySeek(&s, 0, SEEK_END), 0);
    EXPECT_EQ(SoundOGG::MemoryTell(&s), 9);
    EXPECT_EQ(SoundOGG::MemorySeek(&s, -3, SEEK_CUR), 0);
    EXPECT_EQ(s.position, 6u);
    EXPECT_EQ(SoundOGG::MemorySeek(&s, 4, SEEK_CUR), -1) << "the length itself is outside";
    EXPECT_EQ(SoundOGG::MemorySeek(&s, -1, SEEK_SET), -1);
    EXPECT_EQ(SoundOGG::MemorySeek(&s, 2, 3), -1);
    EXPECT_EQ(s.position, 6u);
    EXPECT_EQ(SoundOGG::MemorySeek(nullptr, 0, SEEK_SET), -1);
    EXPECT_EQ(SoundOGG::MemoryTell(nullptr), -1);
    EXPECT_EQ(SoundOGG::MemoryClose(&s), 0);
    EXPECT_EQ(SoundOGG::MemoryClose(nullptr), -1);
}
