/*
 * Decodes Ogg Vorbis to 16-bit PCM with libvorbisfile, which reads from a copy of the file kept in
 * mBytes. It reads through callbacks over mSource, a cursor into that copy. Open fills the copy
 * from the file system, and OpenMemory copies the caller's bytes. Both then run OpenSource, which
 * checks the stream and computes the total PCM bytes. Read repeats ReadPass, rewinding for loops
 * and padding with silence. Every open first closes the previous stream.
 */
#include "Sound/SoundOGG.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "File/FileSysManager.h"
#include "Log/LogManager.h"

namespace Corvane {

namespace {
// A damaged stream reports each gap once; this many in a row means there is nothing left to find.
constexpr int kMaxHolesInARow = 64;
} // namespace

struct SoundOGG::Stream {
    OggVorbis_File file{};
};

SoundOGG::SoundOGG() : mStream(std::make_unique<Stream>()) {}

SoundOGG::~SoundOGG()
{
    Close();
}

bool SoundOGG::Open(const std::string& name)
{
    Close();
    FileSysManager* files = FileSysManager::GetSingletonPtr();
    if (!files || !files->FindFileData(name, "rb", mBytes)) {
        LogFileFault(name, "File not load: " + name);
        return false;
    }
    return OpenSource();
}

bool SoundOGG::OpenMemory(const void* data, size_t size)
{
    Close();
    // Empty or null input is refused, and sizes must fit mBytes' 32-bit allocation. The copy means
    // the caller's block need not outlive the decoder.
    if (!data || size == 0 || size >= std::numeric_limits<uint32_t>::max())
        return false;
    char* block = mBytes.Allocate(uint32_t(size));
    if (!block)
        return false;
    std::memcpy(block, data, size);
    return OpenSource();
}

bool SoundOGG::OpenSource()
{
    if (mBytes.GetSize() == 0)
        return false;
    // mSource is a member, so the address handed to the library as its data source stays fixed for
    // the life of the stream.
    mSource = MemorySource{reinterpret_cast<const uint8_t*>(mBytes.GetData()), mBytes.GetSize(), 0};
    const ov_callbacks callbacks = {&SoundOGG::MemoryRead, &SoundOGG::MemorySeek, &SoundOGG::MemoryClose,
                                    &SoundOGG::MemoryTell};
    // On failure the library clears the stream itself.
    if (ov_open_callbacks(&mSource, &mStream->file, nullptr, 0, callbacks) < 0)
        return false;
    mOpen = true;

    const vorbis_info* info = ov_info(&mStream->file, -1);
    const ogg_int64_t frames = ov_pcm_total(&mStream->file, -1);
    // Only mono or stereo with a positive rate and a known length is accepted. A rejected stream
    // is closed again.
    if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0 || frames < 0) {
        Close();
        return false;
    }
    mFormat = Platform::AudioFormat::Pcm16(uint16_t(info->channels), uint32_t(info->rate));
    const uint64_t total = uint64_t(frames) * mFormat.blockAlign;
    // The total must fit an int, because Read and ReadPass count bytes in int.
    if (total > uint64_t(std::numeric_limits<int32_t>::max())) {
        Close();
        return false;
    }
    mTotalBytes = uint32_t(total);
    mPosition = 0;
    return true;
}

void SoundOGG::Rewind()
{
    mPosition = 0;
    if (mOpen)
        ov_pcm_seek(&mStream->file, 0);
}

void SoundOGG::Close()
{
    if (!mOpen)
        return;
    ov_clear(&mStream->file);
    mOpen = false;
}

int SoundOGG::ReadPass(uint8_t* destination, int bytes)
{
    int got = 0;
    int holes = 0;
    while (mPosition < mTotalBytes && got < bytes) {
        int link = 0;
        // The arguments ask for little-endian, 2-byte, signed samples. The link index is not used.
        const long n = ov_read(&mStream->file, reinterpret_cast<char*>(destination + got), bytes - got, 0, 2, 1, &link);
        // Only consecutive holes count, since a successful read resets the counter.
        if (n == OV_HOLE) {
            if (++holes > kMaxHolesInARow)
                break;
            continue;
        }
        // The end of the data, or damage the decoder cannot get past.
        if (n <= 0)
            break;
        holes = 0;
        got += int(n);
        mPosition += uint32_t(n);
    }
    return got;
}

int SoundOGG::Read(uint8_t* destination, int bytes, bool loop)
{
    if (!destination || bytes <= 0)
        return 0;
    int got = 0;
    if (mOpen) {
        // A looping read starts over at each end of the data, until a pass from the start yields nothing:
        // an empty or broken file must not spin here.
        bool fromStart = false;
        // Example: 1000 bytes asked with 300 left and loop set. The first pass gives 300, the
        // rewind starts over, and the second pass gives 700, so 1000 is returned. For an empty
        // file, the pass after the rewind yields 0 and the rest is silence.
        for (;;) {
            const int pass = ReadPass(destination + got, bytes - got);
            got += pass;
            if (got >= bytes)
                return got;
            if (!loop || (fromStart && pass == 0))
                break;
            Rewind();
            fromStart = true;
        }
    }
    std::memset(destination + got, 0, size_t(bytes - got));
    return got;
}

size_t SoundOGG::MemoryRead(void* destination, size_t size, size_t count, void* source)
{
    if (!destination || !source)
        return 0;
    auto* s = static_cast<MemorySource*>(source);
    const size_t left = s->position < s->length ? s->length - s->position : 0;
    if (size == 0 || count == 0)
        return 0;
    // Copies only whole items, as fread does. Example: size 4, count 10 and 10 bytes left copy 8
    // bytes and return 2. Comparing count with left / size keeps size * count from overflowing.
    if (count <= left / size) {
        std::memcpy(destination, s->data + s->position, size * count);
        s->position += uint32_t(size * count);
        return count;
    }
    const size_t whole = left / size;
    std::memcpy(destination, s->data + s->position, whole * size);
    s->position += uint32_t(whole * size);
    return whole;
}

int SoundOGG::MemorySeek(void* source, int64_t offset, int whence)
{
    if (!source)
        return -1;
    auto* s = static_cast<MemorySource*>(source);
    int64_t target = 0;
    switch (whence) {
    case SEEK_SET:
        target = offset;
        break;
    case SEEK_CUR:
        target = int64_t(s->position) + offset;
        break;
    case SEEK_END:
        target = int64_t(s->length) - 1 + offset;
        break;
    default:
        return -1;
    }
    // A target outside the data returns -1 and leaves the position as it was.
    if (target < 0 || target >= int64_t(s->length))
        return -1;
    s->position = uint32_t(target);
    return 0;
}

// Nothing to release: the bytes belong to mBytes and live until the next open or the decoder's
// end.
int SoundOGG::MemoryClose(void* source)
{
    return source ? 0 : -1;
}

long SoundOGG::MemoryTell(void* source)
{
    if (!source)
        return -1;
    return long(static_cast<MemorySource*>(source)->position);
}

} // namespace Corvane
