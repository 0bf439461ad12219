/*
 * Checks the game's content folders against tables of what the game's own code looks up: window
 * and panel elements, particle effects, animated sprites, achievements, map settings, hints, map
 * parts, clip mesh sets and tutorial scripts. The spec tables are function-local statics, built
 * once on first call, and each Check function is handed one of them with the folder list. Each
 * Check function builds its own ContentEngine over the folders, runs the Lua files it needs and
 * reads their globals through the Lua stack, popping every value it pushes. Every finding becomes
 * one readable line in a vector of strings. CheckGameContent runs every check in a fixed order and
 * joins their lines into one list.
 */
#include "GameContentCheck.h"

#include <algorithm>
#include <cmath>
#include <lua.hpp>
#include <map>
#include <optional>
#include <set>

#include "BuildingContentCheck.h"
#include "CharacterContentCheck.h"
#include "ContentEngine.h"
#include "MapScreenContentCheck.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiImage.h"
#include "LuaWalk.h"
#include "MenuContentCheck.h"
#include "Particle/BaseParticleSystem.h"
#include "Render/AnimatedMesh.h"
#include "Particle/ParticleSystem.h"
#include "Render/AnimatedSprite.h"
#include "Render/PngDecoder.h"
#include "Script/LuaScript.h"
#include "TestSupport.h"

namespace {

// The numbers of a list field of the table on top of the stack, in order; empty when it is no such list.
std::vector<float> FieldNumbers(lua_State* L, const char* key)
{
    std::vector<float> numbers;
    // lua_getfield leaves the field on top even when it is absent (as nil). The loop runs only
    // while that value is a table, so a missing field or a non-table field gives an empty vector.
    lua_getfield(L, -1, key);
    // The condition tests the field at -1 on every pass; it stays the field because each value
    // pushed by lua_rawgeti is popped before the next test.
    for (int i = 1; lua_istable(L, -1); ++i) {
        lua_rawgeti(L, -1, i);
        // The type is kept before the pop so the loop can stop at the first entry that is not a
        // number. {1, 2, "x", 4} gives {1, 2}, and a hole at index 3 stops the loop the same way.
        const bool number = lua_type(L, -1) == LUA_TNUMBER;
        if (number)
            numbers.push_back(float(lua_tonumber(L, -1)));
        lua_pop(L, 1);
        if (!number)
            break;
    }
    // Pops the field itself, so the table the caller pushed is back on top.
    lua_pop(L, 1);
    return numbers;
}

// The level count the checks hold the progress globals, the MapSettings list and Map.lua's buttons
// to.
constexpr int kLevels = 67;
// The ids the game reports achievement progress with.
constexpr int kAchievements = 15;
constexpr int kSceneryItems = 30; // the map's items 0..29
// The two scenery items a new profile shows (28 and 29) are cleared by levels among the first few.
constexpr int kEarlyLevels = 5;
// A game effect answers what the player did: it shows within a second and is gone a few seconds later.
constexpr float kEffectShowsWithin = 1.0f, kEffectEndsWithin = 5.0f;

using Problems = std::vector<std::string>;

// Names a Lua type for messages. Absent globals and fields read as nil, so nil is worded as
// "missing".
const char* TypeText(int type)
{
    return type == LUA_TNIL ? "missing" : lua_typename(nullptr, type);
}

bool IsWhole(lua_State* L, int index)
{
    return lua_type(L, index) == LUA_TNUMBER && lua_tonumber(L, index) == std::floor(lua_tonumber(L, index));
}

// Runs a copy of the effect from its start at 60 frames a second, as the game's draw queue does.
void CheckEffectRuns(const GameEffectRow& effect, Problems& problems)
{
    // The copy is built from the file and table the game names, so it starts at time zero whatever
    // other copies have run.
    Corvane::ParticleSystem system(effect.file, effect.table);
    // A fixed step of 1/60 s is used for every update.
    const float frame = 1.0f / 60.0f;
    bool shown = false;
    float time = 0.0f;
    // Stops as soon as the system reports itself inactive, or once five seconds have passed; at
    // 1/60 s a step that is about 300 updates.
    for (; time < kEffectEndsWithin && system.IsActive(); time += frame) {
        system.Update(frame);
        // Live particles are only looked for while time is under one second. After that the inner
        // condition is false from the start, and later frames only advance the system toward its
        // end.
        for (uint32_t i = 0; i < system.GetBaseCount() && time < kEffectShowsWithin; ++i)
            shown = shown || !system.GetBaseParticleSystem(i)->GetLiveParticles().empty();
    }
    const std::string where = effect.file + ": " + effect.table;
    // A system that never had a live particle in any base system during the first second is
    // reported.
    if (!shown)
        problems.push_back(where + " shows no particle in its first second");
    // Still active when the loop stops means it outlived five seconds, the upper bound set by
    // kEffectEndsWithin.
    if (system.IsActive())
        problems.push_back(where + " still runs after " + std::to_string(int(kEffectEndsWithin)) + " seconds");
}

// A string naming an entry of the string table.
bool NamesCaption(ContentEngine& engine, const char* name)
{
    // The recorder catches any assert raised during the lookup. The lookup's result is thrown
    // away, and any assert it raises is taken as a name the string table does not hold.
    TestSupport::AssertRecorder asserts;
    Corvane::_GetLocaleManager()->getStringByNameAsUtf16(name);
    // A name passes only when the engine has strings loaded at all, so an empty string table
    // cannot let every name through.
    return engine.HasStrings() && asserts.Count() == 0;
}

// A global of a layout file, read as the game reads it.
void CheckGlobal(ContentEngine& engine, lua_State* L, const WindowLayoutRow& row, Problems& problems)
{
    // Rows with no table name globals of the layout file, so the element name is read as a global
    // of that script.
    lua_getglobal(L, row.element.c_str());
    const int type = lua_type(L, -1);
    const std::string where = row.file + ": " + row.element;
    std::string wrong;
    // Caption and font rows must first be strings. A font must then name a file that some content
    // folder has, and a caption must name an entry of the string table.
    if (row.kind == "caption" || row.kind == "font") {
        if (type != LUA_TSTRING)
            wrong = std::string("is ") + TypeText(type) + ", not a string";
        else if (row.kind == "font" && !engine.Has(lua_tostring(L, -1)))
            wrong = std::string("names ") + lua_tostring(L, -1) + ", which is in no content folder";
        else if (row.kind == "caption" && !NamesCaption(engine, lua_tostring(L, -1)))
            wrong = std::string("names the caption ") + lua_tostring(L, -1) + ", which strings.xml lacks";
    } else if (row.kind == "numbers4") {
        // lua_objlen gives the sequence length, so {1,2,3,4} passes and a table with five entries
        // fails. Each of the four entries must then also be a number; the loop stops at the first
        // that is not.
        bool four = type == LUA_TTABLE && lua_objlen(L, -1) == 4;
        for (int i = 1; four && i <= 4; ++i) {
            lua_rawgeti(L, -1, i);
            four = lua_type(L, -1) == LUA_TNUMBER;
            lua_pop(L, 1);
        }
        if (!four)
            wrong = "is not a list of four numbers";
    } else if (row.kind == "number" && type != LUA_TNUMBER) {
        wrong = std::string("is ") + TypeText(type) + ", not a number";
    } else if (row.kind == "table" && type != LUA_TTABLE) {
        wrong = std::string("is ") + TypeText(type) + ", not a table";
    }
    // The global is popped for every kind. A kind with no branch here, or a number or table row of
    // the right type, leaves wrong empty and adds nothing.
    lua_pop(L, 1);
    if (!wrong.empty())
        problems.push_back(where + " " + wrong);
}

// Elements of one kind in one container (or globals of a file, with no table): a spec's rows.
struct Group {
    // file and table are copied into each of the group's rows. An empty table marks the names as
    // globals of the file, which CheckWindowLayouts checks with CheckGlobal instead of in a
    // container.
    const char* file;
    const char* table;
    const char* kind;
    // Element or global names. The same name may appear in several groups, as TYPENAME_CANCEL does
    // for two windows.
    std::vector<std::string> names;
};

// Flattens the groups into one row per name, keeping group order and each group's name order. Each
// row is built as file, table, name, kind.
std::vector<WindowLayoutRow> Rows(const std::vector<Group>& groups)
{
    std::vector<WindowLayoutRow> rows;
    for (const Group& group : groups)
        for (const std::string& name : group.names)
            rows.push_back({group.file, group.table, name, group.kind});
    return rows;
}

// The parts of the new-character window's pictures that a level's "newCharacter" table picks, by key: the
// image element each is shown in.
struct NewCharacterPicture {
    // The key of the rectangle in a level's newCharacter table.
    const char* key;
    // The image element of NewCharacterGui that shows that part of the picture.
    const char* element;
    Corvane::Rect layoutSrc; // the part the layout shows, whose size the window is laid out for
    // width and height bound every rectangle a level gives for this key.
    float width = 0.0f;      // of the whole picture
    float height = 0.0f;
};

// The pictures of "NewCharacterGui.gui" as the game builds the window; empty (with a problem) without it.
std::vector<NewCharacterPicture> NewCharacterPictures(ContentEngine& engine, Problems& problems)
{
    // The three keys and their elements are fixed here. Only the rectangle and the picture size
    // are filled in from the built window.
    std::vector<NewCharacterPicture> pictures = {
        {"iconRect", "NC_CHARACTER", {}}, {"maxStuffRect", "NC_MAXSTUFF", {}}, {"walkTypeRect", "NC_WALK_TYPE", {}}};
    // Asserts raised while the window is built are caught and dropped. A broken element then shows
    // up as the "shows no picture" problem below.
    TestSupport::AssertRecorder asserts;
    // The window is built only when its layout file is found. A missing file leaves window null,
    // and the first picture reports it.
    Corvane::GuiContainer* window = engine.Has("NewCharacterGui.gui")
                                        ? engine.Gui().CreateContainer("NewCharacterGui.gui", "NewCharacterGui")
                                        : nullptr;
    for (NewCharacterPicture& picture : pictures) {
        // dynamic_cast gives null for an element that exists but is not an image, which is
        // reported the same way as a missing one.
        auto* image = window ? dynamic_cast<Corvane::GuiImage*>(window->GetByName(picture.element)) : nullptr;
        const Corvane::NullSprite* sprite = image ? image->GetSprite() : nullptr;
        // A sprite whose image width is zero or less counts as no picture, since that size is what
        // the rectangles are checked against.
        if (!sprite || sprite->GetImageWidth() <= 0.0f) {
            problems.push_back(std::string("NewCharacterGui.gui: ") + picture.element + " shows no picture");
            // One failure empties the whole result, so CheckNewCharacter then checks only the
            // description. The problem is added once, because CheckMapSettings builds the pictures
            // at most once.
            return {};
        }
        // layoutSrc is the part the layout shows; width and height belong to the whole picture.
        picture.layoutSrc = sprite->GetSrcRect();
        picture.width = sprite->GetImageWidth();
        picture.height = sprite->GetImageHeight();
    }
    return pictures;
}

// A level's "newCharacter" table, on the top of the stack: a description the string table holds, and each
// rectangle a part of its picture of the size the window shows.
void CheckNewCharacter(lua_State* L, const std::string& where, const std::vector<NewCharacterPicture>& pictures,
                       Problems& problems)
{
    // problems.push_back returns void, so this reports the problem and leaves the function in one
    // statement.
    if (!lua_istable(L, -1))
        return problems.push_back(where + " is not a table");
    // The description must be a string naming an entry of the string table.
    lua_getfield(L, -1, "description");
    if (lua_type(L, -1) != LUA_TSTRING) {
        problems.push_back(where + ".description is not a string");
    } else {
        // The same assert-counting test as NamesCaption, without its check that the engine holds
        // strings at all.
        TestSupport::AssertRecorder asserts;
        Corvane::_GetLocaleManager()->getStringByNameAsUtf16(lua_tostring(L, -1));
        if (asserts.Count() > 0)
            problems.push_back(where + ".description names the caption " + lua_tostring(L, -1) + ", which strings.xml lacks");
    }
    lua_pop(L, 1);
    // Each picture key gets its own checks. An empty pictures vector skips them all.
    for (const NewCharacterPicture& picture : pictures) {
        lua_getfield(L, -1, picture.key);
        // v holds left, top, right and bottom. It starts zeroed so that an early stop leaves
        // defined values.
        double v[4] = {};
        // The field must be a table of exactly four entries, each a whole number. The loop stops
        // at the first entry that is not.
        bool whole = lua_istable(L, -1) && lua_objlen(L, -1) == 4;
        for (int i = 0; whole && i < 4; ++i) {
            lua_rawgeti(L, -1, i + 1);
            whole = IsWhole(L, -1);
            v[i] = lua_tonumber(L, -1);
            lua_pop(L, 1);
        }
        // Pops the rectangle field, so the newCharacter table is back on top for the next key.
        lua_pop(L, 1);
        const std::string key = where + "." + picture.key;
        // Shape is checked first, then bounds, then size, and only the first failure is reported.
        // Bounds compare right and bottom with the picture's width and height, so {0,0,64,64} fits
        // a 64x64 picture. Size is right minus left and bottom minus top, so {64,0,128,64} is 64
        // by 64 and must equal the layout's source rectangle exactly.
        if (!whole)
            problems.push_back(key + " is not four whole numbers");
        else if (v[0] < 0 || v[1] < 0 || v[2] > picture.width || v[3] > picture.height)
            problems.push_back(key + " reaches outside " + picture.element + "'s picture");
        else if (v[2] - v[0] != picture.layoutSrc.Width() || v[3] - v[1] != picture.layoutSrc.Height())
            problems.push_back(key + " is not the size " + picture.element + " is laid out for");
    }
}

} // namespace

