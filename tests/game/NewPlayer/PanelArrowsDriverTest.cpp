// The well's arrows land on what they name. Level 2 played for the first time, tips on, by the scripted
// player looking once every two seconds with the tips answered as they ask: when the tip asks for the well's
// click, the well's own arrow comes down on the well's picture; when the well, clicked with its queue empty,
// asks for one more pail, that arrow and the tip's pointer both stand over the first pail button, and no
// other button of the page is pointed at. Pictures: field_arrow_well, panel_arrow_well.
#include <gtest/gtest.h>

#include <optional>

#include "Entity/EntityStorehouse.h"
#include "Entity/EntityWaterWell.h"
#include "GameDriver.h"
#include "Gui/GuiContainer.h"
#include "Main.h"
#include "PlayByClicks.h"
#include "ScriptedPlayer.h"
#include "TipFollower.h"
#include "Util/HintItem.h"
#include "Util/HintManager.h"

using namespace PlayByClicks;

namespace {

// The hint arrow's yellow and orange.
bool ArrowPaint(uint32_t p)
{
    const Rgb c = Channels(p);
    return c.r > 230 && c.g > 140 && c.b < 120;
}

// Where the well's arrow's tip comes down while its page shows: the arrow's point (487, 674), moved by the
// well's arrow set.
constexpr float kWellArrowX = 521.0f, kWellArrowY = 700.0f;

// Where the arrow's tip comes down to in a second of frames, one bounce: the middle of the lowest row of arrow
// paint in the area.
std::optional<Corvane::Vector2> LowestArrowTip(GameDriver& game, const Corvane::Rect& area)
{
    std::optional<Corvane::Vector2> lowest;
    for (int frame = 0; frame < 10; ++frame) {
        game.Capture();
        for (int y = int(area.bottom) - 1, first = -1, last = -1; y > (lowest ? int(lowest->y) : int(area.top)) && first < 0; --y) {
            for (int x = int(area.left); x < int(area.right); ++x)
                if (ArrowPaint(game.GamePixel(float(x), float(y))))
                    last = x, first = first < 0 ? x : first;
            if (first >= 0)
                lowest = Corvane::Vector2(float(first + last) / 2.0f, float(y));
        }
    }
    return lowest;
}

} // namespace

TEST(PanelArrows, OnLevelTwoTheWellsArrowComesDownOnTheWellThenWithTheTipOnThePailButton)
{
    GameDriver game({.frameTime = 0.1f, .tips = true});
    // A player who has won level 1 plays level 2, whose tips teach the bed and the well.
    ASSERT_NE(MapAfterLevels(game, 1, 0), nullptr);
    ASSERT_TRUE(game.StartLevelFromMap(2));
    auto* well = Find<EntityWaterWell>();
    ASSERT_NE(well, nullptr);

    bool looked = false;
    TipFollower tips(game);
    bool field = false;
    tips.OnNewTip([&](const std::string& tip) {
        if (tip == "Edu2Well") {
            // "Click the well", its queue empty: its arrow comes down on its picture, right of the storehouse.
            field = true;
            const Corvane::Rect picture = well->GetPictureRect();
            const auto at = LowestArrowTip(game, Corvane::Rect(picture.left - 20.0f, picture.top - 150.0f, picture.right, picture.bottom));
            ASSERT_FALSE(game.Screenshot("field_arrow_well").empty());
            ASSERT_TRUE(at.has_value()) << "no arrow over the well";
            EXPECT_TRUE(picture.Contains(at->x, at->y) && at->x > Find<EntityStorehouse>()->GetCoverRect().right)
                << "the arrow's tip comes down at (" << at->x << ", " << at->y << "), the well is drawn at ("
                << picture.left << ", " << picture.top << ")-(" << picture.right << ", " << picture.bottom << ")";
        }
        if (tip != "Edu2Water")
            return;
        looked = true;
        // The well, clicked, with its queue empty: its page shows with its arrow over the panel.
        ASSERT_EQ(GamePanel::GetSingletonPtr()->GetCurrent(), GamePanel::kPageWaterwell);
        ASSERT_EQ(well->GetCount(), 0u);
        ASSERT_GE(well->GetClick(), 0);
        ASSERT_FALSE(game.Screenshot("panel_arrow_well").empty());
        const Corvane::Rect pail = game.ElementArea("WAT_TASK1");
        EXPECT_TRUE(pail.left + 12.0f < kWellArrowX && kWellArrowX < pail.right - 12.0f && pail.top > kWellArrowY &&
                    pail.top < kWellArrowY + 40.0f)
            << "the pail button spans " << pail.left << " to " << pail.right << " from " << pail.top;
        // Its arrow stands above the pail button, and above no other.
        EXPECT_GT(game.CountPixels(Corvane::Rect(kWellArrowX - 20.0f, 560.0f, kWellArrowX + 20.0f, kWellArrowY), ArrowPaint), 200);
        for (const char* other : {"WAT_UPGRADE", "WAT_TASK2", "WAT_TASK3"}) {
            const Corvane::Rect area = game.ElementArea(other);
            EXPECT_EQ(game.CountPixels(Corvane::Rect(area.left, 560.0f, area.right, kWellArrowY), ArrowPaint), 0) << other;
        }
        // The tip points into the pail button too.
        const HintItem* hint = game.GetMain()->GetHintManager()->GetByName(tip);
        ASSERT_NE(hint, nullptr);
        const Corvane::Vector2 at = hint->GetPoint();
        EXPECT_TRUE(pail.Contains(at.x, at.y)) << "the tip points at (" << at.x << ", " << at.y << ")";
    });
    ScriptedPlayer player(game);
    player.OnEachTurn([&] {
        game.StepFor(1.5f);
        for (int n = 0; n < 8 && !looked && tips.Act(); ++n) {
        }
    });
    // Played a stretch at a time, until the well's tip has been looked at.
    for (float limit = 30.0f; !looked && limit <= 900.0f; limit += 30.0f)
        if (player.PlayToGoals(limit))
            break;
    std::string seen;
    for (const std::string& tip : tips.Seen())
        seen += tip + " ";
    EXPECT_TRUE(field) << "the tip to click the well never showed; tips seen: " << seen;
    EXPECT_TRUE(looked) << "the well's tip never showed; tips seen: " << seen << " at " << LevelTaskInfo::GetSingletonPtr()->GetTime();
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
}
