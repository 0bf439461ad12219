/*
 * Decodes an Ogg Vorbis file held in memory through vorbisfile callbacks, and separately walks the
 * raw pages to see whether the file ends with a whole final page. DecodeOgg reads the whole file
 * and opens it with callbacks over a MemorySource. It collects interleaved 16-bit samples until
 * the stream ends and records the declared length, so a caller can compare that length with what
 * was decoded and with the page check.
 */
#include "ToolKit/OggDecoder.h"

#include <algorithm>
#include <cstring>
#include <vorbis/vorbisfile.h>

#include "ToolKit/FileUtil.h"
#include "ToolKit/ToolError.h"

namespace Tools {

namespace {

struct MemorySource {
    const std::string* bytes;
    // A byte offset into *bytes. ReadMemory's min and SeekMemory's range check keep it from
    // passing bytes->size().
    size_t position;
};

size_t ReadMemory(void* destination, size_t size, size_t count, void* source)
{
    MemorySource* s = static_cast<MemorySource*>(source);
    if (size == 0)
        return 0;
    // Only whole items are read: with 10 bytes left and size 4, 2 items (8 bytes) are copied.
    size_t items = std::min(count, (s->bytes->size() - s->position) / size);
    std::memcpy(destination, s->bytes->data() + s->position, items * size);
    s->position += items * size;
    return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence)
{
    MemorySource* s = static_cast<MemorySource*>(source);
    // Any whence other than SEEK_SET or SEEK_CUR is treated as SEEK_END.
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(s->position) : ogg_int64_t(s->bytes->size());
    ogg_int64_t target = base + offset;
    if (target < 0 || target > ogg_int64_t(s->bytes->size()))
        return -1;
    s->position = size_t(target);
    return 0;
}

long TellMemory(void* source)
{
    return long(static_cast<MemorySource*>(source)->position);
}

} // namespace

bool OggEndsWithLastPage(const std::string& bytes)
{
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t at = 0;
    bool last = false;
    while (at < bytes.size()) {
        // An Ogg page has a 27-byte fixed header. Byte 26 is the number of lacing values that
        // follow it, the body length is their sum, and bit 0x04 of byte 5 marks the stream's last
        // page.
        if (bytes.size() - at < 27 || bytes.compare(at, 4, "OggS") != 0)
            return false;
        size_t segments = data[at + 26];
        if (bytes.size() - at < 27 + segments)
            return false;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i)
            body += data[at + 27 + i];
        last = (data[at + 5] & 0x04) != 0;
        at += 27 + segments + body;
    }
    // Empty input returns false, because no page has been seen.
    return last && at == bytes.size();
}

DecodedSound DecodeOgg(const std::string& path)
{
    std::string bytes = ReadWholeFile(path);
    MemorySource source{&bytes, 0};
    // The close callback is null because the source lives on this stack frame.
    ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    OggVorbis_File file;
    if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) < 0)
        throw ToolError(path + ": not an Ogg Vorbis sound");
    DecodedSound sound;
    vorbis_info* info = ov_info(&file, -1);
    sound.channels = info ? info->channels : 0;
    sound.rate = info ? info->rate : 0;
    sound.declaredFrames = ov_pcm_total(&file, -1);
    // ov_pcm_total gives a negative value when the stream's length cannot be read.
    if (sound.channels <= 0 || sound.declaredFrames < 0) {
        ov_clear(&file);
        throw ToolError(path + ": the Ogg Vorbis stream has no readable length");
    }
    sound.samples.reserve(size_t(sound.declaredFrames) * size_t(sound.channels));
    alignas(int16_t) char buffer[8192];
    int section = 0;
    for (;;) {
        // The arguments ask for little-endian, 2-byte, signed samples. got counts bytes, so got /
        // 2 samples are appended.
        long got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
        if (got == 0)
            break;
        if (got < 0) {
            ov_clear(&file);
            throw ToolError(path + ": the Ogg Vorbis stream breaks off while decoding");
        }
        const int16_t* words = reinterpret_cast<const int16_t*>(buffer);
        sound.samples.insert(sound.samples.end(), words, words + got / 2);
    }
    ov_clear(&file);
    sound.ended = OggEndsWithLastPage(bytes);
    return sound;
}

} // namespace Tools
