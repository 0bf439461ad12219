#pragma once
// Reads a save file from an in-memory copy, little-endian, field by field, never past its end. The first
// read that does not fit, or a value its caller rejects, marks the reader failed for good; reads after that
// give 0, so a parser can read a whole record and test once at the end.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class SaveReader {
public:
    // No save file of the game comes near this; a larger one is not read.
    static constexpr size_t kMaxFileSize = 16u << 20;

    enum class OpenResult { Ok, Missing, Bad };

    SaveReader() = default;
    explicit SaveReader(std::vector<uint8_t> bytes) : mBytes(std::move(bytes)) {}
    SaveReader(const uint8_t* data, size_t size) : mBytes(data, data + size) {}

    // Takes a copy of the whole file. Missing: no such file; Bad: it exists but cannot be read or is too large.
    OpenResult Open(const std::string& path);

    uint8_t U8() { return uint8_t(Get(1)); }
    uint16_t U16() { return uint16_t(Get(2)); }
    uint32_t U32() { return uint32_t(Get(4)); }
    uint64_t U64() { return Get(8); }
    int32_t I32() { return int32_t(uint32_t(Get(4))); }
    float F32();
    // count code units; fails (empty result) when count passes maxUnits or the bytes left.
    std::u16string Units(uint32_t count, uint32_t maxUnits);
    // A flag byte: 0 or 1, anything else fails.
    bool Flag();

    // Fails unless count records of at least bytesEach bytes each fit in what is left; used before a
    // count read from the file decides how much to reserve or loop.
    bool CanHold(uint64_t count, size_t bytesEach);

    void Fail() { mFailed = true; }
    bool Failed() const { return mFailed; }
    // Fails on a whole record that belongs to another object than the one reading it (another kind, another
    // level's goals): the file was saved on the level as it was laid out otherwise. It counts only as the
    // reader's first failure: after one, what is read is no record at all.
    void FailOtherObject()
    {
        mOtherObject = mOtherObject || !mFailed;
        mFailed = true;
    }
    bool MetOtherObject() const { return mOtherObject; }
    // Where the reader stands and what it has met, to read a block again from there.
    struct Mark {
        size_t pos;
        bool failed, ranShort, otherObject;
    };
    Mark GetMark() const { return {mPos, mFailed, mShort, mOtherObject}; }
    void Restore(const Mark& mark)
    {
        mPos = mark.pos;
        mFailed = mark.failed;
        mShort = mark.ranShort;
        mOtherObject = mark.otherObject;
    }
    // The bytes ran out under a read or a list the file announced: the file was cut short. A whole file
    // whose values are refused fails without it.
    bool RanShort() const { return mShort; }
    size_t Tell() const { return mPos; }
    size_t Size() const { return mBytes.size(); }
    size_t Remaining() const { return mBytes.size() - mPos; }
    // Every byte read and nothing failed.
    bool Finished() const { return !mFailed && mPos == mBytes.size(); }
    const std::vector<uint8_t>& GetBytes() const { return mBytes; }

private:
    uint64_t Get(int size);

    std::vector<uint8_t> mBytes;
    size_t mPos = 0;
    bool mFailed = false;
    bool mShort = false;
    bool mOtherObject = false;
};
