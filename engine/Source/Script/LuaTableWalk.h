#pragma once
// Visits every value of a Lua table in the interpreter's traversal order (raw, no metamethods), or the
// values of a list in index order. The visitor gets each value as a LuaObject; whatever it pushes is
// popped before the walk goes on.

#include <lua.hpp>

#include "Script/LuaObject.h"
#include "Script/LuaStackGuard.h"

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

// The values at 1, 2, ... of a list, in that order, up to the first nil (raw lookups).
template <typename Visitor>
void ForEachListValue(const LuaObject& list, Visitor&& visit)
{
    if (!list.IsTable())
        return;
    for (int i = 1;; ++i) {
        LuaStackGuard guard(list.GetState());
        LuaObject entry = list.GetByIndex(i);
        if (entry.IsNil())
            return;
        visit(entry);
    }
}

} // namespace Corvane
