// Level 3 reached by play (levels 1 and 2 won by the scripted player, the rope bought in the map shop), its
// rope column bought by its signboard: the thief who comes out of the bush climbs it, and a click on his
// figure on the rope goes to him, not to the rope under him; later, with the gardener beside him, his cage
// closes around him alone. Pictures: thief_on_rope, thief_cage_beside_gardener.
//
// The same level as a new player meets it, tips on: the tip that shows while the first thief hides points
// at his bush and says to click him quickly until his cage shuts. Then, at four clicks a second on his hat,
// shirt, legs and sack in turn, each click is heard and closes his cage a step, nothing behind him takes it,
// and he is caught within three seconds wherever he stands: before the shop's counter, on the rope, beside
// the gardener. Pictures: thief_tip, thief_caught_counter, thief_caught_rope, thief_caught_gardener.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "Entity/EntityGarden.h"
#include "Entity/EntityRope.h"
#include "Entity/EntityShop.h"
#include "File/LocaleManager.h"
#include "Game/GamePanel.h"
#include "Game/Level.h"
#include "GameDriver.h"
#include "Main.h"
#include "Map.h"
#include "PlayByClicks.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunThief.h"
#include "Pers/PersThiefManager.h"
#include "Pers/ThiefCage.h"
#include "Util/HintItem.h"
#include "Util/HintManager.h"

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

// The level's rope column bought by its signboard and the panel closed by a click on the sky.
void BuyTheRopeColumn(GameDriver& game, Level& level, EntityRope*& rope)
{
    rope = PlayByClicks::Find<EntityRope>(level);
    ASSERT_TRUE(rope && !rope->GetTables().empty());
    const EntityRope::RopeTable& sign = rope->GetTables()[0];
    game.Click(sign.x + 8.0f, sign.y + 8.0f);
    ASSERT_TRUE(game.ClickElement("TABROPE_BUY"));
    game.Click(512.0f, 100.0f);
}

// Four clicks a second at sixty frames: a click is three frames, then twelve more.
constexpr int kClickFrames = 15;
// The figure's parts, from the point he stands on (his figure is drawn facing left, mirrored to the
// right): the beanie, the striped shirt, the legs, the sack on his back.
struct Part {
    const char* name;
    float x, y;
};
constexpr Part kParts[] = {{"hat", 0.0f, -56.0f}, {"shirt", -2.0f, -26.0f}, {"legs", 0.0f, 2.0f}, {"sack", 13.0f, -28.0f}};

