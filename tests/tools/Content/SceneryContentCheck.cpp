/*
 * Checks the level map's scenery against its painted landscape, and checks that full-screen
 * picture sets cover their frames. CheckMapScenery reads the landscape into a Landscape, which
 * answers per pixel whether water or path paint lies there. It then runs Map.lua and hands its
 * lua_State to the button, menu and item readers, while the animals come from their own script;
 * every check appends lines to one shared problem list. CheckFramesCovered lays each loading set's
 * and each backdrop's opaque pixels into a Frame bitmap and asks it for the first bare column and
 * row. Pictures come through ReadPicture, which joins a JPEG with its alpha companion.
 */
#include "SceneryContentCheck.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "ContentEngine.h"
#include "LuaWalk.h"
#include "MapScenery.h"
#include "Script/LuaScript.h"
#include "ToolKit/JpegFile.h"
#include "ToolKit/PngFile.h"

namespace {

using Problems = std::vector<std::string>;

// An axis-aligned rectangle in map pixels; WaterIn treats right and bottom as exclusive.
struct Box {
    float left, top, right, bottom;
    // Strict overlap: boxes that only share an edge, such as {0, 0, 10, 10} and {10, 0, 20, 10},
    // do not meet because 10 < 10 fails.
    bool Meets(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// The sky sprite covers the map's top 240 rows; below them only water shows through the landscape.
constexpr int kSkyRows = 240;
// A level button's picture; it takes clicks in its middle.
constexpr float kButtonWidth = 36, kButtonHeight = 44;

// Element at of the table at index as a float, or fallback when it is missing or not a number; the
// stack is left as it was.
float Number(lua_State* L, int index, int at, float fallback)
{
    lua_rawgeti(L, index, at);
    const float value = lua_isnumber(L, -1) ? float(lua_tonumber(L, -1)) : fallback;
    lua_pop(L, 1);
    return value;
}

// A picture of the content by its name, with its alpha companion "<name>_a.jpg" for a JPEG; empty when
// none reads.
Tools::RgbaImage ReadPicture(const std::vector<std::string>& folders, const std::string& name)
{
    // The first folder holding the file decides: a file that exists but throws while reading
    // returns an empty picture without trying later folders.
    for (const std::string& folder : folders) {
        const std::string path = folder + "/" + name;
        if (!std::filesystem::exists(path))
            continue;
        try {
            // Only a name ending in .png reads as PNG; any other name reads as JPEG.
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
                return Tools::ReadPng(path);
            Tools::RgbaImage picture = Tools::ReadJpeg(path);
            // The companion replaces the last four characters, so bk1.jpg pairs with bk1_a.jpg.
            const std::string alpha = path.substr(0, path.size() - 4) + "_a.jpg";
            if (std::filesystem::exists(alpha)) {
                const Tools::RgbaImage mask = Tools::ReadJpeg(alpha);
                // The mask's red channel becomes the alpha only when its size matches; otherwise
                // the JPEG keeps the alpha ReadJpeg gave it.
                if (mask.width == picture.width && mask.height == picture.height)
                    for (int y = 0; y < picture.height; ++y)
                        for (int x = 0; x < picture.width; ++x)
                            picture.At(x, y)[3] = mask.At(x, y)[0];
            }
            return picture;
        } catch (const std::exception&) {
            return {};
        }
    }
    return {};
}

// The map's landscape picture, answering per pixel whether water or path paint lies there; pixels
// outside the picture are neither.
class Landscape {
public:
    explicit Landscape(const std::vector<std::string>& folders)
    {
        // The first folder with map/background.png wins; with none the picture stays empty and
        // Loaded is false.
        for (const std::string& folder : folders) {
            const std::string path = folder + "/map/background.png";
            if (std::filesystem::exists(path)) {
                mPicture = Tools::ReadPng(path);
                return;
            }
        }
    }
    // Later checks read pixels by map coordinates, so only the exact 1024 x 768 size counts as
    // loaded.
    bool Loaded() const { return mPicture.width == 1024 && mPicture.height == 768; }
    bool Water(int x, int y) const
    {
        // Water is a clear pixel (alpha below 128) at or below the sky's rows; pixels in the sky's
        // rows never count, whatever their alpha.
        return y >= kSkyRows && x >= 0 && y < mPicture.height && x < mPicture.width && mPicture.At(x, y)[3] < 128;
    }
    // The path's paint, opaque: the plank bridges' decks are of it too, between their rails.
    bool Path(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= mPicture.width || y >= mPicture.height)
            return false;
        const uint8_t* p = mPicture.At(x, y);
        auto near = [](int a, int b) { return std::abs(a - b) <= 4; };
        // Each channel may stray by 4 from d8 bc 84, so d6 be 80 still counts, while the alpha
        // must be at least 250.
        return p[3] >= 250 && near(p[0], 0xd8) && near(p[1], 0xbc) && near(p[2], 0x84);
    }
    bool WaterNear(int x, int y, int reach) const
    {
        // Scans the square of side 2 * reach + 1 around the point, so a reach of 2 looks at 25
        // pixels.
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (Water(x + dx, y + dy))
                    return true;
        return false;
    }
    int Width() const { return mPicture.width; }
    int Height() const { return mPicture.height; }
    // Water pixels in the box, and all of its pixels.
    std::pair<int, int> WaterIn(const Box& b) const
    {
        int water = 0, all = 0;
        // The box's edges truncate toward zero, and every pixel is counted in all, even those
        // outside the picture, which never count as water.
        for (int y = int(b.top); y < int(b.bottom); ++y)
            for (int x = int(b.left); x < int(b.right); ++x, ++all)
                water += Water(x, y) ? 1 : 0;
        return {water, all};
    }

private:
    Tools::RgbaImage mPicture;
};

// Even-odd test: a ray from the point toward +x crosses an edge only when the edge straddles the
// point's row, and an odd number of crossings means inside. The polygon must not be empty.
bool Inside(const std::vector<std::pair<float, float>>& polygon, float x, float y)
{
    bool in = false;
    // j starts at the last vertex, so the first edge closes the polygon.
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const auto [xi, yi] = polygon[i];
        const auto [xj, yj] = polygon[j];
        // The division is only reached when the edge straddles y, so yi and yj differ.
        if ((yi > y) != (yj > y) && x < xi + (y - yi) * (xj - xi) / (yj - yi))
            in = !in;
    }
    return in;
}

// Whether a water mesh lies under the point: the clear landscape shows the map's black anywhere else.
bool UnderWaterMesh(float x, float y)
{
    // Each mesh is a strip of rows of two points each; each pair of consecutive rows makes one
    // quad.
    for (const MapScenery::WaterPoints& water : MapScenery::kWater)
        for (uint16_t r = 0; r + 1 < water.rows; ++r) {
            const float* a = water.points[r];
            const float* b = water.points[r + 1];
            // The corners go from the first point of row r to its second, then the second of row r
            // + 1 and the first of row r + 1, round the quad rather than across it.
            if (Inside({{a[0], a[1]}, {a[2], a[3]}, {b[2], b[3]}, {b[0], b[1]}}, x, y))
                return true;
        }
    return false;
}

// The water a player sees lies on a mesh, and the path meets it only on its bridges, whose rails keep the
// path's paint off the water.
void CheckWater(const Landscape& land, Problems& problems)
{
    // Counts both kinds over the whole picture but keeps only the first of each in row order; the
    // post-increment compared with 0 is true just for the first hit.
    int offMesh = 0, wetPath = 0;
    std::string firstOff, firstWet;
    for (int y = kSkyRows; y < land.Height(); ++y)
        for (int x = 0; x < land.Width(); ++x) {
            // The pixel's centre is tested against the meshes.
            if (land.Water(x, y) && !UnderWaterMesh(x + 0.5f, y + 0.5f) && offMesh++ == 0)
                firstOff = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            // A path pixel with water within 2 pixels counts; rails three or more rows thick
            // between a bridge's deck and the water keep the deck out of that reach, since rails
            // are opaque and not path paint.
            if (land.Path(x, y) && land.WaterNear(x, y, 2) && wetPath++ == 0)
                firstWet = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    if (offMesh > 0)
        problems.push_back("map/background.png: " + std::to_string(offMesh) + " clear pixels below the sky lie off the rivers and the pond, the first at " + firstOff);
    if (wetPath > 0)
        problems.push_back("map/background.png: the path runs into the water without a bridge at " + firstWet + " (" + std::to_string(wetPath) + " pixels)");
}

// Every scenery item is a piece of the land: none of its picture's opaque pixels lies on the water.
void CheckItems(const std::vector<std::string>& folders, lua_State* L, const Landscape& land, Problems& problems)
{
    std::string image;
    float columns = 1, rows = 1, width = 0, height = 0;
    // Reads item_icons' picture name, its SrcRect's width and height, and the sheet's columns and
    // rows, each at least 1.
    lua_getglobal(L, "item_icons");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "Image");
        image = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
        // With item_icons and Image on the stack, -2 is item_icons; once SrcRect is pushed,
        // item_icons sits at -3 for Animation.
        lua_getfield(L, -2, "SrcRect");
        if (lua_istable(L, -1))
            width = Number(L, -1, 3, 0) - Number(L, -1, 1, 0), height = Number(L, -1, 4, 0) - Number(L, -1, 2, 0);
        lua_getfield(L, -3, "Animation");
        if (lua_istable(L, -1)) {
            lua_getfield(L, -1, "FramesCols");
            lua_getfield(L, -2, "FramesRows");
            columns = std::max(1.0f, lua_isnumber(L, -2) ? float(lua_tonumber(L, -2)) : 1.0f);
            rows = std::max(1.0f, lua_isnumber(L, -1) ? float(lua_tonumber(L, -1)) : 1.0f);
            lua_pop(L, 2);
        }
        // Pops Image, SrcRect and Animation; the global itself is popped below, whether it was a
        // table or not.
        lua_pop(L, 3);
    }
    lua_pop(L, 1);
    const Tools::RgbaImage icons = image.empty() ? Tools::RgbaImage{} : ReadPicture(folders, image);
    // A missing or unreadable sheet ends the item check with one problem.
    if (icons.width == 0) {
        problems.push_back("Map.lua: the items' pictures (item_icons) do not read");
        return;
    }
    // One frame's size: a SrcRect of 480 x 400 cut into 6 x 5 frames gives 80 x 80.
    const int w = int(width / columns), h = int(height / rows);
    lua_getglobal(L, "items");
    if (lua_istable(L, -1))
        EachField(L, [&] {
            if (!lua_istable(L, -1) || !lua_isnumber(L, -2))
                return;
            // Items are numbered from the table's keys less one, so the entry at key 1 is item 0
            // and uses the sheet's top-left frame.
            const int item = int(lua_tointeger(L, -2)) - 1;
            lua_getfield(L, -1, "Pos");
            const float x = lua_istable(L, -1) ? Number(L, -1, 1, 0) : 0, y = lua_istable(L, -1) ? Number(L, -1, 2, 0) : 0;
            lua_pop(L, 1);
            // Frames run left to right, then down: item 7 with 6 columns sits at column 1, row 1.
            const int fx = (item % int(columns)) * w, fy = (item / int(columns)) * h;
            int wet = 0;
            // The frame is clipped to the sheet, and only its opaque pixels, laid from Pos, are
            // tested against the water.
            for (int v = 0; v < h && fy + v < icons.height; ++v)
                for (int u = 0; u < w && fx + u < icons.width; ++u)
                    if (icons.At(fx + u, fy + v)[3] >= 128 && land.Water(int(x) + u, int(y) + v))
                        ++wet;
            if (wet > 0)
                problems.push_back("Map.lua: item " + std::to_string(item) + " stands in the water (" + std::to_string(wet) + " pixels)");
        });
    lua_pop(L, 1);
}

