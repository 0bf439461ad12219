#pragma once
// Our own software mixer: sums every playing buffer into the output, resampling each to the output rate,
// spreading mono to both sides, applying gain and pan, and clipping to 16 bits.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "Platform/AudioFormat.h"

namespace Corvane::Platform {

class AudioBuffer;

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    // Largest buffer accepted, about six minutes of 44.1 kHz stereo: a bigger request comes from a bad file.
    static constexpr uint32_t kMaxBufferBytes = 64u << 20;

    AudioMixer(uint32_t outputRate, int outputChannels);

    // A stopped, silent buffer at position 0; null for a format other than 16-bit mono or stereo or a size
    // outside 1 frame .. kMaxBufferBytes.
    std::unique_ptr<AudioBuffer> CreateBuffer(const AudioFormat& format, uint32_t bytes);
    // A new buffer over the same samples, stopped at position 0, with the original's volume, pan and frequency.
    std::unique_ptr<AudioBuffer> DuplicateBuffer(const AudioBuffer& original);

    // Writes `frames` interleaved 16-bit frames of the output format.
    void Mix(int16_t* out, uint32_t frames);

    uint32_t GetOutputRate() const { return mOutputRate; }
    int GetOutputChannels() const { return mOutputChannels; }

private:
    friend class AudioBuffer;
    static constexpr uint32_t kChunkFrames = 1024;

    // Both run with mMutex held.
    void List(AudioBuffer* buffer);
    void Unlist(AudioBuffer* buffer);

    std::mutex mMutex;
    uint32_t mOutputRate;
    int mOutputChannels;
    std::vector<AudioBuffer*> mPlaying;
    std::vector<float> mAccumulator; // stereo, kChunkFrames frames
};

} // namespace Corvane::Platform
