#pragma once
// Stand-in for the panel's customer portraits: it keeps the level's customer line-up, which repeats, and
// which customer must come next; no portrait is drawn yet.

#include <cstdint>
#include <vector>

class GamePanelPers {
public:
    // Customer codes start here; a portrait's kind is its code less this.
    static constexpr uint8_t kFirstCode = 139;

    void Init() { mStart = 0, mMoving = 0; }
    void ClearQueue() { mQueue.clear(), mStart = 0; }
    void AddCustomer(uint8_t code) { mQueue.push_back(uint32_t(code) - kFirstCode); }
    const std::vector<uint32_t>& GetQueue() const { return mQueue; }
    // The code of the customer that must come next; 0 without a line-up.
    uint8_t GetCurrentCode() const { return mQueue.empty() ? 0 : uint8_t(mQueue[mStart] + kFirstCode); }
    // The next customer has set off: the line-up moves on by one.
    void SetSkipFlag()
    {
        if (!mQueue.empty())
            mStart = (mStart + 1) % uint32_t(mQueue.size());
    }
    bool Update(float) { return true; }
    void Draw() {}

private:
    std::vector<uint32_t> mQueue;
    uint32_t mStart = 0;
    uint8_t mMoving = 0;
};
