// The level map screen on the shipped content: the state each level button takes from the player's progress,
// what a click on a level does (the shop, the start question with its clip), the developer's key, and the
// hints over the buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "App/InputManager.h"
#include "File/FileSysManager.h"
#include "File/LocaleManager.h"
#include "GUI/AchievementRecord.h"
#include "GUI/AchievementSystem.h"
#include "GUI/CompeteBoard.h"
#include "GUI/CompeteBoardItem.h"
#include "GUI/MapShopGui.h"
#include "GUI/ScriptMoview.h"
#include "GUI/StartNewLevelGui.h"
#include "Game/GameInfo.h"
#include "Game/TableCost.h"
#include "Gui/FontManager.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiManager.h"
#include "Main.h"
#include "Map.h"
#include "Particle/ParticleManager.h"
#include "Platform/Input.h"
#include "Platform/NullAudioDevice.h"
#include "Render/AnimatedSprite.h"
#include "Profile.h"
#include "RecordingScene.h"
#include "ScreenServices.h"
#include "Render/SpriteManager.h"
#include "Sound/SoundManager.h"
#include "TestSupport.h"
#include "Gui/Text.h"
#include "Util/HintItem.h"
#include "Util/HintManager.h"
#include "WindowManager.h"

namespace {

const std::string kMedia = std::string(CORVANE_RUN_DIR) + "/media";
constexpr uint16_t kRopeSlot = 20;
constexpr uint32_t kF5 = 0x74;

class MapScreenTest : public ::testing::Test, protected TestSupport::ScreenServices {
protected:
    MapScreenTest()
    {
        files.AddPath(kMedia);
        files.AddPath(std::string(CORVANE_RUN_DIR) + "/fsdata");
        locale.Load("strings.xml");
        Corvane::Platform::ResetInput();
        map = new Map();
        main.Add("Map", map, true);
        map->Load();
        main.GetAchievementSystem()->LoadData();
        main.GetHintManager()->Load();
        gAllLevelsOpen = 0;
        Info().SetMoney(0);
        Info().SetReachedLevel(0);
        Info().ResetLevelResults(LEVEL_PASS_NO_RESULT);
        profiles.SelectProfile(-1);
    }
    ~MapScreenTest() override
    {
        main.ShowWindow(WindowManager::kNoWindow);
        gAllLevelsOpen = 0;
        Corvane::Platform::ResetInput();
    }

    GameInfo& Info() { return *GameInfo::GetSingletonPtr(); }
    std::vector<uint32_t> States(size_t count)
    {
        std::vector<uint32_t> states;
        for (size_t i = 0; i < count; ++i)
            states.push_back(map->GetButton(i).GetState());
        return states;
    }
    StartNewLevelGui& StartWindow() { return *dynamic_cast<StartNewLevelGui*>(main.GetWindowManager()->GetWindow(12)); }
    void PressF5()
    {
        Corvane::Platform::InjectKey(int(kF5), true);
        input.Update();
        map->Update(0.016f);
        Corvane::Platform::InjectKey(int(kF5), false);
        input.Update();
    }

