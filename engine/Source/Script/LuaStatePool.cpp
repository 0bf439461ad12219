#include "Script/LuaStatePool.h"

#include <atomic>

#include "Script/LuaDataState.h"

namespace Corvane {

namespace {

// States kept waiting: one per thread that reads data at the same time (a load's helpers too), and a few
// nested reads.
constexpr size_t kMaxWaiting = 8;
// A state that holds more than this after a script is collected before it waits, and closed if it still does.
constexpr int kMaxHeldKb = 64 * 1024;

// A script that outlives the pool (a static of its own) closes its state instead of handing it back.
std::atomic<bool> sPoolGone{false};

} // namespace

LuaStatePool& LuaStatePool::Get()
{
    static LuaStatePool pool;
    return pool;
}

LuaStatePool::~LuaStatePool()
{
    sPoolGone = true;
}

std::unique_ptr<LuaDataState> LuaStatePool::Acquire()
{
    if (!sPoolGone) {
        std::lock_guard<std::mutex> lock(mLock);
        if (!mWaiting.empty()) {
            std::unique_ptr<LuaDataState> state = std::move(mWaiting.back());
            mWaiting.pop_back();
            return state;
        }
    }
    return std::make_unique<LuaDataState>();
}

void LuaStatePool::Release(std::unique_ptr<LuaDataState> state)
{
    if (!state || sPoolGone || !state->Reset())
        return;
    if (state->GetMemoryKb() > kMaxHeldKb) {
        state->Collect();
        if (state->GetMemoryKb() > kMaxHeldKb)
            return;
    }
    std::lock_guard<std::mutex> lock(mLock);
    if (mWaiting.size() < kMaxWaiting)
        mWaiting.push_back(std::move(state));
}

} // namespace Corvane