Corvane::Vector2 PartOf(const PersRunThief& thief, const Part& part)
{
    const float facing = thief.GetDirection() == Pers::kRight ? -1.0f : 1.0f;
    return thief.RootPosition() + Corvane::Vector2(part.x * facing, part.y);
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
    EntityRope* rope = nullptr;
    ASSERT_NO_FATAL_FAILURE(BuyTheRopeColumn(game, level, rope));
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

TEST(ThiefMetByANewPlayer, TheTipSaysHowAndQuickClicksOnAnyPartCatchHimWhereverHeStands)
{
    GameDriver::Options options;
    options.tips = true;
    options.drawEvery = 0;
    GameDriver game(options);
    Map* map = PlayByClicks::MapAfterTwoLevels(game, 300);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(PlayByClicks::OwnWhatTheLevelsAsk(*map, 3));
    map->Init();
    ASSERT_TRUE(game.StartLevelFromMap(3));
    Level& level = *Level::GetSingletonPtr();
    HintManager& hints = *game.GetMain()->GetHintManager();

    // The rope column bought by its signboard, as its tips ask.
    EntityRope* rope = nullptr;
    ASSERT_NO_FATAL_FAILURE(BuyTheRopeColumn(game, level, rope));

    // The first thief hides in his bush: the tip points at him there and says what catches him.
    PersThiefManager& thieves = *level.GetPersManager()->GetThiefManager();
    PersRunThief& thief = *thieves.GetThieves()[0];
    ASSERT_TRUE(game.WaitUntil([&] { return hints.IsCurrent("Edu3Thief"); }, 60 * 90)) << "no thief tip";
    ASSERT_TRUE(game.StepFor(1.5f));
    ASSERT_FALSE(game.Screenshot("thief_tip").empty());
    const HintItem& tip = *hints.GetByName("Edu3Thief");
    EXPECT_LT(std::abs(tip.GetPoint().x - thief.RootPosition().x), 40.0f);
    EXPECT_LT(std::abs(tip.GetPoint().y - (thief.RootPosition().y - 30.0f)), 40.0f);
    const std::u16string said = Corvane::LocaleManager::GetSingletonPtr()->getStringByNameAsUtf16("EDU3_THIEF");
    for (const char16_t* words : {u"quickly", u"again and again", u"cage"})
        EXPECT_NE(said.find(words), std::u16string::npos) << "the tip does not say how to catch him";
    const Corvane::Rect frame = tip.GetWindowRect();
    EXPECT_TRUE(frame.left >= 0.0f && frame.top >= 0.0f && frame.right <= 1024.0f && frame.bottom <= 768.0f);
    game.ClickMiddle(tip.GetClickRect());
    ASSERT_TRUE(game.WaitUntil([&] { return !hints.IsCurrent("Edu3Thief"); }, 120));

    // Where he is met, each caught once: at the shop's counter, on the rope, beside the gardener at his beds.
    auto* shop = PlayByClicks::Find<EntityShop>(level);
    ASSERT_NE(shop, nullptr);
    Pers& gardener = *PlayByClicks::Find<EntityGarden>(level)->GetPers();
    // His shirt over the object that stands behind him.
    auto over = [&](ClickableObject& object) {
        const Corvane::Vector2 at = PartOf(thief, kParts[1]);
        return object.GetHitRect().Contains(at.x, at.y);
    };
    std::map<std::string, std::function<bool()>> places = {
        {"counter", [&] { return !OnTheRope(thief) && over(*shop); }},
        {"rope", [&] { return OnTheRope(thief) && over(*rope); }},
        // Their figures side by side, the gardener's box reaching over the thief's.
        {"gardener", [&] {
             const Corvane::Vector2 t = thief.RootPosition(), g = gardener.RootPosition();
             return !OnTheRope(thief) && gardener.IsActive() && std::abs(t.y - g.y) < 8.0f && std::abs(t.x - g.x) < 48.0f;
         }},
    };
    std::set<std::string> caught;
    for (int frame = 0; frame < 60 * 600 && caught.size() < places.size(); ++frame) {
        ASSERT_TRUE(game.Step());
        std::string place;
        for (const auto& [name, here] : places)
            if (!caught.count(name) && thief.IsActive() && !thief.IsUnclickable() && here())
                place = name;
        if (place.empty())
            continue;
        SCOPED_TRACE(place);
        const uint64_t start = game.Frames();
        for (int n = 0; thief.IsActive() && n < 16; ++n) {
            const Part& part = kParts[n % 4];
            const Corvane::Vector2 at = PartOf(thief, part);
            const float before = thief.GetCage().GetFrame();
            bool heard = false;
            game.OnEachFrame([&] { heard = heard || game.IsSoundPlaying("Cage"); });
            game.Click(at.x, at.y);
            game.OnEachFrame({});
            if (!thief.IsActive())
                break;
            EXPECT_TRUE(heard) << "a click on his " << part.name << " was not heard";
            EXPECT_GT(thief.GetCage().GetFrame(), before + 0.6f) << "a click on his " << part.name << " missed him";
            EXPECT_EQ(level.GetSelected(), &thief) << "his " << part.name << " clicked selected what is behind him";
            EXPECT_EQ(GamePanel::GetSingletonPtr()->GetCurrent(), GamePanel::kPageEmpty);
            // Four clicks in, his cage is half shut around him: each click shows.
            if (n == 3) {
                ASSERT_FALSE(game.Screenshot("thief_caught_" + place).empty());
                const Corvane::Vector2 t = thief.RootPosition();
                EXPECT_GT(game.CountPixels(Corvane::Rect(t.x - 32.0f, t.y - 64.0f, t.x + 32.0f, t.y - 10.0f), CageWood), 50);
            }
            game.Step(kClickFrames - (n == 3 ? 4 : 3));
        }
        EXPECT_FALSE(thief.IsActive()) << "not caught at the " << place;
        EXPECT_LE(float(game.Frames() - start) / 60.0f, 3.0f);
        caught.insert(place);
    }
    EXPECT_EQ(caught.size(), places.size()) << "he was not met everywhere";
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}
