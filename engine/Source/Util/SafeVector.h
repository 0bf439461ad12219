/*
 * Wraps a std::vector and a name, and only operator[] adds a check; every other member forwards
 * straight to the vector, so front, back, erase and the iterators are unchecked. Both subscripts
 * go through At, the const one by way of a const_cast, so a bad index reports the same way from
 * either.
 */
#pragma once
// A growable sequence whose indexing is checked; the failure names the element type and the vector.

#include <cstdint>
#include <string>
#include <vector>

#include "Log/ReportAssert.h"
#include "Util/TypeName.h"

namespace Corvane {

template <typename T>
class SafeVector {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    // The index is uint32_t, so a negative int passed in wraps to a large value and fails the
    // check instead of reading before the storage.
    T& operator[](uint32_t index) { return At(index); }
    const T& operator[](uint32_t index) const { return const_cast<SafeVector*>(this)->At(index); }

    void push_back(const T& value) { mElements.push_back(value); }
    void push_back(T&& value) { mElements.push_back(std::move(value)); }
    template <typename... Args>
    T& emplace_back(Args&&... args) { return mElements.emplace_back(std::forward<Args>(args)...); }
    void pop_back() { mElements.pop_back(); }
    void clear() { mElements.clear(); }
    void resize(size_t n) { mElements.resize(n); }
    void reserve(size_t n) { mElements.reserve(n); }
    iterator erase(iterator it) { return mElements.erase(it); }
    iterator erase(iterator first, iterator last) { return mElements.erase(first, last); }
    iterator insert(iterator it, const T& value) { return mElements.insert(it, value); }
    size_t size() const { return mElements.size(); }
    bool empty() const { return mElements.empty(); }
    T& front() { return mElements.front(); }
    T& back() { return mElements.back(); }
    iterator begin() { return mElements.begin(); }
    iterator end() { return mElements.end(); }
    const_iterator begin() const { return mElements.begin(); }
    const_iterator end() const { return mElements.end(); }

    void SetName(const std::string& name) { mName = name; }
    const std::string& GetName() const { return mName; }
    // Hands out the storage itself, past the check, for work such as Skeleton's in-place sort.
    std::vector<T>& Elements() { return mElements; }

private:
    // An index at or past size() builds a message with the index, the size, the element type's
    // readable name and the name given by SetName, reports it, and returns a shared static element
    // instead.
    T& At(uint32_t index)
    {
        if (index >= mElements.size()) {
            std::string message = "index>size index=" + std::to_string(index) + "size=" +
                                  std::to_string(mElements.size()) + " " + TypeName<T>() + "," + mName;
            CORVANE_CHECK_TAG("Corvane.dll", false, message);
            // Going on past the report must never touch memory outside the storage.
            static T fallback{};
            // Reset on every bad access, so a value written through an earlier bad index is never
            // read back by a later one.
            fallback = T{};
            return fallback;
        }
        return mElements[index];
    }

    std::vector<T> mElements;
    std::string mName;
};

} // namespace Corvane
