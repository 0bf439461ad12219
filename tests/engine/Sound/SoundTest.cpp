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
        mFormat = Platform::AudioFormat::Pcm16(1, 44100);
        mTotalBytes = frames * 2;
    }
    void Rewind() override { mPosition = 0; }
    int Read(uint8_t* destination, int bytes, bool loop) override
    {
        int got = 0;
        for (; got < bytes; got += 2, mPosition += 2) {
            if (mPosition >= mTotalBytes) {
                if (!loop || mTotalBytes == 0)
                    break;
                mPosition = 0;
            }
            const int16_t v = int16_t(mPosition / 2 + 1);
            std::memcpy(destination + got, &v, 2);
        }
        std::memset(destination + got, 0, size_t(bytes - got));
        return got;
    }
};

std::unique_ptr<Sound> Make(NullAudioDevice& device, uint32_t frames, int group = Sound::kGroupMusic, int cache = 1)
{
    return std::make_unique<Sound>(&device, std::make_unique<CountingDecoder>(frames), "music.ogg", group, cache);
}

std::unique_ptr<Sound> Music(NullAudioDevice& device, uint32_t frames)
{
    auto sound = Make(device, frames);
    sound->SetVolume(1.0f);
    sound->SetGroupVolume(1.0f);
    return sound;
}

// Plays the device on in 50 ms steps with a stream pass after each, collecting the left channel.
std::vector<int16_t> PlayFor(NullAudioDevice& device, Sound& sound, int steps)
{
    std::vector<int16_t> heard;
    for (int i = 0; i < steps; ++i) {
        device.Advance(2205);
        for (size_t f = 0; f < 2205; ++f)
            heard.push_back(device.GetOutput()[f * 2]);
        sound.UpdateStream();
    }
    return heard;
}

