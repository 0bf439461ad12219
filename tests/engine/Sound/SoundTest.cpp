/*
 * Tests Sound against NullAudioDevice, using CountingDecoder, whose samples count upward so that
 * any gap, repeat or silence in the output is visible. Make builds a sound at full volume. Counts
 * advances the device in 2205-frame steps (50 ms), calls UpdateStream between steps, and checks
 * every left-channel sample. The cases cover unit conversion, channel use, clamping, inert sounds,
 * and looping, ending and stopped streams.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Platform/AudioBuffer.h"
#include "Platform/NullAudioDevice.h"
#include "Sound/Sound.h"
#include "Sound/SoundOGG.h"

using namespace Corvane;
using Platform::NullAudioDevice;

namespace {

// A decoder of mono 44.1 kHz whose stream frame p has the value p + 1, so that a gap, a repeat or silence in
// what was heard shows as a break in the count.
class CountingDecoder : public SoundFile {
public:
    explicit CountingDecoder(uint32_t frames)
    {
        // Mono 16-bit at 44100 Hz, so a frame is 2 bytes.
        mFormat = Platform::AudioFormat::Pcm16(1, 44100);
        mTotalBytes = frames * 2;
    }
    void Rewind() override { mPosition = 0; }
    // Returns only the bytes of real data and zero-fills the rest. For example, with 3 frames, a
    // request for 8 bytes and no loop, it writes 1, 2, 3, returns 6 and zeroes the last 2 bytes.
    // With loop it wraps to frame 0 instead, but an empty stream still breaks out so the loop
    // cannot spin forever.
    int Read(uint8_t* destination, int bytes, bool loop) override
    {
        int got = 0;
        for (; got < bytes; got += 2, mPosition += 2) {
            if (mPosition >= mTotalBytes) {
                if (!loop || mTotalBytes == 0)
                    break;
                mPosition = 0;
            }
            // Frame 0 holds 1, so the value 0 can only mean silence.
            const int16_t v = int16_t(mPosition / 2 + 1);
            std::memcpy(destination + got, &v, 2);
        }
        std::memset(destination + got, 0, size_t(bytes - got));
        return got;
    }
};

// A sound at full volume; group 1 (music) streams through a ring.
std::unique_ptr<Sound> Make(NullAudioDevice& device, uint32_t frames, int group = Sound::kGroupMusic, int cache = 1)
{
    // The cache count becomes the requested number of channels.
    auto sound = std::make_unique<Sound>(&device, std::make_unique<CountingDecoder>(frames), "a.ogg", group, cache);
    // Own and group volume are both set to 1 so that the device output equals the decoded values.
    sound->SetVolume(1.0f);
    sound->SetGroupVolume(1.0f);
    return sound;
}

// Plays the device on in 50 ms steps with a stream pass after each; true when the left channel counted 1, 2, 3,
// ... up to `frames`, then started over when looping or was silent otherwise.
::testing::AssertionResult Counts(NullAudioDevice& device, Sound& sound, int steps, size_t frames, bool loop)
{
    for (size_t i = 0; i < size_t(steps) * 2205; ++i) {
        if (i % 2205 == 0) {
            // No update runs before the first step, because the ring is already filled when the
            // sound is built.
            if (i > 0)
                sound.UpdateStream();
            device.Advance(2205);
        }
        // GetOutput holds the last step's interleaved stereo frames, and ×2 picks the left sample
        // of frame i.
        const int16_t heard = device.GetOutput()[i % 2205 * 2];
        // Expected: when looping, i % frames + 1. Otherwise i + 1 up to frames, then 0.
        if (heard != (loop ? int16_t(i % frames + 1) : (i < frames ? int16_t(i + 1) : 0)))
            return ::testing::AssertionFailure() << "frame " << i << " is " << heard;
    }
    // One last pass lets a finished non-looping stream notice its end and stop.
    sound.UpdateStream();
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(Sound, VolumeFrequencyAndPanConvertToTheBufferUnits)
{
    // Values outside 0..1 clamp: -3 gives -10000, the same as 0, and 7 gives 0, the same as 1.
    const std::pair<float, int> volumes[] = {{0.0f, -10000}, {1.0f, 0}, {0.5f, -512}, {0.25f, -1093},
                                             {-3.0f, -10000}, {7.0f, 0}};
    for (auto [volume, attenuation] : volumes)
        EXPECT_EQ(VolumeToAttenuation(volume), attenuation) << volume;

    NullAudioDevice device;
    auto sound = Make(device, 100, Sound::kGroupEffects, 2);
    sound->SetVolume(0.5f);
    sound->SetGroupVolume(0.5f);
    // Own 0.5 times group 0.5 is 0.25.
    EXPECT_EQ(sound->GetChannelBuffer(1)->GetVolume(), VolumeToAttenuation(0.25f)) << "own volume times group's";
    // The factor multiplies 44100 and the result is clamped to 100..200000. 0.001 gives 44.1,
    // which becomes 100. 10 gives 441000, which becomes 200000.
    const std::pair<float, uint32_t> frequencies[] = {{0.001f, 100u}, {10.0f, 200000u}, {1.0f, 44100u}};
    for (auto [factor, hz] : frequencies) {
        sound->SetFrequency(factor);
        EXPECT_EQ(sound->GetChannelBuffer(0)->GetFrequency(), hz);
        EXPECT_EQ(sound->GetChannelBuffer(1)->GetFrequency(), hz);
    }
    const std::pair<float, int> pans[] = {{0.0f, 0}, {-1.0f, -10000}, {1.0f, 10000}, {0.5f, 512}};
    for (auto [pan, units] : pans) {
        sound->SetPan(pan);
        EXPECT_EQ(sound->GetChannelBuffer(0)->GetPan(), units);
        EXPECT_EQ(sound->GetChannelBuffer(1)->GetPan(), units);
    }
}

TEST(Sound, EffectPlaysOnItsChannelsAndRefusesWhenAllPlay)
{
    NullAudioDevice device;
    auto sound = Make(device, 1000, Sound::kGroupEffects, 3);
    EXPECT_FALSE(sound->IsStreamed());
    // The three channels are handed out in order, then -1 when all three are playing.
    for (int channel : {0, 1, 2, -1})
        EXPECT_EQ(sound->Play(false), channel);
    // A finished channel is free again, and plays from its start.
    device.Advance(1000);
    EXPECT_EQ(sound->Play(false), 0);
    device.Advance(3);
    // Output index 0 is frame 0's left sample (1), and index 4 is frame 2's (3).
    EXPECT_EQ(device.GetOutput()[0], 1);
    EXPECT_EQ(device.GetOutput()[4], 3);
}

TEST(Sound, ChannelCountIsClampedAndABadOrEmptyFileLeavesAnInertSound)
{
    NullAudioDevice device;
    // A count of 0 clamps up to 1, and 65535 clamps down to kMaxChannels.
    EXPECT_EQ(Make(device, 10, Sound::kGroupEffects, 0)->GetChannelCount(), 1);
    EXPECT_EQ(Make(device, 10, Sound::kGroupEffects, 65535)->GetChannelCount(), Sound::kMaxChannels);
    EXPECT_EQ(Make(device, 10, Sound::kGroupMusic, 4)->GetChannelCount(), 1) << "a ring is played by one channel";
    EXPECT_FALSE(Make(device, 10, 2, 1)->IsStreamed()) << "only group 1 streams";

    // A null decoder leaves an inert sound. The calls that follow must do nothing.
    Sound bad(&device, nullptr, "missing.ogg", Sound::kGroupEffects, 3);
    EXPECT_TRUE(bad.IsInert());
    EXPECT_EQ(bad.Play(false), -1);
    bad.Stop();
    bad.SetPan(1.0f);
    bad.UpdateStream();
    // A zero-frame file gives nothing to buffer, so the sound is inert.
    EXPECT_TRUE(Make(device, 0, Sound::kGroupEffects, 1)->IsInert()) << "nothing to put in a buffer";
}

TEST(Sound, LoopingStreamRefillsUpToThePlayCursorWithNoGapAcrossALoop)
{
    // Longer and shorter than the ring of 65536 mono frames: the loop happens in the refills or in the first lap.
    for (uint32_t frames : {70000u, 30000u}) {
        NullAudioDevice device;
        auto sound = Make(device, frames);
        // The ring of kRingBytes is filled before playing starts.
        EXPECT_EQ(sound->GetWrittenBytes(), Sound::kRingBytes);
        ASSERT_EQ(sound->Play(true), 0);
        EXPECT_TRUE(Counts(device, *sound, 100, frames, true)); // five seconds
        // 100 steps × 2205 frames × 2 bytes are written beyond the first ring fill.
        EXPECT_EQ(sound->GetWrittenBytes(), Sound::kRingBytes + 100 * 2205 * 2);
    }
}

TEST(Sound, NonLoopingStreamEndsWithSilenceAndStops)
{
    // 30000 frames need about 13.6 steps, so 16 steps include silence. 100000 need about 45.4
    // steps, so 50 do.
    const std::pair<uint32_t, int> cases[] = {{30000u, 16}, {100000u, 50}};
    for (auto [frames, steps] : cases) {
        NullAudioDevice device;
        auto sound = Make(device, frames);
        ASSERT_EQ(sound->Play(false), 0);
        EXPECT_TRUE(Counts(device, *sound, steps, frames, false));
        EXPECT_FALSE(sound->IsPlaying());
        EXPECT_FALSE(sound->GetChannelBuffer(0)->IsPlaying());
        // Stopped, it is ready to play again from the start.
        EXPECT_EQ(sound->GetWrittenBytes(), Sound::kRingBytes);
        ASSERT_EQ(sound->Play(false), 0);
        device.Advance(2);
        EXPECT_EQ(device.GetOutput()[0], 1);
    }
}

TEST(Sound, StopRewindsTheStream)
{
    NullAudioDevice device;
    auto sound = Make(device, 100000);
    sound->Play(true);
    Counts(device, *sound, 30, 100000, true);
    sound->Stop();
    EXPECT_FALSE(sound->IsPlaying());
    // Both are preset to 1 so the call must overwrite them.
    uint32_t play = 1, write = 1;
    sound->GetChannelBuffer(0)->GetCurrentPosition(play, write);
    EXPECT_EQ(play, 0u);
    device.Advance(10);
    // A stopped sound sends silence to the device.
    EXPECT_EQ(device.GetOutput()[0], 0);
    sound->Play(true);
    // Counts expects frame 1 at the first sample, which proves that Stop rewound the decoder.
    EXPECT_TRUE(Counts(device, *sound, 40, 100000, true));
}
