#include "Script/LuaScript.h"

#include <cstring>
#include <lua.hpp>
#include <string_view>

#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "Log/ReportAssert.h"
#include "Script/LuaDataState.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaStatePool.h"
#include "Util/StringConvert.h"

namespace Corvane {

namespace {

// The hook runs every so many instructions; a data script past the bound is stopped like one with an error.
constexpr int kHookEvery = 10000;
thread_local uint64_t tInstructionsLeft = 0;

void CountHook(lua_State* state, lua_Debug*)
{
    if (tInstructionsLeft <= uint64_t(kHookEvery)) {
        tInstructionsLeft = 0;
        // Level 0 is the script's own function here: a hook has no frame of its own.
        luaL_where(state, 0);
        lua_pushfstring(state, "the script ran past %d million instructions", int(LuaScript::kInstructionBound / 1000000));
        lua_concat(state, 2);
        lua_error(state);
    }
    tInstructionsLeft -= kHookEvery;
}

} // namespace

LuaScript::LuaScript() : mData(LuaStatePool::Get().Acquire()), mState(mData->GetState())
{
    if (!mState)
        CORVANE_CHECK(false, "Error Initializing luan");
}

LuaScript::LuaScript(lua_State* state) : mState(state) {}

LuaScript::~LuaScript()
{
    if (mData)
        LuaStatePool::Get().Release(std::move(mData));
}

int LuaScript::LoadFile(const std::string& path, bool essential)
{
    std::string lowerPath = ToLower(path);
    FileData data;
    FileSysManager* files = _GetFileSysManager();
    if (!files || !files->FindFileData(lowerPath, "rb", data)) {
        // Told once: the settings' defaults are read again and again. Whoever cannot go on without the file
        // says so itself, in one message; a box here would come once for every table asked of it.
        LogFileFault(lowerPath, "File not load: " + lowerPath, essential);
        return 0;
    }
    if (!mState)
        return 1;
    // Bytecode is not data and can break the interpreter: only source text is run.
    if (data.GetSize() > 0 && data.GetData()[0] == LUA_SIGNATURE[0]) {
        LogWrite("Precompiled script refused: %s", lowerPath.c_str());
        return 1;
    }

    // The text ends at its first zero byte: a file padded with zeros after its text runs, and what follows
    // a zero is never read.
    const size_t length = strnlen(data.GetData(), data.GetSize());
    int top = lua_gettop(mState);
    std::string chunkName = "@" + lowerPath;
    int status = mData ? mData->LoadChunk(chunkName, data.GetData(), length)
                       : luaL_loadbuffer(mState, data.GetData(), length, chunkName.c_str());
    data.Free();
    if (status == 0) {
        tInstructionsLeft = kInstructionBound;
        lua_sethook(mState, CountHook, LUA_MASKCOUNT, kHookEvery);
        status = lua_pcall(mState, 0, LUA_MULTRET, 0);
        lua_sethook(mState, nullptr, 0, 0);
    }
    if (status != 0) {
        // Each fault is told once in a run, however often the file is read: a second, different fault of
        // the same file (it changed, or once was missing) is told too.
        const char* message = lua_tostring(mState, -1);
        const std::string line = std::string("Lua error: ") + (message ? message : "(error object is not a string)");
        LogFileFault(lowerPath, line, true, line);
    }
    lua_settop(mState, top);
    return status == 0 ? 0 : 1;
}

bool LuaScript::ReadTable(const std::string& file, const std::string& table,
                          const std::function<void(const LuaObject&)>& read, bool essential)
{
    LuaScript script;
    script.LoadFile(file, essential);
    LuaObject object = script.GetScriptGlobal(table);
    if (!object.IsTable())
        return false;
    read(object);
    return true;
}

bool LuaScript::BuildsTables(const std::string& file)
{
    LuaScript script;
    if (script.LoadFile(file, true) != 0 || !script.mState || !lua_checkstack(script.mState, 4))
        return false;
    lua_State* state = script.mState;
    LuaStackGuard guard(state);
    lua_pushnil(state);
    while (lua_next(state, LUA_GLOBALSINDEX) != 0) {
        lua_pop(state, 1);
        if (lua_type(state, -1) != LUA_TSTRING)
            continue;
        const int key = lua_gettop(state);
        const bool table = script.GetScriptGlobal(lua_tostring(state, key)).IsTable();
        lua_settop(state, key);
        if (table)
            return true;
    }
    return false;
}

bool LuaScript::Stamp(const std::string& path, size_t& stamp)
{
    FileData data;
    FileSysManager* files = _GetFileSysManager();
    if (!files || !files->FindFileData(ToLower(path), "rb", data))
        return false;
    stamp = std::hash<std::string_view>{}(std::string_view(data.GetData(), data.GetSize()));
    return true;
}

LuaObject LuaScript::GetGlobal(const char* name)
{
    if (!mState || !lua_checkstack(mState, 1))
        return LuaObject();
    // Raw, like every other lookup: a metatable set on the globals by a script must not run here.
    lua_pushstring(mState, name);
    lua_rawget(mState, LUA_GLOBALSINDEX);
    return LuaObject(mState, lua_gettop(mState));
}

LuaObject LuaScript::GetScriptGlobal(const char* name)
{
    LuaObject value = GetGlobal(name);
    if (value.IsNil() || !lua_checkstack(mState, 2))
        return value;
    lua_pushlightuserdata(mState, LuaDataState::LibraryGlobalsKey());
    lua_rawget(mState, LUA_REGISTRYINDEX);
    bool fromLibrary = false;
    if (lua_type(mState, -1) == LUA_TTABLE) {
        lua_pushstring(mState, name);
        lua_rawget(mState, -2);
        fromLibrary = lua_rawequal(mState, -1, value.GetIndex()) != 0;
        lua_pop(mState, 1);
    }
    lua_pop(mState, 1);
    if (fromLibrary) {
        lua_pushnil(mState);
        lua_replace(mState, value.GetIndex());
    }
    return value;
}

int LuaScript::GetTop() const
{
    return mState ? lua_gettop(mState) : 0;
}

int LuaScript::Next(int tableIndex)
{
    if (!mState)
        return 0;
    if (lua_type(mState, tableIndex) != LUA_TTABLE || !lua_checkstack(mState, 2)) {
        Pop(); // the key, as lua_next would at the end
        return 0;
    }
    return lua_next(mState, tableIndex);
}

void LuaScript::Pop()
{
    if (mState && lua_gettop(mState) > 0)
        lua_settop(mState, -2);
}

void LuaScript::PushNil()
{
    if (mState && lua_checkstack(mState, 1))
        lua_pushnil(mState);
}

} // namespace Corvane
