#pragma once
// A Lua state for data scripts, made to be used again: it opens the base, string, table and math libraries
// only, and Reset brings its globals, its libraries and its collector back to how they stood before any
// script ran, so that one file never sees what another left. It also keeps the compiled chunk of a file
// whose text it has run twice (a long one at once), so that a file read again and again is parsed once.

#include <cstddef>
#include <string>
#include <unordered_map>

struct lua_State;

namespace Corvane {

class LuaDataState {
public:
    // The state is null (and Reset false) when Lua could not make one.
    LuaDataState();
    ~LuaDataState();

    LuaDataState(const LuaDataState&) = delete;
    LuaDataState& operator=(const LuaDataState&) = delete;

    lua_State* GetState() const { return mState; }

    // Empties the stack, gives the thread its own globals back, empties them to the libraries' values and
    // puts back every library table, the strings' metatable and the collector's settings. False when the
    // state could not be brought back (out of memory): it is not to be used again.
    bool Reset();

    // Pushes the function that runs the text, compiled under the chunk name; returns luaL_loadbuffer's
    // status (the error message pushed instead). The same text under the same name a second time (a long
    // text the first time) is compiled and kept; from then on the kept function is pushed as long as the
    // text is the same.
    int LoadChunk(const std::string& chunkName, const char* text, size_t size);

    // The memory the state holds, in kilobytes, and a full collection of its garbage.
    int GetMemoryKb() const;
    void Collect();

    // Registry key of the globals as the libraries left them, before any script ran.
    static void* LibraryGlobalsKey();

private:
    struct Chunk {
        size_t size = 0;
        size_t hash = 0;
        bool seen = false;
        std::string text; // kept with the compiled function only
        int ref = -2;     // the function in the registry (LUA_NOREF when none)
    };
    void DropChunk(Chunk& chunk);

    lua_State* mState = nullptr;
    std::unordered_map<std::string, Chunk> mChunks;
    size_t mKeptBytes = 0;
    int mGcPause = 0;
    int mGcStepMul = 0;
};

} // namespace Corvane
