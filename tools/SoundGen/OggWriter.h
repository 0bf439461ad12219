#pragma once
// Encodes 44.1 kHz stereo samples as an Ogg Vorbis file with libvorbisenc.

#include <string>
#include <vector>

namespace Tools {

// `stereo` holds interleaved left/right samples in -1..1. The stream's serial number comes from the file's
// name, so the same sound always gives the same bytes. Failures are ToolErrors naming the file.
void WriteOgg(const std::string& path, const std::vector<float>& stereo, float quality);

} // namespace Tools
