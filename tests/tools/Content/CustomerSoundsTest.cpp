#include <gtest/gtest.h>

#include "File/FileSysManager.h"
#include "Platform/NullAudioDevice.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "TestSupport.h"

// The customers' voices in the game's real sound list: a name missing there would leave a click on a
// customer, his angry leaving or a stop on his way silent without a word.

using namespace Corvane;

TEST(CustomerSounds, EveryVoiceAndEveryStopHasAnEffectInTheGamesList)
{
    FileSysManager files;
    files.AddPath(std::string(CORVANE_RUN_DIR) + "/media");
    SoundManager manager(std::make_unique<Platform::NullAudioDevice>(), false);
    TestSupport::AssertRecorder asserts;
    manager.LoadScript("audiolist1.audio", "audiolist1");
    EXPECT_EQ(asserts.Count(), 0u) << testing::PrintToString(asserts.Reports());
    std::vector<std::string> names = {"musician_extra", "professor_extra"};
    for (const char* voice : {"old_male", "young_female", "young_male", "old_female"})
        for (const char* what : {"click_", "grumble_"})
            names.push_back(std::string(what) + voice);
    for (const std::string& name : names) {
        Sound* sound = manager.GetByName(name, false);
        EXPECT_TRUE(sound && !sound->IsInert() && sound->GetGroup() == Sound::kGroupEffects) << name;
    }
}
