/*
 * Checks the level map screen's data files, its hint tables and the achievement and reward
 * windows, collecting one problem line per breach. CheckMapScreenContent builds one ContentEngine
 * over the content folders and runs three checks in order, all appending to the same list. The map
 * and achievement checks build windows, meshes and sprites through that engine, while the hint
 * check only runs Lua scripts of its own. Each helper pops what it pushed onto a Lua stack.
 */
#include "MapScreenContentCheck.h"

#include <set>

#include "ContentEngine.h"
#include "Gui/GuiContainer.h"
#include "LuaWalk.h"
#include "MenuContentCheck.h"
#include "Render/AnimatedSprite.h"
#include "Render/Mesh.h"
#include "Render/RenderSystem.h"
#include "Render/Texture.h"
#include "Render/TextureManager.h"
#include "Script/LuaScript.h"

namespace {

using Problems = std::vector<std::string>;

// The number of entries of a global table, -1 when it is no table.
int CountGlobal(lua_State* L, const char* name)
{
    // lua_getglobal pushes nil for an unknown name, so a missing global and one of another type
    // both give -1, which is below every threshold the callers use.
    lua_getglobal(L, name);
    int count = -1;
    if (lua_istable(L, -1)) {
        count = 0;
        EachField(L, [&] { ++count; });
    }
    lua_pop(L, 1);
    return count;
}

bool IsTable(lua_State* L, const char* name)
{
    lua_getglobal(L, name);
    const bool table = lua_istable(L, -1);
    lua_pop(L, 1);
    return table;
}

void CheckContainer(ContentEngine& engine, const std::string& file, const std::string& table,
                    const std::vector<std::string>& elements, Problems& problems)
{
    // A null container means the layout table built no window; its elements are then not searched,
    // so only one line is written.
    Corvane::GuiContainer* container = engine.Gui().CreateContainer(file, table);
    if (!container) {
        problems.push_back(file + ": " + table + " builds no window");
        return;
    }
    for (const std::string& element : elements)
        if (!container->GetByName(element))
            problems.push_back(file + ": " + table + " has no " + element);
}

void CheckMap(ContentEngine& engine, Problems& problems)
{
    Corvane::LuaScript script;
    lua_State* L = script.GetState();
    if (script.LoadFile("Map.lua") != 0) {
        problems.push_back("Map.lua: the file is missing or does not run");
        return;
    }
    for (const char* picture : {"background", "sky", "button_selection", "cup_selection"})
        if (!IsTable(L, picture))
            problems.push_back(std::string("Map.lua: ") + picture + " is missing");
    CheckContainer(engine, "Map.lua", "menu_buttons", {"MAP_SHOP", "MAP_MENU"}, problems);
    // Each water surface is a mesh two points across; the number is the rows it must have, so
    // river_3 must be 2 x 8.
    const std::pair<const char*, int> water[] = {{"river_1", 4}, {"river_2", 5}, {"river_3", 8}, {"river_4", 7}, {"pond", 2}};
    for (const auto& [name, rows] : water) {
        // LoadMesh is reached only when the global is a table, so a missing table and a mesh of
        // the wrong shape give the same problem line.
        Corvane::Mesh* mesh = IsTable(L, name) ? engine.Sprites().LoadMesh("Map.lua", name) : nullptr;
        if (!mesh || mesh->GetColumns() != 2 || mesh->GetRows() != rows)
            problems.push_back(std::string("Map.lua: ") + name + " must be a mesh of 2 x " + std::to_string(rows) + " points");
    }
    for (const char* file : {"Mill01.png", "map_whell.png", "GoldCupButtonParticle.particle",
                             "SilverCupButtonParticle.particle", "nextLevel.particle"})
        if (!engine.Has(file))
            problems.push_back(std::string(file) + ": the map's file is in no content folder");
    // The blades and the wheel are meshes of 64 x 64 pixels over their whole picture.
    for (const char* file : {"Mill01.png", "map_whell.png"}) {
        // The texture is asked for only when the file exists, so a missing picture is reported
        // once, by the loop above. Sizes are compared as exact floats: a 64 x 63 picture fails.
        const Corvane::Texture* picture = engine.Has(file) ? engine.Render().GetTextureManager()->GetTexture(file) : nullptr;
        if (picture && (picture->GetWidth() != 64.0f || picture->GetHeight() != 64.0f))
            problems.push_back(std::string(file) + ": the map turns it as a picture of 64 x 64");
    }
    Corvane::LuaScript animals;
    // A file that does not load and a list of eight animals or fewer give the same line.
    if (animals.LoadFile("map_animal.lua") != 0 || CountGlobal(animals.GetState(), "AllObjects") < 9)
        problems.push_back("map_animal.lua: AllObjects must hold nine animals or more (the map stops 6, 7 and 8)");
    CheckFlightPaths(engine, "map_fly.lua", 4, problems);
}

// The numbers of upgrades the levels ask for.
std::set<int> RequirementCounts()
{
    // MapSettings.lua runs in its own script; if it does not load, no counts come back and no
    // BuyStuff hints are asked for.
    std::set<int> counts;
    Corvane::LuaScript settings;
    lua_State* S = settings.GetState();
    if (settings.LoadFile("MapSettings.lua") != 0)
        return counts;
    lua_getglobal(S, "MapSettings");
    if (lua_istable(S, -1))
        EachField(S, [&] {
            if (!lua_istable(S, -1))
                return;
            // Each level's shopItems is counted entry by entry; a level with two items and one
            // with five give the set {2, 5}, and a level without items adds nothing.
            lua_getfield(S, -1, "shopItems");
            int count = 0;
            if (lua_istable(S, -1))
                EachField(S, [&] { ++count; });
            lua_pop(S, 1);
            if (count > 0)
                counts.insert(count);
        });
    lua_pop(S, 1);
    return counts;
}

void CheckMapHints(Problems& problems)
{
    Corvane::LuaScript script;
    lua_State* L = script.GetState();
    // Both files run in one Lua state, so the globals looked up below may come from either.
    if (script.LoadFile("MapShop.lua") != 0 || script.LoadFile("MapHint.lua") != 0) {
        problems.push_back("MapHint.lua: MapShop.lua and MapHint.lua must both run");
        return;
    }
    std::vector<std::string> hints = {"StartGameHint", "NormalMapHint", "_shintEdu_1"};
    // For counts {2, 5} this asks for BuyStuffMapHint2, BuyStuffMapHintCross2, BuyStuffMapHint5
    // and BuyStuffMapHintCross5.
    for (int count : RequirementCounts()) {
        hints.push_back("BuyStuffMapHint" + std::to_string(count));
        hints.push_back("BuyStuffMapHintCross" + std::to_string(count));
    }
    for (const std::string& hint : hints)
        if (!IsTable(L, hint.c_str()))
            problems.push_back("MapHint.lua: the hint " + hint + " is missing");
    // Title numbers reach 86 (the rope's at the last level); icons reach 68 (the cage's last level).
    if (CountGlobal(L, "mapHintTitles") < 87)
        problems.push_back("MapHint.lua: mapHintTitles needs a title for each number up to 86");
    if (CountGlobal(L, "mapHintDeltas") < 69)
        problems.push_back("MapShop.lua: mapHintDeltas needs an offset for each of the 69 icons");
    if (!IsTable(L, "StuffMarkRect"))
        problems.push_back("MapHint.lua: StuffMarkRect is missing");
    std::set<int> sizes;
    lua_getglobal(L, "HintUpgradeRects");
    if (lua_istable(L, -1))
        EachField(L, [&] {
            if (!lua_istable(L, -1))
                return;
            lua_getfield(L, -1, "maxUpgrades");
            // A missing or non-number maxUpgrades reads as 0, which matches none of the sizes 3 to
            // 5 asked for below.
            const int size = lua_isnumber(L, -1) ? int(lua_tonumber(L, -1)) : 0;
            lua_pop(L, 1);
            lua_getfield(L, -1, "data");
            int bars = 0;
            if (lua_istable(L, -1))
                EachField(L, [&] { ++bars; });
            lua_pop(L, 1);
            // A size is recorded only when data has at least that many entries: maxUpgrades 4 with
            // three bars is left out, and size 4 is then reported unless another entry supplies
            // it.
            if (bars >= size)
                sizes.insert(size);
        });
    lua_pop(L, 1);
    // The shop's objects have 3 to 5 steps: a bar of as many frames for each.
    for (int size = 3; size <= 5; ++size)
        if (!sizes.count(size))
            problems.push_back("MapHint.lua: HintUpgradeRects has no level bar of " + std::to_string(size) + " steps");
}

void CheckAchievementWindows(ContentEngine& engine, Problems& problems)
{
    Corvane::LuaScript script;
    lua_State* L = script.GetState();
    if (script.LoadFile("AchievementGui.lua") != 0) {
        problems.push_back("AchievementGui.lua: the file is missing or does not run");
        return;
    }
    int entries = 0, pictured = 0;
    lua_getglobal(L, "AchievementsData");
    if (lua_istable(L, -1))
        EachField(L, [&] {
            if (!lua_istable(L, -1))
                return;
            ++entries;
            lua_getfield(L, -1, "Image");
            if (lua_istable(L, -1)) {
                lua_getfield(L, -1, "Enabled");
                lua_getfield(L, -2, "Disabled");
                // After the two lookups Disabled is at -1 and Enabled at -2; an entry counts as
                // pictured only when both are tables, and an entry whose Image is no table is
                // counted but never pictured.
                pictured += lua_istable(L, -1) && lua_istable(L, -2) ? 1 : 0;
                lua_pop(L, 2);
            }
            lua_pop(L, 1);
        });
    lua_pop(L, 1);
    // With no AchievementsData table both counts stay 0 and this passes; the medal check below
    // then asks for no frames.
    if (pictured != entries)
        problems.push_back("AchievementGui.lua: every entry needs an Image with Enabled and Disabled pictures");
    lua_getglobal(L, "ViewClipArea");
    if (!lua_istable(L, -1)) {
        problems.push_back("AchievementGui.lua: ViewClipArea is missing");
    } else {
        // After both pushes element 4 is at -1 and element 2 at -2, so the test is element 4 minus
        // element 2: {0, 100, 800, 514} gives 414 and passes. A non-number element reads as 0.
        lua_rawgeti(L, -1, 2);
        lua_rawgeti(L, -2, 4);
        if (lua_tonumber(L, -1) - lua_tonumber(L, -2) != 414)
            problems.push_back("AchievementGui.lua: ViewClipArea must be 414 high, the rows' view");
        lua_pop(L, 2);
    }
    lua_pop(L, 1);
    for (const char* table : {"ProgressSprite", "BackProgressSprite", "EnabledItemMount", "DisabledItemMount",
                              "DisabledItemQuad", "FullPreviewMark", "EnabledPreviewMark", "DisabledPreviewMark",
                              "ItemHeaderFont", "ItemDescriptionFont", "ItemPrizeFont", "FullPreviewArea",
                              "EnabledPreviewArea", "DisabledPreviewArea"})
        if (!IsTable(L, table))
            problems.push_back(std::string("AchievementGui.lua: ") + table + " is missing");

    CheckContainer(engine, "RewardSystem.lua", "RewardGui", {"REWARD_DESCRIPTION_TEXT", "REWARD_OK_BUTTON"}, problems);
    Corvane::AnimatedSprite* medals = engine.Sprites().LoadAnimatedSprite("RewardSystem.lua", "Rewards");
    if (!medals || medals->GetFrameCount() < entries)
        problems.push_back("RewardSystem.lua: Rewards needs a medal for each of the " + std::to_string(entries) + " achievements");
    for (const char* file : {"ShowRewards.particle", "ShowRewardsFrame.particle"})
        if (!engine.Has(file))
            problems.push_back(std::string(file) + ": the reward pop-up's effect is in no content folder");
    // ListedSounds keeps only complete entries whose file exists, so a sound pointing at an absent
    // file is reported as not listed.
    const std::set<std::string> names = ListedSounds(engine);
    for (const char* sound : {"add_reward", "show_reward_window"})
        if (!names.count(sound))
            problems.push_back(std::string("audiolist1.audio: the reward pop-up's sound ") + sound + " is not listed");
}

} // namespace

std::vector<std::string> CheckMapScreenContent(const std::vector<std::string>& folders)
{
    Problems problems;
    ContentEngine engine(folders);
    CheckMap(engine, problems);
    CheckMapHints(problems);
    CheckAchievementWindows(engine, problems);
    return problems;
}
