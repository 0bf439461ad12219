#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "Platform/AudioBuffer.h"
#include "Platform/AudioDevice.h"
#include "Platform/NullAudioDevice.h"
#include "TestSupport.h"

using namespace Corvane::Platform;

namespace {

const AudioFormat kMono = AudioFormat::Pcm16(1, 44100);
const AudioFormat kStereo = AudioFormat::Pcm16(2, 44100);

// A buffer holding the given interleaved samples.
std::unique_ptr<AudioBuffer> MakeBuffer(AudioDevice& device, const AudioFormat& format,
                                        const std::vector<int16_t>& samples)
{
    const uint32_t bytes = uint32_t(samples.size() * 2);
    auto buffer = device.CreateBuffer(format, bytes);
    EXPECT_NE(buffer, nullptr);
    AudioBuffer::Region a, b;
    EXPECT_TRUE(buffer->Lock(0, bytes, a, b));
    std::memcpy(a.data, samples.data(), a.bytes);
    EXPECT_EQ(b.bytes, 0u);
    buffer->Unlock();
    return buffer;
}

// Mono samples 1, 2, 3, ... n.
std::vector<int16_t> Ramp(int n, int start = 1)
{
    std::vector<int16_t> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        v[size_t(i)] = int16_t(start + i);
    return v;
}

int16_t Left(const NullAudioDevice& d, size_t frame)
{
    return d.GetOutput()[frame * 2];
}
int16_t Right(const NullAudioDevice& d, size_t frame)
{
    return d.GetOutput()[frame * 2 + 1];
}

} // namespace

TEST(AudioMixer, StereoAtTheOutputRateAndFullVolumeComesOutUnchanged)
{
    NullAudioDevice device;
    std::vector<int16_t> samples = {100, -100, 2000, -2000, 32767, -32768, 5, 6};
    auto buffer = MakeBuffer(device, kStereo, samples);
    ASSERT_TRUE(buffer->Play(false));
    device.Advance(4);
    EXPECT_EQ(device.GetOutput(), samples);
}

TEST(AudioMixer, MonoIsSpreadToBothSides)
{
    NullAudioDevice device;
    auto buffer = MakeBuffer(device, kMono, {7, -9, 11});
    buffer->Play(false);
    device.Advance(3);
    EXPECT_EQ(device.GetOutput(), (std::vector<int16_t>{7, 7, -9, -9, 11, 11}));
}

TEST(AudioMixer, OneShotStopsAtItsEndAndRewindsToItsStart)
{
    NullAudioDevice device;
    auto buffer = MakeBuffer(device, kMono, Ramp(5));
    buffer->Play(false);
    device.Advance(3);
    uint32_t play = 0, write = 0;
    buffer->GetCurrentPosition(play, write);
    EXPECT_EQ(play, 6u);
    EXPECT_TRUE(buffer->IsPlaying());

    device.Advance(4);
    EXPECT_EQ(Left(device, 0), 4);
    EXPECT_EQ(Left(device, 1), 5);
    EXPECT_EQ(Left(device, 2), 0) << "after the end there is silence";
    EXPECT_EQ(Left(device, 3), 0);
    EXPECT_FALSE(buffer->IsPlaying());
    buffer->GetCurrentPosition(play, write);
    EXPECT_EQ(play, 0u);

    // Played again, it starts from the beginning.
    buffer->Play(false);
    device.Advance(2);
    EXPECT_EQ(Left(device, 0), 1);
    EXPECT_EQ(Left(device, 1), 2);
}

TEST(AudioMixer, LoopingBufferWrapsWithoutAGap)
{
    NullAudioDevice device;
    auto buffer = MakeBuffer(device, kMono, Ramp(4));
    buffer->Play(true);
    device.Advance(10);
    const std::vector<int16_t> expected = {1, 2, 3, 4, 1, 2, 3, 4, 1, 2};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(Left(device, i), expected[i]) << "frame " << i;
    EXPECT_TRUE(buffer->IsPlaying());
}

TEST(AudioMixer, StopKeepsThePositionAndPlayResumesFromIt)
{
    NullAudioDevice device;
    auto buffer = MakeBuffer(device, kMono, Ramp(10));
    buffer->Play(false);
    device.Advance(3);
    buffer->Stop();
    device.Advance(2);
    EXPECT_EQ(Left(device, 0), 0);
    uint32_t play = 0, write = 0;
    buffer->GetCurrentPosition(play, write);
    EXPECT_EQ(play, 6u);
    EXPECT_EQ(write, play);

    buffer->Play(false);
    device.Advance(1);
    EXPECT_EQ(Left(device, 0), 4);
}

