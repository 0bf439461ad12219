#pragma once
// The data scripts' Lua states that wait to be used again: making a state and opening its libraries costs
// more than many of the small files one runs. Every thread takes from the same pool; a state is used by
// one thread at a time and comes back reset (see LuaDataState).

#include <memory>
#include <mutex>
#include <vector>

namespace Corvane {

class LuaDataState;

class LuaStatePool {
public:
    static LuaStatePool& Get();

    ~LuaStatePool();

    // A waiting state, or a new one (whose state is null when Lua could not make one).
    std::unique_ptr<LuaDataState> Acquire();
    // Resets the state and keeps it for the next one who asks; a state that cannot be reset, or beyond the
    // pool's size, is closed.
    void Release(std::unique_ptr<LuaDataState> state);

private:
    LuaStatePool() = default;

    std::mutex mLock;
    std::vector<std::unique_ptr<LuaDataState>> mWaiting;
};

} // namespace Corvane
