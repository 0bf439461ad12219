#pragma once
// The machine's audio output through SDL2: SDL's audio thread asks the mixer for each block it plays.

#include <cstdint>
#include <memory>

#include "Platform/AudioDevice.h"

namespace Corvane::Platform {

class SdlAudioDevice : public AudioDevice {
public:
    // Null when SDL has no audio output to give.
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;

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
