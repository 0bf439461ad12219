#pragma once
// Puts a Lua stack back to its height at construction when the scope ends, whatever the readers pushed.

struct lua_State;

namespace Corvane {

class LuaStackGuard {
public:
    explicit LuaStackGuard(lua_State* state);
    ~LuaStackGuard();

    LuaStackGuard(const LuaStackGuard&) = delete;
    LuaStackGuard& operator=(const LuaStackGuard&) = delete;

private:
    lua_State* mState;
    int mTop;
};

} // namespace Corvane
