// The hints by name: which files they come from, when a hint asked for shows and fades in, which request
// wins, and how it goes away again; and the game's own three hint files.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <lua.hpp>

#include "File/FileSysManager.h"
#include "File/LocaleManager.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Entity/EntityBuilding.h"
#include "Game/GoodsCodes.h"
#include "Gui/Text.h"
#include "Script/LuaScript.h"
#include "RenderTestSupport.h"
#include "Util/HintItem.h"
#include "Util/HintManager.h"

using namespace RenderTest;

namespace {

const char* const kFirst = R"(
HintList = { "Alpha", 7, "Beta", { "Nested" }, "Alpha", "Missing" }
local style = { Image = "frame.png", SrcRect = { 0, 0, 64, 64 }, WinSize = { 100, 40 }, AngleScrSize = { 8, 8 } }
Alpha = { data = { windowStyle = style } }
Beta = { data = { windowStyle = style, delay = 0.5 } }
)";

const char* const kSecond = R"(
HintList = { "Beta", "Gamma" }
local style = { Image = "frame.png", SrcRect = { 0, 0, 64, 64 }, WinSize = { 100, 40 }, AngleScrSize = { 8, 8 } }
Beta = { data = { windowStyle = style, delay = 9 } }
Gamma = { data = { windowStyle = style } }
)";

constexpr float kFrame = 1.0f / 60.0f;
// A line of text is drawn as glyph cells a little taller than its ink (the body font's 17 px cell holds
// about 13 px of ink): a block may reach this far past its area before any ink does.
constexpr float kInk = 2.0f;

class HintManagerTest : public ::testing::Test {
protected:
    HintManagerTest()
    {
        files.Put("frame.png", FlatPng(64, 64, 0xFFFFF0D0u));
        files.Put("first.lua", kFirst);
        files.Put("second.lua", kSecond);
        hints.LoadFile("first.lua", true);
        hints.LoadFile("second.lua", false);
    }

    // Frames of a requester that asks in the screen's update, after the manager's: the seconds until the
    // hint is current (or -1 when it is not within the frames).
    float AskEveryFrame(const std::string& name, int frames = 600)
    {
        for (int n = 1; n <= frames; ++n) {
            hints.ShowHint(name, Corvane::Vector2(10, 10), HintManager::kPriorityNormal);
            hints.Update(kFrame);
            if (hints.IsCurrent(name))
                return float(n) * kFrame;
        }
        return -1.0f;
    }

    TestSupport::AssertRecorder asserts;
    RecordingScene scene;
    TestFiles files;
    SpriteManager sprites;
    HintManager hints;
};

