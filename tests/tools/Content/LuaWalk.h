#pragma once
// Walking the tables of a Lua data file on the raw stack, as the content checks do, and naming where a value
// lies in the words of their problem lines.

#include <lua.hpp>
#include <set>
#include <string>

// Calls visit for each key and value of the table on the top of the stack, pushed at -2 and -1.
template <typename Visit>
void EachField(lua_State* L, Visit visit)
{
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        visit();
        lua_pop(L, 1);
    }
}

// How the key at the stack's index -2 (the key of a table walk) is written after its table's name.
inline std::string KeyText(lua_State* L)
{
    if (lua_type(L, -2) == LUA_TSTRING)
        return std::string(".") + lua_tostring(L, -2);
    return lua_type(L, -2) == LUA_TNUMBER ? "[" + std::to_string(lua_tointeger(L, -2)) + "]" : "[?]";
}

// The strings of the global array of that name (none when it is no table); other values are left out.
inline std::set<std::string> GlobalStrings(lua_State* L, const char* global)
{
    std::set<std::string> strings;
    lua_getglobal(L, global);
    if (lua_istable(L, -1))
        EachField(L, [&] {
            if (lua_type(L, -1) == LUA_TSTRING)
                strings.insert(lua_tostring(L, -1));
        });
    lua_pop(L, 1);
    return strings;
}
