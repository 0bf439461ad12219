#pragma once
// A decoder of one sound file into 16-bit PCM, read in pieces from the start (or from where a rewind put it).

#include <cstdint>
#include <string>

#include "Platform/AudioFormat.h"

namespace Corvane {

class SoundFile {
public:
    virtual ~SoundFile() = default;

    virtual bool Open(const std::string& name) { return true; }
    virtual void Rewind() {}
    // Fills all `bytes` bytes of the destination: decoded sound, then silence once the data ends (with loop
    // set, the data starts over instead). Returns the bytes of decoded sound.
    virtual int Read(uint8_t* destination, int bytes, bool loop) { return 0; }
    virtual void Close() {}

    const Platform::AudioFormat& GetFormat() const { return mFormat; }
    // PCM bytes of the whole file.
    uint32_t GetTotalBytes() const { return mTotalBytes; }
    // PCM bytes delivered since the start or the last rewind.
    uint32_t GetPosition() const { return mPosition; }

protected:
    Platform::AudioFormat mFormat;
    uint32_t mTotalBytes = 0;
    uint32_t mPosition = 0;
};

} // namespace Corvane
