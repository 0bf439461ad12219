// Level 3 reached by play (levels 1 and 2 won by the scripted player, the rope bought in the map shop), its
// rope column bought by its signboard: the thief who comes out of the bush climbs it, and a click on his
// figure on the rope goes to him, not to the rope under him; later, with the gardener beside him, his cage
// closes around him alone. Pictures: thief_on_rope, thief_cage_beside_gardener.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Entity/EntityGarden.h"
#include "Entity/EntityRope.h"
#include "Game/GamePanel.h"
#include "Game/Level.h"
#include "GameDriver.h"
#include "Map.h"
#include "PlayByClicks.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunThief.h"
#include "Pers/PersThiefManager.h"
#include "Pers/ThiefCage.h"

namespace {

bool OnTheRope(const PersRunThief& thief)
{
    const std::string& name = thief.GetCurrentAnimation();
    return thief.IsActive() && name.find("_rope") != std::string::npos;
}

// The wooden cage's front bars as drawn (its fill, within a few steps of each channel).
bool CageWood(uint32_t c)
{
    const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
    return std::abs(r - 0x8d) <= 6 && std::abs(g - 0x6e) <= 6 && std::abs(b - 0x43) <= 6;
}

} // namespace

TEST(ThiefOnTheRope, AClickOnHimWhileHeClimbsCountsAndHisCageClosesAroundHimAlone)
{
    GameDriver::Options options;
    options.drawEvery = 0;
    GameDriver game(options);
    ASSERT_TRUE(PlayByClicks::WinUpTo(game, 3));
    Level& level = *Level::GetSingletonPtr();

    // The rope column down the bank, bought by its signboard.
    auto* rope = PlayByClicks::Find<EntityRope>(level);
    ASSERT_TRUE(rope && !rope->GetTables().empty());
    const EntityRope::RopeTable& sign = rope->GetTables()[0];
    game.Click(sign.x + 8.0f, sign.y + 8.0f);
    ASSERT_TRUE(game.ClickElement("TABROPE_BUY"));
    game.Click(512.0f, 100.0f);
    game.StepFor(0.3f);

    PersThiefManager& thieves = *level.GetPersManager()->GetThiefManager();
    ASSERT_EQ(thieves.GetThiefCount(), 1u);
    PersRunThief& thief = *thieves.GetThieves()[0];
    // On the rope, where its column takes clicks too: his figure over the rope's own area.
    auto figure = [&] { return thief.RootPosition() + Corvane::Vector2(0.0f, -20.0f); };
    ASSERT_TRUE(game.WaitUntil([&] { return OnTheRope(thief) && rope->GetHitRect().Contains(figure().x, figure().y); },
                               60 * 150))
        << "the thief never climbed";
    const float before = thief.GetCage().GetFrame();
    const Corvane::Vector2 at = figure();
    game.Click(at.x, at.y);
    EXPECT_GT(thief.GetCage().GetFrame(), before + 0.6f) << "the click did not count toward his cage";
    EXPECT_EQ(level.GetSelected(), &thief);
    EXPECT_NE(GamePanel::GetSingletonPtr()->GetCurrent(), GamePanel::kPageRope) << "the rope took the click";
    ASSERT_FALSE(game.Screenshot("thief_on_rope").empty());

    // The cage kept half closed by clicks on him until he stands beside the gardener on his row: its bars
    // stay off the gardener.
    Pers& gardener = *PlayByClicks::Find<EntityGarden>(level)->GetPers();
    auto beside = [&] {
        const Corvane::Vector2 t = thief.RootPosition(), g = gardener.RootPosition();
        const float dx = std::abs(t.x - g.x);
        return gardener.IsActive() && std::abs(t.y - g.y) < 8.0f && dx > 44.0f && dx < 64.0f &&
               thief.GetCage().GetFrame() >= 2.0f;
    };
    bool seen = false;
    for (int frame = 0; frame < 60 * 240 && thief.IsActive() && !seen; ++frame) {
        if (thief.GetCage().GetFrame() < 2.3f && !thief.IsUnclickable())
            PlayByClicks::CatchThief(game, thief, 1);
        else
            game.Step();
        if (beside()) {
            game.Capture();
            seen = beside();
        }
    }
    ASSERT_TRUE(seen) << "the thief never stood beside the gardener, caged";
    const Corvane::Vector2 t = thief.RootPosition(), g = gardener.RootPosition();
    ASSERT_FALSE(game.Screenshot("thief_cage_beside_gardener").empty());
    // The wood lies around the thief, and none of it between his reach and the gardener's far side.
    const float towards = g.x < t.x ? -1.0f : 1.0f;
    const Corvane::Rect cage(t.x - 32.0f, t.y - 64.0f, t.x + 32.0f, t.y - 10.0f);
    EXPECT_GT(game.CountPixels(cage, CageWood), 50) << "no cage drawn around the thief";
    const float near = t.x + towards * 32.0f, far = g.x + towards * 16.0f;
    const Corvane::Rect between(std::min(near, far), t.y - 64.0f, std::max(near, far), t.y - 10.0f);
    // The garden's fence behind them shares the wood's colour in a pixel or two; bars over the gardener
    // would be dozens.
    EXPECT_LE(game.CountPixels(between, CageWood), 3) << "the cage reaches over the gardener at " << g.x
                                                      << " beside the thief at " << t.x;

    EXPECT_TRUE(PlayByClicks::CatchThief(game, thief, 30));
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}
