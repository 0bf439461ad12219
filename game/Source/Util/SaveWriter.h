#pragma once
// Builds a save file in memory, field by field, little-endian, and puts it on disk in one step: the old
// file stays whole until the new one is complete and flushed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class SaveWriter {
public:
    void U8(uint8_t value) { mBytes.push_back(value); }
    void U16(uint16_t value) { Put(value, 2); }
    void U32(uint32_t value) { Put(value, 4); }
    void U64(uint64_t value) { Put(value, 8); }
    void I32(int32_t value) { Put(uint32_t(value), 4); }
    void F32(float value);
    // The code units of a text, without a length (the layouts put the length before it, in u16 or u32).
    void Units(const std::u16string& text);

    // The number of bytes written so far: the offset of the next field.
    size_t Tell() const { return mBytes.size(); }
    const std::vector<uint8_t>& GetBytes() const { return mBytes; }

    // Replaces the file at path with the bytes written; false (the old file untouched) on any failure.
    bool Commit(const std::string& path) const;

private:
    void Put(uint64_t value, int size);

    std::vector<uint8_t> mBytes;
};
