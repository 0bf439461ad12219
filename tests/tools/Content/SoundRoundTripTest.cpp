#include <algorithm>
#include <cctype>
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

constexpr uint32_t Frames(int beats, double tempo)
{
    return uint32_t(beats * 60.0 / tempo * 44100 + 0.5);
}

// "Meadow" is 16 beats at 104 a minute. The game's tunes, which play on through the menus and through levels
// of several minutes: the main menu's (the map's too) and the three levels' in turn.
const uint32_t kMusicFrames = Frames(16, 104);
const std::pair<const char*, uint32_t> kTunes[] = {{"MainMenu", Frames(160, 96)}, {"Track1", Frames(192, 112)},
                                                   {"Track2", Frames(192, 120)}, {"Track3", Frames(180, 100)}};

class GeneratedSounds : public ::testing::Test {
protected:
    GeneratedSounds() { mFiles.AddPath(std::string(CORVANE_RUN_DIR) + "/media"); }

    FileSysManager mFiles;
};

} // namespace

TEST_F(GeneratedSounds, DecodeThroughTheEngineToTheirFullLengthFromSilenceToSilence)
{
    // The game's effects are short; each of its tunes lasts at least a minute and a half, so that a level
    // does not hear one phrase over and over.
    std::vector<std::pair<std::string, uint32_t>> files = {{"sounds/click.ogg", 2646u}, {"sounds/chime.ogg", 61740u},
        {"sounds/meadow.ogg", kMusicFrames}, {"sounds/click_button.ogg", 3969u}, {"sounds/show_window.ogg", 19845u},
        {"sounds/hide_window.ogg", 18522u}, {"sounds/money.ogg", 19845u}};
    for (const auto& [tune, frames] : kTunes) {
        EXPECT_GE(frames, 90u * 44100u) << tune;
        std::string file = std::string("sounds/") + tune + ".ogg";
        std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        files.emplace_back(file, frames);
    }
    for (const auto& [name, frames] : files) {
        SoundOGG decoder;
        ASSERT_TRUE(decoder.Open(name)) << name;
        EXPECT_EQ(decoder.GetFormat().channels, 2) << name;
        EXPECT_EQ(decoder.GetFormat().sampleRate, 44100u) << name;
        EXPECT_EQ(decoder.GetTotalBytes(), frames * 4) << name;
        std::vector<int16_t> all(frames * 2 + 2048);
        ASSERT_EQ(decoder.Read(reinterpret_cast<uint8_t*>(all.data()), int(all.size() * 2), false), int(frames * 4)) << name;
        if (frames < 5u * 44100u) { // effects begin and end in silence
            EXPECT_TRUE(std::abs(all[0]) < 300 && std::abs(all[frames * 2 - 1]) < 300) << name;
        } else { // a tune is heard, and never clips
            int peak = 0;
            for (size_t i = 0; i < frames * 2; ++i)
                peak = std::max(peak, std::abs(int(all[i])));
            EXPECT_GT(peak, 8000) << name;
            EXPECT_LT(peak, 32000) << name;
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
    std::vector<std::pair<const char*, uint32_t>> music = {{"music_meadow", kMusicFrames}};
    music.insert(music.end(), std::begin(kTunes), std::end(kTunes));
    for (auto [name, frames] : music) {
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
