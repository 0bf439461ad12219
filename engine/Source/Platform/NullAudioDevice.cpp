/*
 * Advance resizes the buffer to frames times channels, then the mixer fills it, replacing what the
 * previous Advance left.
 */
#include "Platform/NullAudioDevice.h"

#include "Platform/AudioMixer.h"

namespace Corvane::Platform {

NullAudioDevice::NullAudioDevice(uint32_t outputRate, int outputChannels) : AudioDevice(outputRate, outputChannels)
{
}

void NullAudioDevice::Advance(uint32_t frames)
{
    mOutput.resize(size_t(frames) * size_t(GetOutputChannels()));
    GetMixer().Mix(mOutput.data(), frames);
}

} // namespace Corvane::Platform