namespace {
// The map shop's 22 slot buttons, button0 to button21, then its OK button.
std::vector<std::string> MapShopButtons()
{
    std::vector<std::string> names;
    for (int i = 0; i < 22; ++i)
        names.push_back("button" + std::to_string(i));
    names.push_back("MAP_SHOP_OK");
    return names;
}
// The slot captions count from 1, CAPTION_1 to CAPTION_22, while the buttons count from 0. The
// money text comes last.
std::vector<std::string> MapShopTexts()
{
    std::vector<std::string> names;
    for (int i = 1; i <= 22; ++i)
        names.push_back("CAPTION_" + std::to_string(i));
    names.push_back("MAP_SHOP_MONEY");
    return names;
}
} // namespace

// The lambda runs once, on the first call. Later calls return the same vector.
const std::vector<WindowLayoutRow>& WindowLayoutSpec()
{
    static const std::vector<WindowLayoutRow> rows = [] {
        // The store window has OK and Cancel, then a "_one" and an "_all" button for each row 1 to
        // 12 ("1_one", "1_all", ...): 26 buttons in all.
        std::vector<std::string> storeRows = {"StoreShop_OK", "StoreShop_Cancel"};
        for (int n = 1; n <= 12; ++n) {
            storeRows.push_back(std::to_string(n) + "_one");
            storeRows.push_back(std::to_string(n) + "_all");
        }
        // Each group names one file, one container table (empty for globals of the file) and the
        // element kind that the row's kind field holds. Layout files ending in .lua and in .gui
        // are both read here.
        const std::vector<Group> groups = {
            {"StoreShop.gui", "StoreShop", "button", storeRows},
            {"StoreShop.gui", "StoreShop", "text", {"TitleShop", "TitleStorehouse"}},
            {"StoreShop.gui", "StoreShop", "image", {"title"}},
            {"StoreShop.gui", "SaleWin", "button", {"SaleOK", "SaleCancel"}},
            {"StoreShop.gui", "BuyWin", "button", {"BuyOK", "BuyCancel"}},
            {"TaskLevelGui.gui", "TaskWindowGui", "text",
             {"TASKLEVEL_LEVEL_CAPTION", "TASKLEVEL_GOLD_TIME", "TASKLEVEL_SILVER_TIME", "TASKLEVEL_BONUS_OK", "TASKLEVEL_BONUS_GOLD",
              "TASKLEVEL_BONUS_SILVER", "TASKLEVEL_BEST_TIME", "TASKLEVEL_BEST_TIME_USERNAME", "TASKLEVEL_GETMONEY_TASK_CAPTION"}},
            {"TaskLevelGui.gui", "TaskWindowGui", "button", {"TASKLEVEL_OK_BUTTON"}},
            {"LevelStatistics.lua", "LevelStatisticsWindow", "text",
             {"LEV_STAT_LEVEL_NUM_TEXT", "LEV_STAT_LEVEL_TIME_TEXT", "LEV_STAT_LEVEL_TIME_VALUE_TEXT", "LEV_STAT_BONUS_TEXT",
              "LEV_STAT_BONUS_COUNT_TEXT", "LEV_STAT_BEST_TIME_TEXT", "LEV_STAT_BEST_TIME_VALUE_TEXT", "LEV_STAT_NAME_TEXT",
              "LEV_STAT_ACHIEVEMENTS_TEXT"}},
            {"LevelStatistics.lua", "LevelStatisticsWindow", "image", {"LEV_STAT_STAR_ICON"}},
            {"LevelStatistics.lua", "LevelStatisticsWindow", "button", {"LEV_STAT_OK_BUTTON"}},
            {"LevelStatistics.lua", "", "table", {"ExtraPointsFont"}},
            {"LevelStatistics.lua", "", "numbers4", {"LinkRect"}},
            {"LevelStatistics.lua", "", "font", {"LinkFontName"}},
            {"GameMenu.gui", "GameMenu", "button",
             {"GAMEMENU_CONTINUE_BUTTON", "GAMEMENU_MAPE_BUTTON", "GAMEMENU_MAINMENU_BUTTON", "GAMEMENU_RESTART_BUTTON",
              "GAMEMENU_SETTINGS_BUTTON"}},
            {"AboutGui.lua", "AboutGui", "button", {"ABOUT_OK_BUTTON"}},
            {"AboutGui.lua", "AboutGui", "slider", {"ABOUT_SLIDER"}},
            {"AboutGui.lua", "", "table", {"AboutViewData"}},
            {"AboutGui.lua", "", "numbers4", {"ViewClipArea", "ObjectsArea"}},
            {"Options.gui", "Options", "slider", {"OPT_MUSIC_SLIDER", "OPT_SOUND_SLIDER"}},
            {"Options.gui", "Options", "checkbox", {"OPT_EDUCATION_CHECKBOX", "OPT_FULLSCREEN_CHECKBOX", "OPT_PRETTYCURSOR_CHECKBOX"}},
            {"Options.gui", "Options", "button", {"OPT_OK_BUTTON"}},
            {"AchievementGui.lua", "AchievementGui", "button", {"ACHIEV_OK_BUTTON"}},
            {"AchievementGui.lua", "AchievementGui", "slider", {"ACHIEV_SLIDER"}},
            {"AchievementGui.lua", "AchievementGui", "text", {"ACHIEV_ACHIEVEMENTS_VALUE_TEXT"}},
            {"RewardSystem.lua", "RewardGui", "text", {"REWARD_DESCRIPTION_TEXT"}},
            {"RewardSystem.lua", "RewardGui", "button", {"REWARD_OK_BUTTON"}},
            {"Profiles.gui", "Profiles", "list", {"PROFILES_LIST"}},
            {"Profiles.gui", "Profiles", "button", {"Profiles_OK", "Profiles_Cancel", "Profiles_Create", "Profiles_Delete"}},
            {"TypeNameGui.gui", "TypeNameGui", "edit", {"TYPENAME_PLAYER_EDIT"}},
            {"TypeNameGui.gui", "TypeNameGui", "text", {"TYPENAME_MAXCHAR_TEXT"}},
            {"TypeNameGui.gui", "TypeNameGui", "button", {"TYPENAME_OK", "TYPENAME_CANCEL"}},
            {"TypeNameGui.gui", "", "caption", {"WrongUserText"}},
            {"TypeNameFirstRunGui.gui", "TypeNameFirstRunGui", "edit", {"TYPENAME_PLAYER_EDIT_FIRST"}},
            {"TypeNameFirstRunGui.gui", "TypeNameFirstRunGui", "text", {"TYPENAME_MAXCHAR_TEXT_FIRST"}},
            {"TypeNameFirstRunGui.gui", "TypeNameFirstRunGui", "button", {"TYPENAME_OK_FIRST", "TYPENAME_CANCEL"}},
            {"DeleteUser.gui", "DeleteUserGui", "button", {"DELETE_USER_OK", "DELETE_USER_CANCEL"}},
            {"DeleteUserWarning.gui", "DeleteUserWarningGui", "button", {"DELETE_USER_OK_WARNING", "DELETE_USER_CANCEL"}},
            {"YesNoAlertGui.gui", "YesNoAlertGui", "text", {"YESNO_LEAVE_LEVEL_WARNING_TEXT", "YESNO_RESTART_LEVEL_WARNING_TEXT"}},
            {"YesNoAlertGui.gui", "YesNoAlertGui", "button", {"YESNO_OK", "YESNO_CANCEL"}},
            {"StartNewLevelGui.gui", "StartNewLevelGui", "button", {"STARTNEW_OK", "STARTNEW_CANCEL"}},
            {"ContinueLevelGui.gui", "ContinueLevelGui", "button", {"CONTINUE_OK", "CONTINUE_CANCEL"}},
            {"NewCharacterGui.gui", "NewCharacterGui", "text", {"NC_DESCRIPTION_TEXT"}},
            {"NewCharacterGui.gui", "NewCharacterGui", "image", {"NC_CHARACTER", "NC_MAXSTUFF", "NC_WALK_TYPE"}},
            {"NewCharacterGui.gui", "NewCharacterGui", "button", {"NC_OK_BUTTON"}},
            {"ExitGui.gui", "ExitGui", "button", {"EXIT_GAME_OK", "EXIT_GAME_CANCEL"}},
            {"clip_gui.lua", "clip_gui", "button", {"CLIP_SKIP_BUTTON"}},
            {"CompeteBoard.lua", "WrennaProgressGui", "text", {"WRENNA_MAX_MONEY_TEXT", "WRENNA_CURRENT_MONEY_TEXT"}},
            {"CompeteBoard.lua", "WrennaProgressGui", "image", {"WRENNA_PROGRESS"}},
            {"MapShop.lua", "gui", "button", MapShopButtons()},
            {"MapShop.lua", "gui", "text", MapShopTexts()},
            {"clip_text.lua", "", "table", {"Text"}},
            {"scene_text_data.lua", "", "caption",
             {"scene_1", "scene_1_1", "scene_1_2", "scene_1_2_1", "scene_2", "scene_2_1", "scene_2_1_1", "scene_3", "scene_3_1",
              "scene_4", "scene_4_1", "scene_4_2", "scene_4_3", "scene_4_4", "scene_5", "scene_5_1", "scene_5_2", "scene_6",
              "scene_6_1", "scene_6_2", "scene_6_3", "scene_6_4", "scene_6_5"}},
            {"menu_button.lua", "MenuBox", "button",
             {"MAINMENU_PLAY", "MAINMENU_ABOUT", "MAINMENU_OPTIONS", "MAINMENU_ACHIEVEMENTS", "MAINMENU_EXIT"}},
            {"menu_button.lua", "MenuBox", "text", {"MAINMENU_HELLO_TEXT", "MAINMENU_HELLO_USER_TEXT"}},
            {"menu_button.lua", "", "numbers4",
             {"UserLinkRect", "UserLinkNormalColour", "UserLinkHoverColour", "UserLinkPressedColour"}},
            {"menu_button.lua", "", "caption", {"UserLinkCaption"}},
            {"menu_button.lua", "", "font", {"UserLinkFontName"}},
            {"menu_button.lua", "", "number", {"UserLinkSizeW", "UserLinkSizeH", "UserLinkSRatio", "UserLinkHRatio"}},
        };
        // Rows come out in group order. CheckWindowLayouts builds each file and table pair the
        // first time a row names it.
        return Rows(groups);
    }();
    return rows;
}

