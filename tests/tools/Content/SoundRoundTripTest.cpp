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

TEST_F(GeneratedSounds, EngineListLoadsEverySound)
{
    SoundManager manager(std::make_unique<Platform::NullAudioDevice>(), false);
    for (const char* name : {"click", "chime", "whoosh"}) {
        Sound* sound = manager.GetByName(name, false);
        ASSERT_NE(sound, nullptr) << name;
        EXPECT_FALSE(sound->IsInert()) << name;
        EXPECT_EQ(sound->GetGroup(), Sound::kGroupEffects) << name;
    }
    Sound* music = manager.GetByName("music_meadow", false);
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->IsInert());
    EXPECT_TRUE(music->IsStreamed());
}

TEST_F(GeneratedSounds, MusicDecodesThroughTheEngineToItsFullLength)
{
    SoundOGG decoder;
    ASSERT_TRUE(decoder.Open("sounds/meadow.ogg"));
    EXPECT_EQ(decoder.GetFormat().channels, 2);
    EXPECT_EQ(decoder.GetFormat().sampleRate, 44100u);
    EXPECT_EQ(decoder.GetTotalBytes(), kMusicFrames * 4);
    std::vector<uint8_t> all(decoder.GetTotalBytes() + 4096);
    EXPECT_EQ(decoder.Read(all.data(), int(all.size()), false), int(kMusicFrames * 4));
}

TEST_F(GeneratedSounds, MusicStreamLoopsWithoutAClickAtTheSeam)
{
    auto device = std::make_unique<Platform::NullAudioDevice>();
    Platform::NullAudioDevice* output = device.get();
    SoundManager manager(std::move(device), false);
    manager.SetVolume(SoundManager::kGroupMusic, 1.0f);
    Sound* music = manager.GetByName("music_meadow", false);
    ASSERT_NE(music, nullptr);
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
