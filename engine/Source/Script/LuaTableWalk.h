#pragma once
// Visits every value of a Lua table in the interpreter's traversal order (raw, no metamethods). The
// visitor gets each value as a LuaObject; whatever it pushes is popped before the walk goes on.

#include <lua.hpp>

#include "Script/LuaObject.h"

namespace Corvane {

template <typename Visitor>
void ForEachTableValue(const LuaObject& table, Visitor&& visit)
{
    lua_State* state = table.GetState();
    if (!table.IsTable() || !lua_checkstack(state, 3))
        return;
    int tableIndex = table.GetIndex();
    int top = lua_gettop(state);
    lua_pushnil(state);
    while (lua_next(state, tableIndex) != 0) {
        int valueIndex = lua_gettop(state);
        visit(LuaObject(state, valueIndex));
        // Keep only the key for the next step.
        lua_settop(state, valueIndex - 1);
    }
    lua_settop(state, top);
}

} // namespace Corvane