TEST_F(HintManagerTest, TheFirstFileToNameAHintDefinesIt)
{
    EXPECT_EQ(hints.GetCount(), 4u); // Alpha, Beta, Missing (no table: defaults), Gamma
    EXPECT_FLOAT_EQ(hints.GetByName("Beta")->GetDelay(), 0.5f);
    EXPECT_NE(hints.GetByName("Gamma"), nullptr);
    EXPECT_FALSE(hints.GetByName("Missing")->HasFrame());
    // Only strings are names; a name listed twice joins the index list twice.
    ASSERT_EQ(hints.GetIndexList().size(), 4u);
    EXPECT_EQ(hints.GetIndexList()[0], "Alpha");
    EXPECT_EQ(hints.GetIndexList()[2], "Alpha");
    // A file that is not there, or without a list, adds nothing.
    hints.LoadFile("nowhere.lua", true);
    EXPECT_EQ(hints.GetCount(), 4u);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(HintManagerTest, AHintAskedForEveryFrameShowsAfterItsDelayAndFadesIn)
{
    const float shown = AskEveryFrame("Alpha");
    EXPECT_GT(shown, 2.0f);
    EXPECT_LT(shown, 2.0f + 2 * kFrame);
    EXPECT_EQ(hints.GetCurrentAlpha(), 0.0f);
    int frames = 0;
    while (hints.GetCurrentAlpha() < 1.0f && frames < 60) {
        hints.ShowHint("Alpha", Corvane::Vector2(10, 10), HintManager::kPriorityNormal);
        hints.Update(kFrame);
        ++frames;
    }
    EXPECT_NEAR(frames * kFrame, 0.1f, 1.5f * kFrame);
    EXPECT_TRUE(hints.IsCurrent("Alpha"));
    // The hint's own delay counts.
    hints.Update(kFrame); // nobody asked in the frame before
    hints.Update(kFrame);
    EXPECT_NEAR(AskEveryFrame("Beta"), 0.5f, 2 * kFrame);
}

TEST_F(HintManagerTest, TheTutorialsHintOutranksAndWaitsLess)
{
    int frames = 0;
    while (!hints.IsCurrent("Alpha") && frames < 200) {
        // The tutorial asks before the manager's update of the same frame.
        hints.ShowHint("Alpha", Corvane::Vector2(10, 10), HintManager::kPriorityTutorial);
        hints.Update(kFrame);
        ++frames;
    }
    EXPECT_NEAR(frames * kFrame, 0.9f, 1.5f * kFrame);
    EXPECT_EQ(hints.GetPriority(), HintManager::kPriorityTutorial);

    // A normal request cannot take its place while it shows.
    hints.ShowHint("Alpha", Corvane::Vector2(10, 10), HintManager::kPriorityTutorial);
    hints.ShowHint("Gamma", Corvane::Vector2(10, 10), HintManager::kPriorityNormal);
    hints.Update(kFrame);
    EXPECT_TRUE(hints.IsCurrent("Alpha"));
    EXPECT_FALSE(hints.IsPending("Gamma"));
}

TEST_F(HintManagerTest, AShownNormalHintGivesWayToTheTutorialAtOnce)
{
    ASSERT_GT(AskEveryFrame("Gamma"), 0.0f);
    hints.ShowHint("Alpha", Corvane::Vector2(10, 10), HintManager::kPriorityTutorial);
    EXPECT_FALSE(hints.IsCurrent("Gamma"));
    EXPECT_FALSE(hints.IsPending("Gamma"));
    EXPECT_TRUE(hints.IsPending("Alpha"));
}

TEST_F(HintManagerTest, AFrameWithoutARequestHidesTheHintAndTheWaitStartsAgain)
{
    ASSERT_GT(AskEveryFrame("Alpha"), 0.0f);
    hints.Update(kFrame); // the request of the frame that showed it still counts
    EXPECT_TRUE(hints.IsCurrent("Alpha"));
    hints.Update(kFrame);
    EXPECT_EQ(hints.GetCurrentName(), "");
    EXPECT_FALSE(hints.IsPending("Alpha"));
    EXPECT_GT(AskEveryFrame("Alpha"), 2.0f);
}

TEST_F(HintManagerTest, OfTwoRequestsInOneFrameTheLaterPlacesItsHint)
{
    hints.ShowHint("Alpha", Corvane::Vector2(100, 100), HintManager::kPriorityNormal);
    hints.ShowHint("Gamma", Corvane::Vector2(900, 700), HintManager::kPriorityNormal);
    EXPECT_TRUE(hints.IsPending("Alpha"));
    EXPECT_TRUE(hints.IsPending("Gamma"));
    EXPECT_EQ(hints.GetByName("Gamma")->GetPoint(), Corvane::Vector2(900, 700));
    // Asked again while it waits, a hint moves to the new point and keeps its wait.
    hints.Update(1.0f);
    hints.ShowHint("Gamma", Corvane::Vector2(300, 300), HintManager::kPriorityNormal);
    EXPECT_EQ(hints.GetByName("Gamma")->GetPoint(), Corvane::Vector2(300, 300));
    hints.Update(1.5f);
    EXPECT_TRUE(hints.IsCurrent("Alpha")); // first in name order, and waited longest
}

TEST_F(HintManagerTest, AnAbandonedTutorialRequestDoesNotKeepOtherHintsOut)
{
    hints.ShowHint("Alpha", Corvane::Vector2(10, 10), HintManager::kPriorityTutorial);
    hints.Update(kFrame);
    EXPECT_EQ(hints.GetPriority(), HintManager::kPriorityTutorial);
    hints.Update(kFrame); // the tutorial stopped asking before its hint showed
    EXPECT_EQ(hints.GetPriority(), HintManager::kPriorityNormal);
    EXPECT_FALSE(hints.IsPending("Alpha"));
    EXPECT_GT(AskEveryFrame("Gamma"), 0.0f);
}

TEST_F(HintManagerTest, UnknownNamesAndIndexesAreIgnored)
{
    EXPECT_EQ(hints.GetByName("Nobody"), nullptr);
    for (int n = 0; n < 3; ++n) {
        hints.ShowHint("Nobody", Corvane::Vector2(10, 10), HintManager::kPriorityNormal);
        hints.Update(kFrame);
    }
    hints.ShowByIndex(4, Corvane::Vector2(10, 10));
    hints.ShowByIndex(0xFFFF, Corvane::Vector2(10, 10));
    hints.Update(kFrame);
    EXPECT_EQ(hints.GetCurrentName(), "");
    EXPECT_EQ(asserts.Count(), 0u);

    hints.ShowByIndex(1, Corvane::Vector2(10, 10)); // Beta
    EXPECT_TRUE(hints.IsPending("Beta"));
}

TEST_F(HintManagerTest, DrawsTheCurrentHintOnlyOnceItFadesIn)
{
    ASSERT_GT(AskEveryFrame("Alpha"), 0.0f);
    EXPECT_TRUE(scene.Capture([&] { hints.Draw(); }).empty());
    hints.ShowHint("Alpha", Corvane::Vector2(10, 10), HintManager::kPriorityNormal);
    hints.Update(kFrame);
    const std::vector<Vertex> drawn = scene.Capture([&] { hints.Draw(); });
    ASSERT_FALSE(drawn.empty());
    const int alpha = int(drawn[0].colour >> 24);
    EXPECT_NEAR(alpha, int(255 * 10 * kFrame), 2);
}

// Panels ask for their hover hints through the game's manager; before the game (and so its manager) is up,
// the asking has nothing to reach and must leave the caller's pointer place alone.
TEST(HintsAtMouseTest, GivesNothingWithoutAGame)
{
    Corvane::Vector2 mouse(7, 9);
    EXPECT_EQ(HintsAtMouse(&mouse), nullptr);
    EXPECT_EQ(mouse.x, 7.0f);
    EXPECT_EQ(mouse.y, 9.0f);
}

// The shipped hint files, as the game loads them.
class ShippedHintsTest : public ::testing::Test {
protected:
    ShippedHintsTest()
    {
        fileSystem.AddPath(std::string(CORVANE_RUN_DIR) + "/media");
        fileSystem.AddPath(std::string(CORVANE_RUN_DIR) + "/fsdata");
    }
    TestSupport::AssertRecorder asserts;
    RecordingScene scene;
    Corvane::FileSysManager fileSystem;
    SpriteManager sprites;
    Corvane::FontManager fonts;
    HintManager hints;
};

// The text elements of every hint a hint file lists: (hint, element) in list order.
std::vector<std::pair<std::string, std::string>> TextElements(const std::string& file)
{
    std::vector<std::pair<std::string, std::string>> found;
    Corvane::LuaScript script;
    if (script.LoadFile(file) != 0)
        return found;
    lua_State* L = script.GetState();
    lua_getglobal(L, "HintList");
    for (int i = 1; lua_istable(L, -1); ++i) {
        lua_rawgeti(L, -1, i);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            break;
        }
        const std::string hint = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        lua_getglobal(L, hint.c_str());
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            continue;
        }
        lua_getfield(L, -1, "data");
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_pushvalue(L, -1);
        }
        for (int e = 1; lua_istable(L, -1); ++e) {
            lua_rawgeti(L, -1, e);
            if (!lua_istable(L, -1)) {
                lua_pop(L, 1);
                break;
            }
            lua_getfield(L, -1, "dataType");
            lua_getfield(L, -2, "name");
            if (lua_isstring(L, -2) && std::string(lua_tostring(L, -2)) == "text" && lua_isstring(L, -1))
                found.emplace_back(hint, lua_tostring(L, -1));
            lua_pop(L, 3);
        }
        lua_pop(L, 2);
    }
    lua_pop(L, 1);
    return found;
}

