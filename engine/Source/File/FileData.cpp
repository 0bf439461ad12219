/*
 * Holds one file's bytes in a single owned block with a read cursor. Allocate makes the block,
 * Read consumes it, and Free or the destructor releases it. A move hands the block over and leaves
 * the source empty.
 */
#include "File/FileData.h"

#include <cstring>
#include <new>
#include <utility>

namespace Corvane {

FileData::FileData(FileData&& other) noexcept
    : mData(std::exchange(other.mData, nullptr)), mCursor(std::exchange(other.mCursor, nullptr)),
      mEnd(std::exchange(other.mEnd, nullptr)), mSize(std::exchange(other.mSize, 0))
{
}

FileData& FileData::operator=(FileData&& other) noexcept
{
    // On self-move, Free would release the block before it could be taken.
    if (this != &other) {
        Free();
        mData = std::exchange(other.mData, nullptr);
        mCursor = std::exchange(other.mCursor, nullptr);
        mEnd = std::exchange(other.mEnd, nullptr);
        mSize = std::exchange(other.mSize, 0);
    }
    return *this;
}

uint32_t FileData::Read(void* destination, uint32_t n)
{
    // Compared against what is left rather than forming cursor + n, which may point past the block.
    uint32_t left = GetRemaining();
    if (n > left)
        n = left;
    // A null destination copies nothing and leaves the cursor where it was.
    if (n == 0 || destination == nullptr)
        return 0;
    std::memcpy(destination, mCursor, n);
    mCursor += n;
    return n;
}

void FileData::Free()
{
    delete[] mData;
    mData = nullptr;
    mCursor = nullptr;
    mEnd = nullptr;
    mSize = 0;
}

char* FileData::Allocate(uint32_t size)
{
    // The old block goes first, so a failed allocation leaves the object empty rather than holding
    // the old contents.
    Free();
    char* block = new (std::nothrow) char[size_t(size) + 1];
    if (!block)
        return nullptr;
    mData = block;
    mCursor = block;
    mEnd = block + size;
    *mEnd = 0;
    mSize = size;
    return block;
}

} // namespace Corvane