// What was heard counts 1, 2, 3, ... up to `frames`, then starts over when looping and is silent otherwise.
::testing::AssertionResult Counts(const std::vector<int16_t>& heard, size_t frames, bool loop)
{
    for (size_t i = 0; i < heard.size(); ++i) {
        const int16_t expected = loop ? int16_t(i % frames + 1) : (i < frames ? int16_t(i + 1) : 0);
        if (heard[i] != expected)
            return ::testing::AssertionFailure() << "frame " << i << " is " << heard[i];
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(Sound, VolumeFrequencyAndPanConvertToTheBufferUnits)
{
    const std::pair<float, int> volumes[] = {{0.0f, -10000}, {1.0f, 0}, {0.5f, -512}, {0.25f, -1093},
                                             {-3.0f, -10000}, {7.0f, 0}};
    for (auto [volume, attenuation] : volumes)
        EXPECT_EQ(VolumeToAttenuation(volume), attenuation) << volume;

    NullAudioDevice device;
    auto sound = Make(device, 100, Sound::kGroupEffects, 2);
    Platform::AudioBuffer* a = sound->GetChannelBuffer(0);
    Platform::AudioBuffer* b = sound->GetChannelBuffer(1);
    const std::pair<float, uint32_t> frequencies[] = {{0.001f, 100u}, {10.0f, 200000u}, {1.0f, 44100u}};
    for (auto [factor, hz] : frequencies) {
        sound->SetFrequency(factor);
        EXPECT_EQ(a->GetFrequency(), hz);
        EXPECT_EQ(b->GetFrequency(), hz);
    }
    const std::pair<float, int> pans[] = {{0.0f, 0}, {-1.0f, -10000}, {1.0f, 10000}, {0.5f, 512}};
    for (auto [pan, units] : pans) {
        sound->SetPan(pan);
        EXPECT_EQ(a->GetPan(), units);
        EXPECT_EQ(b->GetPan(), units);
    }
}

TEST(Sound, EffectPlaysOnItsChannelsAndRefusesWhenAllPlay)
{
    NullAudioDevice device;
    auto sound = Make(device, 1000, Sound::kGroupEffects, 3);
    EXPECT_FALSE(sound->IsStreamed());
    for (int channel : {0, 1, 2, -1})
        EXPECT_EQ(sound->Play(false), channel);
    // A finished channel is free again, and plays from its start.
    device.Advance(1000);
    EXPECT_EQ(sound->Play(false), 0);
    sound->SetVolume(1.0f);
    sound->SetGroupVolume(1.0f);
    device.Advance(3);
    EXPECT_EQ(device.GetOutput()[0], 1);
    EXPECT_EQ(device.GetOutput()[4], 3);
}

TEST(Sound, ChannelCountIsAtLeastOneAndAtMostThirtyTwo)
{
    NullAudioDevice device;
    EXPECT_EQ(Make(device, 10, Sound::kGroupEffects, 0)->GetChannelCount(), 1);
    EXPECT_EQ(Make(device, 10, Sound::kGroupEffects, 65535)->GetChannelCount(), Sound::kMaxChannels);
    EXPECT_EQ(Make(device, 10, Sound::kGroupMusic, 4)->GetChannelCount(), 1) << "a ring is played by one channel";
    EXPECT_FALSE(Make(device, 10, 2, 1)->IsStreamed()) << "only group 1 streams";
}

TEST(Sound, VolumesCombineOwnGroupAndFade)
{
    NullAudioDevice device;
    auto sound = Make(device, 10, Sound::kGroupEffects, 2);
    Platform::AudioBuffer* a = sound->GetChannelBuffer(0);
    EXPECT_TRUE(sound->SetVolume(0.5f));
    EXPECT_EQ(a->GetVolume(), -512);
    sound->SetGroupVolume(0.5f);
    EXPECT_EQ(a->GetVolume(), VolumeToAttenuation(0.25f));
    EXPECT_TRUE(sound->ApplyChannelVolume(1, 2.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(sound->GetChannelVolume(1), 1.0f) << "clamped";
    EXPECT_FALSE(sound->ApplyChannelVolume(2, 1.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(sound->GetChannelVolume(2), -1.0f);
    EXPECT_FLOAT_EQ(sound->GetChannelVolume(-1), -1.0f);

    // Without a volume of its own a sound plays silently.
    auto quiet = Make(device, 10, Sound::kGroupEffects, 1);
    quiet->SetGroupVolume(1.0f);
    quiet->Play(false);
    device.Advance(2);
    EXPECT_EQ(device.GetOutput()[0], 0);
}

TEST(Sound, BadOrEmptyFileLeavesAnInertSound)
{
    NullAudioDevice device;
    Sound bad(&device, nullptr, "missing.ogg", Sound::kGroupEffects, 3);
    EXPECT_TRUE(bad.IsInert());
    EXPECT_EQ(bad.Play(false), -1);
    bad.Stop();
    bad.SetVolume(1.0f);
    bad.SetPan(1.0f);
    bad.UpdateStream();
    EXPECT_FLOAT_EQ(bad.GetChannelVolume(0), -1.0f);
    EXPECT_TRUE(Make(device, 0, Sound::kGroupEffects, 1)->IsInert()) << "nothing to put in a buffer";
}

TEST(Sound, LoopingStreamRefillsUpToThePlayCursorWithNoGapAcrossALoop)
{
    // Longer and shorter than the ring of 65536 mono frames: the loop happens in the refills or in the first lap.
    for (uint32_t frames : {70000u, 30000u}) {
        NullAudioDevice device;
        auto sound = Music(device, frames);
        ASSERT_TRUE(sound->IsStreamed());
        EXPECT_EQ(sound->GetWrittenBytes(), Sound::kRingBytes);
        ASSERT_EQ(sound->Play(true), 0);
        const auto heard = PlayFor(device, *sound, 100); // five seconds
        EXPECT_TRUE(Counts(heard, frames, true));
        EXPECT_EQ(sound->GetWrittenBytes(), Sound::kRingBytes + heard.size() * 2);
    }
}

TEST(Sound, NonLoopingStreamEndsWithSilenceAndStops)
{
    const std::pair<uint32_t, int> cases[] = {{30000u, 16}, {100000u, 50}};
    for (auto [frames, steps] : cases) {
        NullAudioDevice device;
        auto sound = Music(device, frames);
        ASSERT_EQ(sound->Play(false), 0);
        EXPECT_TRUE(Counts(PlayFor(device, *sound, steps), frames, false));
        EXPECT_FALSE(sound->IsPlaying());
        EXPECT_FALSE(sound->GetChannelBuffer(0)->IsPlaying());
        // Stopped, it is ready to play again from the start.
        EXPECT_EQ(sound->GetWrittenBytes(), Sound::kRingBytes);
        ASSERT_EQ(sound->Play(false), 0);
        device.Advance(2);
        EXPECT_EQ(device.GetOutput()[0], 1);
    }
}

TEST(Sound, StopRewindsTheStreamAndAMutedStreamIsNotRefilled)
{
    NullAudioDevice device;
    auto sound = Music(device, 100000);
    sound->Play(true);
    PlayFor(device, *sound, 30);
    sound->Stop();
    EXPECT_FALSE(sound->IsPlaying());
    uint32_t play = 1, write = 1;
    sound->GetChannelBuffer(0)->GetCurrentPosition(play, write);
    EXPECT_EQ(play, 0u);
    device.Advance(10);
    EXPECT_EQ(device.GetOutput()[0], 0);
    sound->Play(true);
    EXPECT_TRUE(Counts(PlayFor(device, *sound, 40), 100000, true));

    auto muted = Music(device, 100000);
    muted->Play(true);
    muted->SetGroupVolume(0.0f);
    PlayFor(device, *muted, 5);
    EXPECT_EQ(muted->GetWrittenBytes(), Sound::kRingBytes);
}