TEST(AudioMixer, SetCurrentPositionMovesThePlayCursorByWholeFrames)
{
    NullAudioDevice device;
    auto buffer = MakeBuffer(device, kStereo, std::vector<int16_t>(40, 1));
    EXPECT_TRUE(buffer->SetCurrentPosition(10)); // inside frame 2
    uint32_t play = 0, write = 0;
    buffer->GetCurrentPosition(play, write);
    EXPECT_EQ(play, 8u);
    EXPECT_FALSE(buffer->SetCurrentPosition(80)) << "the size itself is outside";
}

TEST(AudioMixer, VolumeIsAttenuationInHundredthsOfADecibel)
{
    NullAudioDevice device;
    auto buffer = MakeBuffer(device, kMono, std::vector<int16_t>(8, 10000));
    EXPECT_TRUE(buffer->SetVolume(-600)); // -6 dB: about half
    buffer->Play(true);
    device.Advance(1);
    EXPECT_NEAR(Left(device, 0), 5012, 1);

    EXPECT_TRUE(buffer->SetVolume(AudioBuffer::kVolumeSilent));
    device.Advance(1);
    EXPECT_EQ(Left(device, 0), 0);

    EXPECT_FALSE(buffer->SetVolume(1));
    EXPECT_FALSE(buffer->SetVolume(-10001));
    EXPECT_EQ(buffer->GetVolume(), AudioBuffer::kVolumeSilent);
}

TEST(AudioMixer, PanAttenuatesTheFarSideOnly)
{
    NullAudioDevice device;
    auto buffer = MakeBuffer(device, kMono, std::vector<int16_t>(8, 10000));
    buffer->Play(true);

    EXPECT_TRUE(buffer->SetPan(AudioBuffer::kPanRight));
    device.Advance(1);
    EXPECT_EQ(Left(device, 0), 0);
    EXPECT_EQ(Right(device, 0), 10000);

    EXPECT_TRUE(buffer->SetPan(-600));
    device.Advance(1);
    EXPECT_EQ(Left(device, 0), 10000);
    EXPECT_NEAR(Right(device, 0), 5012, 1);

    EXPECT_FALSE(buffer->SetPan(10001));
    EXPECT_EQ(buffer->GetPan(), -600);
}

TEST(AudioMixer, FrequencyResamplesWithInterpolation)
{
    NullAudioDevice device;
    auto buffer = MakeBuffer(device, kMono, {0, 100, 200, 300});
    EXPECT_TRUE(buffer->SetFrequency(22050));
    buffer->Play(false);
    device.Advance(4);
    EXPECT_EQ(device.GetOutput(), (std::vector<int16_t>{0, 0, 50, 50, 100, 100, 150, 150}));
    uint32_t play = 0, write = 0;
    buffer->GetCurrentPosition(play, write);
    EXPECT_EQ(play, 4u);

    EXPECT_FALSE(buffer->SetFrequency(99));
    EXPECT_FALSE(buffer->SetFrequency(200001));
    EXPECT_TRUE(buffer->SetFrequency(0)) << "0 restores the buffer's own rate";
    EXPECT_EQ(buffer->GetFrequency(), 44100u);
}

TEST(AudioMixer, BufferAtAnotherRateIsResampledToTheOutput)
{
    NullAudioDevice device(48000, 2);
    auto buffer = MakeBuffer(device, AudioFormat::Pcm16(1, 24000), Ramp(100));
    buffer->Play(false);
    device.Advance(200);
    EXPECT_FALSE(buffer->IsPlaying());
    EXPECT_EQ(Left(device, 2), 2);
    EXPECT_EQ(Left(device, 199), 100) << "the last frame holds at the end of a one-shot";
}

TEST(AudioMixer, SumIsClippedTo16Bits)
{
    NullAudioDevice device;
    auto a = MakeBuffer(device, kStereo, {30000, -30000});
    auto b = MakeBuffer(device, kStereo, {30000, -30000});
    a->Play(false);
    b->Play(false);
    device.Advance(1);
    EXPECT_EQ(Left(device, 0), 32767);
    EXPECT_EQ(Right(device, 0), -32768);
}

TEST(AudioMixer, LockHandsOutTwoRegionsAcrossTheWrap)
{
    NullAudioDevice device;
    auto buffer = device.CreateBuffer(kStereo, 64);
    AudioBuffer::Region a, b;
    ASSERT_TRUE(buffer->Lock(48, 32, a, b));
    EXPECT_EQ(a.bytes, 16u);
    EXPECT_EQ(b.bytes, 16u);
    AudioBuffer::Region c, d;
    EXPECT_FALSE(buffer->Lock(0, 4, c, d)) << "an open lock refuses another";
    buffer->Unlock();
    EXPECT_EQ(b.data + 48, a.data);

    EXPECT_FALSE(buffer->Lock(64, 4, a, b));
    EXPECT_FALSE(buffer->Lock(0, 65, a, b));
    EXPECT_FALSE(buffer->Lock(0, 0, a, b));
    EXPECT_EQ(a.data, nullptr);
    EXPECT_TRUE(buffer->Lock(0, 64, a, b));
    EXPECT_EQ(b.bytes, 0u);
}

