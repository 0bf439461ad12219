/*
 * Checks the content of the loading screens and the main menu: pictures, the girl's meshes,
 * leaves, animated mesh sets, butterfly paths, the reward shelf, effects and sounds, with one
 * problem line per breach. CheckMenuContent builds one ContentEngine over the content folders and
 * calls each helper in turn, all appending to one list. Most helpers run their data file in a
 * fresh LuaScript and walk its tables with EachField; sprites and meshes are built through the
 * engine. ListedSounds and CheckFlightPaths are also used by the map screen's check.
 */
#include "MenuContentCheck.h"

#include <algorithm>
#include <lua.hpp>
#include <utility>

#include "ContentEngine.h"
#include "LuaWalk.h"
#include "Render/Mesh.h"
#include "Render/Sprite.h"
#include "Script/LuaScript.h"

namespace {

using Problems = std::vector<std::string>;

// A list entry of exactly n numbers.
bool Numbers(lua_State* L, int index, size_t n)
{
    // lua_objlen gives the table's length, so {1, 2, 3} passes for n = 3 while {1, 2} or {1, 2, 3,
    // 4} fails; a non-table fails before any lookup.
    if (!lua_istable(L, index) || lua_objlen(L, index) != n)
        return false;
    bool all = true;
    // Stops at the first entry that is not a number by type: {1, "2", 3} fails even though Lua
    // could convert "2".
    for (size_t i = 1; i <= n && all; ++i) {
        lua_rawgeti(L, index, int(i));
        all = lua_type(L, -1) == LUA_TNUMBER;
        lua_pop(L, 1);
    }
    return all;
}

double NumberAt(lua_State* L, int index, int i)
{
    lua_rawgeti(L, index, i);
    // lua_tonumber gives 0 for nil or a value that is not a number, so a missing entry reads as 0.
    const double value = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return value;
}

void CheckSprites(ContentEngine& engine, const std::string& file, std::initializer_list<const char*> tables, Problems& problems)
{
    Corvane::LuaScript script;
    // RunFile is handed the problem list; when it reports failure the file's tables are not looked
    // at.
    if (!engine.RunFile(script, file, problems))
        return;
    for (const char* table : tables) {
        lua_getglobal(script.GetState(), table);
        // The global is tested before LoadSprite so an absent table is reported by name.
        const bool found = lua_istable(script.GetState(), -1);
        lua_pop(script.GetState(), 1);
        if (!found) {
            problems.push_back(file + ": the table " + table + " is missing");
            continue;
        }
        Corvane::Sprite* sprite = engine.Sprites().LoadSprite(file, table);
        if (!sprite->GetTexture())
            problems.push_back(file + ": " + table + " has no picture");
        // Each sprite is handed back through DeleteSprite once its texture has been checked.
        engine.Sprites().DeleteSprite(sprite);
    }
}

// The girl's meshes: the menu sways a 4 x 4 grid of points.
void CheckGirlMeshes(ContentEngine& engine, Problems& problems)
{
    for (const char* table : {"Skirt", "Apron", "Body"}) {
        Corvane::Mesh* mesh = engine.Sprites().LoadMesh("menu_girl.lua", table);
        // The picture is checked only once the grid is right, so each mesh gives at most one line.
        if (!mesh->HasGrid() || mesh->GetColumns() != 4 || mesh->GetRows() != 4)
            problems.push_back(std::string("menu_girl.lua: ") + table + " is not a 4 x 4 mesh");
        else if (!mesh->GetTexture())
            problems.push_back(std::string("menu_girl.lua: ") + table + " has no picture");
        engine.Sprites().DeleteSprite(mesh);
    }
}

void CheckLeaves(ContentEngine& engine, const std::string& file, const char* table, Problems& problems)
{
    Corvane::LuaScript script;
    if (!engine.RunFile(script, file, problems))
        return;
    lua_State* L = script.GetState();
    const std::string where = file + ": " + table;
    lua_getglobal(L, table);
    if (!lua_istable(L, -1)) {
        problems.push_back(where + " is missing");
        lua_pop(L, 1);
        return;
    }
    lua_getfield(L, -1, "Image");
    if (lua_type(L, -1) != LUA_TSTRING || !engine.Has(lua_tostring(L, -1)))
        problems.push_back(where + ".Image names no picture of the content");
    lua_pop(L, 1);
    size_t rects = 0;
    lua_getfield(L, -1, "SrcRectList");
    if (lua_istable(L, -1))
        EachField(L, [&] {
            // Only six-number entries count as rectangles; SrcRectList is walked before LeavesList
            // so the count is final when the leaves are tested.
            if (Numbers(L, -1, 6))
                ++rects;
            else
                problems.push_back(where + ".SrcRectList" + KeyText(L) + " is not six numbers");
        });
    lua_pop(L, 1);
    size_t leaves = 0;
    lua_getfield(L, -1, "LeavesList");
    if (lua_istable(L, -1))
        EachField(L, [&] {
            if (!Numbers(L, -1, 9)) {
                problems.push_back(where + ".LeavesList" + KeyText(L) + " is not nine numbers");
                return;
            }
            ++leaves;
            // lua_gettop is the absolute index of the entry under walk; its fifth number is a
            // zero-based rectangle index. With three good rectangles, 0 to 2 pass and 3 gives
            // "names rectangle 3 of 3".
            const double source = NumberAt(L, lua_gettop(L), 5);
            if (source < 0.0 || source >= double(rects))
                problems.push_back(where + ".LeavesList" + KeyText(L) + " names rectangle " +
                                   std::to_string(int(source)) + " of " + std::to_string(rects));
        });
    lua_pop(L, 1);
    if (leaves == 0)
        problems.push_back(where + " has no leaves");
    // Pops the named table itself, leaving the stack as found.
    lua_pop(L, 1);
}

// A set of animated meshes: its meshes and images exist, and it ends (no loop) within maxSeconds.
void CheckMeshSet(ContentEngine& engine, const std::string& file, double maxSeconds, Problems& problems)
{
    Corvane::LuaScript script;
    if (!engine.RunFile(script, file, problems))
        return;
    lua_State* L = script.GetState();
    std::vector<std::string> meshes;
    lua_getglobal(L, "MeshList");
    if (lua_istable(L, -1))
        EachField(L, [&] {
            if (lua_type(L, -1) == LUA_TSTRING)
                meshes.push_back(lua_tostring(L, -1));
        });
    lua_pop(L, 1);
    // Only string entries are taken, so a MeshList holding no strings is reported as naming no
    // mesh.
    if (meshes.empty())
        problems.push_back(file + ": MeshList names no mesh");
    lua_getglobal(L, "ImageList");
    bool images = false;
    // images is set by any entry, string or not, and a bad entry gets its own line, so the
    // empty-list line means the table has no entries or is missing.
    if (lua_istable(L, -1))
        EachField(L, [&] {
            images = true;
            if (lua_type(L, -1) != LUA_TSTRING || !engine.Has(lua_tostring(L, -1)))
                problems.push_back(file + ": ImageList" + KeyText(L) + " names no picture of the content");
        });
    lua_pop(L, 1);
    if (!images)
        problems.push_back(file + ": ImageList is empty, but the set is drawn in image mode");
    for (const std::string& mesh : meshes) {
        const std::string where = file + ": " + mesh;
        lua_getglobal(L, mesh.c_str());
        if (!lua_istable(L, -1)) {
            problems.push_back(where + " is missing");
            lua_pop(L, 1);
            continue;
        }
        lua_getfield(L, -1, "Animation");
        // last starts at -1, so a mesh without an Animation table or without key frame tables
        // fails the after-time-0 test below.
        double last = -1.0;
        if (lua_istable(L, -1)) {
            lua_getfield(L, -1, "Loop");
            if (lua_type(L, -1) == LUA_TNUMBER && lua_tonumber(L, -1) > 0.0)
                problems.push_back(where + " loops: the screen would wait for it for ever");
            lua_pop(L, 1);
            lua_getfield(L, -1, "FramesList");
            if (lua_istable(L, -1))
                EachField(L, [&] {
                    // The first number of each frame is its time; frames at 0, 0.4 and 0.9 with
                    // maxSeconds 1.0 give last 0.9, which passes, while a frame at 1.0 fails since
                    // the bound is strict.
                    if (lua_istable(L, -1))
                        last = std::max(last, NumberAt(L, lua_gettop(L), 1));
                });
            lua_pop(L, 1);
        }
        // Pops the Animation field, whatever its type, and the mesh table.
        lua_pop(L, 2);
        if (last <= 0.0)
            problems.push_back(where + " has no key frames after time 0");
        else if (last >= maxSeconds)
            problems.push_back(where + " lasts " + std::to_string(last) + " s, not under " + std::to_string(maxSeconds));
    }
}

// The menu's own effects run as long as the menu keeps them going, not once like the level's: each needs
// an emitter with a picture of the content.
void CheckEffect(ContentEngine& engine, const std::string& name, Problems& problems)
{
    const std::string file = name + ".particle";
    Corvane::LuaScript script;
    if (!engine.RunFile(script, file, problems))
        return;
    lua_State* L = script.GetState();
    // The effect's table bears the file's base name: menu_Button_game.particle must define
    // menu_Button_game.
    lua_getglobal(L, name.c_str());
    size_t emitters = 0;
    if (lua_istable(L, -1))
        EachField(L, [&] {
            if (!lua_istable(L, -1))
                return;
            const std::string where = file + ": " + name + KeyText(L);
            lua_getfield(L, -1, "Sprite");
            // Only entries with a Sprite table count as emitters; entries that are no table or
            // have no Sprite are passed over without a line.
            if (lua_istable(L, -1)) {
                ++emitters;
                lua_getfield(L, -1, "Image");
                if (lua_type(L, -1) != LUA_TSTRING || !engine.Has(lua_tostring(L, -1)))
                    problems.push_back(where + ".Sprite.Image names no picture of the content");
                lua_pop(L, 1);
            }
            lua_pop(L, 1);
        });
    lua_pop(L, 1);
    if (emitters == 0)
        problems.push_back(file + ": " + name + " has no emitter");
}

void CheckShelf(ContentEngine& engine, Problems& problems)
{
    Corvane::LuaScript script;
    if (!engine.RunFile(script, "menu_rewards.lua", problems))
        return;
    lua_State* L = script.GetState();
    // One flag per Key 0 to 14; the loop at the end reports every flag no entry set.
    std::vector<bool> keys(15, false);
    lua_getglobal(L, "items");
    if (lua_istable(L, -1))
        EachField(L, [&] {
            if (!lua_istable(L, -1))
                return;
            const std::string where = "menu_rewards.lua: items" + KeyText(L);
            // Every key in every entry: an entry leaving one out would take the previous entry's value.
            for (const auto& [key, count] : std::initializer_list<std::pair<const char*, size_t>>{
                     {"Key", 0}, {"NFrame", 0}, {"TimeEffect", 0}, {"Pos", 2}, {"HitRect", 4}}) {
                lua_getfield(L, -1, key);
                // A count of 0 asks for one number; otherwise Numbers wants exactly that many, so
                // Pos {10, 20} passes and Pos {10} fails.
                const bool good = count == 0 ? lua_type(L, -1) == LUA_TNUMBER : Numbers(L, -1, count);
                lua_pop(L, 1);
                if (!good)
                    problems.push_back(where + "." + key + " is not " +
                                       (count ? std::to_string(count) + " numbers" : std::string("a number")));
            }
            for (const char* key : {"particleNameAdd", "particleNameSelect", "particleNameShine"}) {
                lua_getfield(L, -1, key);
                // Effect names are written without extension: "Shine1" must be in the content as
                // "Shine1.particle".
                if (lua_type(L, -1) != LUA_TSTRING || !engine.Has(std::string(lua_tostring(L, -1)) + ".particle"))
                    problems.push_back(where + "." + key + " names no effect of the content");
                lua_pop(L, 1);
            }
            lua_getfield(L, -1, "Key");
            const double key = lua_tonumber(L, -1);
            lua_pop(L, 1);
            lua_getfield(L, -1, "NFrame");
            const double frame = lua_tonumber(L, -1);
            lua_pop(L, 1);
            // A Key of 2.5 marks slot 2 through the size_t cast, and keys outside 0 to 14 mark
            // nothing. Two entries with the same Key mark one slot, so another key stays unmarked
            // and is reported.
            if (key >= 0.0 && key < 15.0)
                keys[size_t(key)] = true;
            // NFrame must fall in 0 to 14, the frames taken for Rewards.
            if (frame < 0.0 || frame >= 15.0)
                problems.push_back(where + ".NFrame is not a frame of Rewards");
        });
    lua_pop(L, 1);
    for (size_t id = 0; id < keys.size(); ++id)
        if (!keys[id])
            problems.push_back("menu_rewards.lua: no entry of items has the Key " + std::to_string(id));
}

} // namespace