const std::vector<WindowLayoutRow>& PanelLayoutSpec()
{
    static const std::vector<WindowLayoutRow> rows = [] {
        // Several pages reuse element names: CHAR_BUY on PanelGardener and PanelWorker,
        // SHOP_UPGRADE on PanelShop and PanelShopStore. Rows are keyed by file and table, so each
        // page is built and checked on its own.
        const std::vector<Group> groups = {
            // The top bar, then each page with what the objects look up on it.
            {"Panel.gui", "TopInfo", "text", {"Money_Text", "Time_Text", "BonuseTime_Text"}},
            {"Panel.gui", "TopInfo", "image", {"Medal"}},
            {"Panel.gui", "TopInfo", "button", {"GAMEPANELMENU"}},
            {"Panel.gui", "PanelEmpty", "image", {"BAR"}},
            {"Panel.gui", "PanelGarden", "button",
             {"TABGARDEN_BUY", "GARDEN_UPGRADE", "GARDEN_TASK1", "GARDEN_TASK2", "GARDEN_TASK3", "GARDEN_TASK4", "GARDEN_TASK5"}},
            {"Panel.gui", "PanelWaterwell", "button", {"WAT_UPGRADE", "WAT_TASK1", "WAT_TASK2", "WAT_TASK3"}},
            {"Panel.gui", "PanelBuilding", "button",
             {"TABBUILDING_BUY", "BUILDING_UPGRADE", "BUILDING_TASK1", "BUILDING_TASK2", "BUILDING_TASK3"}},
            {"Panel.gui", "PanelStorehouse", "button", {"STOREHOUSE_SHOP", "STOREHOUSE_UPGRADE"}},
            {"Panel.gui", "PanelShop", "button", {"SHOP_UPGRADE"}},
            {"Panel.gui", "PanelShopStore", "button", {"SHOP_UPGRADE"}},
            {"Panel.gui", "PanelRope", "button", {"TABROPE_BUY", "ROPE_UPGRADE"}},
            {"Panel.gui", "PanelRope", "text", {"ROPE_GARDEN_TEXT"}},
            {"Panel.gui", "PanelGardener", "button", {"CHAR_BUY", "CHAR_UPGRADE", "CHAR_SALE", "CHAR_CANCEL_CHARACTER"}},
            {"Panel.gui", "PanelGardener", "image", {"CHAR_CANCEL_PROGRESS", "CHAR_CANCEL_BORDER", "CHAR_CANCEL_PROGRESS_PANEL"}},
            {"Panel.gui", "PanelWorker", "button", {"CHAR_BUY", "CHAR_UPGRADE", "CHAR_SALE", "CHAR_CANCEL_CHARACTER"}},
            {"Panel.gui", "PanelWorker", "image", {"CHAR_CANCEL_PROGRESS", "CHAR_CANCEL_BORDER", "CHAR_CANCEL_PROGRESS_PANEL"}},
            {"Panel.gui", "PanelBuyTableBuilding", "button", {"TABBUILDING_BUY"}},
            {"Panel.gui", "PanelBuyTableRope", "button", {"TABROPE_BUY", "ROPE_UPGRADE"}},
            {"Panel.gui", "PanelBuyTableRope", "text", {"ROPE_GARDEN_TEXT"}},
            {"Panel.gui", "", "caption", {"RopeNameText", "StairsNameText", "TeleportNameText"}},
        };
        return Rows(groups);
    }();
    return rows;
}

// Each row gives the effect file, the table inside it and how many emitters the game places. These
// rows leave oneShot at its default; the clip and results-window rows pass false for effects the
// game runs and stops itself.
const std::vector<GameEffectRow>& GameEffectSpec()
{
    static const std::vector<GameEffectRow> rows = {
        {"Professor.particle", "Professor", 1},
        {"DeleteThiefPS.particle", "DeleteThiefPS", 1},
        {"BushThief.particle", "BushThief", 1},
        {"SalePersPS.particle", "SalePersPS", 1},
        {"CompleteOneGoodsPS.particle", "CompleteOneGoodsPS", 1},
        {"bagblast.particle", "bagblast", 1},
        {"ShopStoreUpgrade.particle", "ShopStoreUpgrade", 1},
        {"WaterwellUpgrade.particle", "WaterwellUpgrade", 1},
        {"RopeUpgrade.particle", "RopeUpgrade", 1},
        {"StorehouseUpgrade.particle", "StorehouseUpgrade", 1},
        // A building's upgrade places its five emitters around the building one by one.
        {"BuildingUpgrade.particle", "BuildingUpgrade", 5},
        // The entity manager's: a theft, a building bought.
        {"stealing.particle", "stealing", 1},
        {"BuildingUp.particle", "BuildingUp", 1},
        // The garden's upgrade, started where it stands.
        {"GardenUpgrade.particle", "GardenUpgrade", 1},
        // A walker's jump through a teleport: the flash, the sparks and the puff placed at each end.
        {"TeleportingPS.particle", "TeleportingPS", 3},
        // The puff that makes a bought helper his building's own.
        {"char_magic.particle", "char_magic", 1},
    };
    // Built once on first call; every later call returns the same vector.
    return rows;
}

