#pragma once
// Stand-in: the queue of rewards waiting to be shown, window 7: a u32 count, then the reward ids.

#include <cstdint>
#include <vector>

#include "Blank.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

class RewardAlertSystemGui : public Blank {
public:
    void Load() override {}
    void Init() override { ++mInits; }
    bool Update(float) override { return true; }
    void Draw() override {}

    void Save(SaveWriter& writer) const
    {
        writer.U32(uint32_t(mQueue.size()));
        for (uint32_t id : mQueue)
            writer.U32(id);
    }
    bool Load(SaveReader& reader)
    {
        uint32_t count = reader.U32();
        if (!reader.CanHold(count, 4))
            return false;
        std::vector<uint32_t> queue(count);
        for (uint32_t& id : queue)
            id = reader.U32();
        if (reader.Failed())
            return false;
        mQueue = queue;
        return true;
    }

    std::vector<uint32_t> mQueue;
    int mInits = 0;
};