TEST(AudioMixer, DuplicateSharesTheSamplesButPlaysOnItsOwn)
{
    NullAudioDevice device;
    auto original = MakeBuffer(device, kMono, Ramp(6));
    original->SetVolume(-600);
    original->SetPan(300);
    original->SetFrequency(22050);
    original->SetCurrentPosition(4);
    auto copy = device.DuplicateBuffer(*original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetVolume(), -600);
    EXPECT_EQ(copy->GetPan(), 300);
    EXPECT_EQ(copy->GetFrequency(), 22050u);
    uint32_t play = 0, write = 0;
    copy->GetCurrentPosition(play, write);
    EXPECT_EQ(play, 0u);

    // Writing through the original shows in the duplicate.
    AudioBuffer::Region a, b;
    ASSERT_TRUE(original->Lock(0, 2, a, b));
    const int16_t marker = 999;
    std::memcpy(a.data, &marker, 2);
    original->Unlock();
    copy->SetVolume(0);
    copy->SetPan(0);
    copy->SetFrequency(0);
    copy->Play(false);
    device.Advance(1);
    EXPECT_EQ(Left(device, 0), 999);
}

TEST(AudioMixer, OutputChannelsFollowTheDevice)
{
    NullAudioDevice mono(44100, 1);
    auto a = MakeBuffer(mono, kStereo, {100, 300});
    a->Play(false);
    mono.Advance(1);
    EXPECT_EQ(mono.GetOutput(), (std::vector<int16_t>{200}));

    NullAudioDevice surround(44100, 6);
    auto b = MakeBuffer(surround, kStereo, {100, 300});
    b->Play(false);
    surround.Advance(1);
    EXPECT_EQ(surround.GetOutput(), (std::vector<int16_t>{100, 300, 0, 0, 0, 0}));
}

TEST(AudioMixer, UnsupportedFormatsAndSizesAreRefused)
{
    NullAudioDevice device;
    AudioFormat eightBit = kMono;
    eightBit.bitsPerSample = 8;
    eightBit.blockAlign = 1;
    EXPECT_EQ(device.CreateBuffer(eightBit, 100), nullptr);
    EXPECT_EQ(device.CreateBuffer(AudioFormat::Pcm16(3, 44100), 600), nullptr);
    EXPECT_EQ(device.CreateBuffer(kStereo, 0), nullptr);
    EXPECT_EQ(device.CreateBuffer(kStereo, 3), nullptr);
    EXPECT_EQ(device.CreateBuffer(kStereo, (64u << 20) + 4), nullptr);
}

TEST(AudioMixer, ReleasingAPlayingBufferTakesItOutOfTheMix)
{
    NullAudioDevice device;
    auto buffer = MakeBuffer(device, kMono, Ramp(100));
    buffer->Play(true);
    device.Advance(10);
    buffer.reset();
    device.Advance(10);
    EXPECT_EQ(Left(device, 0), 0);
}

TEST(AudioMixer, LongAdvanceIsMixedInPiecesWithoutLoss)
{
    NullAudioDevice device;
    auto buffer = MakeBuffer(device, kMono, Ramp(3000));
    buffer->Play(false);
    device.Advance(3000);
    for (size_t i = 0; i < 3000; ++i)
        ASSERT_EQ(Left(device, i), int16_t(i + 1)) << "frame " << i;
}

TEST(SdlAudioDevice, MixesInRealTimeOnTheSystemOutput)
{
    auto device = AudioDevice::OpenSystem();
    ASSERT_NE(device, nullptr) << "the tests run with SDL's dummy audio driver";
    EXPECT_GT(device->GetOutputRate(), 0u);
    auto buffer = device->CreateBuffer(kStereo, 44100 * 4);
    ASSERT_NE(buffer, nullptr);
    buffer->Play(true);
    uint32_t play = 0, write = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (play == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        buffer->GetCurrentPosition(play, write);
    }
    EXPECT_GT(play, 0u) << "the play cursor moves with the output";
    buffer.reset();
    device.reset();
}

TEST(SdlAudioDevice, NoAudioOutputGivesNoDeviceRatherThanAFailure)
{
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(AudioDevice::OpenSystem(), nullptr);
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}
