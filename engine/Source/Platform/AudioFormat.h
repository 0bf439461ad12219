#pragma once
// The sample layout of a sound buffer: interleaved signed 16-bit PCM, mono or stereo.

#include <cstdint>

namespace Corvane::Platform {

struct AudioFormat {
    uint16_t channels = 2;
    uint32_t sampleRate = 44100;
    uint16_t bitsPerSample = 16;
    uint16_t blockAlign = 4;         // bytes of one frame: channels x 2
    uint32_t bytesPerSecond = 176400; // blockAlign x sampleRate

    static AudioFormat Pcm16(uint16_t channels, uint32_t sampleRate)
    {
        AudioFormat f;
        f.channels = channels;
        f.sampleRate = sampleRate;
        f.bitsPerSample = 16;
        f.blockAlign = uint16_t(channels * 2);
        f.bytesPerSecond = f.blockAlign * sampleRate;
        return f;
    }
};

} // namespace Corvane::Platform
