// End to end on the shipped content: every level of the game starts in the running game from its file, with
// no fatal check, and its first frames show the level (sky, ground, objects) rather than an empty screen.
// Levels 1, 5, 30 and 67 (one of each backdrop) are kept as build/screenshots/level_NN.png.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "GUI/NoticeGui.h"
#include "Game/Game.h"
#include "Game/GameField.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityWaterWell.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GameDriver.h"
#include "Main.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunBuyer.h"
#include "Pers/PersRunGardener.h"
#include "UnseenClicks.h"
#include "PlayByClicks.h"
#include "ScriptedPlayer.h"
#include "TestSupport.h"

TEST(EveryLevel, StartsInTheGameAndDrawsItsField)
{
    GameDriver game;
    ASSERT_TRUE(game.StartToMainMenu());

    const std::set<int> kept = {1, 5, 30, 67};
    for (int number = 1; number <= 67; ++number) {
        SCOPED_TRACE("level " + std::to_string(number));
        Game* screen = Game::GetSingletonPtr();
        ASSERT_NE(screen, nullptr);
        screen->StartLevel(uint16_t(number));
        ASSERT_TRUE(game.WaitForScreen(GameDriver::kGame));
        Level* level = Level::GetSingletonPtr();
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->GetTaskInfo()->GetLevelNumber(), number);
        ASSERT_TRUE(game.Step(3));

        if (kept.count(number)) {
            char name[16];
            std::snprintf(name, sizeof name, "level_%02d", number);
            ASSERT_FALSE(game.Screenshot(name).empty());
        } else {
            game.Capture();
        }
        // A drawn level has many colours over the whole frame; an empty or garbled one has a handful.
        std::set<uint32_t> colours;
        for (int y = 0; y < 768; y += 8)
            for (int x = 0; x < 1024; x += 8)
                colours.insert(game.GamePixel(float(x), float(y)) & 0xF0F0F0u);
        EXPECT_GT(colours.size(), 40u);
        ASSERT_EQ(game.Asserts().Count(), 0u) << game.Asserts().Reports()[0];
    }
    EXPECT_EQ(game.Quit(), 0);
}

namespace {

// The customers waiting in line (not yet called to the counter).
std::vector<PersRunBuyer*> InLine()
{
    std::vector<PersRunBuyer*> line;
    for (const auto& [key, pers] : Level::GetSingletonPtr()->GetPersManager()->GetBuyers())
        if (auto* customer = dynamic_cast<PersRunBuyer*>(pers); customer && customer->IsActive() && customer->GetQueueIndex() >= 0)
            line.push_back(customer);
    return line;
}

// A gardener at rest on the well's cell, with nothing to do (null: none).
const PersRunGardener* GardenerOnTheWell()
{
    Level* level = Level::GetSingletonPtr();
    const EntityWaterWell* well = level ? PlayByClicks::Find<EntityWaterWell>(*level) : nullptr;
    if (!well)
        return nullptr;
    int32_t wi = 0, wj = 0;
    well->GetIJ(wi, wj);
    for (const auto& [type, e] : level->GetEntityManager()->GetEntities())
        if (auto* gardener = dynamic_cast<PersRunGardener*>(e->GetPers());
            gardener && gardener->IsActive() && !gardener->IsBusy())
            if (int32_t i = 0, j = 0; gardener->GetIJ(&i, &j), i == wi && j == wj)
                return gardener;
    return nullptr;
}

} // namespace