const std::vector<GameSpriteRow>& GameSpriteRows()
{
    // Each row gives the sprite file, its table and the exact frame count the game draws. The
    // count is compared for equality, so a sprite with too many frames is reported as well as one
    // with too few.
    static const std::vector<GameSpriteRow> rows = {
        // One post per backdrop kind.
        {"BuyersArrow.lua", "BuyersArrow", 4},
        // A free slot, a closed slot, then one icon per task id that has one.
        {"GuiBuilding.lua", "BuildingTaskList", 43},
        // The flying money's coin, turned round its frames.
        {"shop.lua", "MoneyAnimatedSprite", 8},
        // The level's panel: a level to buy and one owned; a frame per goods index, the money's last; the
        // gold, silver and no medal; a portrait per customer kind; an icon per object and level of the
        // upgrade shop.
        {"Panel.gui", "UpgradeDots", 2},
        {"Panel.gui", "TaskTableObjList", 28},
        {"Panel.gui", "Medal", 3},
        {"Panel.gui", "ClosingRod", 1},
        {"Panel.gui", "CheckSprite", 1},
        {"Panel.gui", "TaskTable", 1},
        {"Panel.gui", "TopTaskPanel", 1},
        {"Panel.gui", "PersPanelAnimSprite", 14},
        {"MapShop.lua", "icons", 69},
        // The hints' arrow, a frame per corner.
        {"GameHint.lua", "hintCorners", 4},
        {"CharacterHint.lua", "hintCorners", 4},
        // The finger over a customer pausing on his way, played through once.
        {"CharacterHint.lua", "characterFinger", 4},
        {"MapHint.lua", "hintCorners", 4},
        // The level map: a picture per scenery item, six per button type; the corner board's mounts (a frame
        // per stage) and the rivals' badges; the upgrade shop's slot mounts, step dots and stars.
        {"Map.lua", "item_icons", 30},
        {"Map.lua", "button_icons", 6},
        {"CompeteBoard.lua", "CompeteBoardMount", 3},
        {"CompeteBoard.lua", "EmulousIcons", 5},
        {"MapShop.lua", "mounts", 3},
        {"MapShop.lua", "dots", 3},
        {"MapShop.lua", "stars", 2},
        // The crops: every frame their frame scripts name (the potatoes' second layer counts from 0).
        {"Plants.lua", "CarrotCenter", 7},
        {"Plants.lua", "CarrotRight", 6},
        {"Plants.lua", "CarrotLeft", 6},
        {"Plants.lua", "Tomato", 52},
        {"Plants.lua", "PotatoesCenter", 16},
        {"Plants.lua", "PotatoesRight", 16},
        {"Plants.lua", "PotatoesLeft", 16},
        {"Plants.lua", "PotatoesD", 12},
        {"Plants.lua", "SunflowerM", 16},
        {"Plants.lua", "SunflowerF1", 9},
        {"Plants.lua", "SunflowerF3", 9},
        {"Plants.lua", "SunflowerF2", 9},
        {"Plants.lua", "WheatCenter", 28},
        {"Plants.lua", "WheatRight", 33},
        {"Plants.lua", "WheatLeft", 31},
        {"Seeds.lua", "Seeds", 1},
        // Each garden look: three parts with a gardener, the same three without.
        {"garden.lua", "garden01", 6},
        {"garden.lua", "garden02", 6},
        {"garden.lua", "garden03", 6},
        {"garden.lua", "garden04", 6},
        {"garden.lua", "garden05", 6},
        // The storehouse: a roof and a footing per stage, a lock per stage with locks, the pole and the
        // flag's swing (a long swing starts at frame 10); the well's looks by level and its three pails.
        {"StoreHouse.lua", "Roof", 4},
        {"StoreHouse.lua", "Foundation", 4},
        {"StoreHouse.lua", "LockDoor", 3},
        {"StoreHouse.lua", "Pillar", 1},
        {"StoreHouse.lua", "Flag", 24},
        {"Waterwell.lua", "Waterwell1", 18},
        {"Waterwell.lua", "Waterwell2", 16},
        {"Waterwell.lua", "Waterwell3", 13},
        {"Waterwell.lua", "Pail01", 14},
        {"Waterwell.lua", "Pail02", 14},
        {"Waterwell.lua", "Pail03", 14},
        // The goods icons by goods index, 27 the money.
        {"shop.lua", "ShopObj", 28},
        // The production buildings: the signboard (blank, then one per kind), the work display's bars and the
        // kinds' products; each kind's door swinging open in five frames per stage, and the chimney smoke of
        // the three that smoke (at rest, then four puffs).
        {"BuyBuilding.lua", "BuyBuilding", 12},
        {"GuiBuilding.lua", "Progressbar", 1},
        {"GuiBuilding.lua", "Progressbar1", 1},
        {"GuiBuilding.lua", "IconsProgressList", 11},
        {"Mill.lua", "Door1", 5}, {"Mill.lua", "Door2", 5}, {"Mill.lua", "Door3", 5},
        {"Juicer.lua", "Door1", 5}, {"Juicer.lua", "Door2", 5}, {"Juicer.lua", "Door3", 5},
        {"TomatoB.lua", "Door1", 5}, {"TomatoB.lua", "Door2", 5}, {"TomatoB.lua", "Door3", 5},
        {"Roaster.lua", "Door1", 5}, {"Roaster.lua", "Door2", 5}, {"Roaster.lua", "Door3", 5},
        {"Confectionery.lua", "Door1", 5}, {"Confectionery.lua", "Door2", 5}, {"Confectionery.lua", "Door3", 5},
        {"Bakery.lua", "Door1", 5}, {"Bakery.lua", "Door2", 5}, {"Bakery.lua", "Door3", 5},
        {"OilB.lua", "Door1", 5}, {"OilB.lua", "Door2", 5}, {"OilB.lua", "Door3", 5},
        {"SandwichB.lua", "Door1", 5}, {"SandwichB.lua", "Door2", 5}, {"SandwichB.lua", "Door3", 5},
        {"DoughB.lua", "Door1", 5}, {"DoughB.lua", "Door2", 5}, {"DoughB.lua", "Door3", 5},
        {"Packing.lua", "Door1", 5}, {"Packing.lua", "Door2", 5}, {"Packing.lua", "Door3", 5},
        {"FriedPotatoesB.lua", "Door1", 5}, {"FriedPotatoesB.lua", "Door2", 5}, {"FriedPotatoesB.lua", "Door3", 5},
        {"Roaster.lua", "Working1", 5}, {"Roaster.lua", "Working2", 5}, {"Roaster.lua", "Working3", 5},
        {"Bakery.lua", "Working1", 5}, {"Bakery.lua", "Working2", 5}, {"Bakery.lua", "Working3", 5},
        {"OilB.lua", "Working1", 5}, {"OilB.lua", "Working2", 5}, {"OilB.lua", "Working3", 5},
        // The shop counter: the front, the wall behind the heroine and a box by shop upgrade, the board over a
        // closed row and the footing without a right box.
        {"shop.lua", "Shop", 5},
        {"shop.lua", "Back", 5},
        {"shop.lua", "MainBox", 5},
        {"shop.lua", "LockDoor", 1},
        {"shop.lua", "FoundationStoreShop", 1},
        // The storehouse window: the cell doors open and locked, the board over a box's closed row, the frames
        // round pending moves, and the goods strips by goods index.
        {"StoreShop.gui", "StoreHouseDoors", 2},
        {"StoreShop.gui", "LockBoxShop", 1},
        {"StoreShop.gui", "TempWindowShopSprite", 1},
        {"StoreShop.gui", "TempWindowStoreSprite", 1},
        {"StoreShop.gui", "StoreShopObj", 28},
        {"StoreShop.gui", "StoreHouseListObj", 28},
        {"StoreShop.gui", "StoreHouseListObj1", 28},
        {"StoreShop.gui", "ShopListObj", 28},
        {"StoreShop.gui", "ShopListObj1", 28},
        // The main menu's: one reward per achievement, the girl's eyes open, half shut and shut, the
        // butterflies' wing beats.
        {"menu_rewards.lua", "Rewards", 15},
        {"menu_girl.lua", "Eyes", 3},
        {"menu_fly.lua", "Butterfly1", 4},
        {"menu_fly.lua", "Butterfly2", 4},
        {"menu_fly.lua", "Butterfly3", 4},
        {"menu_fly.lua", "Butterfly4", 4},
        // The thief's cage, behind and in front of him, by cage level; the loot bag, played by its sequence
        // of 1-based frames up to 10.
        {"thieflist.lua", "BackCell1", 5}, {"thieflist.lua", "Cell1", 5},
        {"thieflist.lua", "BackCell2", 5}, {"thieflist.lua", "Cell2", 5},
        {"thieflist.lua", "BackCell3", 5}, {"thieflist.lua", "Cell3", 5},
        {"thieflist.lua", "ThiefBag", 10},
        // The level map's butterflies' wing beats.
        {"map_fly.lua", "Butterfly1", 4},
        {"map_fly.lua", "Butterfly2", 4},
        {"map_fly.lua", "Butterfly3", 4},
    };
    return rows;
}

std::vector<std::string> CheckGameSprites(const std::vector<std::string>& folders, const std::vector<GameSpriteRow>& rows)
{
    Problems problems;
    ContentEngine engine(folders);
    // Each row is checked in steps: the file exists, it runs, it has the table, and only then is
    // the sprite loaded. Each failed step reports and moves on to the next row.
    for (const GameSpriteRow& row : rows) {
        if (!engine.Has(row.file)) {
            problems.push_back(row.file + ": the sprite file is in no content folder");
            continue;
        }
        // Each row gets its own script, so the table test reads only that file's globals.
        Corvane::LuaScript script;
        if (script.LoadFile(row.file) != 0) {
            problems.push_back(row.file + ": the sprite file does not run");
            continue;
        }
        // The table is looked for in a plain Lua run before the sprite loader is used, so a
        // missing table is reported by name.
        lua_getglobal(script.GetState(), row.table.c_str());
        const bool found = lua_istable(script.GetState(), -1);
        lua_pop(script.GetState(), 1);
        if (!found) {
            problems.push_back(row.file + ": the table " + row.table + " is missing");
            continue;
        }
        // Loaded through the engine's sprite manager by file and table.
        Corvane::AnimatedSprite* sprite = engine.Sprites().LoadAnimatedSprite(row.file, row.table);
        // A sprite with no texture is reported, but its frame count is still checked.
        if (!sprite->GetTexture())
            problems.push_back(row.file + ": " + row.table + " has no picture");
        if (sprite->GetFrameCount() != row.frames)
            problems.push_back(row.file + ": " + row.table + " has " + std::to_string(sprite->GetFrameCount()) +
                               " frames, the game draws " + std::to_string(row.frames));
        // The sprite is handed back to the manager, so rows do not pile up loaded sprites.
        engine.Sprites().DeleteSprite(sprite);
    }
    return problems;
}

