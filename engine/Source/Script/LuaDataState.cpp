#include "Script/LuaDataState.h"

#include <cstring>
#include <lua.hpp>
#include <string_view>

namespace Corvane {

static_assert(LUA_NOREF == -2, "Chunk::ref starts as LUA_NOREF");

namespace {

// Compiled text kept by one state at most; beyond it files are compiled each time they run.
constexpr size_t kMaxKeptBytes = 8u << 20;
// A text this long is kept when it first runs: its parse alone costs more than a file read, and large data
// files (a character set's lists) are read by several readers in turn. A shorter one is kept when it runs
// a second time.
constexpr size_t kKeptAtOnce = 16u << 10;

// Registry keys: the globals table, the globals as the libraries left them, and the list of tables a
// script could change that outlive it ({table, copy, table, copy, ...}).
char sGlobalsKey;
char sLibraryGlobalsKey;
char sGuardedKey;

// Data files only build tables: nothing that reads files, runs other code or reaches the system.
void OpenDataLibraries(lua_State* state)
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

// Pushes a table holding what the table at index holds (raw, not deeper).
void PushCopy(lua_State* state, int index)
{
    lua_newtable(state);
    lua_pushnil(state);
    while (lua_next(state, index) != 0) {
        lua_pushvalue(state, -2);
        lua_insert(state, -2);
        lua_rawset(state, -4);
    }
}

// Gives the table at index exactly the contents of the copy at copyIndex, and no metatable.
void Restore(lua_State* state, int index, int copyIndex)
{
    lua_pushnil(state);
    lua_setmetatable(state, index);
    lua_pushnil(state);
    while (lua_next(state, index) != 0) {
        lua_pop(state, 1);
        lua_pushvalue(state, -1);
        lua_pushnil(state);
        lua_rawset(state, index); // clearing a field while walking is allowed
    }
    lua_pushnil(state);
    while (lua_next(state, copyIndex) != 0) {
        lua_pushvalue(state, -2);
        lua_insert(state, -2);
        lua_rawset(state, index);
    }
}

void SetRegistry(lua_State* state, void* key)
{
    lua_pushlightuserdata(state, key);
    lua_insert(state, -2);
    lua_rawset(state, LUA_REGISTRYINDEX);
}

void PushRegistry(lua_State* state, void* key)
{
    lua_pushlightuserdata(state, key);
    lua_rawget(state, LUA_REGISTRYINDEX);
}

// Opens the libraries, then remembers the globals and copies every table a script can reach and change:
// the globals, each library table and the strings' metatable.
int Prepare(lua_State* state)
{
    OpenDataLibraries(state);
    lua_pushvalue(state, LUA_GLOBALSINDEX);
    SetRegistry(state, &sGlobalsKey);
    PushCopy(state, LUA_GLOBALSINDEX);
    SetRegistry(state, &sLibraryGlobalsKey);

    lua_newtable(state);
    const int guarded = lua_gettop(state);
    int count = 0;
    auto guard = [&](int index) {
        lua_pushvalue(state, index);
        lua_rawseti(state, guarded, ++count);
        PushCopy(state, index);
        lua_rawseti(state, guarded, ++count);
    };
    guard(LUA_GLOBALSINDEX);
    lua_pushnil(state);
    while (lua_next(state, LUA_GLOBALSINDEX) != 0) {
        if (lua_istable(state, -1) && !lua_rawequal(state, -1, LUA_GLOBALSINDEX))
            guard(lua_gettop(state));
        lua_pop(state, 1);
    }
    lua_pushliteral(state, "");
    if (lua_getmetatable(state, -1))
        guard(lua_gettop(state));
    lua_settop(state, guarded);
    SetRegistry(state, &sGuardedKey);
    return 0;
}

int ResetState(lua_State* state)
{
    // setfenv(0, t) gives the thread other globals: it gets its own back first.
    PushRegistry(state, &sGlobalsKey);
    lua_replace(state, LUA_GLOBALSINDEX);
    PushRegistry(state, &sGuardedKey);
    const int guarded = lua_gettop(state);
    const int count = int(lua_objlen(state, guarded));
    for (int i = 1; i + 1 <= count; i += 2) {
        lua_rawgeti(state, guarded, i);
        lua_rawgeti(state, guarded, i + 1);
        Restore(state, guarded + 1, guarded + 2);
        lua_settop(state, guarded);
    }
    return 0;
}

} // namespace

LuaDataState::LuaDataState() : mState(luaL_newstate())
{
    if (!mState)
        return;
    if (lua_cpcall(mState, Prepare, nullptr) != 0) {
        lua_close(mState);
        mState = nullptr;
        return;
    }
    // Setting a value hands back the one before: the state's own defaults, whatever Lua was built with.
    mGcPause = lua_gc(mState, LUA_GCSETPAUSE, 0);
    lua_gc(mState, LUA_GCSETPAUSE, mGcPause);
    mGcStepMul = lua_gc(mState, LUA_GCSETSTEPMUL, 0);
    lua_gc(mState, LUA_GCSETSTEPMUL, mGcStepMul);
}

LuaDataState::~LuaDataState()
{
    if (mState)
        lua_close(mState);
}

bool LuaDataState::Reset()
{
    if (!mState)
        return false;
    // The protected call has a stack of its own: the caller's is emptied here.
    lua_settop(mState, 0);
    if (lua_cpcall(mState, ResetState, nullptr) != 0)
        return false;
    // collectgarbage("stop") or other settings of a script stay with the state otherwise.
    lua_gc(mState, LUA_GCRESTART, 0);
    lua_gc(mState, LUA_GCSETPAUSE, mGcPause);
    lua_gc(mState, LUA_GCSETSTEPMUL, mGcStepMul);
    return true;
}

void LuaDataState::DropChunk(Chunk& chunk)
{
    if (chunk.ref != LUA_NOREF)
        luaL_unref(mState, LUA_REGISTRYINDEX, chunk.ref);
    chunk.ref = LUA_NOREF;
    mKeptBytes -= chunk.text.size();
    chunk.text = std::string();
}

int LuaDataState::LoadChunk(const std::string& chunkName, const char* text, size_t size)
{
    const size_t hash = std::hash<std::string_view>{}(std::string_view(text, size));
    Chunk& chunk = mChunks[chunkName];
    const bool same = chunk.seen && chunk.size == size && chunk.hash == hash;
    if (chunk.ref != LUA_NOREF) {
        if (same && std::memcmp(chunk.text.data(), text, size) == 0) {
            lua_rawgeti(mState, LUA_REGISTRYINDEX, chunk.ref);
            // As a fresh load would: the thread's globals, whatever setfenv did to the chunk when it ran.
            lua_pushvalue(mState, LUA_GLOBALSINDEX);
            lua_setfenv(mState, -2);
            return 0;
        }
        DropChunk(chunk);
    }
    const int status = luaL_loadbuffer(mState, text, size, chunkName.c_str());
    if (status == 0 && (same || size >= kKeptAtOnce) && mKeptBytes + size <= kMaxKeptBytes) {
        lua_pushvalue(mState, -1);
        chunk.ref = luaL_ref(mState, LUA_REGISTRYINDEX);
        chunk.text.assign(text, size);
        mKeptBytes += size;
    }
    chunk.seen = true;
    chunk.size = size;
    chunk.hash = hash;
    return status;
}

int LuaDataState::GetMemoryKb() const
{
    return mState ? lua_gc(mState, LUA_GCCOUNT, 0) : 0;
}

void LuaDataState::Collect()
{
    if (mState)
        lua_gc(mState, LUA_GCCOLLECT, 0);
}

void* LuaDataState::LibraryGlobalsKey()
{
    return &sLibraryGlobalsKey;
}

} // namespace Corvane
