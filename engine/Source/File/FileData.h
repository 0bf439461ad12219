#pragma once
// One whole file in memory with a read cursor. The block always ends in a 0 byte past the contents, so a
// text file can be used as a C string.

#include <cstdint>

namespace Corvane {

class FileData {
public:
    FileData() = default;
    ~FileData() { Free(); }

    FileData(const FileData&) = delete;
    FileData& operator=(const FileData&) = delete;
    FileData(FileData&& other) noexcept;
    FileData& operator=(FileData&& other) noexcept;

    // Copies up to n bytes from the cursor (fewer at the end) and advances it; returns the count copied.
    uint32_t Read(void* destination, uint32_t n);
    void Free();

    // Replaces the contents with a block of size bytes plus the closing 0, cursor at the start. Returns the
    // block to fill, or null (and the object empty) when the memory cannot be had.
    char* Allocate(uint32_t size);

    const char* GetData() const { return mData; }
    uint32_t GetSize() const { return mSize; }
    // Bytes between the cursor and the end.
    uint32_t GetRemaining() const { return uint32_t(mEnd - mCursor); }

private:
    char* mData = nullptr;
    char* mCursor = nullptr;
    char* mEnd = nullptr;
    uint32_t mSize = 0;
};

} // namespace Corvane
