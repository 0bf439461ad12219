#pragma once
// Makes the sound fixtures of the tests: PCM patterns, encoded as Ogg Vorbis by the sound tool's encoder.

#include <cstdint>
#include <string>
#include <vector>

namespace OggFixture {

// Interleaved 16-bit frames of a sine tone at the given amplitude.
std::vector<int16_t> Tone(uint32_t frames, int channels, uint32_t rate, float hz, float amplitude = 8000.0f);

// Encodes interleaved 16-bit PCM as an Ogg Vorbis file.
std::vector<uint8_t> Encode(const std::vector<int16_t>& interleaved, int channels, uint32_t rate,
                            float quality = 0.2f);

void Save(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace OggFixture
