// The level map's items and level buttons: a button's hover, press and click, an item's transitions and
// effects, and which items the player's progress shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "App/InputManager.h"
#include "GUI/MapButton.h"
#include "GUI/MapItem.h"
#include "Game/GameInfo.h"
#include "Map.h"
#include "Platform/Input.h"
#include "Render/AnimatedSprite.h"
#include "RenderTestSupport.h"
#include "Script/LuaScript.h"
#include "Script/LuaTableWalk.h"

namespace {

// Thirty-one items: 28 and 29 shown at the start, item 9 the mill's, items back to front by Z; two buttons
// side by side and one a row below.
std::string MapFixture()
{
    std::string items = "items = {\n";
    for (int i = 0; i < 31; ++i)
        items += "  { Effect = " + std::to_string(i % 3) + ", Pos = { " + std::to_string(10 * i) + ", 5 }, Z = " +
                 std::to_string((i * 7) % 11) + (i == 28 || i == 29 ? ", Draw = 1" : ", Draw = 0") +
                 (i == 9 ? ", AddFunctional = 2" : "") + " },\n";
    items += "  \"not an item\",\n}\n";
    return items + "buttons = { { Type = 0, Pos = { 100, 100 } }, { Type = 1, Pos = { 140, 100 } },\n"
                   "  { Pos = { 100, 200 } }, 7 }\n";
}

// Levels 1 and 2 take away items 28 and 29, level 3 brings item 0, level 4 nothing, level 5 names an item past
// the list, level 6 brings item 3.
const char* const kSettings = R"(
MapSettings = {
  { sceneryItem = 28 }, { sceneryItem = 29 }, { sceneryItem = 0 }, { sceneryItem = -1 }, { sceneryItem = 40 },
  { sceneryItem = 3 }, { sceneryItem = 6 },
}
ProgressStartLevel = 1
ProgressSwapLevel = 20
)";

class MapPartsTest : public ::testing::Test {
protected:
    MapPartsTest()
    {
        files.Put("map.lua", MapFixture());
        files.Put("mapsettings.lua", kSettings);
        Corvane::Platform::ResetInput();
        gPressedButtonId = kNoButton;
    }
    ~MapPartsTest() override { Corvane::Platform::ResetInput(); }

    void Mouse(float x, float y, bool down)
    {
        Corvane::Platform::InjectMouseMove(x, y);
        Corvane::Platform::InjectMouseButton(0, down);
        input.Update();
    }
    // Every button's mouse state after this frame.
    std::vector<uint32_t> Frame(Map& map, float x, float y, bool down, uint8_t blocked = 0)
    {
        Mouse(x, y, down);
        std::vector<uint32_t> states;
        for (size_t i = 0; i < map.GetButtonCount(); ++i)
            states.push_back(map.GetButton(i).UpdateMouse(0.016f, blocked));
        return states;
    }
    std::vector<int> ShownItems(Map& map)
    {
        std::vector<int> shown;
        for (uint32_t i = 0; i < map.GetItemCount(); ++i)
            if (map.GetItem(i)->IsShown())
                shown.push_back(int(i));
        return shown;
    }

    TestSupport::AssertRecorder asserts;
    LogCapture log;
    TestFiles files;
    Corvane::InputManager input{nullptr};
    GameInfo info;
};

