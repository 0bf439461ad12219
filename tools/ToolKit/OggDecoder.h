#pragma once
// Decodes a whole Ogg Vorbis file to 16-bit samples, to check what the sound tool wrote.

#include <cstdint>
#include <string>
#include <vector>

namespace Tools {

struct DecodedSound {
    int channels = 0;
    long rate = 0;
    int64_t declaredFrames = 0; // what the stream says its length is
    bool ended = false;          // the file closes with the stream's last page, whole: nothing was cut off
    std::vector<int16_t> samples; // interleaved; samples.size() / channels frames were decoded
    int64_t Frames() const { return channels > 0 ? int64_t(samples.size()) / channels : 0; }
};

// A missing file, a file that is not Ogg Vorbis or a stream that breaks off is a ToolError naming it.
DecodedSound DecodeOgg(const std::string& path);

// A stream cut short still decodes up to its last whole page, so its length alone does not tell. A whole
// stream is a chain of whole pages, the last of them marked as the stream's end.
bool OggEndsWithLastPage(const std::string& bytes);

} // namespace Tools