// A game in progress saved on a level since laid out again (the rule tests' measured copies are the old
// layouts), gone on with after the update. On level 55 the shop moved a cell left with its line, and the line
// the save brings back stood on the shop: the level's own is taken, and its customers walk to their places. On
// level 42 the objects no longer fit the save: the level starts afresh, and the notice
// says that the level has changed, not that the file was damaged; a save of its layout as it is now with bytes
// past its end or a value refused is damaged, not changed. On 21, 24, 26 and 53 the lower garden's
// gardener rested on the well's cell: gone on with, he rests where the level now puts him, and a press at the
// well's middle reaches the well from the first frame on. (Level 21's measured copy is a later layout than
// the one it shipped with before, which is kept in earlier/.)
TEST(EveryLevel, AGameSavedBeforeItsLevelWasLaidOutAgainGoesOnOrStartsAfreshSayingSo)
{
    GameDriver::Options options = PlayByClicks::Headless();
    options.levelFolder = CORVANE_MEASURED_LEVELS;
    GameDriver game(options);
    auto saveOnTheOldLayoutAndUpdate = [&](uint16_t level, const std::function<bool()>& until) {
        const std::string name = "/media/" + LevelFile::FileName(level);
        if (const std::string earlier = CORVANE_EARLIER_LEVELS + name.substr(6); std::filesystem::exists(earlier)) {
            std::filesystem::remove(game.WorkFolder() + name);
            std::filesystem::create_symlink(earlier, game.WorkFolder() + name);
        }
        ASSERT_TRUE(PlayByClicks::StartAsWinnerBefore(game, level));
        ScriptedPlayer player(game);
        for (float time = 10.0f; time < 400.0f && !until(); time += 0.5f)
            player.PlayToGoals(time);
        ASSERT_TRUE(until() && PlayByClicks::LeaveToMap(game) && game.Quit() == 0);
        std::filesystem::remove(game.WorkFolder() + name);
        std::filesystem::create_symlink(CORVANE_RUN_DIR + name, game.WorkFolder() + name);
        ASSERT_TRUE(game.StartToMap());
    };

    // Saved while the front customer waits at his place, where the shop's left cell now is.
    ASSERT_NO_FATAL_FAILURE(saveOnTheOldLayoutAndUpdate(55, [] {
        const auto line = InLine();
        return std::any_of(line.begin(), line.end(), [](PersRunBuyer* c) { return c->GetQueueIndex() == 0 && !c->IsBusy(); });
    }));
    ASSERT_TRUE(PlayByClicks::ContinueFromMap(game, 55));
    // For half a minute, nobody waiting in line stands still on a building's cell.
    const GameField& field = *Level::GetSingletonPtr()->GetGameField();
    std::string onBuilding;
    game.WaitUntil([&] {
        for (PersRunBuyer* c : InLine())
            if (int32_t i = 0, j = 0; !c->IsBusy() && (c->GetIJ(&i, &j), field.IsBuildingCell(i, j)))
                onBuilding = "(" + std::to_string(i) + ", " + std::to_string(j) + ")";
        return false;
    }, 300);
    EXPECT_EQ(onBuilding, "") << "a customer waited on a building's cell";
    ASSERT_EQ(game.Quit(), 0);

    for (uint16_t level : {21, 24, 26, 53}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Saved with no order given: he rests at his place.
        ASSERT_NO_FATAL_FAILURE(saveOnTheOldLayoutAndUpdate(level, [&] { return game.WaitUntil([] { return GardenerOnTheWell(); }, 600); }));
        // Gone on with, then saved again and gone on with after a restart.
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(PlayByClicks::ContinueFromMap(game, level)) << "round " << round;
            EntityWaterWell* well = PlayByClicks::Find<EntityWaterWell>(*Level::GetSingletonPtr());
            ASSERT_NE(well, nullptr);
            const Corvane::Rect hit = well->GetHitRect();
            const float x = (hit.left + hit.right) / 2.0f, y = (hit.top + hit.bottom) / 2.0f;
            float waited = 0.0f;
            for (float after : {0.0f, 3.0f, 30.0f}) {
                game.StepFor(after - waited);
                waited = after;
                game.MoveMouse(x, y);
                const ClickTaker taker = game.WhatTakesClick();
                EXPECT_EQ(taker.object, well) << "round " << round << ", " << after << " s on, a press at the well's middle ("
                                              << x << ", " << y << ") is taken by " << taker.Describe();
            }
            ASSERT_TRUE(PlayByClicks::LeaveToMap(game) && game.Quit() == 0 && game.StartToMap());
        }
        ASSERT_EQ(game.Quit(), 0);
    }

    // Gone on with from the map: the level starts afresh from its briefing, under the notice named, and the
    // file is put aside.
    const std::string save = game.DataHome() + "/brambleton/Save0_4.dat";
    auto goOnSaying = [&](uint16_t level, const std::string& notice, const std::string& other) {
        std::filesystem::remove(save + ".bad");
        ASSERT_TRUE(game.ClickLevel(level, 13) && game.ClickElement("CONTINUE_OK") && game.WaitForWindow(1));
        ASSERT_TRUE(game.ClickElement("TASKLEVEL_OK_BUTTON") && game.WaitForWindow(NoticeGui::kWindow));
        game.StepFor(0.8f);
        game.Screenshot(notice == "NOTICE_LEVEL_CHANGED_TEXT" ? "old_save_level42_notice" : "damaged_save_level42_notice");
        EXPECT_NE(game.FindElement(notice), nullptr) << notice;
        EXPECT_EQ(game.FindElement(other), nullptr) << other;
        EXPECT_LT(LevelTaskInfo::GetSingletonPtr()->GetTime(), 2.0f) << "the level starts afresh";
        EXPECT_TRUE(std::filesystem::exists(save + ".bad"));
        ASSERT_TRUE(game.ClickElement("NOTICE_OK") && game.WaitForWindow(GameDriver::kNoWindow));
    };
    ASSERT_NO_FATAL_FAILURE(saveOnTheOldLayoutAndUpdate(42, [] { return LevelTaskInfo::GetSingletonPtr()->GetTime() > 20.0f; }));
    ASSERT_NO_FATAL_FAILURE(goOnSaying(42, "NOTICE_LEVEL_CHANGED_TEXT", "NOTICE_FILE_SET_ASIDE_TEXT"));

    // A save of the level as it is now, then damaged: 16 bytes past its end, or a value refused (the level's
    // clock, after the 12 bytes of the header and 6 of money and state, made not a number). Its objects fit
    // the level: the file is damaged, the level has not changed.
    for (const bool appended : {true, false}) {
        SCOPED_TRACE(appended ? "16 bytes appended" : "a value refused");
        game.StepFor(5.0f);
        ASSERT_TRUE(PlayByClicks::LeaveToMap(game) && game.Quit() == 0);
        std::string bytes = TestSupport::ReadFile(save);
        ASSERT_GT(bytes.size(), 22u);
        if (appended)
            bytes += std::string(16, '\x5A');
        else
            bytes.replace(18, 4, "\xFF\xFF\xFF\x7F");
        TestSupport::WriteFile(save, bytes);
        ASSERT_TRUE(game.StartToMap());
        ASSERT_NO_FATAL_FAILURE(goOnSaying(42, "NOTICE_FILE_SET_ASIDE_TEXT", "NOTICE_LEVEL_CHANGED_TEXT"));
        EXPECT_EQ(bytes, TestSupport::ReadFile(save + ".bad"));
    }
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}
