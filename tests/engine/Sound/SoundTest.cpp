#include <gtest/gtest.h>

#include <cstring>

#include "OggFixture.h"
#include "Platform/AudioBuffer.h"
#include "Platform/NullAudioDevice.h"
#include "Sound/Sound.h"
#include "Sound/SoundOGG.h"
#include "TestSupport.h"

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
        while (got < bytes) {
            if (mPosition >= mTotalBytes) {
                if (!loop || mTotalBytes == 0)
                    break;
                mPosition = 0;
            }
            const int16_t v = int16_t(mPosition / 2 + 1);
            std::memcpy(destination + got, &v, 2);
            got += 2;
            mPosition += 2;
        }
        std::memset(destination + got, 0, size_t(bytes - got));
        return got;
    }
};

std::unique_ptr<Sound> Music(NullAudioDevice& device, uint32_t frames)
{
    auto sound = std::make_unique<Sound>(&device, std::make_unique<CountingDecoder>(frames), "music.ogg",
                                         Sound::kGroupMusic, 1);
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

// What was heard counts 1, 2, 3, ... and starts over every `period` frames, with no gap or repeat.
::testing::AssertionResult CountsWithPeriod(const std::vector<int16_t>& heard, size_t period)
{
    for (size_t i = 0; i < heard.size(); ++i) {
        if (heard[i] != int16_t(i % period + 1))
            return ::testing::AssertionFailure() << "frame " << i << " is " << heard[i];
    }
    return ::testing::AssertionSuccess();
}

// What was heard counts up to `frames` once, then is silent.
::testing::AssertionResult CountsThenSilence(const std::vector<int16_t>& heard, size_t frames)
{
    for (size_t i = 0; i < heard.size(); ++i) {
        if (heard[i] != (i < frames ? int16_t(i + 1) : 0))
            return ::testing::AssertionFailure() << "frame " << i << " is " << heard[i];
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(VolumeToAttenuation, MatchesTheTable)
{
    EXPECT_EQ(VolumeToAttenuation(0.0f), -10000);
    EXPECT_EQ(VolumeToAttenuation(1.0f), 0);
    EXPECT_EQ(VolumeToAttenuation(0.5f), -512);
    EXPECT_EQ(VolumeToAttenuation(0.25f), -1093);
    EXPECT_EQ(VolumeToAttenuation(-3.0f), -10000);
    EXPECT_EQ(VolumeToAttenuation(7.0f), 0);
}

TEST(Sound, FrequencyAndPanConvertToTheBufferUnits)
{
    NullAudioDevice device;
    Sound sound(&device, std::make_unique<CountingDecoder>(100), "fx.ogg", Sound::kGroupEffects, 2);
    Platform::AudioBuffer* a = sound.GetChannelBuffer(0);
    Platform::AudioBuffer* b = sound.GetChannelBuffer(1);
    ASSERT_TRUE(a && b);

    sound.SetFrequency(0.001f);
    EXPECT_EQ(a->GetFrequency(), 100u);
    sound.SetFrequency(10.0f);
    EXPECT_EQ(b->GetFrequency(), 200000u);
    sound.SetFrequency(1.0f);
    EXPECT_EQ(a->GetFrequency(), 44100u);

    sound.SetPan(0.0f);
    EXPECT_EQ(a->GetPan(), 0);
    EXPECT_EQ(b->GetPan(), 0);
    sound.SetPan(-1.0f);
    EXPECT_EQ(a->GetPan(), -10000);
    EXPECT_EQ(b->GetPan(), -10000);
    sound.SetPan(1.0f);
    EXPECT_EQ(a->GetPan(), 10000);
    sound.SetPan(0.5f);
    EXPECT_EQ(a->GetPan(), 512);
}

TEST(Sound, EffectPlaysOnItsChannelsAndRefusesWhenAllPlay)
{
    NullAudioDevice device;
    Sound sound(&device, std::make_unique<CountingDecoder>(1000), "fx.ogg", Sound::kGroupEffects, 3);
    EXPECT_FALSE(sound.IsStreamed());
    EXPECT_EQ(sound.Play(false), 0);
    EXPECT_EQ(sound.Play(false), 1);
    EXPECT_EQ(sound.Play(false), 2);
    EXPECT_EQ(sound.Play(false), -1);

    // A finished channel is free again, and plays from its start.
    device.Advance(1000);
    EXPECT_EQ(sound.Play(false), 0);
    sound.SetVolume(1.0f);
    sound.SetGroupVolume(1.0f);
    device.Advance(3);
    EXPECT_EQ(device.GetOutput()[0], 1);
    EXPECT_EQ(device.GetOutput()[4], 3);
}

TEST(Sound, ChannelCountIsAtLeastOneAndAtMostThirtyTwo)
{
    NullAudioDevice device;
    Sound none(&device, std::make_unique<CountingDecoder>(10), "a.ogg", Sound::kGroupEffects, 0);
    EXPECT_EQ(none.GetChannelCount(), 1);
    Sound many(&device, std::make_unique<CountingDecoder>(10), "b.ogg", Sound::kGroupEffects, 65535);
    EXPECT_EQ(many.GetChannelCount(), Sound::kMaxChannels);
    Sound music(&device, std::make_unique<CountingDecoder>(10), "c.ogg", Sound::kGroupMusic, 4);
    EXPECT_EQ(music.GetChannelCount(), 1) << "a ring is played by one channel";
    Sound other(&device, std::make_unique<CountingDecoder>(10), "d.ogg", 2, 1);
    EXPECT_FALSE(other.IsStreamed()) << "only group 1 streams";
}

TEST(Sound, VolumesCombineOwnGroupAndFade)
{
    NullAudioDevice device;
    Sound sound(&device, std::make_unique<CountingDecoder>(10), "fx.ogg", Sound::kGroupEffects, 2);
    Platform::AudioBuffer* a = sound.GetChannelBuffer(0);
    EXPECT_TRUE(sound.SetVolume(0.5f));
    EXPECT_EQ(a->GetVolume(), -512);
    EXPECT_FLOAT_EQ(sound.GetChannelVolume(1), 0.5f);
    sound.SetGroupVolume(0.5f);
    EXPECT_EQ(a->GetVolume(), VolumeToAttenuation(0.25f));
    EXPECT_TRUE(sound.ApplyChannelVolume(1, 2.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(sound.GetChannelVolume(1), 1.0f) << "clamped";
    EXPECT_FALSE(sound.ApplyChannelVolume(2, 1.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(sound.GetChannelVolume(2), -1.0f);
    EXPECT_FLOAT_EQ(sound.GetChannelVolume(-1), -1.0f);

    // Without a volume of its own a sound plays silently.
    Sound quiet(&device, std::make_unique<CountingDecoder>(10), "q.ogg", Sound::kGroupEffects, 1);
    quiet.SetGroupVolume(1.0f);
    quiet.Play(false);
    device.Advance(2);
    EXPECT_EQ(device.GetOutput()[0], 0);
}

TEST(Sound, BadFileLeavesAnInertSound)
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

    Sound empty(&device, std::make_unique<CountingDecoder>(0), "empty.ogg", Sound::kGroupEffects, 1);
    EXPECT_TRUE(empty.IsInert()) << "nothing to put in a buffer";
}

TEST(Sound, StreamRefillsUpToThePlayCursorWithNoGapAcrossALoop)
{
    NullAudioDevice device;
    // Longer than the ring (65536 mono frames), so the loop happens in the thread's refills.
    auto sound = Music(device, 70000);
    ASSERT_TRUE(sound->IsStreamed());
    EXPECT_EQ(sound->GetWrittenBytes(), Sound::kRingBytes);
    ASSERT_EQ(sound->Play(true), 0);

    const auto heard = PlayFor(device, *sound, 100); // five seconds: two loops
    EXPECT_TRUE(CountsWithPeriod(heard, 70000));
    EXPECT_EQ(sound->GetWrittenBytes(), Sound::kRingBytes + heard.size() * 2);
}

TEST(Sound, ShortLoopingStreamRepeatsFromItsFirstLap)
{
    NullAudioDevice device;
    auto sound = Music(device, 30000); // shorter than the ring
    ASSERT_EQ(sound->Play(true), 0);
    const auto heard = PlayFor(device, *sound, 60);
    EXPECT_TRUE(CountsWithPeriod(heard, 30000));
}

TEST(Sound, NonLoopingStreamEndsWithSilenceAndStops)
{
    NullAudioDevice device;
    auto sound = Music(device, 30000);
    ASSERT_EQ(sound->Play(false), 0);
    const auto heard = PlayFor(device, *sound, 16); // 35280 frames
    EXPECT_TRUE(CountsThenSilence(heard, 30000));
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_FALSE(sound->GetChannelBuffer(0)->IsPlaying());
    // Stopped, it is ready to play again from the start.
    EXPECT_EQ(sound->GetWrittenBytes(), Sound::kRingBytes);
    ASSERT_EQ(sound->Play(false), 0);
    device.Advance(2);
    EXPECT_EQ(device.GetOutput()[0], 1);
}

TEST(Sound, LongNonLoopingStreamPlaysToItsLastFrame)
{
    NullAudioDevice device;
    auto sound = Music(device, 100000);
    ASSERT_EQ(sound->Play(false), 0);
    const auto heard = PlayFor(device, *sound, 50);
    EXPECT_TRUE(CountsThenSilence(heard, 100000));
    EXPECT_FALSE(sound->IsPlaying());
}

TEST(Sound, StopRewindsTheStream)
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
    const auto heard = PlayFor(device, *sound, 40);
    EXPECT_TRUE(CountsWithPeriod(heard, 100000));
}

TEST(Sound, MutedStreamIsNotRefilled)
{
    NullAudioDevice device;
    auto sound = Music(device, 100000);
    sound->Play(true);
    sound->SetGroupVolume(0.0f);
    PlayFor(device, *sound, 5);
    EXPECT_EQ(sound->GetWrittenBytes(), Sound::kRingBytes);
}

TEST(Sound, EffectFromARealOggFileHoldsTheDecodedSound)
{
    const auto file = OggFixture::Encode(OggFixture::Tone(3000, 2, 44100, 300.0f), 2, 44100);
    auto reference = std::make_unique<SoundOGG>();
    ASSERT_TRUE(reference->OpenMemory(file.data(), file.size()));
    std::vector<uint8_t> decoded(reference->GetTotalBytes());
    reference->Read(decoded.data(), int(decoded.size()), false);

    auto decoder = std::make_unique<SoundOGG>();
    ASSERT_TRUE(decoder->OpenMemory(file.data(), file.size()));
    NullAudioDevice device;
    Sound sound(&device, std::move(decoder), "click.ogg", Sound::kGroupEffects, 1);
    sound.SetVolume(1.0f);
    sound.SetGroupVolume(1.0f);
    ASSERT_EQ(sound.Play(false), 0);
    device.Advance(3000);
    const auto& out = device.GetOutput();
    ASSERT_EQ(out.size() * 2, decoded.size());
    EXPECT_EQ(std::memcmp(out.data(), decoded.data(), decoded.size()), 0);
}