// The mills' sails turn about hubs on the land, and the wheel's hub stands on its race.
void CheckMillsAndWheel(const Landscape& land, Problems& problems)
{
    // Each of the three sail sets turns about the mean of its four corners, x at even indices and
    // y at odd.
    for (int b = 0; b < 3; ++b) {
        const float* c = MapScenery::kBladeCorners[b];
        const int x = int((c[0] + c[2] + c[4] + c[6]) / 4), y = int((c[1] + c[3] + c[5] + c[7]) / 4);
        if (land.WaterNear(x, y, 3))
            problems.push_back("map/background.png: the sails of mill " + std::to_string(b + 1) + " turn over the water");
    }
    // The wheel's hub is taken 32 pixels right of and below its corner; a reach of 3 checks a 7 x
    // 7 square round each hub.
    if (land.WaterNear(int(MapScenery::kWheelCorner[0]) + 32, int(MapScenery::kWheelCorner[1]) + 32, 3))
        problems.push_back("map/background.png: the wheel's hub stands over the water");
}

// Each level button's full picture box from its Pos; entries that are not tables or lack a Pos
// table are skipped, so level numbers count only the buttons read.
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
                buttons.push_back(Box{x, y, x + kButtonWidth, y + kButtonHeight});
            }
            lua_pop(L, 1);
        });
    lua_pop(L, 1);
    return buttons;
}

