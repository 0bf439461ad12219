#pragma once
// The Ogg Vorbis decoder: decodes from the file's bytes held in memory, never from disk after the open.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include "File/FileData.h"
#include "Sound/SoundFile.h"

namespace Corvane {

class SoundOGG : public SoundFile {
public:
    // The file's bytes as the decoder library reads them, through the callbacks below.
    struct MemorySource {
        const uint8_t* data = nullptr;
        uint32_t length = 0;
        uint32_t position = 0;
    };

    SoundOGG();
    ~SoundOGG() override;

    // Reads the whole file through the file system's search folders, then opens it as OpenMemory does.
    bool Open(const std::string& name) override;
    // Opens a copy of an Ogg Vorbis file's bytes. Files of more than two channels are refused.
    bool OpenMemory(const void* data, size_t size);
    void Rewind() override;
    int Read(uint8_t* destination, int bytes, bool loop) override;
    void Close() override;
    bool IsOpen() const { return mOpen; }

    // The decoder library's view of a MemorySource: fread, fseek, fclose and ftell over memory.
    static size_t MemoryRead(void* destination, size_t size, size_t count, void* source);
    static int MemorySeek(void* source, int64_t offset, int whence);
    static int MemoryClose(void* source);
    static long MemoryTell(void* source);

private:
    struct Stream;

    bool OpenSource();
    // Decodes until the destination is full or the data ends; returns the bytes decoded.
    int ReadPass(uint8_t* destination, int bytes);

    std::unique_ptr<Stream> mStream;
    bool mOpen = false;
    MemorySource mSource;
    FileData mBytes;
};

} // namespace Corvane
