#include <gtest/gtest.h>

#include <string>

#include "Game/GameParticleManager.h"
#include "Game/GameTables.h"
#include "Game/TableCost.h"
#include "GameApplication.h"
#include "GameDriver.h"
#include "LevelProgression.h"
#include "Main.h"
#include "Map.h"
#include "Particle/ParticleDrawQueue.h"
#include "Render/RenderSystem.h"
#include "Util/AniMeshContainer.h"
#include "Util/HintArrow.h"

// The tables in the running game on the shipped content: what the screens made, the map settings against
// the prices, every effect from start to end, and a picture of effects in flight and the hint arrow.

namespace {

int Channel(uint32_t pixel, int shift)
{
    return int((pixel >> shift) & 0xFFu);
}

// A test for pixels that differ from the ground's colour.
auto Differs(uint32_t ground)
{
    return [ground](uint32_t p) { return (p & 0xFFFFFFu) != (ground & 0xFFFFFFu); };
}

// The level screen, current with nothing of its own drawn, so that the effects show on its plain ground.
GameParticleManager* OnTheLevelScreen(GameDriver& game)
{
    game.GetMain()->SetCurrent(GameDriver::kGame);
    game.Step();
    return GameParticleManager::GetSingletonPtr();
}

} // namespace

TEST(ShippedTables, TheScreensHoldTheTablesAndEveryEffectShowsWithinASecondAndEndsWithinFive)
{
    GameDriver game;
    ASSERT_TRUE(game.StartToMainMenu());

    // The screen list made the prices and the level tables; the level screen the frame tables.
    TableCost* costs = _GetTableCost();
    ASSERT_NE(costs, nullptr);
    EXPECT_EQ(costs->GetCount(), 22u);
    ASSERT_NE(GetLevelStar(67), nullptr);
    EXPECT_EQ(GetLevelStar(67)->c, 92000u);
    EXPECT_EQ(CropLastStep_T.GetUsed(), 3u);

    // The map read its settings, and a player who finishes every level with silver can buy what each asks.
    auto* map = dynamic_cast<Map*>(game.GetMain()->GetByName("Map"));
    ASSERT_NE(map, nullptr);
    const MapSettings& settings = map->GetMapSettings();
    EXPECT_EQ(settings.GetCount(), 67u);
    TestSupport::LevelProgression progression(settings, *costs);
    EXPECT_TRUE(progression.GetProblems().empty()) << ::testing::PrintToString(progression.GetProblems());

    GameParticleManager* effects = OnTheLevelScreen(game);
    ASSERT_NE(effects, nullptr);
    ASSERT_EQ(effects->GetSystemCount(), 12u);
    game.Capture();
    const uint32_t ground = game.GamePixel(512, 384);
    const Corvane::Rect around(312, 184, 712, 584);
    for (int type = 0; type < PARTICLE_COUNT; ++type) {
        SCOPED_TRACE("effect " + std::to_string(type));
        ASSERT_TRUE(effects->AddParticleToDQ(NameParticles(type), Corvane::Vector2(512, 384)));
        bool shown = false;
        for (int frame = 0; frame < 60 && !shown; ++frame) {
            game.Capture();
            shown = game.CountPixels(around, Differs(ground)) > 0;
        }
        EXPECT_TRUE(shown);
        EXPECT_TRUE(game.WaitUntil([&] { return effects->GetQueue()->GetCount() == 0; }, 5 * 60));
    }
    EXPECT_TRUE(game.Asserts().Reports().empty()) << game.Asserts().Reports().front();
    EXPECT_EQ(game.Quit(), 0);
}

TEST(ShippedTables, APictureOfEffectsInFlightAndTheHintArrowPlainAndHighlighted)
{
    GameDriver game;
    ASSERT_TRUE(game.StartToMainMenu());
    GameParticleManager* effects = OnTheLevelScreen(game);
    ASSERT_NE(effects, nullptr);
    game.Capture();
    const uint32_t ground = game.GamePixel(512, 100);

    // The arrow as the hints draw it, and its set drawn highlighted beside it, both at the bottom of the
    // bounce: the tips at (400, 740) and (624, 740).
    HintArrow arrow;
    arrow.Load();
    arrow.Update(0.5f);
    AniMeshContainer highlighted;
    highlighted.Load("hintarrow.mesh", true);
    highlighted.Animate(0.5f);
    game.OnEachFrame([&] {
        Corvane::RenderSystem* render = game.App()->GetRenderSystem();
        render->SetRenderTarget(nullptr, false);
        arrow.Draw(Corvane::Vector2(400, 740));
        highlighted.Draw(624 - 118, 740 - 177, true, 0);
        render->RestoreRenderTarget();
    });

    // Every effect at its own place on a grid of four by three.
    for (int type = 0; type < PARTICLE_COUNT; ++type)
        effects->AddParticleToDQ(NameParticles(type), Corvane::Vector2(128.0f + 256.0f * float(type % 4),
                                                                       110.0f + 180.0f * float(type / 4)));
    game.StepFor(0.3f);
    ASSERT_FALSE(game.Screenshot("tables_effects_and_arrow").empty());

    for (int type = 0; type < PARTICLE_COUNT; ++type) {
        const float x = 128.0f + 256.0f * float(type % 4), y = 110.0f + 180.0f * float(type / 4);
        EXPECT_GT(game.CountPixels(Corvane::Rect(x - 100, y - 80, x + 100, y + 80), Differs(ground)), 0)
            << "effect " << type;
    }
    // Both arrows show their orange shaft above the tip; the highlighted one is brighter.
    const uint32_t plain = game.GamePixel(400, 680);
    const uint32_t bright = game.GamePixel(624, 680);
    EXPECT_GT(Channel(plain, 16), 200);
    EXPECT_LT(Channel(plain, 0), 120);
    EXPECT_GT(Channel(bright, 8), Channel(plain, 8) + 30);
    EXPECT_EQ(game.GamePixel(400, 760), ground); // nothing below the tip
    game.OnEachFrame(nullptr);
    EXPECT_TRUE(game.Asserts().Reports().empty()) << game.Asserts().Reports().front();
}
