#pragma once
// The root of everything the game loads, initialises, updates and draws each frame: screens, windows,
// managers, field objects and panels. Containers skip disabled objects in both walks and count how often
// an object has been drawn in the current walk, so that an object listed twice can draw a second layer.

#include <cstdint>
#include <string>
#include <vector>

class Blank {
public:
    Blank() = default;
    virtual ~Blank() = default;

    Blank(const Blank&) = delete;
    Blank& operator=(const Blank&) = delete;

    virtual void Load() = 0;
    // Adds the image files Load will show that are worth decoding ahead, several at once (a level's load
    // does so before its parts load).
    virtual void ListImages(std::vector<std::string>& names) const {}
    virtual void Init() = 0;
    // eltime is the frame time in seconds; false asks the caller to run the update again this frame.
    virtual bool Update(float eltime) = 0;
    virtual void Draw() = 0;
    virtual void SetEnabled(bool enabled) { mEnabled = enabled ? 1 : 0; }

    bool IsEnabled() const { return mEnabled != 0; }
    void ResetDrawPass() { mDrawPass = 0; }
    void NextDrawPass() { ++mDrawPass; }
    uint16_t GetDrawPass() const { return mDrawPass; }

private:
    uint16_t mDrawPass = 0;
    uint8_t mEnabled = 1;
};