TEST_F(MapPartsTest, AClickIsAPressAndAReleaseOnTheSameButton)
{
    Map map;
    map.LoadParts();
    ASSERT_EQ(map.GetButtonCount(), 3u);
    EXPECT_EQ(map.GetButton(1).GetType(), 1u);
    const uint32_t A = 0, B = 1;
    using V = std::vector<uint32_t>;
    // Hover, press, release: a click, once.
    EXPECT_EQ(Frame(map, 115, 120, false), (V{MapButton::kHover, 0, 0}));
    Frame(map, 115, 120, true);
    EXPECT_EQ(gPressedButtonId, map.GetButton(A).GetId());
    EXPECT_EQ(Frame(map, 115, 120, true), (V{MapButton::kPressed, 0, 0}));
    EXPECT_EQ(Frame(map, 115, 120, false), (V{MapButton::kClicked, 0, 0}));
    EXPECT_EQ(map.FindClickedButton(), kNoButton); // button 0 is locked
    map.GetButton(A).SetState(MapButton::Open);
    EXPECT_EQ(Frame(map, 115, 120, false), (V{MapButton::kHover, 0, 0}));

    // Pressed on A, dragged onto B: B shows idle; released there: neither clicks.
    Frame(map, 115, 120, true);
    EXPECT_EQ(Frame(map, 155, 120, true), (V{0, MapButton::kIdle, 0}));
    EXPECT_EQ(Frame(map, 155, 120, false), (V{0, MapButton::kHover, 0}));
    EXPECT_EQ(map.FindClickedButton(), kNoButton);
    EXPECT_EQ(gPressedButtonId, kNoButton) << "released away from A, the press is dropped";
    // Released away from every button, the press is dropped too, and the next press may start anywhere.
    Frame(map, 115, 120, true);
    Frame(map, 500, 500, true);
    EXPECT_EQ(gPressedButtonId, map.GetButton(A).GetId());
    Frame(map, 500, 500, false);
    EXPECT_EQ(gPressedButtonId, kNoButton);
    Frame(map, 155, 120, true);
    Frame(map, 155, 120, true);
    map.GetButton(B).SetState(MapButton::Passed);
    EXPECT_EQ(Frame(map, 155, 120, false), (V{0, MapButton::kClicked, 0}));
    EXPECT_EQ(map.FindClickedButton(), B);

    // While a window is open the buttons neither light up nor click, and a press under it is dropped.
    EXPECT_EQ(Frame(map, 115, 120, false, 1), (V{0, 0, 0}));
    Frame(map, 115, 120, true, 1);
    EXPECT_EQ(gPressedButtonId, kNoButton);
    EXPECT_EQ(Frame(map, 115, 120, false, 1), (V{0, 0, 0}));
    // The hit area is the middle of the picture.
    const Corvane::Rect hit = map.GetButton(2).GetHitRect();
    EXPECT_EQ(Edges(hit), (E{105, 210, 130, 240}));
}

TEST_F(MapPartsTest, TransitionsBlinkFadeAndEndOnASecondToggle)
{
    MapItem item;
    {
        Corvane::LuaScript script;
        files.Put("item.lua", "t = { Effect = 2, TimeEffect = 2, Pos = { 3.7, 4.2 }, Draw = 0.5, Z = 9, AddFunctional = 4.9 }"
                        " z = { TimeEffect = 0 }");
        script.LoadFile("item.lua");
        item.Load(script.GetScriptGlobal("t"));
        EXPECT_EQ(item.GetEffect(), 2);
        EXPECT_EQ(item.GetAddFunctional(), 4);
        EXPECT_TRUE(item.IsShown());
        EXPECT_FLOAT_EQ(item.GetZ(), 9.0f);
        MapItem zero;
        zero.Load(script.GetScriptGlobal("z"));
        EXPECT_FLOAT_EQ(zero.GetTimeEffect(), 1.5707964f) << "a transition of no length keeps the default";
        EXPECT_FALSE(zero.IsShown());
    }
    // Fading in: alpha rises with the time, at rest opaque.
    item.SetShown(1);
    item.Update(0.5f);
    EXPECT_FLOAT_EQ(item.GetColour().a, 0.25f);
    // A toggle during the transition ends it, hidden.
    item.Toggle();
    EXPECT_FALSE(item.IsInTransition());
    EXPECT_FALSE(item.IsDrawn());
    // From rest it starts one: fading in again, to its end.
    item.Toggle();
    EXPECT_TRUE(item.IsInTransition());
    item.Update(5.0f);
    EXPECT_FALSE(item.IsInTransition());
    EXPECT_FLOAT_EQ(item.GetElapsed(), 2.0f);
    EXPECT_FLOAT_EQ(item.GetColour().a, 1.0f);
    // Fading out.
    item.Toggle();
    item.Update(0.5f);
    EXPECT_FLOAT_EQ(item.GetColour().a, 0.75f);
    // Hiding by SetShown is immediate.
    item.SetShown(0);
    EXPECT_FALSE(item.IsDrawn());

    MapItem blink;
    blink.SetShown(1);
    for (float t : {0.1f, 0.3f, 0.7f}) {
        blink.Update(t - blink.GetElapsed());
        EXPECT_NEAR(blink.GetColour().a, std::fabs(std::sin(8.0f * t)), 1e-5f) << t;
    }
}

