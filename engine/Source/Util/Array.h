/*
 * Elements live in one new[] block of mCapacity default-constructed values, of which the first
 * mUsed count. Add grows the block through Reallocate, which copies element by element, and Clear
 * frees it; the destructor runs Clear too. Copying is deleted because the block is owned.
 */
#pragma once
// A growable array with a used count and its own doubling rule; named arrays trace their
// reallocations to "Array.log".

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "Log/ReportAssert.h"

namespace Corvane {

template <typename T>
class Array {
public:
    Array() = default;
    explicit Array(const std::string& name) : mName(name) {}
    ~Array() { Clear(); }

    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;

    void Add(const T& value)
    {
        // Grows only when full, to used × 2 + 1, so capacity goes 0, 1, 3, 7. The sum is worked in
        // 64 bits so the doubling itself cannot wrap.
        if (uint64_t(mUsed) + 1 > mCapacity) {
            uint64_t grown = uint64_t(mUsed) * 2 + 1;
            // A capacity past the uint32 range fails the check, and the value is dropped with the
            // array left as it was.
            if (grown > std::numeric_limits<uint32_t>::max()) {
                CORVANE_CHECK_TAG("Corvane.dll", false, "Array capacity overflow " + mName);
                return;
            }
            Reallocate(uint32_t(grown));
        }
        mData[mUsed] = value;
        ++mUsed;
    }

    T& operator[](uint32_t index)
    {
        if (index >= mUsed) {
            CORVANE_CHECK_TAG("Corvane.dll", false,
                              "index>size index=" + std::to_string(index) + "mUsed=" + std::to_string(mUsed) + " " + mName);
            // There is one default value per element type, shared by every Array<T> and reset on
            // each bad index, so writing through it changes nothing in any array.
            static T fallback{};
            fallback = T{};
            return fallback;
        }
        return mData[index];
    }

    void Reallocate(uint32_t capacity)
    {
        T* block = new T[capacity];
        // A smaller capacity drops the elements past it: used 5 with capacity 3 keeps 3.
        uint32_t keep = mUsed < capacity ? mUsed : capacity;
        for (uint32_t i = 0; i < keep; ++i)
            block[i] = mData[i];
        delete[] mData;
        mData = block;
        mCapacity = capacity;
        mUsed = keep;
        if (!mName.empty()) {
            char line[8192];
            std::snprintf(line, sizeof line, "Reallocate = %s\n", mName.c_str());
            AppendTrace(line);
        }
    }

    void Clear()
    {
        delete[] mData;
        mData = nullptr;
        mCapacity = 0;
        mUsed = 0;
        // Also run from the destructor, so a named array logs its name when it is destroyed.
        if (!mName.empty())
            AppendTrace(mName + "\n");
    }

    uint32_t GetUsed() const { return mUsed; }
    uint32_t GetCapacity() const { return mCapacity; }
    void SetName(const std::string& name) { mName = name; }

private:
    static void AppendTrace(const std::string& line)
    {
        if (FILE* file = std::fopen("Array.log", "a+")) {
            std::fputs(line.c_str(), file);
            std::fclose(file);
        }
    }

    T* mData = nullptr;
    uint32_t mCapacity = 0;
    uint32_t mUsed = 0;
    std::string mName;
};

} // namespace Corvane