std::vector<std::string> CheckWindowLayouts(const std::vector<std::string>& folders, const std::vector<WindowLayoutRow>& spec)
{
    Problems problems;
    ContentEngine engine(folders);
    // Each layout once, in the order the table first names it.
    std::map<std::pair<std::string, std::string>, Corvane::GuiContainer*> built;
    // One Lua run per file, shared by all global rows of that file. A null entry also marks a file
    // already reported as absent.
    std::map<std::string, std::unique_ptr<Corvane::LuaScript>> scripts;
    for (const WindowLayoutRow& row : spec) {
        if (!engine.Has(row.file)) {
            // The emplace succeeds only the first time a file is missed, so a file in no folder is
            // reported once however many rows name it.
            if (scripts.emplace(row.file, nullptr).second)
                problems.push_back(row.file + ": the layout file is in no content folder");
            continue;
        }
        // Rows with no table are globals of the file, checked in the file's shared script instead
        // of a built window.
        if (row.table.empty()) {
            // operator[] adds a null entry on first use; the script is made and run only then.
            std::unique_ptr<Corvane::LuaScript>& script = scripts[row.file];
            if (!script) {
                script = std::make_unique<Corvane::LuaScript>();
                if (script->LoadFile(row.file) != 0) {
                    problems.push_back(row.file + ": the layout file does not run");
                    continue;
                }
            }
            CheckGlobal(engine, script->GetState(), row, problems);
            continue;
        }
        // first is true only for the first row naming this file and table; later rows reuse the
        // container built here.
        auto [at, first] = built.emplace(std::pair{row.file, row.table}, nullptr);
        if (first) {
            // Asserts raised while the engine builds the container are collected into the
            // problem's text instead of stopping the run.
            TestSupport::AssertRecorder asserts;
            at->second = engine.Gui().CreateContainer(row.file, row.table);
            std::string reports;
            for (const std::string& report : asserts.Reports())
                reports += (reports.empty() ? "" : "; ") + report;
            // A layout without its table builds an empty window, told in the log rather than by a box.
            Corvane::LuaScript layout;
            // A separate run of the file tells whether the table exists, since building a window
            // from an absent table gives no assert.
            layout.LoadFile(row.file);
            if (!layout.GetGlobal(row.table).IsTable())
                reports += (reports.empty() ? "" : "; ") + std::string("no table ") + row.table;
            // One problem per pair at most, even if both asserts and a missing table occurred.
            if (!reports.empty())
                problems.push_back(row.file + ": " + row.table + " does not build as the game builds it: " + reports);
        }
        // Elements are looked up by name in the container. The exact comparison below reports a
        // found element whose name is spelt differently.
        Corvane::GuiElement* element = at->second ? at->second->GetByName(row.element) : nullptr;
        // where names the file, the container and the element, so every message here points at one
        // element.
        const std::string where = row.file + ": " + row.table + "." + row.element;
        if (!element)
            problems.push_back(where + " is missing");
        else if (element->GetName() != row.element)
            problems.push_back(where + " is spelt " + element->GetName() + ", but the game compares names exactly");
        else if (element->GetKind() != row.kind)
            problems.push_back(where + " is a " + element->GetKind() + ", not a " + row.kind);
    }
    return problems;
}

std::vector<std::string> CheckGameEffects(const std::vector<std::string>& folders, const std::vector<GameEffectRow>& spec)
{
    Problems problems;
    ContentEngine engine(folders);
    for (const GameEffectRow& effect : spec) {
        if (!engine.Has(effect.file)) {
            problems.push_back(effect.file + ": the effect file is in no content folder");
            continue;
        }
        Corvane::LuaScript script;
        lua_State* L = script.GetState();
        if (script.LoadFile(effect.file) != 0) {
            problems.push_back(effect.file + ": the effect file does not run");
            continue;
        }
        lua_getglobal(L, effect.table.c_str());
        if (!lua_istable(L, -1)) {
            problems.push_back(effect.file + ": the table " + effect.table + " is missing");
            lua_pop(L, 1);
            continue;
        }
        // Counts the fields of the effect table that the game would treat as emitters.
        size_t emitters = 0;
        // Each field of the effect table is visited with its value at -1.
        EachField(L, [&] {
            if (!lua_istable(L, -1))
                return;
            // Only tables that hold a Sprite table count as emitters.
            lua_getfield(L, -1, "Sprite");
            const bool emitter = lua_istable(L, -1);
            lua_pop(L, 1);
            if (!emitter)
                return; // the game skips it too
            ++emitters;
            // Effects with oneShot false are only counted. The lifetime and loop rules apply to
            // effects that must end on their own.
            if (!effect.oneShot)
                return;
            // where adds the field's key to the file and table, so a message points at one
            // emitter.
            const std::string where = effect.file + ": " + effect.table + KeyText(L);
            // A lifetime that is not a number, is zero or is negative is reported.
            lua_getfield(L, -1, "PartSysLifeTime");
            if (lua_type(L, -1) != LUA_TNUMBER || lua_tonumber(L, -1) <= 0.0)
                problems.push_back(where + ".PartSysLifeTime is not above 0: the emitter would never emit");
            lua_pop(L, 1);
            // Loop counts as set only when it is a number above 0. A missing Loop or a Loop of 0
            // passes.
            lua_getfield(L, -1, "Loop");
            if (lua_type(L, -1) == LUA_TNUMBER && lua_tonumber(L, -1) > 0.0)
                problems.push_back(where + ".Loop is set: a started copy would never leave the draw queue");
            lua_pop(L, 1);
        });
        // Pops the effect table pushed by lua_getglobal.
        lua_pop(L, 1);
        // Fewer emitters than the game places is a problem; more are allowed.
        if (emitters < effect.emitters)
            problems.push_back(effect.file + ": " + effect.table + " has " + std::to_string(emitters) + " emitters, the game places " +
                               std::to_string(effect.emitters));
        // The effect is run only when it has at least one emitter and must end on its own, after
        // its field rules have been reported.
        if (emitters > 0 && effect.oneShot) {
            TestSupport::AssertRecorder asserts; // a broken emitter is the engine's fatal check, told by the lines above
            CheckEffectRuns(effect, problems);
        }
    }
    return problems;
}

std::vector<std::string> CheckAchievements(const std::vector<std::string>& folders)
{
    const std::string file = "AchievementGui.lua";
    ContentEngine engine(folders);
    // Early failures return a single problem, since nothing after them can be read.
    if (!engine.Has(file))
        return {file + ": the file is in no content folder"};
    Corvane::LuaScript script;
    lua_State* L = script.GetState();
    if (script.LoadFile(file) != 0)
        return {file + ": the file does not run"};
    lua_getglobal(L, "AchievementsData");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return {file + ": AchievementsData is missing or not a table"};
    }
    Problems problems;
    // Keeps the first entry for each id, for the duplicate message and the final coverage check.
    std::map<int, std::string> defined; // id -> the entry that defines it
    EachField(L, [&] {
        // where adds the entry's key, so each message points at one entry of AchievementsData.
        const std::string where = file + ": AchievementsData" + KeyText(L);
        if (!lua_istable(L, -1))
            return problems.push_back(where + " is not a table");
        lua_getfield(L, -1, "Id");
        // Id must be a whole number in 0 to 14; anything else becomes -1 and is reported. With
        // kAchievements at 15, Id 15 and Id 3.5 fail and Id 14 passes.
        const int id = IsWhole(L, -1) && lua_tonumber(L, -1) >= 0 && lua_tonumber(L, -1) < kAchievements ? int(lua_tonumber(L, -1)) : -1;
        lua_pop(L, 1);
        if (id < 0)
            problems.push_back(where + ".Id is not an achievement the game reports, 0 to " + std::to_string(kAchievements - 1));
        else if (!defined.emplace(id, where).second)
            problems.push_back(where + ".Id " + std::to_string(id) + " is already defined by " + defined[id]);
        // Prize and MaxProgress are checked the same way, each reported on its own.
        for (const char* key : {"Prize", "MaxProgress"}) {
            lua_getfield(L, -1, key);
            // Both must be whole numbers from 0 to 4294967295, the largest 32-bit unsigned value.
            if (!IsWhole(L, -1) || lua_tonumber(L, -1) < 0 || lua_tonumber(L, -1) > 4294967295.0)
                problems.push_back(where + "." + key + " is not a whole number from 0");
            lua_pop(L, 1);
        }
        // Header and Description must each be a string naming an entry of the string table.
        for (const char* key : {"Header", "Description"}) {
            lua_getfield(L, -1, key);
            if (lua_type(L, -1) != LUA_TSTRING)
                problems.push_back(where + "." + key + " is " + TypeText(lua_type(L, -1)) + ", not a string");
            else if (!NamesCaption(engine, lua_tostring(L, -1)))
                problems.push_back(where + "." + key + " names the caption " + lua_tostring(L, -1) + ", which strings.xml lacks");
            lua_pop(L, 1);
        }
    });
    // Pops AchievementsData once every entry has been walked.
    lua_pop(L, 1);
    // Every id from 0 to 14 must have been defined. Duplicates do not fill a gap, so ids 0 to 13
    // defined with 13 twice still reports 14.
    for (int id = 0; id < kAchievements; ++id)
        if (defined.count(id) == 0)
            problems.push_back(file + ": AchievementsData defines no achievement " + std::to_string(id) + ", which the game reports");
    return problems;
}

