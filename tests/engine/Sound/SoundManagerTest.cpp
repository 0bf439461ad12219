/*
 * Tests SoundManager on a NullAudioDevice, and in the last case on the system output. SetUp writes
 * two Ogg fixtures and an audio list into the working folder. Each manager reads that list when it
 * is built, as the first case shows without any LoadScript call. The cases check per-entry
 * settings, group volumes, rejected and duplicate entries, a manager with no device, the streaming
 * thread, and real playback.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "OggFixture.h"
#include "Platform/AudioBuffer.h"
#include "Platform/NullAudioDevice.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "TestSupport.h"

using namespace Corvane;
using Platform::NullAudioDevice;

namespace {

// Type 1 puts an entry in the music group, as GetStreamCount and StopGroup show. Entries without
// Type land in the effects group. "not an entry" is a bare string among the tables.
const char* const kEngineList = R"(
audiolist = {
    click = { Name = "click", File = "click.ogg", Cache = 3, Volume = 1.0 },
    music = { Name = "music", File = "music.ogg", Type = 1, Volume = 0.5, Pan = -1.0, Frequency = 0.5 },
    other = { Name = "type2", File = "click.ogg", Type = 2, Volume = 1.0 },
    quiet = { Name = "quiet", File = "click.ogg" },
    bad = { Name = "bad", File = "missing.ogg", Volume = 1.0 },
    badmusic = { Name = "badmusic", File = "missing_music.ogg", Type = 1 },
    "not an entry",
}
)";

// Writes the fixture sounds and the engine's list into the working folder, where the file system finds them.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 2205 frames at 44100 Hz are a 50 ms mono click at 1000 Hz.
        TestSupport::WriteFile("click.ogg", OggFixture::File(2205, 1, 44100, 1000.0f));
        // Three seconds: longer than the ring, so the thread has to refill it.
        TestSupport::WriteFile("music.ogg", OggFixture::File(132300, 2, 44100, 220.0f));
        // The list carries its table's name, audiolist, which is the name the manager reads on
        // construction.
        TestSupport::WriteFile("audiolist.audio", kEngineList);
    }
    // A manager on a null device, without the thread unless asked.
    std::unique_ptr<SoundManager> Make(bool runThread = false)
    {
        auto device = std::make_unique<NullAudioDevice>();
        // The manager owns the device, so this raw pointer is only valid while the returned
        // manager lives.
        mDevice = device.get();
        return std::make_unique<SoundManager>(std::move(device), runThread);
    }
    static bool LogHas(const std::string& text)
    {
        // The whole log file is read again on each call, so a check sees every line written so
        // far.
        return TestSupport::ReadFile("log.log").find(text) != std::string::npos;
    }

    LogManager mLog{LogManager::LOG_FILE | LogManager::LOG_TRACE}; // "Load Sound" is a trace line
    FileSysManager mFiles;
    NullAudioDevice* mDevice = nullptr;
};

} // namespace

TEST_F(SoundManagerTest, LoadsTheEngineListAtSetUp)
{
    auto manager = Make();
    // Group volumes start at zero, so nothing is heard until a volume is set.
    EXPECT_EQ(manager->GetVolume(SoundManager::kGroupEffects), 0.0f) << "silent until the settings say";
    Sound* click = manager->GetByName("click", false);
    ASSERT_NE(click, nullptr);
    // Cache = 3 gives the click three channels.
    EXPECT_EQ(click->GetChannelCount(), 3);
    Sound* music = manager->GetByName("music", false);
    ASSERT_NE(music, nullptr);
    // Pan -1.0 maps to -10000 units, and Frequency 0.5 of the 44100 Hz file gives 22050 Hz.
    EXPECT_EQ(music->GetChannelBuffer(0)->GetPan(), -10000);
    EXPECT_EQ(music->GetChannelBuffer(0)->GetFrequency(), 22050u);
    // Own volume 0.5, and the group volume takes the same value until the group's is set.
    EXPECT_EQ(music->GetChannelBuffer(0)->GetVolume(), VolumeToAttenuation(0.25f));
    EXPECT_EQ(manager->GetByName("type2", false)->GetGroup(), Sound::kGroupEffects);
    // "quiet" gives no Volume, so its channel volume is 0.
    EXPECT_FLOAT_EQ(manager->GetByName("quiet", false)->GetChannelVolume(0), 0.0f);
    // An unreadable file gives an inert sound under its name, and music of one is no stream to refill.
    EXPECT_TRUE(manager->GetByName("bad", false)->IsInert());
    EXPECT_TRUE(LogHas("sound file is bad: missing.ogg"));
    EXPECT_TRUE(manager->GetByName("badmusic", false)->IsInert());
    // Only "music" counts as a stream, because the inert "badmusic" is not added to the streams.
    EXPECT_EQ(manager->GetStreamCount(), 1u);

    manager->SetVolume(SoundManager::kGroupEffects, 0.5f);
    // The click's own volume of 1.0 times the effects group's 0.5 gives 0.5.
    EXPECT_EQ(click->GetChannelBuffer(0)->GetVolume(), VolumeToAttenuation(0.5f));
    EXPECT_EQ(music->GetChannelBuffer(0)->GetVolume(), VolumeToAttenuation(0.25f)) << "another group's volume";
    click->Play(false);
    music->Play(true);
    manager->StopGroup(SoundManager::kGroupMusic);
    EXPECT_FALSE(music->IsPlaying());
    // Stopping the music group leaves the effect channel playing.
    EXPECT_TRUE(click->GetChannelBuffer(0)->IsPlaying());
}

TEST_F(SoundManagerTest, MissingNamesBadEntriesAndDuplicatesAreCheckedAndSkipped)
{
    TestSupport::AssertRecorder asserts;
    auto manager = Make();
    EXPECT_EQ(manager->GetByName("nothing", false), nullptr);
    // With false, a missing name is only logged and raises no assertion.
    EXPECT_TRUE(LogHas("File not found: nothing"));
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_EQ(manager->GetByName("nothing", true), nullptr);
    // With true, the same miss also raises an assertion, which the recorder catches.
    EXPECT_TRUE(asserts.Saw("File not found nothing (SoundManager::GetByName)"));

    // The four entries have no Name, an empty Name, no File, and a name that is already loaded.
    TestSupport::WriteFile("broken.audio", R"(broken = {
        { File = "click.ogg" }, { Name = "", File = "click.ogg" }, { Name = "nofile" },
        { Name = "music", File = "click.ogg", Type = 1 } })");
    Sound* first = manager->GetByName("music", false);
    asserts.Clear();
    manager->LoadScript("broken.audio", "broken");
    // The test expects one assertion per broken entry.
    EXPECT_EQ(asserts.Count(), 4u);
    EXPECT_TRUE(asserts.Saw("Name='' (SoundManager::ReadScript)"));
    EXPECT_TRUE(asserts.Saw("file='' (SoundManager::ReadScript)"));
    EXPECT_TRUE(asserts.Saw("File with the name music already exists. (SoundManager::Add)"));
    // The duplicate is dropped, and the first "music" stays registered under the name.
    EXPECT_EQ(manager->GetByName("music", false), first);
    // The dropped stream must not be walked: under the sanitizer a freed one would show here.
    manager->SetVolume(SoundManager::kGroupMusic, 1.0f);
    // Walking the streams with the music volume set would touch the dropped duplicate if it had
    // been kept.
    manager->UpdateStreams();
}

TEST_F(SoundManagerTest, WithoutADeviceEverythingIsSilentAndQuiet)
{
    // Without a device, no thread starts, nothing is loaded and the creation error is logged, even
    // though a thread was requested.
    SoundManager manager(nullptr, true);
    EXPECT_FALSE(manager.IsThreadRunning());
    EXPECT_EQ(manager.GetByName("click", true), nullptr);
    EXPECT_FALSE(LogHas("Load Sound"));
    EXPECT_TRUE(LogHas("Error DirectSoundCreate8"));
}

TEST_F(SoundManagerTest, ThreadRefillsStreamsAndIsJoinedAtShutdown)
{
    auto manager = Make(true);
    manager->SetVolume(SoundManager::kGroupMusic, 1.0f);
    Sound* music = manager->GetByName("music", false);
    ASSERT_EQ(music->Play(true), 0);
    // 4410 device frames at music's half speed use up 2205 source frames. At 4 bytes per stereo
    // frame, that is the 8820 bytes expected past the ring below.
    mDevice->Advance(4410);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The thread refills the ring on its own schedule, so the test polls for up to five seconds
    // until the written count moves.
    while (music->GetWrittenBytes() == Sound::kRingBytes && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(music->GetWrittenBytes(), Sound::kRingBytes + 2205 * 4) << "half speed: half the frames";
    // A list loaded while the thread runs joins the streams it walks.
    TestSupport::WriteFile("audiolist1.audio", R"(audiolist1 = { { Name = "music2", File = "music.ogg", Type = 1 } })");
    // Loading while the thread runs adds the new stream to the set the thread walks.
    manager->LoadScript("audiolist1.audio", "audiolist1");
    EXPECT_NE(manager->GetByName("music2", false), nullptr);
    // Shutdown must stop and join the thread before the manager is destroyed.
    manager->Shutdown();
    EXPECT_FALSE(manager->IsThreadRunning());
}

TEST_F(SoundManagerTest, PlaysAClickAndALoopingStreamOnTheSystemOutput)
{
    TestSupport::AssertRecorder asserts;
    // This constructor opens the real system output, which works only with SDL's dummy driver in
    // this environment.
    SoundManager manager(static_cast<Platform::Window*>(nullptr));
    ASSERT_NE(manager.GetDevice(), nullptr) << "the tests run with SDL's dummy audio driver";
    manager.SetVolume(SoundManager::kGroupEffects, 1.0f);
    manager.SetVolume(SoundManager::kGroupMusic, 1.0f);
    Sound* click = manager.GetByName("click", false);
    Sound* music = manager.GetByName("music", false);
    ASSERT_TRUE(click && music);
    EXPECT_EQ(click->Play(false), 0);
    EXPECT_EQ(music->Play(true), 0);
    // One second is long enough for the 50 ms click to end and for the thread to refill the music
    // ring at least once.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_GT(music->GetWrittenBytes(), uint64_t(Sound::kRingBytes)) << "the thread kept the ring filled";
    EXPECT_FALSE(click->GetChannelBuffer(0)->IsPlaying()) << "the 50 ms click is over";
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_FALSE(LogHas("Error"));
}
