/*
 * A thin front for one mixer made at construction. Buffers are created and duplicated through it,
 * and the output rate and channel count are read from it.
 */
#include "Platform/AudioDevice.h"

#include "Platform/AudioMixer.h"

namespace Corvane::Platform {

AudioDevice::AudioDevice(uint32_t outputRate, int outputChannels)
    : mMixer(std::make_shared<AudioMixer>(outputRate, outputChannels))
{
}

AudioDevice::~AudioDevice() = default;

std::unique_ptr<AudioBuffer> AudioDevice::CreateBuffer(const AudioFormat& format, uint32_t bytes)
{
    return mMixer->CreateBuffer(format, bytes);
}

std::unique_ptr<AudioBuffer> AudioDevice::DuplicateBuffer(const AudioBuffer& original)
{
    return mMixer->DuplicateBuffer(original);
}

uint32_t AudioDevice::GetOutputRate() const
{
    return mMixer->GetOutputRate();
}

int AudioDevice::GetOutputChannels() const
{
    return mMixer->GetOutputChannels();
}

} // namespace Corvane::Platform