std::vector<std::string> CheckMapSettings(const std::vector<std::string>& folders)
{
    const std::string file = "MapSettings.lua";
    Problems problems;
    ContentEngine engine(folders);
    // A missing file gives one problem and nothing else is read.
    if (!engine.Has(file))
        return {file + ": the file is in no content folder"};
    // The window's pictures, built the first time a level names a part of them.
    std::optional<std::vector<NewCharacterPicture>> pictures;
    Corvane::LuaScript script;
    lua_State* L = script.GetState();
    if (script.LoadFile(file) != 0)
        return {file + ": the file does not run"};

    // Both progress globals must be whole level numbers from 1 to 67; a missing global reads as
    // nil and fails.
    for (const char* global : {"ProgressStartLevel", "ProgressSwapLevel"}) {
        lua_getglobal(L, global);
        if (!IsWhole(L, -1) || lua_tonumber(L, -1) < 1 || lua_tonumber(L, -1) > kLevels)
            problems.push_back(file + ": " + global + " is not a level number from 1 to " + std::to_string(kLevels));
        lua_pop(L, 1);
    }

    // Without a MapSettings table there are no levels to walk, so only the problems so far are
    // returned.
    lua_getglobal(L, "MapSettings");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        problems.push_back(file + ": MapSettings is missing or not a table");
        return problems;
    }
    // The game reads the levels in list order: every key a position 1..n, no holes, one table each.
    const int count = int(lua_objlen(L, -1));
    // Counts every field, list position or not, to compare with the list length after the walk.
    int keys = 0;
    // Keeps the first level found naming each scenery item.
    std::map<int, int> scenery; // item -> first level (1-based) naming it
    EachField(L, [&] {
        ++keys;
        const std::string where = file + ": MapSettings" + KeyText(L);
        // The key is at -2. It must be a whole number from 1 to the list length, so a string key,
        // or a key of 70 in a list of 67, is reported and its entry skipped.
        if (!IsWhole(L, -2) || lua_tonumber(L, -2) < 1 || lua_tonumber(L, -2) > count)
            return problems.push_back(where + " is not an entry of the list of levels");
        // The level number is the list position, used to report repeated scenery items.
        const int level = int(lua_tonumber(L, -2));
        if (!lua_istable(L, -1))
            return problems.push_back(where + " is not a table");

        // sceneryItem may be absent. When present it must be -1 (no item) or an item of the map.
        lua_getfield(L, -1, "sceneryItem");
        if (!lua_isnil(L, -1)) {
            // A value that is not whole becomes -2 so that it fails the range test.
            const int item = IsWhole(L, -1) ? int(lua_tonumber(L, -1)) : -2;
            if (item < -1 || item >= kSceneryItems)
                problems.push_back(where + ".sceneryItem is not -1 or a map item from 0 to " + std::to_string(kSceneryItems - 1));
            else if (item >= 0 && !scenery.emplace(item, level).second)
                problems.push_back(where + ".sceneryItem " + std::to_string(item) + " is already the item of level " +
                                   std::to_string(scenery[item]));
        }
        // Pops sceneryItem whether or not it was present.
        lua_pop(L, 1);

        // shopItems may be absent. When present it must be a table whose entries are tables.
        lua_getfield(L, -1, "shopItems");
        if (!lua_isnil(L, -1) && !lua_istable(L, -1))
            problems.push_back(where + ".shopItems is not a table");
        else if (lua_istable(L, -1))
            EachField(L, [&] {
                const std::string item = where + ".shopItems" + KeyText(L);
                if (!lua_istable(L, -1))
                    return problems.push_back(item + " is not a table");
                // id must be a whole number from 0 to 255 and upgrade a whole number from 0. A
                // value that is not a number reads as 0 here, but IsWhole still fails it.
                for (const char* key : {"id", "upgrade"}) {
                    lua_getfield(L, -1, key);
                    const double value = lua_tonumber(L, -1);
                    if (!IsWhole(L, -1) || value < 0 || (std::string(key) == "id" && value > 255))
                        problems.push_back(item + "." + key + " is not a whole number" + (std::string(key) == "id" ? " from 0 to 255" : " from 0"));
                    lua_pop(L, 1);
                }
            });
        lua_pop(L, 1);

        // newCharacter may be absent; when present its table is checked against the window's
        // pictures.
        lua_getfield(L, -1, "newCharacter");
        if (!lua_isnil(L, -1)) {
            // The pictures are built at most once, and only if some level has a newCharacter. A
            // failed build stays an empty vector, so later levels add no second problem.
            if (!pictures)
                pictures = NewCharacterPictures(engine, problems);
            CheckNewCharacter(L, where + ".newCharacter", *pictures, problems);
        }
        lua_pop(L, 1);
    });
    lua_pop(L, 1);
    // The count is judged only when every field was a list position (keys equals count); otherwise
    // the key problems above already explain the list. A clean list of 66 entries is reported as
    // holding 66 levels.
    if (keys == count && count != kLevels)
        problems.push_back(file + ": MapSettings holds " + std::to_string(count) + " levels, the game has " + std::to_string(kLevels));
    // Items 28 and 29 must each be named by a level no later than level 5. An item never named, or
    // first named at level 6, is reported.
    for (int item : {28, 29}) {
        auto named = scenery.find(item);
        if (named == scenery.end() || named->second > kEarlyLevels)
            problems.push_back(file + ": MapSettings names the scenery item " + std::to_string(item) +
                               " (shown in a new profile) in none of its first " + std::to_string(kEarlyLevels) + " levels");
    }
    return problems;
}

// Clip effects pass false for oneShot: their emitters are counted, but the effects are not run.
const std::vector<GameEffectRow>& ClipEffectRows()
{
    static const std::vector<GameEffectRow> rows = {
        // The truck's exhaust and the dust behind its two wheels, each emitter moved with the truck.
        {"smoke.particle", "smoke", 3, false},
        {"wrenna_smoke.particle", "wrenna_smoke", 1, false},
        {"dust.particle", "dust", 1, false},
    };
    return rows;
}

// Each row gives the set file, how many meshes the clip names, whether the clip draws the set with
// a picture, and the longest the set may play. Rows without the last value leave it at its
// default; only a value above 0 sets a limit.
const std::vector<ClipSetRow>& ClipSetRows()
{
    static const std::vector<ClipSetRow> rows = {
        {"scene_1.1.wrenna.anim", 2, true},
        {"scene_1.anim", 18},
        {"scene_1.1.anim", 1},
        // The first clip ends when its last set has played, which it animates from 30 s to 45 s at most.
        {"scene_1.2.anim", 1, false, 12.0f},
        {"scene_2.anim", 1},
        {"scene_2.1.anim", 1},
        {"scene_3.anim", 10},
        {"scene_4.anim", 1},
        {"scene_4.1.anim", 11},
        {"scene_5.anim", 25},
        {"scene_6.anim", 23},
        {"scene_6.1.anim", 1},
        {"scene_6.2.anim", 1},
        {"scene_6.3.anim", 6},
    };
    return rows;
}

// One part of a clip's picture: the mesh that draws it and its source rectangle.
struct ClipPart {
    // The set file and mesh name, for messages.
    std::string where;
    // The picture file named by the mesh's Image field.
    std::string image;
    // The mesh's SrcRect, read as left, top, right, bottom.
    Corvane::Rect src;
};

// A part cut from a picture must hold the whole of its drawing: where ink runs on across an edge of its source
// rectangle into pixels no other part of the clips takes, the part shows a straight cut (the judge's rosette
// once lost its right half so). Layers sliced from one picture (a sky above its hills, a body above its legs)
// meet at their edges and are whole together. A rectangle past the picture's side draws nothing there.
// Pictures that are no PNG (the clips' JPEG backdrops) are whole pictures and pass.
std::vector<std::string> CutsOfPart(ContentEngine& engine, const ClipPart& part, const std::vector<ClipPart>& all)
{
    Corvane::FileData file;
    // A file that cannot be read gives no problem here.
    if (!engine.Read(part.image, file) || !file.GetData())
        return {};
    const auto* bytes = reinterpret_cast<const uint8_t*>(file.GetData());
    Corvane::PngImage picture;
    // Only PNG files that decode are scanned; anything else yields no problem.
    if (!Corvane::LooksLikePng(bytes, file.GetSize()) || !Corvane::DecodePng(bytes, file.GetSize(), 8192, picture))
        return {};
    // The rectangle's float edges are cut to whole pixels; right and bottom are exclusive.
    const int left = int(part.src.left), top = int(part.src.top), right = int(part.src.right), bottom = int(part.src.bottom);
    // A rectangle past the picture's side is one problem, and the edge scan is skipped since it
    // would read outside the texels.
    if (left < 0 || top < 0 || right > picture.width || bottom > picture.height)
        return {part.where + " reaches past the side of " + part.image};
    // A pixel counts as ink when the highest byte of its 32-bit texel is 128 or more. Texels are
    // stored row by row, width texels per row.
    const auto inked = [&](int x, int y) { return (picture.texels[size_t(y) * picture.width + x] >> 24) >= 128; };
    // A pixel is taken when another part of the same picture holds it inside its rectangle. The
    // part itself is skipped by address, so it must be an element of all.
    const auto taken = [&](int x, int y) {
        for (const ClipPart& other : all)
            if (&other != &part && other.image == part.image && other.src.left <= x && x < other.src.right &&
                other.src.top <= y && y < other.src.bottom)
                return true;
        return false;
    };
    // Each edge: the pixel inside it and the one beyond, along the edge.
    struct Edge {
        const char* side;
        int from, to, in, out;
        bool vertical;
    };
    // For the left edge the inside column is left and the one beyond is left-1; for the right edge
    // they are right-1 and right. Top and bottom do the same with rows.
    const Edge edges[] = {{"left", top, bottom, left, left - 1, true},
                          {"right", top, bottom, right - 1, right, true},
                          {"top", left, right, top, top - 1, false},
                          {"bottom", left, right, bottom - 1, bottom, false}};
    std::vector<std::string> cuts;
    for (const Edge& edge : edges) {
        // An edge lying on the picture's own border has no pixel beyond it, so it cannot cut a
        // drawing.
        if (edge.out < 0 || edge.out >= (edge.vertical ? picture.width : picture.height))
            continue;
        int across = 0;
        for (int k = edge.from; k < edge.to; ++k) {
            const int x = edge.vertical ? edge.in : k, y = edge.vertical ? k : edge.in;
            const int ox = edge.vertical ? edge.out : k, oy = edge.vertical ? k : edge.out;
            // Counts the pixels along the edge where both sides are ink and the outer pixel
            // belongs to no other part. A part 0 to 50 wide whose columns 49 and 50 are inked in
            // rows 10 to 14, with column 50 in no other part, counts 5.
            across += inked(x, y) && inked(ox, oy) && !taken(ox, oy);
        }
        // A pixel or two is a neighbour's smoothed edge; a run of them is a drawing cut in two.
        if (across >= 3)
            cuts.push_back(part.where + " cuts its drawing at its " + edge.side + " edge (" + std::to_string(across) +
                           " pixels of ink run on beyond it in " + part.image + ")");
    }
    // Up to four problems, one per edge.
    return cuts;
}

