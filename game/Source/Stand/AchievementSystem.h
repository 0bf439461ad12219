#pragma once
// Stand-in: the achievements' progress and their file. Its block is the version and a count of progress
// calls; Load applies only a block that reads whole.

#include <cstdint>

#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"
#include "Util/Singleton.h"

class AchievementSystem : public Corvane::Singleton<AchievementSystem> {
public:
    bool AddProgress(uint32_t id, uint32_t amount)
    {
        mProgress += amount;
        mLastId = id;
        return true;
    }
    void SetWonCounter(uint32_t count) { mWon = count; }
    void Reset() { mProgress = 0; }
    void Save(SaveWriter& writer) const
    {
        writer.U32(877);
        writer.U32(mProgress);
    }
    bool Load(SaveReader& reader)
    {
        uint32_t version = reader.U32();
        uint32_t progress = reader.U32();
        if (reader.Failed() || version != 877)
            return false;
        mProgress = progress;
        return true;
    }

    uint32_t mProgress = 0;
    uint32_t mLastId = 0;
    uint32_t mWon = 7;
};