    Corvane::LocaleManager locale;
    ProfileManager profiles{"profiles"};
    Main main;
    Map* map = nullptr; // main's
};

TEST_F(MapScreenTest, ButtonsFollowTheProgressAndTheDeveloperKeyOpensThemAll)
{
    ASSERT_EQ(map->GetButtonCount(), 67u);
    using B = MapButton;
    using V = std::vector<uint32_t>;
    // A new player: the first level open, the rest locked, no shop yet.
    map->Init();
    EXPECT_EQ(States(3), (V{B::Open, B::Locked, B::Locked}));
    map->Update(0.016f);
    ASSERT_NE(map->GetMenu(), nullptr);
    EXPECT_TRUE(map->GetMenu()->GetByName("MAP_SHOP")->IsDisabled());

    // Three levels won (gold, silver, plain) and the fourth needs the juicer: the shop is open.
    Info().SetReachedLevel(3);
    Info().SetLevelResult(0, LEVEL_PASS_GOLD);
    Info().SetLevelResult(1, LEVEL_PASS_SILVER);
    Info().SetLevelResult(2, LEVEL_PASS_NONE);
    map->Init();
    EXPECT_EQ(States(5), (V{B::Gold, B::Silver, B::Passed, B::NeedsUpgrades, B::Locked}));
    map->Update(0.016f);
    EXPECT_FALSE(map->GetMenu()->GetByName("MAP_SHOP")->IsDisabled());

    // After the last clip every button shows its result, even past the reached level.
    Info().SetLevelResult(10, LEVEL_PASS_GOLD);
    profiles.SelectProfile(5);
    map->Init();
    EXPECT_EQ(map->GetButton(3).GetState(), B::NeedsUpgrades) << "no result: the state stays";
    EXPECT_EQ(map->GetButton(10).GetState(), B::Gold);

    // F5 opens every level and adds the levels' progress; twice puts the map back, adding it again.
    profiles.SelectProfile(0);
    AchievementRecord& levels = *main.GetAchievementSystem()->GetAchievement(6);
    levels.SetProgress(0);
    PressF5();
    EXPECT_EQ(gAllLevelsOpen, 1);
    EXPECT_EQ(States(5), (V{B::Open, B::Open, B::Open, B::Open, B::Open}));
    PressF5();
    EXPECT_EQ(gAllLevelsOpen, 0);
    EXPECT_EQ(map->GetButton(0).GetState(), B::Gold);
    EXPECT_EQ(levels.GetProgress(), levels.GetMaxProgress()) << "won by the first press";
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(MapScreenTest, ALevelNeedingAnUpgradeOpensTheShopAndTheStoryLevelsHandTheirClip)
{
    // Level 3 needs the rope: the click opens the shop and starts nothing.
    Info().SetReachedLevel(2);
    Info().SetMoney(5000);
    profiles.SelectProfile(0);
    map->Init();
    ASSERT_EQ(map->GetButton(2).GetState(), MapButton::NeedsUpgrades);
    EXPECT_FALSE(map->ClickLevel(2));
    EXPECT_TRUE(map->GetShop()->IsEnabled());
    EXPECT_EQ(main.GetCurrentWindow(), WindowManager::kNoWindow);
    EXPECT_EQ(map->GetStartHintSeen(), 1);

    // Bought: the same click asks to start level 3 and hands it the second clip.
    ASSERT_TRUE(map->GetShop()->Purchase(kRopeSlot));
    map->GetShop()->SetEnabled(false);
    map->Init();
    EXPECT_EQ(map->GetButton(2).GetState(), MapButton::Open);
    EXPECT_TRUE(map->ClickLevel(2));
    EXPECT_EQ(main.GetCurrentWindow(), 12);
    EXPECT_EQ(StartWindow().GetLevelIndex(), 2);
    EXPECT_EQ(StartWindow().GetClipNumber(), 2);
    auto* clips = new ScriptMoview();
    main.Add("ScriptMoview", clips, false);

    // Level 10: its clip while the record is below 2, none after; any other level clears a clip left over.
    main.ShowWindow(WindowManager::kNoWindow);
    profiles.SelectProfile(1);
    map->ClickLevel(9);
    EXPECT_EQ(StartWindow().GetClipNumber(), 3);
    EXPECT_EQ(clips->GetPendingLevel(), 10);
    main.ShowWindow(WindowManager::kNoWindow);
    profiles.SelectProfile(2);
    map->ClickLevel(9);
    EXPECT_EQ(StartWindow().GetClipNumber(), -1);
    main.ShowWindow(WindowManager::kNoWindow);
    profiles.SelectProfile(0);
    map->ClickLevel(2);
    main.ShowWindow(WindowManager::kNoWindow);
    map->ClickLevel(0);
    EXPECT_EQ(StartWindow().GetClipNumber(), -1);
    EXPECT_EQ(StartWindow().GetLevelIndex(), 0);
}

TEST_F(MapScreenTest, HintsPointTheWayAndFillTheirRows)
{
    HintManager& hints = *main.GetHintManager();
    EXPECT_EQ(Map::TimeText(3, 7), "03:07");
    EXPECT_EQ(Map::TimeText(12, 45), "12:45");

    // A new player is shown where to start until the first click.
    map->Init();
    map->ChooseHint();
    EXPECT_TRUE(hints.IsPending("StartGameHint") || hints.IsCurrent("StartGameHint"));

    // Reached level 2, level 3 needs the rope: the shop's tip shows at its fixed place.
    map->SetStartHintSeen(1);
    Info().SetReachedLevel(2);
    map->Init();
    hints.HideCurrent();
    map->ChooseHint();
    EXPECT_TRUE(hints.IsPending("_shintEdu_1") || hints.IsCurrent("_shintEdu_1"));

    // Later a level needing an upgrade shows its requirement; a level reached but not flagged bought shows
    // no tick.
    Info().SetReachedLevel(4);
    for (uint32_t level = 0; level < 4; ++level)
        Info().SetLevelResult(level, LEVEL_PASS_NONE);
    CostRecord& garden = *TableCost::GetSingletonPtr()->LogItem(5);
    garden.SetFlag(0);
    garden.SetLevels(garden.GetMaxLevel(), 3);
    map->Init();
    ASSERT_EQ(map->GetButton(4).GetState(), MapButton::NeedsUpgrades);
    map->ChooseHint();
    HintItem* cross = hints.GetByName("BuyStuffMapHintCross1");
    ASSERT_NE(cross, nullptr);
    EXPECT_TRUE(hints.IsPending("BuyStuffMapHintCross1") || hints.IsCurrent("BuyStuffMapHintCross1"));
    ASSERT_NE(cross->GetText("levelNum"), nullptr);
    EXPECT_EQ(cross->GetText("levelNum")->GetText(), u"5");
    EXPECT_EQ(cross->GetText("stuffname1")->GetText(), u"Garden beds");
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(MapScreenTest, TheRivalsBoardLeavesEveryButtonInSightAndTheShopsTipPointsAtItsButton)
{
    map->Init();
    // The rivals' board, the tallest thing drawn over the map, hangs its rows from its corner.
    CompeteBoard& rivals = map->GetProgressBoards().GetCompeteBoard();
    rivals.Init();
    ASSERT_GT(rivals.GetRowCount(), 0u);
    Corvane::AnimatedSprite* mount = sprites.LoadAnimatedSprite("CompeteBoard.lua", "CompeteBoardMount");
    ASSERT_TRUE(mount && mount->GetFrameCount() > 0);
    const Corvane::Vector2 corner = rivals.GetRow(0).mPos - Corvane::Vector2(50.0f, 0.0f);
    for (uint16_t stage = 0; stage < mount->GetFrameCount(); ++stage) {
        const Corvane::Rect& frame = mount->GetFrameRect(stage);
        const Corvane::Rect board(corner.x, corner.y, corner.x + frame.right - frame.left, corner.y + frame.bottom - frame.top);
        for (size_t i = 0; i < map->GetButtonCount(); ++i) {
            const Corvane::Rect plate = map->GetButton(i).GetHitRect();
            EXPECT_TRUE(plate.left > board.right || plate.top > board.bottom) << "level " << i + 1 << " stage " << stage;
        }
    }

    // The shop's first tip points its arrow at a spot of the shop's button.
    map->SetStartHintSeen(1);
    Info().SetReachedLevel(2);
    map->Init();
    map->ChooseHint();
    HintItem* tip = main.GetHintManager()->GetByName("_shintEdu_1");
    ASSERT_NE(tip, nullptr);
    const Corvane::GuiElement* shop = map->GetMenu()->GetByName("MAP_SHOP");
    ASSERT_NE(shop, nullptr);
    const Corvane::Vector2 at = map->GetMenu()->GetAbsPos() + shop->GetPos();
    const Corvane::Rect& hit = shop->GetHitRect();
    const Corvane::Rect button(at.x + hit.left, at.y + hit.top, at.x + hit.right, at.y + hit.bottom);
    const Corvane::Vector2 point = tip->GetPoint();
    // (Within a few pixels: the arrow's tip stops at the button's edge.)
    EXPECT_TRUE(button.left - 6.0f <= point.x && point.x <= button.right && button.top - 6.0f <= point.y &&
                point.y <= button.bottom)
        << point.x << "," << point.y << " against " << button.left << "," << button.top;
    EXPECT_EQ(asserts.Count(), 0u);
}

} // namespace