std::vector<std::string> CheckClipSets(const std::vector<std::string>& folders, const std::vector<ClipSetRow>& rows)
{
    Problems problems;
    ContentEngine engine(folders);
    // Parts are gathered across every set, so each cut is judged against the parts of all the
    // clips in the list.
    std::vector<ClipPart> parts;
    for (const ClipSetRow& set : rows) {
        if (!engine.Has(set.file)) {
            problems.push_back(set.file + ": the set file is in no content folder");
            continue;
        }
        Corvane::LuaScript script;
        lua_State* L = script.GetState();
        if (script.LoadFile(set.file) != 0) {
            problems.push_back(set.file + ": the set file does not run");
            continue;
        }
        std::vector<std::string> meshes;
        size_t pictures = 0;
        // MeshList gives the mesh names and ImageList only a count. Entries that are not strings
        // are ignored in both.
        for (const char* list : {"MeshList", "ImageList"}) {
            lua_getglobal(L, list);
            if (lua_istable(L, -1))
                EachField(L, [&] {
                    if (lua_type(L, -1) != LUA_TSTRING)
                        return;
                    // list is a const char*, so it is compared as a std::string, not by address.
                    if (list == std::string("MeshList"))
                        meshes.push_back(lua_tostring(L, -1));
                    else
                        ++pictures;
                });
            lua_pop(L, 1);
        }
        // Fewer meshes than the clip names is a problem; more are allowed.
        if (meshes.size() < set.meshes)
            problems.push_back(set.file + ": MeshList holds " + std::to_string(meshes.size()) + " meshes, the clip names " +
                               std::to_string(set.meshes));
        // Only sets drawn with a picture need an ImageList entry.
        if (set.imageMode && pictures == 0)
            problems.push_back(set.file + ": ImageList holds no picture, and the clip draws the set with its first");
        // plays ends as the latest key-frame time over all the set's meshes.
        float plays = 0.0f;
        for (const std::string& name : meshes) {
            // Asserts raised while the mesh is built are caught, so a broken mesh does not stop
            // the run.
            TestSupport::AssertRecorder asserts;
            Corvane::AnimatedMesh mesh(set.file, name);
            const std::string where = set.file + ": " + name;
            // Meshes without a grid are skipped here: no part, no frame checks.
            if (!mesh.HasGrid())
                continue; // the generic check names a mesh that is no table
            // Image and SrcRect are read from the mesh's global table. Both present, with exactly
            // four numbers, make a part for the cut check.
            lua_getglobal(L, name.c_str());
            if (lua_istable(L, -1)) {
                lua_getfield(L, -1, "Image");
                const std::string image = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
                lua_pop(L, 1);
                const std::vector<float> src = FieldNumbers(L, "SrcRect");
                if (!image.empty() && src.size() == 4)
                    parts.push_back({where, image, Corvane::Rect(src[0], src[1], src[2], src[3])});
            }
            lua_pop(L, 1);
            const auto& frames = mesh.GetFrames();
            // A mesh without key frames is reported.
            if (frames.empty())
                problems.push_back(where + " has no key frames: it would play for ever");
            // Every key frame must give an offset for every grid point: a grid of 3 columns and 2
            // rows needs 6.
            const size_t points = size_t(mesh.GetColumns()) * mesh.GetRows();
            for (size_t k = 0; k < frames.size(); ++k) {
                if (frames[k].mOffsets.size() != points)
                    problems.push_back(where + ": key frame " + std::to_string(k + 1) + " places " +
                                       std::to_string(frames[k].mOffsets.size()) + " points of " + std::to_string(points));
                // Frame times are taken as they stand; the largest decides how long the set plays.
                plays = std::max(plays, frames[k].mTime);
            }
        }
        // A set is held to its limit only when the limit is above 0. Key frames running to 13 s
        // break a 12 s limit.
        if (set.endsWithin > 0.0f && plays > set.endsWithin)
            problems.push_back(set.file + ": the set plays for " + std::to_string(plays) + " seconds, its clip waits " +
                               std::to_string(set.endsWithin) + " at most");
    }
    for (const ClipPart& part : parts)
        for (const std::string& cut : CutsOfPart(engine, part, parts))
            problems.push_back(cut);
    return problems;
}

std::vector<std::string> CheckMapParts(const std::vector<std::string>& folders)
{
    Problems problems;
    ContentEngine engine(folders);
    Corvane::LuaScript script;
    lua_State* L = script.GetState();
    // Without Map.lua none of the checks below can run, so one problem is returned.
    if (!engine.Has("Map.lua") || script.LoadFile("Map.lua") != 0)
        return {"Map.lua: the file is missing or does not run"};
    // Items by number: 28 and 29 show in a new game, 29 brings the animals back, the mill and a wheel each
    // have an item; every level has one button.
    std::vector<std::pair<double, double>> items; // (Draw, AddFunctional)
    lua_getglobal(L, "items");
    if (lua_istable(L, -1))
        EachField(L, [&] {
            if (!lua_istable(L, -1))
                return;
            double draw = 0, functional = 0;
            lua_getfield(L, -1, "Draw");
            // A Draw or AddFunctional that is missing or not a number reads as 0.
            draw = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : 0;
            lua_pop(L, 1);
            lua_getfield(L, -1, "AddFunctional");
            functional = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : 0;
            lua_pop(L, 1);
            items.emplace_back(draw, functional);
        });
    lua_pop(L, 1);
    // With fewer than 30 items, 28 and 29 are out of range, so the item rules are skipped.
    if (items.size() < 30) {
        problems.push_back("Map.lua: items holds " + std::to_string(items.size()) + " items, the map uses 28 and 29");
    } else {
        if (items[28].first < 1 || items[29].first < 1)
            problems.push_back("Map.lua: items 28 and 29 must show in a new game (Draw 1)");
        if (items[29].second != 5)
            problems.push_back("Map.lua: item 29 must bring the animals back (AddFunctional 5)");
        // has(a, b) is true when any item's AddFunctional equals a or b; has(2, 2) just asks for
        // 2.
        const auto has = [&](double a, double b) {
            return std::any_of(items.begin(), items.end(), [&](const auto& item) { return item.second == a || item.second == b; });
        };
        if (!has(2, 2) || !has(3, 4))
            problems.push_back("Map.lua: the mill (AddFunctional 2) and the wheel (3 or 4) need an item each");
    }
    // Only table entries of buttons count; there must be exactly 67, one per level.
    size_t buttons = 0;
    lua_getglobal(L, "buttons");
    if (lua_istable(L, -1))
        EachField(L, [&] {
            buttons += lua_istable(L, -1) ? 1 : 0;
        });
    lua_pop(L, 1);
    if (buttons != size_t(kLevels))
        problems.push_back("Map.lua: buttons holds " + std::to_string(buttons) + " buttons, the game has " +
                           std::to_string(kLevels) + " levels");

    // Every level's scenery item is an item of the map.
    Corvane::LuaScript settings;
    lua_State* S = settings.GetState();
    // When MapSettings.lua is missing or does not run, this cross check adds nothing;
    // CheckMapSettings reports the file.
    if (engine.Has("MapSettings.lua") && settings.LoadFile("MapSettings.lua") == 0) {
        lua_getglobal(S, "MapSettings");
        if (lua_istable(S, -1))
            EachField(S, [&] {
                if (!lua_istable(S, -1))
                    return;
                lua_getfield(S, -1, "sceneryItem");
                // Only whole values at or above the item count are reported, so with 30 items, 30
                // fails and -1 passes.
                if (IsWhole(S, -1) && lua_tonumber(S, -1) >= double(items.size()))
                    problems.push_back("MapSettings.lua: sceneryItem " + std::to_string(int(lua_tonumber(S, -1))) +
                                       " names no item of Map.lua");
                lua_pop(S, 1);
            });
        lua_pop(S, 1);
    }

    // The shop's 22 slots.
    Corvane::LuaScript shop;
    lua_State* M = shop.GetState();
    // Without the shop file nothing more can be read, so the problems so far are returned.
    if (!engine.Has("MapShop.lua") || shop.LoadFile("MapShop.lua") != 0) {
        problems.push_back("MapShop.lua: the file is missing or does not run");
        return problems;
    }
    // Counts only the entries of MapShopData that are tables.
    size_t slots = 0;
    lua_getglobal(M, "MapShopData");
    if (lua_istable(M, -1))
        EachField(M, [&] { slots += lua_istable(M, -1) ? 1 : 0; });
    lua_pop(M, 1);
    // The shop is held to exactly 22 slots.
    if (slots != 22)
        problems.push_back("MapShop.lua: MapShopData holds " + std::to_string(slots) + " slots, the shop has 22");
    // Each slot's caption names its own object: two cards that read the same leave the player guessing.
    std::map<std::string, std::string> captionOf;
    lua_getglobal(M, "gui");
    if (lua_istable(M, -1))
        EachField(M, [&] {
            if (!lua_istable(M, -1))
                return;
            lua_getfield(M, -1, "Name");
            // Both are pushed: Name sits at -2 and Caption at -1 until the pair is popped.
            lua_getfield(M, -2, "Caption");
            const std::string name = lua_type(M, -2) == LUA_TSTRING ? lua_tostring(M, -2) : "";
            const std::string caption = lua_type(M, -1) == LUA_TSTRING ? lua_tostring(M, -1) : "";
            lua_pop(M, 2);
            // Only elements whose name starts with CAPTION_ take part. A missing caption reads as
            // empty, so two such elements count as a repeat.
            if (name.rfind("CAPTION_", 0) != 0)
                return;
            // The first element keeps the caption; each later one is reported against it.
            if (const auto [at, fresh] = captionOf.emplace(caption, name); !fresh)
                problems.push_back("MapShop.lua: " + name + " reads " + caption + " as " + at->second + " does");
        });
    lua_pop(M, 1);
    // The four ladder and teleport texts must be string globals of the shop file.
    for (const char* text : {"RopeText", "RopeLadderText", "WoodenLadderText", "TeleportText"}) {
        lua_getglobal(M, text);
        if (lua_type(M, -1) != LUA_TSTRING)
            problems.push_back(std::string("MapShop.lua: ") + text + " is not a text");
        lua_pop(M, 1);
    }
    return problems;
}

