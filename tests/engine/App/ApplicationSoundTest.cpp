/*
 * Checks that deactivating the application mutes the effects and music groups, and that
 * reactivating brings back the volumes set before. ActivationApp does all its work in Init: it
 * sends four ActivateApp messages straight to MsgProc and records both volumes after each. It then
 * returns false, so Run ends without a frame. The test also checks that the sound manager
 * singleton outlives Run and is removed by the application's destructor.
 */
#include <gtest/gtest.h>

#include "App/Application.h"
#include "Platform/Events.h"
#include "Sound/SoundManager.h"
#include "TestSupport.h"

using namespace Corvane;

namespace {

// Goes to the back and comes to the front again from its Init, noting the group volumes each time.
class ActivationApp : public Application {
public:
    std::vector<std::pair<float, float>> volumes;

    bool Init() override
    {
        SoundManager* sound = GetSoundManager();
        // Without a sound manager Init gives up, the record stays empty and the comparison below
        // fails.
        if (!sound)
            return false;
        sound->SetVolume(SoundManager::kGroupEffects, 0.7f);
        sound->SetVolume(SoundManager::kGroupMusic, 0.4f);
        // The repeated 0 checks that a second deactivation does not save the muted volumes over
        // the ones it will restore.
        for (int active : {0, 0, 1, 1}) {
            MsgProc(Platform::WindowMessage{Platform::MessageType::ActivateApp, active, 0});
            volumes.emplace_back(sound->GetVolume(SoundManager::kGroupEffects),
                                 sound->GetVolume(SoundManager::kGroupMusic));
        }
        // Ending here still makes Run return 0, as the test expects.
        return false;
    }
};

} // namespace

TEST(ApplicationSound, DeactivationMutesBothGroupsAndReactivationRestoresThem)
{
    Platform::InitEvents();
    Platform::DiscardWindowMessages();
    {
        ActivationApp app;
        EXPECT_EQ(app.Run("Test", 1024, 768, true), 0);
        const std::vector<std::pair<float, float>> expected = {
            {0.0f, 0.0f}, // muted
            {0.0f, 0.0f}, // already inactive: nothing is saved again
            {0.7f, 0.4f}, // restored
            {0.7f, 0.4f},
        };
        EXPECT_EQ(app.volumes, expected);
        EXPECT_NE(SoundManager::GetSingletonPtr(), nullptr);
    }
    // Checked after the application's scope has ended.
    EXPECT_EQ(SoundManager::GetSingletonPtr(), nullptr) << "the application deletes its sound manager";
    Platform::DiscardWindowMessages();
}
