/*
 * Reads one Lua stack value through the C API, by its type. With no state it reads as nil, 0 or an
 * empty string. Each lookup first checks that the value is a table and that the stack has room;
 * otherwise it pushes nil instead, so every lookup pushes exactly one value and its result is the
 * new top. The fixed-count number readers all go through one helper, which gathers the values
 * before writing any output.
 */
#include "Script/LuaObject.h"

#include <lua.hpp>

namespace Corvane {

bool LuaObject::IsString() const
{
    return mState && lua_isstring(mState, mIndex);
}

bool LuaObject::IsNumber() const
{
    return mState && lua_isnumber(mState, mIndex);
}

bool LuaObject::IsNil() const
{
    return !mState || lua_type(mState, mIndex) == LUA_TNIL;
}

bool LuaObject::IsTable() const
{
    return mState && lua_type(mState, mIndex) == LUA_TTABLE;
}

float LuaObject::GetNumber() const
{
    // lua_tonumber converts numeric strings too; any other value gives 0.
    return mState ? float(lua_tonumber(mState, mIndex)) : 0.0f;
}

std::string LuaObject::GetString() const
{
    if (!mState)
        return std::string();
    int type = lua_type(mState, mIndex);
    size_t length = 0;
    if (type == LUA_TSTRING) {
        const char* text = lua_tolstring(mState, mIndex, &length);
        return std::string(text, length);
    }
    // Values other than strings and numbers give "", as does a number when the stack has no room
    // for the copy.
    if (type != LUA_TNUMBER || !lua_checkstack(mState, 1))
        return std::string();
    // lua_tolstring turns a number into a string in place, which would upset a table walk over its keys:
    // convert a copy instead.
    lua_pushvalue(mState, mIndex);
    const char* text = lua_tolstring(mState, -1, &length);
    std::string copy(text, length);
    lua_pop(mState, 1);
    return copy;
}

LuaObject LuaObject::PushNil() const
{
    if (!mState || !lua_checkstack(mState, 1))
        return LuaObject();
    lua_pushnil(mState);
    // The top after the push is the absolute index of the nil just pushed.
    return LuaObject(mState, lua_gettop(mState));
}

LuaObject LuaObject::GetByName(const char* key) const
{
    // lua_rawget on anything but a table is undefined, so a wrong type from data is answered with nil.
    if (!IsTable() || !lua_checkstack(mState, 1))
        return PushNil();
    lua_pushstring(mState, key);
    // The raw get replaces the key with the value found, so the stack grows by one.
    lua_rawget(mState, mIndex);
    return LuaObject(mState, lua_gettop(mState));
}

LuaObject LuaObject::GetByIndex(int i) const
{
    if (!IsTable() || !lua_checkstack(mState, 1))
        return PushNil();
    lua_rawgeti(mState, mIndex, i);
    return LuaObject(mState, lua_gettop(mState));
}

bool LuaObject::GetNumbers(float* const* outputs, int count) const
{
    if (!IsTable() || !lua_checkstack(mState, 1))
        return false;
    // Nine slots cover the largest caller, GetNumbers9; count must not exceed nine.
    float values[9];
    for (int k = 0; k < count; ++k) {
        lua_rawgeti(mState, mIndex, k + 1);
        bool number = lua_isnumber(mState, -1);
        if (number)
            values[k] = float(lua_tonumber(mState, -1));
        // The element is popped before any early return, so the stack keeps its height.
        lua_pop(mState, 1);
        if (!number)
            return false;
    }
    // Outputs are written only once every element has been checked: for {1, 2, "x"}, GetNumbers3
    // fails at the third element and leaves a, b and c untouched.
    for (int k = 0; k < count; ++k)
        *outputs[k] = values[k];
    return true;
}

bool LuaObject::GetNumbers2(float& a, float& b) const
{
    float* const outputs[] = {&a, &b};
    return GetNumbers(outputs, 2);
}

bool LuaObject::GetNumbers3(float& a, float& b, float& c) const
{
    float* const outputs[] = {&a, &b, &c};
    return GetNumbers(outputs, 3);
}

bool LuaObject::GetNumbers4(float& a, float& b, float& c, float& d) const
{
    float* const outputs[] = {&a, &b, &c, &d};
    return GetNumbers(outputs, 4);
}

bool LuaObject::GetNumbers5(float& a, float& b, float& c, float& d, float& e) const
{
    float* const outputs[] = {&a, &b, &c, &d, &e};
    return GetNumbers(outputs, 5);
}

bool LuaObject::GetNumbers6(float& a, float& b, float& c, float& d, float& e, float& f) const
{
    float* const outputs[] = {&a, &b, &c, &d, &e, &f};
    return GetNumbers(outputs, 6);
}

bool LuaObject::GetNumbers9(float& a, float& b, float& c, float& d, float& e, float& f, float& g, float& h,
                            float& i) const
{
    float* const outputs[] = {&a, &b, &c, &d, &e, &f, &g, &h, &i};
    return GetNumbers(outputs, 9);
}

} // namespace Corvane
