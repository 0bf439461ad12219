#pragma once
// The engine's sound output: makes sound buffers and mixes every playing one into the output stream with our
// own mixer. The machine's output (SDL audio) drives the mixer from its callback; the null device drives it
// from a clock that tests move by hand.

#include <cstdint>
#include <memory>

#include "Platform/AudioBuffer.h"
#include "Platform/AudioFormat.h"

namespace Corvane::Platform {

class AudioMixer;

class AudioDevice {
public:
    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the machine's audio output, asking for 44.1 kHz 16-bit stereo and mixing to whatever rate and
    // channel count it grants. Null when there is no audio output: the caller runs silent.
    static std::unique_ptr<AudioDevice> OpenSystem();

    // A stopped, silent buffer; null for an unsupported format or size.
    std::unique_ptr<AudioBuffer> CreateBuffer(const AudioFormat& format, uint32_t bytes);
    std::unique_ptr<AudioBuffer> DuplicateBuffer(const AudioBuffer& original);

    uint32_t GetOutputRate() const;
    int GetOutputChannels() const;

protected:
    AudioDevice(uint32_t outputRate, int outputChannels);
    AudioMixer& GetMixer() { return *mMixer; }

private:
    std::shared_ptr<AudioMixer> mMixer;
};

} // namespace Corvane::Platform