// Every text of every hint, drawn as the game draws it with the shipped fonts and strings, stays inside its
// own area, and every area inside the hint's window: a text of one line too many runs over the title above
// it or out under the frame. Texts the game puts in place of a caption are drawn too: the map's and the
// shop's "earn more" lines, the upgrades' titles, a long player's name and a best time.
TEST_F(ShippedHintsTest, EveryHintsTextsFitTheirAreasInsideTheWindow)
{
    Corvane::LocaleManager strings;
    ASSERT_TRUE(strings.Load("strings.xml"));
    hints.Load();
    const std::vector<std::string> files = {"GameHint.lua", "CharacterHint.lua", "MapHint.lua", "EducationShop.lua",
                                            "Education1.lua", "Education2.lua", "Education3.lua", "Education4.lua",
                                            "Education8.lua", "Education21.lua"};
    for (size_t f = 3; f < files.size(); ++f)
        hints.LoadFile(files[f], false);
    // What the game shows in an element in place of its caption: figures and a player's name of the longest
    // kind, the upgrades' titles, and the "earn more" lines of the map's tip and of the shop's hints.
    std::vector<std::u16string> titles;
    for (const char* title : {"SHOP_GARDENER", "SHOP_BOY", "SHOP_FAIRY", "SHOP_SHOPBOX", "SHOP_STOREHOUSE", "SHOP_MILL",
                              "SHOP_OILB", "SHOP_PACKING", "SHOP_JUICER", "SHOP_CONFECTIONERY", "SHOP_TOMATOB",
                              "SHOP_BAKERY", "SHOP_ROASTER", "SHOP_SANDWICHB", "SHOP_FRIEDPOTATOES", "SHOP_DOUGHB",
                              "SHOP_GARDEN", "SHOP_SHOP", "SHOP_WATERWELL", "SHOP_ROPE", "SHOP_CAGE"})
        titles.push_back(strings.getStringByNameAsUtf16(title));
    const auto instead = [&](const std::string& hint, const std::string& element, bool shopHint) {
        if (element == "bestTimeValue")
            return std::vector<std::u16string>{u"88:88"};
        if (element == "levelNum")
            return std::vector<std::u16string>{u"67"};
        if (element == "bestTimeUserName")
            return std::vector<std::u16string>{u"Annabelle Wright"};
        if (element.rfind("stuffname", 0) == 0)
            return titles;
        if (element == "needs")
            return std::vector<std::u16string>{strings.getStringByNameAsUtf16("HINT_MAP_EARN")};
        if (hint == "_shintEdu_1" && element == "text")
            return std::vector<std::u16string>{strings.getStringByNameAsUtf16("HINT_MAP_SHOP_EARN")};
        if (shopHint && element == "text")
            return std::vector<std::u16string>{strings.getStringByNameAsUtf16("SHOP_HINT_EARN")};
        return std::vector<std::u16string>{};
    };

    size_t checked = 0;
    for (const std::string& file : files) {
        const auto elements = TextElements(file);
        EXPECT_FALSE(elements.empty()) << file;
        for (const auto& [name, element] : elements) {
            HintItem* hint = hints.GetByName(name);
            ASSERT_NE(hint, nullptr) << file << ": " << name;
            Corvane::Text* text = hint->GetText(element);
            ASSERT_NE(text, nullptr) << name << "." << element;
            const Corvane::Rect area = text->GetTextArea();
            const Corvane::Vector2 window = hint->GetWindowSize();
            EXPECT_TRUE(area.left >= 0 && area.top >= 0 && area.right <= window.x && area.bottom <= window.y)
                << name << "." << element << ": its area lies outside the window";
            const bool shopHint = file == "MapHint.lua" && hint->GetText("title") != nullptr;
            std::vector<std::u16string> shown = instead(name, element, shopHint);
            if (!text->GetCaption().empty())
                shown.push_back(strings.getStringByNameAsUtf16(text->GetCaption()));
            for (const std::u16string& words : shown) {
                text->SetText(words);
                const std::vector<Vertex> drawn = scene.Capture([&] { text->Draw(); });
                text->SetText(u"");
                ASSERT_FALSE(drawn.empty()) << name << "." << element;
                float top = drawn[0].y, bottom = drawn[0].y, left = drawn[0].x, right = drawn[0].x;
                for (const Vertex& v : drawn) {
                    top = std::min(top, v.y), bottom = std::max(bottom, v.y);
                    left = std::min(left, v.x), right = std::max(right, v.x);
                }
                const size_t lines = text->GetFont()->WrapLines(words, area.right - area.left, text->GetSRatio(),
                                                                text->GetHRatio(), text->GetSizeW(), text->GetSizeH()).size();
                EXPECT_TRUE(top >= area.top - kInk && bottom <= area.bottom + kInk && left >= area.left - kInk &&
                            right <= area.right + kInk)
                    << file << ": " << name << "." << element << " (" << lines << " lines) runs over its area: drawn "
                    << left << "," << top << " to " << right << "," << bottom << " in " << area.left << "," << area.top
                    << " to " << area.right << "," << area.bottom;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 200u);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(ShippedHintsTest, EveryHintHasAFrameAndTheCustomersComeInKindOrder)
{
    hints.Load();
    EXPECT_EQ(asserts.Count(), 0u);
    for (const char* name : {"GardenHint", "BuyTableGardenHint", "StorehouseHint", "FlagHint", "ShopHint", "ShopBoxHint",
                             "WaterwellHint", "BuyTableRopeHint", "RopeHint1", "RopeHint2", "RopeHint3", "RopeHint4",
                             "NormalMapHint"}) {
        HintItem* hint = hints.GetByName(name);
        ASSERT_NE(hint, nullptr) << name;
        EXPECT_TRUE(hint->HasFrame()) << name;
    }
    // One hint a customer kind, 139 to 152, each with the kind's portrait.
    ASSERT_EQ(hints.GetIndexList().size(), 14u);
    for (uint32_t kind = 0; kind < 14; ++kind) {
        HintItem* hint = hints.GetByName(hints.GetIndexList()[kind]);
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(hint->HasFrame());
        EXPECT_TRUE(hint->HasImage("portrait"));
    }
}

// A building's hints (one per level and its signboard's) tell what it takes, as the storehouse must hold it:
// each of its inputs in the production chain is named by the word a player knows the goods by.
TEST_F(ShippedHintsTest, EveryBuildingsHintsNameEachGoodsItTakes)
{
    Corvane::LocaleManager strings;
    ASSERT_TRUE(strings.Load("strings.xml"));
    hints.Load();
    // By goods index: the five crops, then the products and the goods only bought.
    const char* const words[] = {"carrot", "tomato", "potato", "sunflower", "wheat", "juice", "sauce", "oil", "flour",
                                 "sacks of potatoes", "bread", "fries", "dough", "egg", "peanut", "peanut butter",
                                 "cream", "sandwich", "cake"};
    size_t buildings = 0;
    for (int type = 0; type < 256; ++type) {
        const EntityBuilding::Kind* kind = EntityBuilding::FindKind(uint8_t(type));
        if (!kind || GetBuildingProduct(uint8_t(type)) == 0)
            continue;
        ++buildings;
        const std::string name = kind->display;
        for (const std::string& hintName : {name + "1Hint", name + "2Hint", name + "3Hint", name + "BuyTableHint"}) {
            HintItem* hint = hints.GetByName(hintName);
            ASSERT_NE(hint, nullptr) << hintName;
            ASSERT_NE(hint->GetText("text"), nullptr) << hintName;
            std::u16string told = strings.getStringByNameAsUtf16(hint->GetText("text")->GetCaption());
            std::string said(told.begin(), told.end());
            std::transform(said.begin(), said.end(), said.begin(), [](char c) { return char(std::tolower(c)); });
            for (uint8_t which : {0, 1}) {
                const uint32_t index = GoodsCodeToIndex(uint8_t(GetBuildingInput(uint8_t(type), which)));
                ASSERT_LT(index, std::size(words)) << hintName;
                EXPECT_NE(said.find(words[index]), std::string::npos)
                    << hintName << " does not name " << words[index] << ", which the building takes: \"" << said << "\"";
            }
        }
    }
    EXPECT_EQ(buildings, 11u);
}

} // namespace
