#pragma once
// A Lua state that runs data scripts (files that only build tables) and hands out their globals. Scripts
// get the base, string, table and math libraries only. Each thread uses a script of its own. The state is
// taken from the pool of states and handed back reset: a script starts from globals no other file has
// touched.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Script/LuaObject.h"

struct lua_State;

namespace Corvane {

class LuaDataState;

class LuaScript {
public:
    // A data script only builds tables: one that runs longer than this many instructions (about a second)
    // is stopped, and fails as a script with an error would.
    static constexpr uint64_t kInstructionBound = 100000000;

    // A state of its own, as fresh, handed back to the pool with the script.
    LuaScript();
    // Wraps a state that someone else owns and closes.
    explicit LuaScript(lua_State* state);
    ~LuaScript();

    LuaScript(const LuaScript&) = delete;
    LuaScript& operator=(const LuaScript&) = delete;

    // Runs the file (name taken in lower case) found through the file system, its text up to its first zero
    // byte. 0 when it ran or is missing (a missing file is told once a run: a warning, or an error line when
    // essential), 1 when it failed to load or run (an error, told once a run for each different message).
    // Never a fatal check: the caller decides whether the game can go on without the file. The stack is left
    // as it was.
    int LoadFile(const std::string& path, bool essential = false);

    // Runs the file in a script of its own (a missing file is an error line, or with !essential a warning)
    // and hands its global table of that name to read. False, with nothing read, when the script set no
    // such table (a library's own, such as "string", is none).
    static bool ReadTable(const std::string& file, const std::string& table,
                          const std::function<void(const LuaObject&)>& read, bool essential = true);

    // True when the file is there, runs to its end and sets at least one table of its own: what a file that
    // only holds tables does unless it is damaged (cut short, emptied). Faults are told as LoadFile tells them.
    static bool BuildsTables(const std::string& file);

    // A hash of the file's text as LoadFile would find it: the same stamp twice means the same text. False
    // when there is no such file.
    static bool Stamp(const std::string& path, size_t& stamp);

    // Pushes the global (read raw) and returns it.
    LuaObject GetGlobal(const char* name);
    LuaObject GetGlobal(const std::string& name) { return GetGlobal(name.c_str()); }
    // Pushes the global only when a script set it: a name that still holds what the libraries put there
    // ("table", "string", "_G", "print", ...) reads as nil, so data named like a library is never mistaken
    // for it. On a state this script does not own it is GetGlobal.
    LuaObject GetScriptGlobal(const char* name);
    LuaObject GetScriptGlobal(const std::string& name) { return GetScriptGlobal(name.c_str()); }

    int GetTop() const;
    // After PushNil, steps through the table at tableIndex: pushes key and value and returns non-zero, or
    // pops the key and returns 0 at the end (also when the value there is no table).
    int Next(int tableIndex);
    void Pop();
    void PushNil();

    lua_State* GetState() const { return mState; }

private:
    std::unique_ptr<LuaDataState> mData; // the pooled state, when the script has its own
    lua_State* mState = nullptr;
};

} // namespace Corvane
