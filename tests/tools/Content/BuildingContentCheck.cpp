#include "BuildingContentCheck.h"

#include <lua.hpp>
#include <set>

#include "ContentEngine.h"
#include "GameContentCheck.h"
#include "LuaWalk.h"
#include "MenuContentCheck.h"
#include "Script/LuaScript.h"

namespace {

using Problems = std::vector<std::string>;

// A kind: its data name, the name its hints go by, and the meshes its stages turn by place (none: -1).
struct BuildingKindRow {
    const char* name;
    const char* display;
    int turned[3];
    const char* turnedMesh;
};

const BuildingKindRow kKinds[] = {
    {"Mill", "Mill", {8, 7, 6}, "Sails"},
    {"Juicer", "Juicer", {4, 4, 4}, "Juice"},
    {"TomatoB", "TomatoB", {-1, -1, -1}, ""},
    {"Roaster", "Roaster", {-1, -1, -1}, ""},
    {"Confectionery", "Confectionery", {-1, -1, -1}, ""},
    {"Bakery", "Bakery", {-1, -1, -1}, ""},
    {"OilB", "OilB", {-1, -1, -1}, ""},
    {"SandwichB", "SandwichB", {-1, -1, -1}, ""},
    {"DoughB", "DoughB", {-1, -1, -1}, ""},
    {"Packing", "Packing", {-1, -1, -1}, ""},
    {"FriedPotatoesB", "FriedPotatoes", {-1, -1, -1}, ""},
};

// The building looks for its door among a stage's first meshes only.
constexpr size_t kDoorSearch = 3;

// A global list of exactly n numbers.
bool NumberList(lua_State* L, const std::string& global, size_t n)
{
    lua_getglobal(L, global.c_str());
    bool all = lua_istable(L, -1) && lua_objlen(L, -1) == n;
    for (size_t i = 1; i <= n && all; ++i) {
        lua_rawgeti(L, -1, int(i));
        all = lua_type(L, -1) == LUA_TNUMBER;
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return all;
}

// The names of a mesh set's meshes, each checked to be a table of the file; empty (with a problem) when the
// set is missing or lists nothing.
std::vector<std::string> MeshSet(ContentEngine& engine, const std::string& file, Problems& problems)
{
    Corvane::LuaScript script;
    std::vector<std::string> meshes;
    if (!engine.RunFile(script, file, problems))
        return meshes;
    lua_State* L = script.GetState();
    lua_getglobal(L, "MeshList");
    for (int i = 1; lua_istable(L, -1); ++i) {
        lua_rawgeti(L, -1, i);
        const bool named = lua_type(L, -1) == LUA_TSTRING;
        if (named)
            meshes.push_back(lua_tostring(L, -1));
        lua_pop(L, 1);
        if (!named)
            break;
    }
    lua_pop(L, 1);
    if (meshes.empty())
        problems.push_back(file + ": MeshList names no mesh");
    for (const std::string& mesh : meshes) {
        lua_getglobal(L, mesh.c_str());
        if (!lua_istable(L, -1))
            problems.push_back(file + ": the mesh " + mesh + " is missing");
        lua_pop(L, 1);
    }
    return meshes;
}

void CheckKind(ContentEngine& engine, const BuildingKindRow& kind, Problems& problems)
{
    const std::string name = kind.name;
    MeshSet(engine, name + "_up.building", problems);
    std::vector<size_t> stageMeshes;
    for (int n = 1; n <= 3; ++n) {
        const std::string file = name + std::to_string(n) + ".building";
        const std::vector<std::string> meshes = MeshSet(engine, file, problems);
        stageMeshes.push_back(meshes.size());
        bool door = false;
        for (size_t k = 0; k < meshes.size() && k < kDoorSearch; ++k)
            door |= meshes[k] == "Door";
        if (!meshes.empty() && !door)
            problems.push_back(file + ": no Door among the first three meshes");
        const int turned = kind.turned[n - 1];
        if (turned >= 0 && (size_t(turned) >= meshes.size() || meshes[size_t(turned)] != kind.turnedMesh))
            problems.push_back(file + ": mesh " + std::to_string(turned) + " is not the " + kind.turnedMesh);
    }

    Corvane::LuaScript script;
    const std::string file = name + ".lua";
    if (!engine.RunFile(script, file, problems))
        return;
    lua_State* L = script.GetState();
    if (!NumberList(L, "OffHRect", 4))
        problems.push_back(file + ": OffHRect is not four numbers");
    for (int n = 1; n <= 3; ++n) {
        const std::string digit = std::to_string(n);
        if (!NumberList(L, "DoorOff" + digit, 5))
            problems.push_back(file + ": DoorOff" + digit + " is not five numbers");
        lua_getglobal(L, ("BackIndex" + digit).c_str());
        const bool number = lua_type(L, -1) == LUA_TNUMBER;
        const double back = lua_tonumber(L, -1);
        lua_pop(L, 1);
        if (!number || back < 0.0 || back >= double(stageMeshes[size_t(n - 1)]))
            problems.push_back(file + ": BackIndex" + digit + " is no mesh of the stage");
    }
}

// The hints the buildings ask for by name: each stage's and the signboard's.
void CheckHints(ContentEngine& engine, Problems& problems)
{
    Corvane::LuaScript script;
    if (!engine.RunFile(script, "GameHint.lua", problems))
        return;
    const std::set<std::string> listed = GlobalStrings(script.GetState(), "HintList");
    for (const BuildingKindRow& kind : kKinds)
        for (const char* suffix : {"1Hint", "2Hint", "3Hint", "BuyTableHint"}) {
            const std::string hint = std::string(kind.display) + suffix;
            if (!listed.count(hint))
                problems.push_back("GameHint.lua: HintList lacks " + hint);
        }
}

// The sounds of the buildings and the rope: each in the game's list, with a file and a volume.
void CheckSounds(ContentEngine& engine, Problems& problems)
{
    const std::set<std::string> playable = ListedSounds(engine);
    for (const char* sound : {"Building", "building_finish_work", "boy_ok", "fairy_ok", "Rope"})
        if (!playable.count(sound))
            problems.push_back(std::string("audiolist1.audio: no playable sound ") + sound);
}

} // namespace

std::vector<std::string> CheckBuildingContent(const std::vector<std::string>& folders)
{
    Problems problems;
    ContentEngine engine(folders);
    for (const BuildingKindRow& kind : kKinds)
        CheckKind(engine, kind, problems);
    for (const char* table : {"s_table01.mesh", "s_table02.mesh"})
        MeshSet(engine, table, problems);
    CheckHints(engine, problems);
    CheckSounds(engine, problems);
    // The stars over a finished run loop until the order is carried out; the dust of a bought rope ends.
    for (Problems more : {CheckGameEffects(folders, {{"BuildingCompleted.particle", "BuildingCompleted", 1, false},
                                                     {"RopeUp.particle", "RopeUp", 1}}),
                          CheckGameSprites(folders, {{"Rope.lua", "RopeTable", 1}})})
        problems.insert(problems.end(), more.begin(), more.end());
    return problems;
}
