#pragma once
// Stand-in for the achievement system: no achievement is defined yet, none is won. Its file is the save
// version, a prize total of 0 and an empty list; progress is only counted, per achievement.

#include <cstdint>
#include <map>

#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

class AchievementSystem {
public:
    // Reads the achievement definitions (on the loading thread): none yet.
    void LoadData() {}
    void SetWonCounter(uint32_t count) { mWonCounter = count; }
    uint32_t GetWonCounter() const { return mWonCounter; }
    // Progress on an achievement; true when it was won by it: never, with none defined.
    bool AddProgress(uint32_t id, uint32_t amount)
    {
        mProgress[id] += amount;
        return false;
    }
    uint32_t GetProgress(uint32_t id) const
    {
        auto found = mProgress.find(id);
        return found == mProgress.end() ? 0 : found->second;
    }
    // Every record as in a new profile.
    void Reset() { mProgress.clear(); }
    void Save(SaveWriter& writer) const
    {
        writer.U32(877);
        writer.U32(0);
        writer.U32(0);
    }
    // False, nothing changed, for a block that is not an empty list of this version.
    bool Load(SaveReader& reader)
    {
        const uint32_t version = reader.U32();
        reader.U32();
        const uint32_t count = reader.U32();
        return !reader.Failed() && version == 877 && count == 0;
    }

private:
    uint32_t mWonCounter = 0;
    std::map<uint32_t, uint32_t> mProgress;
};
