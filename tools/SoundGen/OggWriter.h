#pragma once
// Encodes samples as Ogg Vorbis with libvorbisenc: the sound tool's 44.1 kHz stereo files, and the sound
// fixtures of the engine's tests.

#include <string>
#include <vector>

namespace Tools {

// `interleaved` holds `channels` samples a frame in -1..1; the bytes of the whole Ogg Vorbis stream. An
// encoder that cannot start for the format is a ToolError.
std::string EncodeOgg(const std::vector<float>& interleaved, int channels, int rate, float quality, int serial);

// `stereo` holds interleaved left/right samples in -1..1. The stream's serial number comes from the file's
// name, so the same sound always gives the same bytes. Failures are ToolErrors naming the file.
void WriteOgg(const std::string& path, const std::vector<float>& stereo, float quality);

} // namespace Tools
