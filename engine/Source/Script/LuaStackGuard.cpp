/*
 * Saves the stack height at construction and sets it back on destruction; a null state is skipped.
 */
#include "Script/LuaStackGuard.h"

#include <lua.hpp>

namespace Corvane {

LuaStackGuard::LuaStackGuard(lua_State* state) : mState(state), mTop(state ? lua_gettop(state) : 0) {}

LuaStackGuard::~LuaStackGuard()
{
    if (mState)
        lua_settop(mState, mTop);
}

} // namespace Corvane
