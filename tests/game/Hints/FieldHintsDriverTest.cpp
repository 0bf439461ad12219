// End to end on level 19, by the pointer alone: a building's and a garden's hover hint hang from the corner
// the hint takes for the object's middle, pointing at the object's edge on that side, the window off the
// object, on either half of the screen. Pictures under build/screenshots: field_hint_<object>.

#include <gtest/gtest.h>

#include <string>

#include "PlayByClicks.h"
#include "Util/HintItem.h"
#include "Util/HintManager.h"

using namespace PlayByClicks;

namespace {

Corvane::Vector2 Centre(const Corvane::Rect& r)
{
    return Corvane::Vector2((r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f);
}

bool Covers(const Corvane::Rect& r, const Corvane::Vector2& p)
{
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

} // namespace

TEST(FieldHints, ABuildingsAndAGardensHintHangFromTheirCornerOnBothHalves)
{
    GameDriver game({.frameTime = 0.05f});
    Level* level = StartLevel(game, 19);
    ASSERT_NE(level, nullptr);
    HintManager& hints = *game.GetMain()->GetHintManager();
    struct Case {
        const char* picture;
        Entity* object;
        bool garden;
    };
    // Left and in the middle of the screen's top half, a building; a garden just above the middle (its hint
    // hangs down from its lower edge, over the middle) and one in the lower right (up from its upper edge).
    const Case cases[] = {
        {"building_left", Find<EntityBuilding>(*level, 50), false},
        {"building_middle", Find<EntityBuilding>(*level, 62), false},
        {"garden_middle", GardenAt(6, 15), true},
        {"garden_lower_right", GardenAt(11, 24), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        ASSERT_NE(c.object, nullptr);
        const Corvane::Rect area = c.object->GetHitRect();
        const Corvane::Vector2 middle = Centre(area);
        const Corvane::Vector2 pointer = Middle(area, c.garden ? kAboveBeds : 0.0f);
        game.MoveMouse(pointer.x, pointer.y);
        game.StepFor(3.0f);
        const std::string name = hints.GetCurrentName();
        ASSERT_FALSE(name.empty());
        ASSERT_FALSE(game.Screenshot(std::string("field_hint_") + c.picture).empty());
        const HintItem& hint = *hints.GetByName(name);
        const int32_t corner = HintItem::AutoCornerAt(middle);
        EXPECT_EQ(hint.GetCorner(), corner);
        // The arrow 30 pixels inside the edge on the window's side; the window clear of the middle.
        const bool left = corner == HintItem::kUpLeft || corner == HintItem::kDownLeft;
        const bool up = corner == HintItem::kUpLeft || corner == HintItem::kUpRight;
        const Corvane::Vector2 edge = c.garden ? Corvane::Vector2(middle.x, up ? area.top + 30.0f : area.bottom - 30.0f)
                                               : Corvane::Vector2(left ? area.left + 30.0f : area.right - 30.0f, middle.y);
        EXPECT_EQ(hint.GetPoint(), edge);
        EXPECT_FALSE(Covers(hint.GetWindowRect(), middle));
        // Off every object, the hint goes.
        game.MoveMouse(1010.0f, 300.0f);
        game.Step(2);
        EXPECT_EQ(hints.GetCurrentName(), "");
    }
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
}
