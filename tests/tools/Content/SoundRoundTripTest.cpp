#include <cmath>
#include <gtest/gtest.h>

#include "File/FileSysManager.h"
#include "Platform/NullAudioDevice.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "Sound/SoundOGG.h"
#include "TestSupport.h"

// The generated sounds as the engine's sound code plays them: the real sound list from the run folder, on a
// device without output whose mix the tests read.

using namespace Corvane;

namespace {

// "Meadow" is 16 beats at 104 a minute, the game's main menu tune 48 beats at 96.
const uint32_t kMusicFrames = uint32_t(std::llround(16 * 60.0 / 104.0 * 44100));
const uint32_t kMenuFrames = uint32_t(std::llround(48 * 60.0 / 96.0 * 44100));

class GeneratedSounds : public ::testing::Test {
protected:
    GeneratedSounds() { mFiles.AddPath(std::string(CORVANE_RUN_DIR) + "/media"); }

    FileSysManager mFiles;
};

} // namespace

TEST_F(GeneratedSounds, DecodeThroughTheEngineToTheirFullLengthFromSilenceToSilence)
{
    // The game's effects are short; its tune lasts between 20 and 40 s.
    static_assert(kMenuFrames >= 20 * 44100 && kMenuFrames <= 40 * 44100);
    for (auto [name, frames] : {std::pair{"sounds/click.ogg", 2646u}, {"sounds/chime.ogg", 61740u}, {"sounds/meadow.ogg", kMusicFrames},
             {"sounds/click_button.ogg", 3969u}, {"sounds/show_window.ogg", 19845u}, {"sounds/hide_window.ogg", 18522u},
             {"sounds/money.ogg", 19845u}, {"sounds/mainmenu.ogg", kMenuFrames}}) {
        SoundOGG decoder;
        ASSERT_TRUE(decoder.Open(name)) << name;
        EXPECT_EQ(decoder.GetFormat().channels, 2) << name;
        EXPECT_EQ(decoder.GetFormat().sampleRate, 44100u) << name;
        EXPECT_EQ(decoder.GetTotalBytes(), frames * 4) << name;
        std::vector<int16_t> all(frames * 2 + 2048);
        ASSERT_EQ(decoder.Read(reinterpret_cast<uint8_t*>(all.data()), int(all.size() * 2), false), int(frames * 4)) << name;
        if (frames != kMusicFrames && frames != kMenuFrames) { // effects begin and end in silence
            EXPECT_TRUE(std::abs(all[0]) < 300 && std::abs(all[frames * 2 - 1]) < 300) << name;
        }
    }
}

TEST_F(GeneratedSounds, MusicStreamLoopsWithoutAClickAtTheSeam)
{
    auto device = std::make_unique<Platform::NullAudioDevice>();
    Platform::NullAudioDevice* output = device.get();
    SoundManager manager(std::move(device), false);
    // The game's list joins the engine's in the same manager: a name in both would be a fatal check.
    TestSupport::AssertRecorder asserts;
    manager.LoadScript("audiolist1.audio", "audiolist1");
    EXPECT_EQ(asserts.Count(), 0u) << testing::PrintToString(asserts.Reports());
    for (const char* name : {"click", "chime", "whoosh", "click_button", "show_window", "hide_window", "Money"}) {
        Sound* sound = manager.GetByName(name, false);
        EXPECT_TRUE(sound && !sound->IsInert() && sound->GetGroup() == Sound::kGroupEffects) << name;
    }
    manager.SetVolume(SoundManager::kGroupMusic, 1.0f);
    for (auto [name, frames] : {std::pair{"music_meadow", kMusicFrames}, {"MainMenu", kMenuFrames}}) {
        Sound* music = manager.GetByName(name, false);
        ASSERT_NE(music, nullptr) << name;
        EXPECT_TRUE(music->IsStreamed()) << name;
        ASSERT_EQ(music->Play(true), 0) << name;

        // Play on past the end in 50 ms steps, the stream refilled after each, as the sound thread does.
        std::vector<int16_t> left;
        while (left.size() < frames + 4410) {
            output->Advance(2205);
            for (size_t f = 0; f < 2205; ++f)
                left.push_back(output->GetOutput()[f * 2]);
            manager.UpdateStreams();
        }
        music->Stop();
        // Looping, the stream starts the piece over at once, and the join is no larger than its neighbouring steps.
        auto step = [&](size_t frame) { return std::abs(int(left[frame]) - int(left[frame - 1])); };
        int largest = 0;
        for (size_t i = 1; i < 32; ++i)
            largest = std::max({largest, step(frames - i), step(frames + i)});
        EXPECT_GT(largest, 0) << name << ": the music is heard at the seam";
        EXPECT_LE(step(frames), largest) << name << ": the seam clicks";
        EXPECT_EQ(left[frames + 100], left[100]) << name << ": the second pass plays the piece again from its start";
    }
}
