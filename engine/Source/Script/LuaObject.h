#pragma once
// One value on a Lua stack, read by type. Lookups push the value they find, so callers keep a
// LuaStackGuard around them. An object without a state reads as nil.

#include <string>

struct lua_State;

namespace Corvane {

class LuaObject {
public:
    LuaObject() = default;
    // index is absolute (as lua_gettop gives it).
    LuaObject(lua_State* state, int index) : mState(state), mIndex(index) {}

    bool IsString() const; // numbers count as strings
    bool IsNumber() const; // numeric strings count as numbers
    bool IsNil() const;    // an index above the stack top holds no value and is not nil
    bool IsTable() const;

    float GetNumber() const;
    // A copy of the text (a number is converted without changing the value on the stack); "" for others.
    std::string GetString() const;

    // Raw lookups (no metamethods) that push the value found, nil when the key is absent or this is no table.
    LuaObject GetByName(const char* key) const;
    LuaObject GetByName(const std::string& key) const { return GetByName(key.c_str()); }
    LuaObject GetByIndex(int i) const;

    // Elements 1..N of an array table of numbers (numeric strings count). All outputs or none are written:
    // false, with the outputs untouched, when the value is no table or an element is not a number.
    bool GetNumbers2(float& a, float& b) const;
    bool GetNumbers3(float& a, float& b, float& c) const;
    bool GetNumbers4(float& a, float& b, float& c, float& d) const;
    bool GetNumbers5(float& a, float& b, float& c, float& d, float& e) const;
    bool GetNumbers6(float& a, float& b, float& c, float& d, float& e, float& f) const;
    bool GetNumbers9(float& a, float& b, float& c, float& d, float& e, float& f, float& g, float& h, float& i) const;

    lua_State* GetState() const { return mState; }
    int GetIndex() const { return mIndex; }

private:
    bool GetNumbers(float* const* outputs, int count) const;
    // Pushes nil so that a failed lookup still pushes one value.
    LuaObject PushNil() const;

    lua_State* mState = nullptr;
    int mIndex = 0;
};

} // namespace Corvane
