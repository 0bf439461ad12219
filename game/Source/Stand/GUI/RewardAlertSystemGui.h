#pragma once
// Stand-in for the reward alert (window 7): no achievement is ever won yet, so no reward waits and the
// window never shows. Its block of the level-in-progress file is the queue: a count, then the reward ids.

#include <cstdint>
#include <vector>

#include "Blank.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

class RewardAlertSystemGui : public Blank {
public:
    void Load() override {}
    void Init() override { mQueue.clear(); }
    bool Update(float) override { return true; }
    void Draw() override {}
    // Shows the window when rewards wait and no window is shown: none ever waits here.
    void CheckRewards() {}
    void AddReward(uint32_t id) { mQueue.push_back(id); }
    const std::vector<uint32_t>& GetQueue() const { return mQueue; }
    void Save(SaveWriter& writer) const
    {
        writer.U32(uint32_t(mQueue.size()));
        for (uint32_t id : mQueue)
            writer.U32(id);
    }
    // False, the queue unchanged, when the block does not read whole.
    bool Load(SaveReader& reader)
    {
        const uint32_t count = reader.U32();
        if (!reader.CanHold(count, 4))
            return false;
        std::vector<uint32_t> queue(count);
        for (uint32_t& id : queue)
            id = reader.U32();
        if (reader.Failed())
            return false;
        mQueue = std::move(queue);
        return true;
    }

private:
    std::vector<uint32_t> mQueue;
};
