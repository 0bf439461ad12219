#pragma once
// A Lua state that runs data scripts (files that only build tables) and hands out their globals. Scripts
// get the base, string, table and math libraries only. Each thread uses a script of its own.

#include <functional>
#include <string>

#include "Script/LuaObject.h"

struct lua_State;

namespace Corvane {

class LuaScript {
public:
    // A fresh state of its own, closed with the script.
    LuaScript();
    // Wraps a state that someone else owns and closes.
    explicit LuaScript(lua_State* state);
    ~LuaScript();

    LuaScript(const LuaScript&) = delete;
    LuaScript& operator=(const LuaScript&) = delete;

    // Runs the file (name taken in lower case) found through the file system. 0 when it ran or is missing
    // (a missing file is logged, or a fatal check when assertIfMissing), 1 when it failed to load or run.
    // The stack is left as it was.
    int LoadFile(const std::string& path, bool assertIfMissing = false);

    // Runs the file in a fresh script (a missing file is a fatal check) and hands its global table of that
    // name to read. False, with nothing read, when there is no such table.
    static bool ReadTable(const std::string& file, const std::string& table,
                          const std::function<void(const LuaObject&)>& read);

    // Pushes the global (read raw) and returns it.
    LuaObject GetGlobal(const char* name);
    LuaObject GetGlobal(const std::string& name) { return GetGlobal(name.c_str()); }

    int GetTop() const;
    // After PushNil, steps through the table at tableIndex: pushes key and value and returns non-zero, or
    // pops the key and returns 0 at the end (also when the value there is no table).
    int Next(int tableIndex);
    void Pop();
    void PushNil();

    lua_State* GetState() const { return mState; }

private:
    lua_State* mState = nullptr;
    bool mOwns = false;
};

} // namespace Corvane
