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

// "Meadow" is 16 beats at 104 a minute.
const uint32_t kMusicFrames = uint32_t(std::llround(16 * 60.0 / 104.0 * 44100));

class GeneratedSounds : public ::testing::Test {
protected:
    GeneratedSounds() { mFiles.AddPath(std::string(CORVANE_RUN_DIR) + "/media"); }

    FileSysManager mFiles;
};

} // namespace

TEST_F(GeneratedSounds, DecodeThroughTheEngineToTheirFullLengthFromSilenceToSilence)
{
    for (auto [name, frames] : {std::pair{"sounds/click.ogg", 2646u}, {"sounds/chime.ogg", 61740u}, {"sounds/meadow.ogg", kMusicFrames}}) {
        SoundOGG decoder;
        ASSERT_TRUE(decoder.Open(name)) << name;
        EXPECT_EQ(decoder.GetFormat().channels, 2) << name;
        EXPECT_EQ(decoder.GetFormat().sampleRate, 44100u) << name;
        EXPECT_EQ(decoder.GetTotalBytes(), frames * 4) << name;
        std::vector<int16_t> all(frames * 2 + 2048);
        ASSERT_EQ(decoder.Read(reinterpret_cast<uint8_t*>(all.data()), int(all.size() * 2), false), int(frames * 4)) << name;
        if (frames != kMusicFrames) // effects begin and end in silence
            EXPECT_TRUE(std::abs(all[0]) < 300 && std::abs(all[frames * 2 - 1]) < 300) << name;
    }
}

TEST_F(GeneratedSounds, MusicStreamLoopsWithoutAClickAtTheSeam)
{
    auto device = std::make_unique<Platform::NullAudioDevice>();
    Platform::NullAudioDevice* output = device.get();
    SoundManager manager(std::move(device), false);
    for (const char* name : {"click", "chime", "whoosh"}) {
        Sound* sound = manager.GetByName(name, false);
        EXPECT_TRUE(sound && !sound->IsInert() && sound->GetGroup() == Sound::kGroupEffects) << name;
    }
    manager.SetVolume(SoundManager::kGroupMusic, 1.0f);
    Sound* music = manager.GetByName("music_meadow", false);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsStreamed());
    ASSERT_EQ(music->Play(true), 0);

    // Play on past the end in 50 ms steps, the stream refilled after each, as the sound thread does.
    std::vector<int16_t> left;
    while (left.size() < kMusicFrames + 4410) {
        output->Advance(2205);
        for (size_t f = 0; f < 2205; ++f)
            left.push_back(output->GetOutput()[f * 2]);
        manager.UpdateStreams();
    }
    // Looping, the stream starts the piece over at once, and the join is no larger than its neighbouring steps.
    auto step = [&](size_t frame) { return std::abs(int(left[frame]) - int(left[frame - 1])); };
    int largest = 0;
    for (size_t i = 1; i < 32; ++i)
        largest = std::max({largest, step(kMusicFrames - i), step(kMusicFrames + i)});
    EXPECT_GT(largest, 0) << "the music is heard at the seam";
    EXPECT_LE(step(kMusicFrames), largest) << "the seam clicks";
    EXPECT_EQ(left[kMusicFrames + 100], left[100]) << "the second pass plays the piece again from its start";
}
