/*
 * Produces test audio. Tone writes a sine into interleaved 16-bit frames and copies each frame's
 * value to every channel. Encode scales the samples into floats and passes them to
 * Tools::EncodeOgg with a fixed fifth argument of 1234, then returns the encoder's bytes as a
 * vector. Save writes bytes to a file in binary mode.
 */
#include "OggFixture.h"

#include "SoundGen/OggWriter.h"

#include <cmath>
#include <fstream>

namespace OggFixture {

std::vector<int16_t> Tone(uint32_t frames, int channels, uint32_t rate, float hz, float amplitude)
{
    std::vector<int16_t> pcm(static_cast<size_t>(frames) * channels);
    for (uint32_t i = 0; i < frames; ++i) {
        // The phase depends only on the frame index. At rate 44100 and hz 441, frame 100 completes
        // one full cycle and gives sin(2π) ≈ 0.
        const float v = amplitude * std::sin(2.0f * 3.14159265f * hz * float(i) / float(rate));
        for (int c = 0; c < channels; ++c)
            pcm[size_t(i) * channels + c] = int16_t(v);
    }
    return pcm;
}

std::vector<uint8_t> Encode(const std::vector<int16_t>& interleaved, int channels, uint32_t rate, float quality)
{
    std::vector<float> samples(interleaved.size());
    for (size_t i = 0; i < interleaved.size(); ++i)
        samples[i] = float(interleaved[i]) / 32768.0f;
    std::string bytes = Tools::EncodeOgg(samples, channels, int(rate), quality, 1234);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void Save(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

} // namespace OggFixture
