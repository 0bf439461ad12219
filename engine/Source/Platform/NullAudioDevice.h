#pragma once
// An audio device without output: its clock moves only when Advance is called, which mixes exactly that many
// frames. Tests use it to play sounds deterministically and look at what would have been heard.

#include <vector>

#include "Platform/AudioDevice.h"

namespace Corvane::Platform {

class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(uint32_t outputRate = 44100, int outputChannels = 2);

    // Mixes the next `frames` output frames; they replace the previous output.
    void Advance(uint32_t frames);
    // The frames of the last Advance, interleaved.
    const std::vector<int16_t>& GetOutput() const { return mOutput; }

private:
    std::vector<int16_t> mOutput;
};

} // namespace Corvane::Platform
