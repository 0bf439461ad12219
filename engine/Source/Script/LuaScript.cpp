#include "Script/LuaScript.h"

#include <lua.hpp>

#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "Log/ReportAssert.h"
#include "Util/StringConvert.h"

namespace Corvane {

// Data files only build tables: nothing that reads files, runs other code or reaches the system.
static void OpenDataLibraries(lua_State* state)
{
    static const luaL_Reg kLibraries[] = {
        {"", luaopen_base},
        {LUA_TABLIBNAME, luaopen_table},
        {LUA_STRLIBNAME, luaopen_string},
        {LUA_MATHLIBNAME, luaopen_math},
    };
    for (const luaL_Reg& library : kLibraries) {
        lua_pushcfunction(state, library.func);
        lua_pushstring(state, library.name);
        lua_call(state, 1, 0);
    }
    // newproxy goes too: a finaliser set through it could raise an error outside any protected call.
    static const char* const kRemoved[] = {"dofile", "loadfile", "load", "loadstring", "require", "module", "newproxy"};
    for (const char* name : kRemoved) {
        lua_pushnil(state);
        lua_setfield(state, LUA_GLOBALSINDEX, name);
    }
}

LuaScript::LuaScript() : mState(luaL_newstate()), mOwns(true)
{
    if (!mState) {
        CORVANE_CHECK(false, "Error Initializing luan");
        return;
    }
    OpenDataLibraries(mState);
}

LuaScript::LuaScript(lua_State* state) : mState(state), mOwns(false) {}

LuaScript::~LuaScript()
{
    if (mOwns && mState)
        lua_close(mState);
}

int LuaScript::LoadFile(const std::string& path, bool assertIfMissing)
{
    std::string lowerPath = ToLower(path);
    FileData data;
    FileSysManager* files = _GetFileSysManager();
    if (!files || !files->FindFileData(lowerPath, "rb", data)) {
        if (assertIfMissing)
            CORVANE_CHECK(false, "File not load: " + lowerPath);
        else
            LogWrite("File not load: %s", lowerPath.c_str());
        return 0;
    }
    if (!mState)
        return 1;
    // Bytecode is not data and can break the interpreter: only source text is run.
    if (data.GetSize() > 0 && data.GetData()[0] == LUA_SIGNATURE[0]) {
        LogWrite("Precompiled script refused: %s", lowerPath.c_str());
        return 1;
    }

    int top = lua_gettop(mState);
    std::string chunkName = "@" + lowerPath;
    int status = luaL_loadbuffer(mState, data.GetData(), data.GetSize(), chunkName.c_str());
    data.Free();
    if (status == 0)
        status = lua_pcall(mState, 0, LUA_MULTRET, 0);
    if (status != 0) {
        const char* message = lua_tostring(mState, -1);
        LogWrite("Lua error: %s", message ? message : "(error object is not a string)");
    }
    lua_settop(mState, top);
    return status == 0 ? 0 : 1;
}

bool LuaScript::ReadTable(const std::string& file, const std::string& table,
                          const std::function<void(const LuaObject&)>& read)
{
    LuaScript script;
    script.LoadFile(file, true);
    LuaObject object = script.GetGlobal(table);
    if (!object.IsTable())
        return false;
    read(object);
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