// The menu's two buttons, 72 x 36 each, side by side from the container's corner.
Box Menu(lua_State* L)
{
    // Without menu_buttons or its Pos the box stays empty at the origin.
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

// Loads map_animal.lua on its own script; when it fails to load, no animal is checked and no
// problem is named.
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
            // n counts each entry visited, tables or not, and names the entry in its problems.
            ++n;
            if (!lua_istable(L, -1))
                return;
            // Each entry holds x, y, then at 3 the global name of its animation's table; the scale
            // at 5 defaults to 1.
            const float x = Number(L, -1, 1, 0), y = Number(L, -1, 2, 0), scale = Number(L, -1, 5, 1);
            lua_rawgeti(L, -1, 3);
            const std::string kind = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
            lua_pop(L, 1);
            // The frame's size from the animation's table: its picture's rectangle cut into its columns.
            float w = 0, h = 0;
            // After the two getfields the stack holds the kind's table, SrcRect and Animation; a
            // kind that names no table leaves w and h at 0.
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
                    // The width is one column of the strip: a SrcRect 640 wide in 8 columns and 56
                    // high gives 80 x 56.
                    w = (Number(L, -2, 3, 0) - Number(L, -2, 1, 0)) / std::max(columns, 1.0f);
                    h = Number(L, -2, 4, 0) - Number(L, -2, 2, 0);
                }
                lua_pop(L, 2);
            }
            lua_pop(L, 1);
            const std::string name = "map_animal.lua: AllObjects[" + std::to_string(n) + "] (" + kind + ")";
            // The middle of the frame, where the animal's body is; the frame's edges are clear.
            const Box body{x - w * scale * 0.3f, y - h * scale * 0.3f, x + w * scale * 0.3f, y + h * scale * 0.3f};
            // With scale 1, an 80 x 56 frame gives a body of 48 x 33.6 around the point. Ducks and
            // fish are judged only by the water under their point, and skip the button and menu
            // tests.
            if (kind == "Duck" || kind == "Fish") {
                if (!land.Water(int(x), int(y)))
                    problems.push_back(name + " swims on land at (" + std::to_string(int(x)) + ", " + std::to_string(int(y)) + ")");
                return;
            }
            // Any water pixel under the body counts.
            if (land.WaterIn(body).first > 0)
                problems.push_back(name + " stands in the water");
            // Only each button's clickable middle is tested here, 25 x 30 from 5 right of and 10
            // below its Pos; the full box is used for the button's own water test.
            for (size_t b = 0; b < buttons.size(); ++b)
                if (body.Meets(Box{buttons[b].left + 5, buttons[b].top + 10, buttons[b].left + 30, buttons[b].top + 40}))
                    problems.push_back(name + " stands over the button of level " + std::to_string(b + 1));
            if (body.Meets(menu))
                problems.push_back(name + " stands over the map's menu");
        });
    lua_pop(L, 1);
}

} // namespace

