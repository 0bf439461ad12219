/*
 * Reads a save through a cursor over an owned byte vector. Get is the one bounds check behind
 * every integer read, and F32 and Flag build on those reads, so one failed read makes all later
 * reads return 0. mShort tells a truncated file apart from refused values.
 */
#include "Util/SaveReader.h"

#include <cstring>

#include "Platform/DurableFile.h"

SaveReader::OpenResult SaveReader::Open(const std::string& path)
{
    mPos = 0;
    mFailed = false;
    mShort = false;
    if (path.empty()) {
        mBytes.clear();
        return OpenResult::Missing;
    }
    switch (Corvane::Platform::ReadWholeFile(path, kMaxFileSize, mBytes)) {
    case Corvane::Platform::ReadResult::Ok:
        return OpenResult::Ok;
    case Corvane::Platform::ReadResult::Missing:
        return OpenResult::Missing;
    default:
        mBytes.clear();
        mFailed = true;
        return OpenResult::Bad;
    }
}

uint64_t SaveReader::Get(int size)
{
    if (mFailed || Remaining() < size_t(size)) {
        // Only running out of bytes while the reader is still healthy counts as a short file; a
        // read after a refused value does not.
        mShort = mShort || !mFailed;
        mFailed = true;
        return 0;
    }
    uint64_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= uint64_t(mBytes[mPos + i]) << (8 * i);
    mPos += size_t(size);
    return value;
}

float SaveReader::F32()
{
    uint32_t bits = U32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::u16string SaveReader::Units(uint32_t count, uint32_t maxUnits)
{
    std::u16string text;
    if (count > maxUnits || !CanHold(count, 2))
        mFailed = true;
    if (mFailed)
        return text;
    text.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        text[i] = char16_t(U16());
    return text;
}

bool SaveReader::Flag()
{
    uint8_t value = U8();
    if (value > 1)
        mFailed = true;
    return value == 1;
}

bool SaveReader::CanHold(uint64_t count, size_t bytesEach)
{
    // Divides rather than multiplies so a huge count cannot overflow: 1000 records of 8 bytes with
    // 7000 bytes left fails, since 1000 > 875.
    if (!mFailed && bytesEach > 0 && count > Remaining() / bytesEach)
        mFailed = mShort = true;
    return !mFailed;
}
