// End to end on level 19 by the pointer: a building's and a garden's hint keep the corner taken for the
// object's middle and hang from its edge on that side, clear of it, on both halves of the screen. Pictures
// under build/screenshots: field_hint_<object>.

#include <gtest/gtest.h>

#include "PlayByClicks.h"
#include "Util/HintItem.h"
#include "Util/HintManager.h"

using namespace PlayByClicks;

TEST(FieldHints, ABuildingsAndAGardensHintHangFromTheirCornerOnBothHalves)
{
    GameDriver game({.frameTime = 0.05f});
    Level* level = StartLevel(game, 19);
    ASSERT_NE(level, nullptr);
    HintManager& hints = *game.GetMain()->GetHintManager();
    // A building on the left and one in the middle of the top half; a garden just above the screen's middle
    // (its hint hangs down over the middle) and one in the lower right.
    const std::pair<const char*, Entity*> cases[] = {{"building_left", Find<EntityBuilding>(*level, 50)},
                                                     {"building_middle", Find<EntityBuilding>(*level, 62)},
                                                     {"garden_middle", GardenAt(6, 15)},
                                                     {"garden_lower_right", GardenAt(11, 24)}};
    for (const auto& [picture, object] : cases) {
        SCOPED_TRACE(picture);
        ASSERT_NE(object, nullptr);
        const bool garden = dynamic_cast<EntityGarden*>(object) != nullptr;
        const Corvane::Rect area = object->GetHitRect();
        const Corvane::Vector2 middle = Middle(area), pointer = Middle(area, garden ? kAboveBeds : 0.0f);
        game.MoveMouse(pointer.x, pointer.y);
        game.StepFor(3.0f);
        ASSERT_FALSE(hints.GetCurrentName().empty());
        ASSERT_FALSE(game.Screenshot(std::string("field_hint_") + picture).empty());
        const HintItem& hint = *hints.GetByName(hints.GetCurrentName());
        const int32_t corner = HintItem::AutoCornerAt(middle);
        EXPECT_EQ(hint.GetCorner(), corner);
        // The arrow 30 pixels inside the edge on the window's side.
        const bool left = corner == HintItem::kUpLeft || corner == HintItem::kDownLeft;
        const bool up = corner == HintItem::kUpLeft || corner == HintItem::kUpRight;
        EXPECT_EQ(hint.GetPoint(), garden ? Corvane::Vector2(middle.x, up ? area.top + 30 : area.bottom - 30)
                                          : Corvane::Vector2(left ? area.left + 30 : area.right - 30, middle.y));
        EXPECT_FALSE(hint.GetWindowRect().Contains(middle.x, middle.y));
        game.MoveMouse(1010.0f, 300.0f); // over no object
        game.Step(2);
    }
    EXPECT_EQ(game.Asserts().Count(), 0u);
}