// Stops with one problem if the landscape is not 1024 x 768 or Map.lua fails to load, since every
// later check reads one or both; otherwise every check runs and adds to one list.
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
    // A button is in the water when any pixel of its full 36 x 44 box is water.
    for (size_t b = 0; b < buttons.size(); ++b)
        if (land.WaterIn(buttons[b]).first > 0)
            problems.push_back("Map.lua: the button of level " + std::to_string(b + 1) + " stands in the water");
    // The animals need the buttons and the menu box read from Map.lua first.
    CheckAnimals(land, buttons, Menu(map.GetState()), problems);
    CheckWater(land, problems);
    CheckItems(folders, map.GetState(), land, problems);
    CheckMillsAndWheel(land, problems);
    return problems;
}

namespace {

// Frame size in pixels of every loading screen and backdrop.
constexpr int kFrameWidth = 1024, kFrameHeight = 768;
// Behind a level the panel covers the screen's bottom from this row on: a backdrop fills the rows above.
constexpr int kPanelTop = 678;

// Which pixels of a screen the laid pictures cover, one flag per pixel, row by row; coverage only
// grows, so the order pictures are laid in does not change Report.
class Frame {
public:
    // A backdrop's frame is shorter, ending where the panel starts.
    explicit Frame(int height = kFrameHeight) : mHeight(height), mCovered(size_t(kFrameWidth) * size_t(height), false) {}
    // Lays the picture's opaque pixels at (x, y); a band across the frame from its left edge must reach the
    // right edge.
    void Lay(const Tools::RgbaImage& picture, int x0, int y0, const std::string& name, Problems& problems)
    {
        // The rightmost frame column this picture covers, -1 when it covers none.
        int right = -1;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const int fx = x0 + x, fy = y0 + y;
                // Pixels with alpha below 128, and those off the frame, leave no mark.
                if (picture.At(x, y)[3] < 128 || fx < 0 || fy < 0 || fx >= kFrameWidth || fy >= mHeight)
                    continue;
                mCovered[size_t(fy) * kFrameWidth + size_t(fx)] = true;
                right = std::max(right, fx);
            }
        // A picture laid at or left of x = 0 whose covered columns reach at least 512 but not 1023
        // is named with the first column past it: a 1007-wide strip at 0 covers up to 1006 and
        // stops at x = 1007. The rightmost pixel is taken over the whole picture, not per row.
        if (x0 <= 0 && right >= kFrameWidth / 2 && right < kFrameWidth - 1)
            problems.push_back(name + " runs from the left edge but stops at x = " + std::to_string(right + 1));
    }
    // Names at most one bare column and one bare row: the leftmost column and the topmost row with
    // no covered pixel.
    void Report(const std::string& set, Problems& problems) const
    {
        for (int x = 0; x < kFrameWidth; ++x) {
            bool any = false;
            for (int y = 0; y < mHeight && !any; ++y)
                any = mCovered[size_t(y) * kFrameWidth + size_t(x)];
            if (!any) {
                problems.push_back(set + ": the column x = " + std::to_string(x) + " is not covered");
                break;
            }
        }
        for (int y = 0; y < mHeight; ++y) {
            bool any = false;
            for (int x = 0; x < kFrameWidth && !any; ++x)
                any = mCovered[size_t(y) * kFrameWidth + size_t(x)];
            if (!any) {
                problems.push_back(set + ": the row y = " + std::to_string(y) + " is not covered");
                break;
            }
        }
    }

private:
    int mHeight;
    std::vector<bool> mCovered;
};

