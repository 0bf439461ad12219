#pragma once
// The machine's audio output through SDL2: SDL's audio thread asks the mixer for each block it plays. The log
// names the output opened, and says once when it is lost.

#include <cstdint>
#include <memory>

#include "Platform/AudioDevice.h"

namespace Corvane::Platform {

class SdlAudioDevice : public AudioDevice {
public:
    // Null when SDL has no audio output to give.
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;
    // SDL says a device was removed (a sound server that ended, a headset unplugged): a warning in the log once
    // when it is the open output, which then plays nothing. Other ids are not ours.
    static void NoteRemoved(uint32_t deviceId);

private:
    // What SDL's audio thread mixes from; SDL takes its address before the device object exists.
    struct CallbackTarget {
        AudioMixer* mixer = nullptr;
        int channels = 2;
    };

    SdlAudioDevice(uint32_t deviceId, std::unique_ptr<CallbackTarget> target, uint32_t outputRate,
                   int outputChannels);
    static void Callback(void* target, uint8_t* stream, int bytes);

    uint32_t mDeviceId = 0;
    std::unique_ptr<CallbackTarget> mTarget;
};

} // namespace Corvane::Platform