// When audiolist1.audio does not load the set is empty, and callers report every sound they look
// up as not listed.
std::set<std::string> ListedSounds(ContentEngine& engine)
{
    std::set<std::string> names;
    Corvane::LuaScript sounds;
    lua_State* A = sounds.GetState();
    if (sounds.LoadFile("audiolist1.audio") != 0)
        return names;
    lua_getglobal(A, "audiolist1");
    if (lua_istable(A, -1))
        EachField(A, [&] {
            if (!lua_istable(A, -1))
                return;
            lua_getfield(A, -1, "Name");
            lua_getfield(A, -2, "File");
            lua_getfield(A, -3, "Volume");
            // After three lookups Name is at -3, File at -2 and Volume at -1; a name is listed
            // only with string Name and File, a number Volume and a File the content has.
            if (lua_type(A, -3) == LUA_TSTRING && lua_type(A, -2) == LUA_TSTRING && lua_type(A, -1) == LUA_TNUMBER &&
                engine.Has(lua_tostring(A, -2)))
                names.insert(lua_tostring(A, -3));
            lua_pop(A, 3);
        });
    lua_pop(A, 1);
    return names;
}

void CheckFlightPaths(ContentEngine& engine, const std::string& file, int paths, std::vector<std::string>& problems)
{
    Corvane::LuaScript script;
    if (!engine.RunFile(script, file, problems))
        return;
    lua_State* L = script.GetState();
    // Paths are Path1 to PathN; a missing PathN, or one without a List2 table, counts 0 points.
    for (int i = 1; i <= paths; ++i) {
        const std::string name = "Path" + std::to_string(i);
        lua_getglobal(L, name.c_str());
        size_t points = 0;
        if (lua_istable(L, -1)) {
            lua_getfield(L, -1, "List2");
            // Only entries of exactly three numbers count, so a List2 of {{0, 0, 1}, {5, 5}} has
            // one point and is reported.
            if (lua_istable(L, -1))
                EachField(L, [&] { points += Numbers(L, -1, 3) ? 1 : 0; });
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        if (points < 2)
            problems.push_back(file + ": " + name + ".List2 has " + std::to_string(points) +
                               " points of three numbers; a butterfly needs two to fly between");
    }
}

std::vector<std::string> CheckMenuContent(const std::vector<std::string>& folders)
{
    Problems problems;
    ContentEngine engine(folders);
    // The checks run in this order over one engine, so the problem lines come out grouped by file
    // in the same order.
    CheckSprites(engine, "main_load.lua", {"Background", "Progressbar", "ProgressbarPanel"}, problems);
    CheckSprites(engine, "level_load.lua",
                 {"Background", "BackgroundFence", "Fence", "Ground", "Fairy", "Gardener", "Girl", "Boy"}, problems);
    CheckSprites(engine, "menu_background.lua",
                 {"Background", "Sky", "LeftHide", "RightHide", "BottomLeftHide", "BottomRightHide"}, problems);
    CheckSprites(engine, "menu_girl.lua", {"Head", "Tail1", "Tail2", "Flower"}, problems);
    CheckSprites(engine, "menu_animated_object.lua", {"Mill"}, problems);
    CheckGirlMeshes(engine, problems);
    CheckLeaves(engine, "menu_leaves.lua", "Branch", problems);
    CheckLeaves(engine, "menu_leaves.lua", "Tree", problems);
    CheckLeaves(engine, "menu_girl.lua", "HairPap", problems);
    // The loading sets play after the load at one and a half times their speed: short, so the wait is.
    for (int i = 1; i <= 6; ++i)
        CheckMeshSet(engine, "loading_" + std::to_string(i) + ".lua", 1.0, problems);
    // The menu starts the thief again every ten seconds: his round must end before.
    CheckMeshSet(engine, "menu_thief.mesh", 10.0, problems);
    CheckFlightPaths(engine, "menu_fly.lua", 4, problems);
    CheckShelf(engine, problems);
    for (const char* effect : {"menu_Button_game", "menu_Small_Add", "menu_Small_Select", "Shine1"})
        CheckEffect(engine, effect, problems);
    if (!ListedSounds(engine).count("show_reward_menu"))
        problems.push_back("audiolist1.audio: the shelf's sound show_reward_menu is not listed");
    // The project has no web address: the logo stays away and its link opens nothing.
    for (const char* file : {"website.url", "logo_a.png", "logo_na.png"})
        if (engine.Has(file))
            problems.push_back(std::string(file) + ": ships, but there is no address for the menu's logo to open");
    return problems;
}
