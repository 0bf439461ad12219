#pragma once
// Makes the sound fixtures of the tests: a sine tone, encoded as Ogg Vorbis by the sound tool's encoder.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "SoundGen/OggWriter.h"

namespace OggFixture {

// Interleaved 16-bit frames of a sine tone at the given amplitude.
inline std::vector<int16_t> Tone(uint32_t frames, int channels, uint32_t rate, float hz, float amplitude = 8000.0f)
{
    std::vector<int16_t> pcm(size_t(frames) * channels);
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = int16_t(amplitude * std::sin(2.0f * 3.14159265f * hz * float(i / channels) / float(rate)));
    return pcm;
}

// The bytes of an Ogg Vorbis file holding the PCM.
inline std::string Encode(const std::vector<int16_t>& pcm, int channels, uint32_t rate, float quality = 0.2f)
{
    std::vector<float> samples(pcm.begin(), pcm.end());
    for (float& sample : samples)
        sample /= 32768.0f;
    return Tools::EncodeOgg(samples, channels, int(rate), quality, 1234);
}

inline std::string File(uint32_t frames, int channels, uint32_t rate = 44100, float hz = 440.0f)
{
    return Encode(Tone(frames, channels, rate, hz), channels, rate);
}

} // namespace OggFixture
