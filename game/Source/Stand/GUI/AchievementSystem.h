#pragma once
// Stand-in for the achievement system: no achievement is defined yet, none is won, nothing is stored.

#include <cstdint>
#include <string>

class AchievementSystem {
public:
    // Reads the achievement definitions (on the loading thread): none yet.
    void LoadData() {}
    void SetWonCounter(uint32_t count) { mWonCounter = count; }
    uint32_t GetWonCounter() const { return mWonCounter; }
    // Progress on an achievement; true when it was won by it: never, with none defined.
    bool AddProgress(uint32_t, uint32_t) { return false; }
    bool Save(const std::string&) { return true; }
    // Resets every record, then reads the file: nothing to reset or read.
    bool Load(const std::string&) { return false; }

private:
    uint32_t mWonCounter = 0;
};