TEST_F(MapPartsTest, TheWipeShowsThePartOfThePictureBelowItsLine)
{
    RecordingScene scene;
    Corvane::SpriteManager sprites;
    files.Put("items.png", FlatPng(64, 40, 0xFF80C040u));
    files.Put("icons.lua", "Icons = { Image = \"items.png\", SrcRect = { 0, 0, 64, 40 }, "
                           "Animation = { FramesCols = 2, FramesRows = 1 } }");
    Corvane::AnimatedSprite* icons = sprites.LoadAnimatedSprite("icons.lua", "Icons");
    Corvane::LuaScript script;
    files.Put("item.lua", "t = { Effect = 1, TimeEffect = 2, Pos = { 100.9, 50 } }");
    script.LoadFile("item.lua");
    MapItem item;
    item.Load(script.GetScriptGlobal("t"));
    item.SetIndex(1);
    item.SetShown(1);
    const auto extent = [&] {
        const std::vector<Vertex> v = scene.Capture([&] { item.Draw(*icons); });
        float top = 1e9f, bottom = -1e9f, left = 1e9f;
        for (const Vertex& p : v) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
            left = std::min(left, p.x);
        }
        return v.empty() ? E{0, 0, 0, 0} : E{left, top, 0, bottom};
    };
    EXPECT_EQ(extent(), (E{100, 50, 0, 90}));
    item.Update(1.0f);
    EXPECT_EQ(extent(), (E{100, 70, 0, 90})) << "half the time, half the picture";
}

TEST_F(MapPartsTest, ProgressShowsTheItemsOfTheCompletedLevelsOnly)
{
    Map map;
    map.LoadParts();
    ASSERT_EQ(map.GetItemCount(), 31u) << "the entry that is no table is skipped";
    // The draw list: greatest Z first.
    const auto& list = map.GetDrawList();
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](auto a, auto b) { return a->GetZ() > b->GetZ(); }));
    EXPECT_EQ(map.GetItem(12)->GetIndex(), 12);

    // A new profile: items 28 and 29 and nothing else, at rest.
    map.ResetItems();
    EXPECT_EQ(ShownItems(map), (std::vector<int>{28, 29}));
    EXPECT_FALSE(map.GetItem(28)->IsInTransition());

    // Winning levels one by one changes each completed level's item; the level past the list is logged.
    for (uint16_t reached = 1; reached <= 6; ++reached) {
        info.SetReachedLevel(reached);
        map.ToggleLevelItem(reached);
    }
    const std::vector<int> played = ShownItems(map);
    EXPECT_EQ(played, (std::vector<int>{0, 3}));
    EXPECT_NE(log.Text().find("Wrong map item index! 40"), std::string::npos);

    // A reload after those levels shows the same, without transitions, and not the next level's item 6.
    map.ResetItems();
    map.RestoreLevelItems();
    EXPECT_EQ(ShownItems(map), played);
    EXPECT_FALSE(map.GetItem(3)->IsInTransition());
    // Item 5 ("Draw" 0, named by no level) stays hidden throughout; past the list there is no item.
    EXPECT_FALSE(map.GetItem(5)->IsShown());
    EXPECT_EQ(map.GetItem(31), nullptr);
    EXPECT_EQ(asserts.Count(), 0u);
}

} // namespace
