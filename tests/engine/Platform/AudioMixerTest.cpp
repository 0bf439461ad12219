/*
 * Tests the software mixer behind an audio device, mostly through a NullAudioDevice whose
 * Advance(n) mixes n frames of interleaved 16-bit stereo into an output that GetOutput then shows.
 * Buffers are filled with known samples through Lock/Unlock, started with Play, and checked by
 * their output samples and by byte cursors from GetCurrentPosition. The last test opens the real
 * system output through SDL and checks that the play cursor moves and that the loss of the output
 * is logged.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <SDL.h>

#include "Log/LogManager.h"
#include "Platform/AudioBuffer.h"
#include "Platform/AudioDevice.h"
#include "Platform/Events.h"
#include "Platform/NullAudioDevice.h"
#include "TestSupport.h"

using namespace Corvane::Platform;

namespace {

// 16-bit PCM at 44100 Hz, so a mono frame is 2 bytes and a stereo frame 4; byte cursors in the
// tests count in these units.
const AudioFormat kMono = AudioFormat::Pcm16(1, 44100);
const AudioFormat kStereo = AudioFormat::Pcm16(2, 44100);

// A buffer holding the given interleaved samples.
std::unique_ptr<AudioBuffer> MakeBuffer(AudioDevice& device, const AudioFormat& format, const std::vector<int16_t>& samples)
{
    // Two bytes per int16_t sample.
    const uint32_t bytes = uint32_t(samples.size() * 2);
    auto buffer = device.CreateBuffer(format, bytes);
    EXPECT_NE(buffer, nullptr);
    AudioBuffer::Region a, b;
    // A lock from offset 0 over the whole buffer does not wrap, so all the bytes come back in the
    // first region and the second is empty.
    EXPECT_TRUE(buffer->Lock(0, bytes, a, b));
    std::memcpy(a.data, samples.data(), a.bytes);
    EXPECT_EQ(b.bytes, 0u);
    buffer->Unlock();
    return buffer;
}

// Mono samples 1, 2, 3, ... n.
std::vector<int16_t> Ramp(int n)
{
    // The ramp starts at 1 so that any sample of 0 in the output can only be silence.
    std::vector<int16_t> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        v[size_t(i)] = int16_t(1 + i);
    return v;
}

// The left (or right) channel of the last n output frames.
std::vector<int16_t> Side(const NullAudioDevice& d, size_t n, int side = 0)
{
    std::vector<int16_t> out;
    for (size_t i = 0; i < n; ++i)
        out.push_back(d.GetOutput()[i * 2 + size_t(side)]);
    return out;
}

uint32_t PlayCursor(AudioBuffer& buffer)
{
    uint32_t play = 0, write = 0;
    buffer.GetCurrentPosition(play, write);
    // For these buffers the write cursor is expected to match the play cursor, so only the play
    // cursor is returned, counted in bytes.
    EXPECT_EQ(write, play);
    return play;
}

} // namespace

TEST(AudioMixer, StereoPassesUnchangedMonoSpreadsAndTheSumIsClipped)
{
    NullAudioDevice device;
    std::vector<int16_t> samples = {100, -100, 2000, -2000, 32767, -32768, 5, 6};
    auto stereo = MakeBuffer(device, kStereo, samples);
    stereo->Play(false);
    device.Advance(4);
    EXPECT_EQ(device.GetOutput(), samples);

    auto mono = MakeBuffer(device, kMono, {7, -9, 11});
    mono->Play(false);
    device.Advance(3);
    EXPECT_EQ(device.GetOutput(), (std::vector<int16_t>{7, 7, -9, -9, 11, 11}));

    // Both earlier one-shots have run out by now, so only a and b are mixed: 30000 + 30000 clips
    // to 32767 and -60000 to -32768.
    auto a = MakeBuffer(device, kStereo, {30000, -30000});
    auto b = MakeBuffer(device, kStereo, {30000, -30000});
    a->Play(false);
    b->Play(false);
    device.Advance(1);
    EXPECT_EQ(device.GetOutput(), (std::vector<int16_t>{32767, -32768}));
}

TEST(AudioMixer, OneShotStopsAtItsEndAndRewindsToItsStart)
{
    NullAudioDevice device;
    auto buffer = MakeBuffer(device, kMono, Ramp(5));
    buffer->Play(false);
    device.Advance(3);
    // Three mono frames of 2 bytes put the cursor at byte 6.
    EXPECT_EQ(PlayCursor(*buffer), 6u);
    EXPECT_TRUE(buffer->IsPlaying());
    device.Advance(4);
    EXPECT_EQ(Side(device, 4), (std::vector<int16_t>{4, 5, 0, 0})) << "after the end there is silence";
    EXPECT_FALSE(buffer->IsPlaying());
    // A one-shot that reaches its end stops and rewinds to 0, so Play starts it again from the
    // first sample.
    EXPECT_EQ(PlayCursor(*buffer), 0u);
    buffer->Play(false);
    device.Advance(2);
    EXPECT_EQ(Side(device, 2), (std::vector<int16_t>{1, 2}));
}

TEST(AudioMixer, LoopingWrapsWithoutAGapAndStopKeepsThePosition)
{
    NullAudioDevice device;
    auto loop = MakeBuffer(device, kMono, Ramp(4));
    loop->Play(true);
    device.Advance(10);
    EXPECT_EQ(Side(device, 10), (std::vector<int16_t>{1, 2, 3, 4, 1, 2, 3, 4, 1, 2}));
    EXPECT_TRUE(loop->IsPlaying());
    // Releasing a playing buffer takes it out of the mix; the silence checked below depends on
    // that.
    loop.reset(); // released while playing: out of the mix

    auto buffer = MakeBuffer(device, kMono, Ramp(10));
    buffer->Play(false);
    device.Advance(3);
    buffer->Stop();
    device.Advance(2);
    EXPECT_EQ(Side(device, 2), (std::vector<int16_t>{0, 0}));
    // Stop keeps the cursor at 3 frames (6 bytes), so the next Play resumes with sample 4.
    EXPECT_EQ(PlayCursor(*buffer), 6u);
    buffer->Play(false);
    device.Advance(1);
    EXPECT_EQ(Side(device, 1)[0], 4);

    auto frames = MakeBuffer(device, kStereo, std::vector<int16_t>(40, 1));
    // 40 stereo samples are 80 bytes, 20 frames of 4; byte 10 is inside the frame starting at byte
    // 8, so the cursor is rounded down to 8.
    EXPECT_TRUE(frames->SetCurrentPosition(10)); // inside frame 2: whole frames
    EXPECT_EQ(PlayCursor(*frames), 8u);
    EXPECT_FALSE(frames->SetCurrentPosition(80)) << "the size itself is outside";
}

TEST(AudioMixer, VolumeAndPanAreAttenuationInHundredthsOfADecibel)
{
    NullAudioDevice device;
    auto buffer = MakeBuffer(device, kMono, std::vector<int16_t>(8, 10000));
    buffer->Play(true);
    struct Case {
        int volume, pan, left, right;
    };
    // Attenuation in hundredths of a decibel: -600 is -6 dB, a factor of about 0.501, so 10000
    // becomes about 5012. kPanRight silences the left side, and a pan of -600 lowers the right
    // side by 6 dB.
    for (const Case& c : {Case{-600, 0, 5012, 5012}, Case{AudioBuffer::kVolumeSilent, 0, 0, 0},
                          Case{0, AudioBuffer::kPanRight, 0, 10000}, Case{0, -600, 10000, 5012}}) {
        EXPECT_TRUE(buffer->SetVolume(c.volume));
        EXPECT_TRUE(buffer->SetPan(c.pan));
        device.Advance(1);
        EXPECT_NEAR(Side(device, 1, 0)[0], c.left, 1) << c.volume << " " << c.pan;
        EXPECT_NEAR(Side(device, 1, 1)[0], c.right, 1) << c.volume << " " << c.pan;
    }
    // Values outside the range are refused and leave the previous settings unchanged, so volume
    // stays 0 and pan -600.
    EXPECT_FALSE(buffer->SetVolume(1));
    EXPECT_FALSE(buffer->SetVolume(-10001));
    EXPECT_FALSE(buffer->SetPan(10001));
    EXPECT_EQ(buffer->GetVolume(), 0);
    EXPECT_EQ(buffer->GetPan(), -600);
}

TEST(AudioMixer, FrequencyAndOtherRatesAreResampledWithInterpolation)
{
    NullAudioDevice device;
    auto buffer = MakeBuffer(device, kMono, {0, 100, 200, 300});
    // At half the rate each source frame covers two output frames, and the frames between are
    // interpolated: 0, 50, 100, 150; after 4 output frames the cursor is at source frame 2, byte
    // 4.
    EXPECT_TRUE(buffer->SetFrequency(22050));
    buffer->Play(false);
    device.Advance(4);
    EXPECT_EQ(device.GetOutput(), (std::vector<int16_t>{0, 0, 50, 50, 100, 100, 150, 150}));
    EXPECT_EQ(PlayCursor(*buffer), 4u);
    // 100 to 200000 Hz is accepted; 99 and 200001 fall outside it.
    EXPECT_FALSE(buffer->SetFrequency(99));
    EXPECT_FALSE(buffer->SetFrequency(200001));
    EXPECT_TRUE(buffer->SetFrequency(0)) << "0 restores the buffer's own rate";
    EXPECT_EQ(buffer->GetFrequency(), 44100u);

    // A 48000 Hz stereo device playing a 24000 Hz buffer advances half a source frame per output
    // frame, so output frame 2 lands on source frame 1 (value 2), and the 100 frames last 200
    // output frames.
    NullAudioDevice fast(48000, 2);
    auto slow = MakeBuffer(fast, AudioFormat::Pcm16(1, 24000), Ramp(100));
    slow->Play(false);
    fast.Advance(200);
    EXPECT_FALSE(slow->IsPlaying());
    EXPECT_EQ(Side(fast, 200)[2], 2);
    EXPECT_EQ(Side(fast, 200)[199], 100) << "the last frame holds at the end of a one-shot";

    // Releasing the earlier buffer takes it out of the mix, so the output can be compared with the
    // ramp alone.
    buffer.reset();
    auto ramp = MakeBuffer(device, kMono, Ramp(3000)); // a long advance is mixed in pieces without loss
    ramp->Play(false);
    device.Advance(3000);
    EXPECT_EQ(Side(device, 3000), Ramp(3000));
}

TEST(AudioMixer, LockHandsOutTwoRegionsAcrossTheWrapAndRefusesBadRanges)
{
    NullAudioDevice device;
    auto buffer = device.CreateBuffer(kStereo, 64);
    AudioBuffer::Region a, b, c, d;
    // In a 64-byte buffer a 32-byte lock from byte 48 wraps: 16 bytes at the end, then 16 from the
    // start.
    ASSERT_TRUE(buffer->Lock(48, 32, a, b));
    EXPECT_EQ(a.bytes, 16u);
    EXPECT_EQ(b.bytes, 16u);
    EXPECT_FALSE(buffer->Lock(0, 4, c, d)) << "an open lock refuses another";
    buffer->Unlock();
    // The second region begins at the start of the buffer, 48 bytes before the first.
    EXPECT_EQ(b.data + 48, a.data);
    EXPECT_FALSE(buffer->Lock(64, 4, a, b));
    EXPECT_FALSE(buffer->Lock(0, 65, a, b));
    // A lock that is refused also clears the regions it was given.
    EXPECT_FALSE(buffer->Lock(0, 0, a, b));
    EXPECT_EQ(a.data, nullptr);
    EXPECT_TRUE(buffer->Lock(0, 64, a, b));
    EXPECT_EQ(b.bytes, 0u);

    AudioFormat eightBit = kMono;
    eightBit.bitsPerSample = 8;
    eightBit.blockAlign = 1;
    // Only 16-bit mono or stereo is accepted, with a size that is a non-zero whole number of
    // frames and no more than 64 MiB.
    EXPECT_EQ(device.CreateBuffer(eightBit, 100), nullptr);
    EXPECT_EQ(device.CreateBuffer(AudioFormat::Pcm16(3, 44100), 600), nullptr);
    EXPECT_EQ(device.CreateBuffer(kStereo, 0), nullptr);
    EXPECT_EQ(device.CreateBuffer(kStereo, 3), nullptr);
    EXPECT_EQ(device.CreateBuffer(kStereo, (64u << 20) + 4), nullptr);
}

TEST(AudioMixer, DuplicateSharesTheSamplesButPlaysOnItsOwn)
{
    NullAudioDevice device;
    auto original = MakeBuffer(device, kMono, Ramp(6));
    // The duplicate does not take this cursor; it starts at 0.
    original->SetCurrentPosition(4);
    auto copy = device.DuplicateBuffer(*original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(PlayCursor(*copy), 0u);
    // Writing through the original shows in the duplicate.
    AudioBuffer::Region a, b;
    ASSERT_TRUE(original->Lock(0, 2, a, b));
    const int16_t marker = 999;
    std::memcpy(a.data, &marker, 2);
    original->Unlock();
    copy->Play(false);
    device.Advance(1);
    EXPECT_EQ(Side(device, 1)[0], 999);
}

TEST(SdlAudioDevice, MixesInRealTimeOnTheSystemOutputTellsWhichAndItsLossOnceAndNoOutputGivesNoDevice)
{
    Corvane::LogManager log(Corvane::LogManager::LOG_FILE);
    // Events are set up here only if they were not already, and then shut down at the end only in
    // that case.
    const bool pumping = SDL_WasInit(SDL_INIT_EVENTS) != 0;
    ASSERT_TRUE(InitEvents());
    auto device = AudioDevice::OpenSystem();
    ASSERT_NE(device, nullptr) << "the tests run with SDL's dummy audio driver";
    EXPECT_NE(TestSupport::ReadFile("log.log").find("Sound output: SDL driver \"dummy\", device \"the default\", " +
                                                     std::to_string(device->GetOutputRate()) +
                                                     " Hz, 2 channels, 16-bit signed, 1024 frames a block\n"),
              std::string::npos)
        << TestSupport::ReadFile("log.log");
    EXPECT_GT(device->GetOutputRate(), 0u);
    auto buffer = device->CreateBuffer(kStereo, 44100 * 4);
    ASSERT_NE(buffer, nullptr);
    buffer->Play(true);
    uint32_t play = 0, write = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The dummy driver consumes output in real time, so the cursor is polled for up to 5 s until
    // it moves.
    while (play == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        buffer->GetCurrentPosition(play, write);
    }
    EXPECT_GT(play, 0u) << "the play cursor moves with the output";

    // SDL tells of a lost output through the event pump, as it does when a sound server ends: told once, the
    // loss of a device that is not ours (a microphone, another id) not at all.
    SDL_AudioDeviceID open = 0;
    // Finds the id of the device that is playing by asking SDL about the first ids in turn.
    for (SDL_AudioDeviceID id = 1; id < 16 && !open; ++id)
        open = SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING ? id : 0;
    ASSERT_NE(open, 0u);
    // Four removal events: another id, the same id as a capture device, then the open output
    // twice; only the third is expected to produce a warning.
    for (const auto& [which, capture] : {std::pair{open + 1, 0}, {open, 1}, {open, 0}, {open, 0}}) {
        SDL_Event removed{};
        removed.adevice.type = SDL_AUDIODEVICEREMOVED;
        removed.adevice.which = which;
        removed.adevice.iscapture = uint8_t(capture);
        ASSERT_EQ(SDL_PushEvent(&removed), 1) << SDL_GetError();
    }
    WindowMessage message;
    // Draining the pump delivers the pushed events to the engine's handler.
    while (PeekWindowMessage(message)) {
    }
    const std::string text = TestSupport::ReadFile("log.log");
    EXPECT_EQ(TestSupport::CountOccurrences(text, "Warning: Sound output lost"), 1u) << text;
    EXPECT_NE(text.find("Sound output lost: SDL driver \"dummy\", device \"the default\" was removed; the game plays on "
                        "silent\n"),
              std::string::npos)
        << text;
    buffer.reset();
    device.reset();
    if (!pumping)
        SDL_QuitSubSystem(SDL_INIT_EVENTS);

    // The driver variable is saved so that it can be restored whatever it was, including unset.
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(AudioDevice::OpenSystem(), nullptr);
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}
