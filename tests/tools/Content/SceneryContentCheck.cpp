#include "SceneryContentCheck.h"

#include <filesystem>

#include "ContentEngine.h"
#include "LuaWalk.h"
#include "Script/LuaScript.h"
#include "ToolKit/PngFile.h"

namespace {

using Problems = std::vector<std::string>;

struct Box {
    float left, top, right, bottom;
    bool Meets(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// The sky sprite covers the map's top 240 rows; below them only water shows through the landscape.
constexpr int kSkyRows = 240;

float Number(lua_State* L, int index, int at, float fallback)
{
    lua_rawgeti(L, index, at);
    const float value = lua_isnumber(L, -1) ? float(lua_tonumber(L, -1)) : fallback;
    lua_pop(L, 1);
    return value;
}

class Landscape {
public:
    explicit Landscape(const std::vector<std::string>& folders)
    {
        for (const std::string& folder : folders) {
            const std::string path = folder + "/map/background.png";
            if (std::filesystem::exists(path)) {
                mPicture = Tools::ReadPng(path);
                return;
            }
        }
    }
    bool Loaded() const { return mPicture.width == 1024 && mPicture.height == 768; }
    bool Water(int x, int y) const
    {
        return y >= kSkyRows && x >= 0 && y < mPicture.height && x < mPicture.width && mPicture.At(x, y)[3] < 128;
    }
    // Water pixels in the box, and all of its pixels.
    std::pair<int, int> WaterIn(const Box& b) const
    {
        int water = 0, all = 0;
        for (int y = int(b.top); y < int(b.bottom); ++y)
            for (int x = int(b.left); x < int(b.right); ++x, ++all)
                water += Water(x, y) ? 1 : 0;
        return {water, all};
    }

private:
    Tools::RgbaImage mPicture;
};

std::vector<Box> Buttons(lua_State* L)
{
    std::vector<Box> buttons;
    lua_getglobal(L, "buttons");
    if (lua_istable(L, -1))
        EachField(L, [&] {
            if (!lua_istable(L, -1))
                return;
            lua_getfield(L, -1, "Pos");
            if (lua_istable(L, -1)) {
                const float x = Number(L, -1, 1, 0), y = Number(L, -1, 2, 0);
                buttons.push_back(Box{x + 5, y + 10, x + 30, y + 40});
            }
            lua_pop(L, 1);
        });
    lua_pop(L, 1);
    return buttons;
}

// The menu's two buttons, 72 x 36 each, side by side from the container's corner.
Box Menu(lua_State* L)
{
    Box menu{0, 0, 0, 0};
    lua_getglobal(L, "menu_buttons");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "Pos");
        if (lua_istable(L, -1)) {
            const float x = Number(L, -1, 1, 0), y = Number(L, -1, 2, 0);
            menu = Box{x, y, x + 156, y + 36};
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return menu;
}

void CheckAnimals(const Landscape& land, const std::vector<Box>& buttons, const Box& menu, Problems& problems)
{
    Corvane::LuaScript script;
    lua_State* L = script.GetState();
    if (script.LoadFile("map_animal.lua") != 0)
        return;
    int n = 0;
    lua_getglobal(L, "AllObjects");
    if (lua_istable(L, -1))
        EachField(L, [&] {
            ++n;
            if (!lua_istable(L, -1))
                return;
            const float x = Number(L, -1, 1, 0), y = Number(L, -1, 2, 0), scale = Number(L, -1, 5, 1);
            lua_rawgeti(L, -1, 3);
            const std::string kind = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
            lua_pop(L, 1);
            // The frame's size from the animation's table: its picture's rectangle cut into its columns.
            float w = 0, h = 0;
            lua_getglobal(L, kind.c_str());
            if (lua_istable(L, -1)) {
                lua_getfield(L, -1, "SrcRect");
                lua_getfield(L, -2, "Animation");
                float columns = 1;
                if (lua_istable(L, -1)) {
                    lua_getfield(L, -1, "FramesCols");
                    columns = lua_isnumber(L, -1) ? float(lua_tonumber(L, -1)) : 1;
                    lua_pop(L, 1);
                }
                if (lua_istable(L, -2)) {
                    w = (Number(L, -2, 3, 0) - Number(L, -2, 1, 0)) / std::max(columns, 1.0f);
                    h = Number(L, -2, 4, 0) - Number(L, -2, 2, 0);
                }
                lua_pop(L, 2);
            }
            lua_pop(L, 1);
            const std::string name = "map_animal.lua: AllObjects[" + std::to_string(n) + "] (" + kind + ")";
            // The middle of the frame, where the animal's body is; the frame's edges are clear.
            const Box body{x - w * scale * 0.3f, y - h * scale * 0.3f, x + w * scale * 0.3f, y + h * scale * 0.3f};
            if (kind == "Duck" || kind == "Fish") {
                if (!land.Water(int(x), int(y)))
                    problems.push_back(name + " swims on land at (" + std::to_string(int(x)) + ", " + std::to_string(int(y)) + ")");
                return;
            }
            if (land.WaterIn(body).first > 0)
                problems.push_back(name + " stands in the water");
            for (size_t b = 0; b < buttons.size(); ++b)
                if (body.Meets(buttons[b]))
                    problems.push_back(name + " stands over the button of level " + std::to_string(b + 1));
            if (body.Meets(menu))
                problems.push_back(name + " stands over the map's menu");
        });
    lua_pop(L, 1);
}

} // namespace

std::vector<std::string> CheckMapScenery(const std::vector<std::string>& folders)
{
    Problems problems;
    ContentEngine engine(folders);
    const Landscape land(folders);
    if (!land.Loaded()) {
        problems.push_back("map/background.png: the map's landscape must be a picture of 1024 x 768");
        return problems;
    }
    Corvane::LuaScript map;
    if (map.LoadFile("Map.lua") != 0) {
        problems.push_back("Map.lua: the file is missing or does not run");
        return problems;
    }
    const std::vector<Box> buttons = Buttons(map.GetState());
    for (size_t b = 0; b < buttons.size(); ++b)
        if (land.WaterIn(buttons[b]).first > 0)
            problems.push_back("Map.lua: the button of level " + std::to_string(b + 1) + " stands in the water");
    CheckAnimals(land, buttons, Menu(map.GetState()), problems);
    return problems;
}
