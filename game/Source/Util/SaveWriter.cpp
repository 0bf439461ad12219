/*
 * Appends each field to a byte vector, low byte first, the same order SaveReader expects, and
 * writes the finished buffer in one call only when Commit is called.
 */
#include "Util/SaveWriter.h"

#include <cstring>

#include "Platform/DurableFile.h"

void SaveWriter::Put(uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        mBytes.push_back(uint8_t(value >> (8 * i)));
}

void SaveWriter::F32(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    U32(bits);
}

void SaveWriter::Units(const std::u16string& text)
{
    for (char16_t unit : text)
        U16(uint16_t(unit));
}

bool SaveWriter::Commit(const std::string& path) const
{
    if (path.empty())
        return false;
    return Corvane::Platform::ReplaceFile(path, mBytes.data(), mBytes.size());
}