std::vector<std::string> CheckHintFiles(const std::vector<std::string>& folders)
{
    Problems problems;
    ContentEngine engine(folders);
    // The three hint files get the same HintList check; the map and customer files each get one
    // more rule below.
    for (const char* file : {"GameHint.lua", "CharacterHint.lua", "MapHint.lua"}) {
        if (!engine.Has(file)) {
            problems.push_back(std::string(file) + ": the hint file is in no content folder");
            continue;
        }
        Corvane::LuaScript script;
        lua_State* L = script.GetState();
        if (script.LoadFile(file) != 0) {
            problems.push_back(std::string(file) + ": the hint file does not run");
            continue;
        }
        lua_getglobal(L, "HintList");
        // A missing HintList is reported. The loop below does not run, since it tests the top of
        // the stack for a table.
        if (!lua_istable(L, -1))
            problems.push_back(std::string(file) + ": HintList is missing");
        size_t names = 0;
        // Walks indexes 1, 2, ... up to the first nil. Entries that are not strings are skipped
        // and not counted.
        for (int i = 1; lua_istable(L, -1); ++i) {
            lua_rawgeti(L, -1, i);
            if (lua_isnil(L, -1)) {
                lua_pop(L, 1);
                break;
            }
            const std::string name = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "";
            lua_pop(L, 1);
            if (name.empty())
                continue;
            ++names;
            // A hint without a frame is never drawn: its own "windowStyle" or its data's.
            lua_getglobal(L, name.c_str());
            // framed when the hint's own windowStyle is a table, or failing that the windowStyle
            // of its data table.
            bool framed = false;
            if (lua_istable(L, -1)) {
                lua_getfield(L, -1, "windowStyle");
                framed = lua_istable(L, -1);
                lua_pop(L, 1);
                lua_getfield(L, -1, "data");
                if (!framed && lua_istable(L, -1)) {
                    lua_getfield(L, -1, "windowStyle");
                    framed = lua_istable(L, -1);
                    lua_pop(L, 1);
                }
                lua_pop(L, 1);
            }
            lua_pop(L, 1);
            if (!framed)
                problems.push_back(std::string(file) + ": the hint " + name + " has no windowStyle");
        }
        // Pops HintList, or the nil pushed in its place.
        lua_pop(L, 1);
        // The map's hints point at a button or a slot from whichever corner lies nearest it, and the pointer
        // takes that corner's square of the frame: no text of theirs may lie in a corner square.
        if (std::string(file) == "MapHint.lua") {
            // Walks every global of the map hint file. Each global table that has a data table is
            // treated as a hint.
            lua_getglobal(L, "_G");
            EachField(L, [&] {
                // The hint's name is its global's key, used only in messages.
                const std::string hint = lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : "";
                if (!lua_istable(L, -1))
                    return;
                lua_getfield(L, -1, "data");
                if (!lua_istable(L, -1)) {
                    lua_pop(L, 1);
                    return;
                }
                lua_getfield(L, -1, "windowStyle");
                // WinSize and AngleScrSize come from the data's windowStyle. If either is not a
                // pair of numbers, this hint's texts are not checked.
                const std::vector<float> size = FieldNumbers(L, "WinSize"), corner = FieldNumbers(L, "AngleScrSize");
                lua_pop(L, 1);
                // Each entry of data whose dataType is "text" and whose TextArea holds four
                // numbers is tested against the corners.
                EachField(L, [&] {
                    if (!lua_istable(L, -1) || size.size() != 2 || corner.size() != 2)
                        return;
                    lua_getfield(L, -1, "dataType");
                    const bool text = lua_type(L, -1) == LUA_TSTRING && std::string(lua_tostring(L, -1)) == "text";
                    lua_pop(L, 1);
                    const std::vector<float> area = FieldNumbers(L, "TextArea");
                    if (!text || area.size() != 4)
                        return;
                    // The corner squares start at (0,0), (W-c,0), (0,H-c) and (W-c,H-c), and a
                    // text overlaps a square when both spans meet. With WinSize {300,200} and
                    // AngleScrSize {40,40}, TextArea {10,10,100,50} meets the square at (0,0).
                    for (const float x : {0.0f, size[0] - corner[0]})
                        for (const float y : {0.0f, size[1] - corner[1]})
                            if (area[0] < x + corner[0] && x < area[2] && area[1] < y + corner[1] && y < area[3]) {
                                lua_getfield(L, -1, "name");
                                problems.push_back("MapHint.lua: the text " + std::string(lua_isstring(L, -1) ? lua_tostring(L, -1) : "?") +
                                                   " of " + hint + " lies in a corner the pointer takes");
                                lua_pop(L, 1);
                                // One problem per text is enough, so the corner loops stop at the
                                // first overlap.
                                return;
                            }
                });
                lua_pop(L, 1);
            });
            lua_pop(L, 1);
        }
        // The customers' hints are found by kind: one for each of the fourteen, in kind order.
        if (std::string(file) == "CharacterHint.lua" && names != 14)
            problems.push_back("CharacterHint.lua: HintList names " + std::to_string(names) +
                               " hints, one per customer kind needs 14");
    }
    return problems;
}

// The level's briefing and results windows, and the tutorial: a block of their own.

const std::vector<GameSpriteRow>& LevelWindowSpriteRows()
{
    // The briefing's goods icons (a frame per goods index) and the plate under them (with and without money).
    static const std::vector<GameSpriteRow> rows = {{"TaskLevelGui.gui", "TaskItemSprites", 28}, {"TaskLevelGui.gui", "SaleMounts", 2}};
    // Built once on first call; every later call returns the same vector.
    return rows;
}

// These effects pass false for oneShot, so they are counted but not run.
const std::vector<GameEffectRow>& LevelWindowEffectRows()
{
    // The results window's effects, each run and stopped by the window itself.
    static const std::vector<GameEffectRow> rows = {
        {"Statistics.particle", "Statistics", 1, false}, {"Tape.particle", "Tape", 1, false},
        {"ExtraPoints.particle", "ExtraPoints", 1, false}, {"NormalCup.particle", "NormalCup", 1, false},
        {"GoldCup.particle", "GoldCup", 1, false},     {"SilverCup.particle", "SilverCup", 1, false},
    };
    return rows;
}

// Each cup's set must hold at least one mesh and, being drawn with a picture, an ImageList entry.
const std::vector<ClipSetRow>& CupSetRows()
{
    static const std::vector<ClipSetRow> rows = {{"normal_cup.ani", 1, true}, {"gold_cup.ani", 1, true}, {"silver_cup.ani", 1, true}};
    return rows;
}

std::vector<std::string> CheckTutorialScripts(const std::vector<std::string>& folders)
{
    Problems problems;
    ContentEngine engine(folders);
    // Each level's lessons hold at least as many tips as its rules index.
    const std::vector<std::pair<int, std::vector<size_t>>> lessons = {
        {1, {6, 1}}, {2, {11}}, {3, {2, 1}}, {4, {3}}, {8, {1}}, {21, {1, 1}}};
    // Level 1's script must hold at least 6 tips in group 0 and 1 in group 1; level 2's at least
    // 11 in group 0. The script's file name is built from the level number.
    for (const auto& [level, sizes] : lessons) {
        const std::string file = "Education" + std::to_string(level) + ".lua";
        Corvane::LuaScript script;
        if (!engine.Has(file) || script.LoadFile(file) != 0) {
            problems.push_back(file + ": the tutorial script is missing or does not run");
            continue;
        }
        lua_State* L = script.GetState();
        std::map<int, size_t> counts;
        // hints is looked up for each tip's hintName. A tip without a string hintName is looked up
        // as an empty name.
        const std::set<std::string> hints = GlobalStrings(L, "HintList");
        lua_getglobal(L, "Education");
        if (!lua_istable(L, -1))
            problems.push_back(file + ": the script has no Education table");
        else
            EachField(L, [&] {
            if (!lua_istable(L, -1))
                return;
            lua_getfield(L, -1, "iGroup");
            const bool grouped = lua_type(L, -1) == LUA_TNUMBER;
            // A non-number iGroup becomes -1 and is reported; a number is cut to an int, so 1.5
            // counts in group 1.
            const int group = grouped ? int(lua_tonumber(L, -1)) : -1;
            lua_pop(L, 1);
            lua_getfield(L, -1, "hintName");
            const std::string hint = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "";
            lua_pop(L, 1);
            if (!grouped)
                problems.push_back(file + ": a tip has no iGroup");
            else
                ++counts[group];
            // A tip whose hint is not in HintList is reported even when its group is fine.
            if (!hints.count(hint))
                problems.push_back(file + ": the tip's hint " + hint + " is not in HintList");
        });
        lua_pop(L, 1);
        // counts[int(g)] adds a zero for a group no tip used, so an absent group reports 0 tips.
        for (size_t g = 0; g < sizes.size(); ++g)
            if (counts[int(g)] < sizes[g])
                problems.push_back(file + ": lesson " + std::to_string(g) + " has " + std::to_string(counts[int(g)]) +
                                   " tips, its rule needs " + std::to_string(sizes[g]));
    }
    return problems;
}

std::vector<std::string> CheckLevelWindowsAndTutorial(const std::vector<std::string>& folders)
{
    // The level windows' sprites come first; the other checks' problems are appended after them.
    Problems problems = CheckGameSprites(folders, LevelWindowSpriteRows());
    // Each result is copied into more and appended in the order listed, so the problems keep that
    // order.
    for (Problems more : {CheckGameEffects(folders, LevelWindowEffectRows()), CheckClipSets(folders, CupSetRows()),
                          CheckTutorialScripts(folders)})
        problems.insert(problems.end(), more.begin(), more.end());
    return problems;
}

std::vector<std::string> CheckGameContent(const std::vector<std::string>& folders)
{
    // Window layouts come first, then every other check in the order listed, each one's problems
    // kept together.
    Problems problems = CheckWindowLayouts(folders, WindowLayoutSpec());
    for (Problems more : {CheckWindowLayouts(folders, PanelLayoutSpec()), CheckGameEffects(folders, GameEffectSpec()),
                          CheckGameEffects(folders, ClipEffectRows()), CheckClipSets(folders, ClipSetRows()),
                          CheckGameSprites(folders, GameSpriteRows()), CheckAchievements(folders),
                          CheckMapSettings(folders), CheckHintFiles(folders), CheckMapParts(folders),
                          CheckCharacterContent(folders), CheckLevelWindowsAndTutorial(folders),
                          CheckMenuContent(folders), CheckMapScreenContent(folders),
                          CheckBuildingContent(folders)})
        problems.insert(problems.end(), more.begin(), more.end());
    return problems;
}