// Lays every global table that has a string key and a string Image at its Pos, or at 0, 0 when it
// has none; tables without an Image are passed over.
void CheckLoadingSet(const std::vector<std::string>& folders, const std::string& file, Problems& problems)
{
    Corvane::LuaScript script;
    if (script.LoadFile(file) != 0) {
        problems.push_back(file + ": the file is missing or does not run");
        return;
    }
    lua_State* L = script.GetState();
    Frame frame;
    // Pushes the globals table so EachField walks it; it is popped after the walk.
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    EachField(L, [&] {
        if (!lua_istable(L, -1) || lua_type(L, -2) != LUA_TSTRING)
            return;
        const std::string name = lua_tostring(L, -2);
        lua_getfield(L, -1, "Image");
        const std::string image = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        if (image.empty())
            return;
        float x = 0, y = 0;
        lua_getfield(L, -1, "Pos");
        if (lua_istable(L, -1))
            x = Number(L, -1, 1, 0), y = Number(L, -1, 2, 0);
        lua_pop(L, 1);
        // A picture that does not read is named and lays nothing, so the columns and rows it would
        // cover may also be named bare.
        const Tools::RgbaImage picture = ReadPicture(folders, image);
        if (picture.width == 0)
            problems.push_back(file + ": " + name + "'s picture " + image + " does not read");
        else
            frame.Lay(picture, int(x), int(y), file + ": " + name + " (" + image + ")", problems);
    });
    lua_pop(L, 1);
    frame.Report(file, problems);
}

// Backdrop n is two pictures laid at the corner into a frame that ends at the panel's top: for n =
// 2 the sky is bk02_sky.jpg and the back is bk2.jpg.
void CheckBackdrop(const std::vector<std::string>& folders, int n, Problems& problems)
{
    const std::string set = "backdrop " + std::to_string(n);
    Frame frame(kPanelTop);
    const std::string sky = "bk0" + std::to_string(n) + "_sky.jpg", back = "bk" + std::to_string(n) + ".jpg";
    // A missing picture is named, and the other is still laid.
    for (const std::string& name : {sky, back}) {
        Tools::RgbaImage picture = ReadPicture(folders, name);
        if (picture.width == 0) {
            problems.push_back(set + ": " + name + " does not read");
            continue;
        }
        // The sky is drawn opaque, whatever its companion says of its clouds.
        if (name == sky)
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < picture.width; ++x)
                    picture.At(x, y)[3] = 255;
        // The back picture keeps the alpha from its companion, so only the sky can fill its clear
        // pixels.
        frame.Lay(picture, 0, 0, set + ": " + name, problems);
    }
    frame.Report(set, problems);
}

} // namespace

// Checks the two loading sets and then backdrops 1 to 4, collecting every problem in one list.
std::vector<std::string> CheckFramesCovered(const std::vector<std::string>& folders)
{
    Problems problems;
    ContentEngine engine(folders);
    for (const char* file : {"level_load.lua", "main_load.lua"})
        CheckLoadingSet(folders, file, problems);
    for (int n = 1; n <= 4; ++n)
        CheckBackdrop(folders, n, problems);
    return problems;
}
