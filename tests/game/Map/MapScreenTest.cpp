// The level map screen on the shipped content: the state each level button takes from the player's progress,
// what a click on a level does (the shop, the start question with its clip), the developer's key, and the
// hints over the buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "App/InputManager.h"
#include "File/FileSysManager.h"
#include "File/LocaleManager.h"
#include "Game/AnimatedObject.h"
#include "GUI/AchievementRecord.h"
#include "GUI/AchievementSystem.h"
#include "GUI/CompeteBoard.h"
#include "GUI/CompeteBoardItem.h"
#include "GUI/MapItem.h"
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
#include "Particle/ParticleSystem.h"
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
    // One frame of the map with the mouse at (x, y).
    void Mouse(float x, float y, bool down)
    {
        Corvane::Platform::InjectMouseMove(x, y);
        Corvane::Platform::InjectMouseButton(0, down);
        input.Update();
        map->Update(0.016f);
    }
    void ClickOn(size_t button)
    {
        const Corvane::Rect plate = map->GetButton(button).GetHitRect();
        const float x = (plate.left + plate.right) / 2.0f, y = (plate.top + plate.bottom) / 2.0f;
        Mouse(x, y, false);
        Mouse(x, y, true);
        Mouse(x, y, true);
        Mouse(x, y, false);
    }
    // Whether the map asked for any of its hints.
    bool AnyMapHintAsked()
    {
        HintManager& hints = *main.GetHintManager();
        std::vector<std::string> names = {"StartGameHint", "NormalMapHint", "_shintEdu_1"};
        for (int n = 1; n <= 5; ++n) {
            names.push_back("BuyStuffMapHint" + std::to_string(n));
            names.push_back("BuyStuffMapHintCross" + std::to_string(n));
        }
        for (const std::string& name : names)
            if (hints.IsPending(name) || hints.IsCurrent(name))
                return true;
        return false;
    }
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

TEST_F(MapScreenTest, UnderAWindowNothingLightsOrClicksAndTheMarkerGoesWithTheLastClip)
{
    Info().SetReachedLevel(1);
    Info().SetLevelResult(0, LEVEL_PASS_GOLD);
    profiles.SelectProfile(0);
    map->Init();
    EXPECT_EQ(map->GetMarkedButton(), 1u);

    // A window over the map: the open button under the mouse neither lights up nor clicks, the menu is off.
    StartWindow().SetLevelIndex(7);
    main.ShowWindow(12);
    ClickOn(1);
    EXPECT_EQ(map->GetButton(1).GetMouseState(), uint32_t(MapButton::kIdle));
    EXPECT_EQ(StartWindow().GetLevelIndex(), 7);
    EXPECT_TRUE(map->GetMenu()->IsDisabled());
    // Without it the same click asks to start level 2.
    main.ShowWindow(WindowManager::kNoWindow);
    ClickOn(1);
    EXPECT_EQ(main.GetCurrentWindow(), 12);
    EXPECT_EQ(StartWindow().GetLevelIndex(), 1);
    main.ShowWindow(WindowManager::kNoWindow);
    Mouse(0.0f, 0.0f, false);
    EXPECT_FALSE(map->GetMenu()->IsDisabled());

    // After the last clip no button carries the marker.
    profiles.SelectProfile(5);
    EXPECT_EQ(map->GetMarkedButton(), kNoButton);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(MapScreenTest, ASparklingCupIsNotRestartedAnimalsLetGoMoveAtOnceAndEachF5AddsTheProgressAgain)
{
    Info().SetReachedLevel(1);
    Info().SetLevelResult(0, LEVEL_PASS_GOLD);
    map->Init();
    ASSERT_EQ(map->GetButton(0).GetState(), MapButton::Gold);
    Corvane::ParticleSystem* sparkle = map->GetCupSparkle(0, true);
    ASSERT_NE(sparkle, nullptr);
    // The first wait ends within a second; the sparkle starts with a wait of exactly two seconds.
    for (int n = 0; n < 25 && map->GetCupDelay(0, true) != 2.0f; ++n)
        map->Update(0.05f);
    ASSERT_EQ(map->GetCupDelay(0, true), 2.0f);
    ASSERT_TRUE(sparkle->IsActive());
    // Past the wait the sparkle plays on with its wait below zero; spent, it starts again.
    int playedOn = 0;
    float previous = 2.0f;
    for (int n = 0; n < 200 && map->GetCupDelay(0, true) <= previous; ++n) {
        previous = map->GetCupDelay(0, true);
        map->Update(0.05f);
        playedOn += map->GetCupDelay(0, true) < 0.0f && sparkle->IsActive() ? 1 : 0;
    }
    EXPECT_GT(playedOn, 3);
    EXPECT_EQ(map->GetCupDelay(0, true), 2.0f);
    EXPECT_TRUE(sparkle->IsActive());

    // The first animals, held still while item 29 shows, move in the very frame it is gone: the scenery
    // that lets them go runs before they do.
    MapItem& pen = *map->GetItem(29);
    ASSERT_EQ(pen.GetAddFunctional(), MapItem::kAnimals);
    pen.SetShown(1);
    pen.EndTransition();
    map->Init();
    const AnimatedObject& first = *map->GetAnimals().Get(0);
    ASSERT_FALSE(first.IsEnabled());
    pen.SetShown(0);
    map->Update(0.05f);
    EXPECT_TRUE(first.IsEnabled());
    EXPECT_FLOAT_EQ(first.GetTimer(), 0.05f);

    // Each press of F5 adds the levels' progress: won by the first, taken back, won again by the second.
    AchievementRecord& levels = *main.GetAchievementSystem()->GetAchievement(6);
    PressF5();
    EXPECT_TRUE(levels.IsWon());
    levels.SetWon(false);
    levels.SetProgress(0);
    PressF5();
    EXPECT_TRUE(levels.IsWon());
    EXPECT_EQ(gAllLevelsOpen, 0);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(MapScreenTest, TheShopsTipHasItsPlaceATickWantsTheFlagAndALockedButtonNoHint)
{
    HintManager& hints = *main.GetHintManager();
    map->SetStartHintSeen(1);
    Info().SetReachedLevel(2);
    map->Init();
    map->ChooseHint();
    ASSERT_TRUE(hints.IsPending("_shintEdu_1"));
    EXPECT_EQ(hints.GetByName("_shintEdu_1")->GetPoint(), Corvane::Vector2(845.0f, 610.0f));

    // Level 5 wants the garden at level 1: reached but not flagged bought, no tick; flagged, the tick.
    Info().SetReachedLevel(4);
    for (uint32_t level = 0; level < 4; ++level)
        Info().SetLevelResult(level, LEVEL_PASS_NONE);
    CostRecord& garden = *TableCost::GetSingletonPtr()->LogItem(5);
    garden.SetFlag(0);
    garden.SetLevels(garden.GetMaxLevel(), 1);
    map->Init();
    hints.Reset();
    map->ChooseHint();
    ASSERT_TRUE(hints.IsPending("BuyStuffMapHintCross1"));
    HintItem& cross = *hints.GetByName("BuyStuffMapHintCross1");
    EXPECT_EQ(cross.GetText("levelNum")->GetText(), u"5");
    EXPECT_EQ(cross.GetImageSource("stuffMark1").Width(), 0.0f);
    garden.SetFlag(1);
    map->Init();
    ASSERT_EQ(map->GetButton(4).GetState(), MapButton::Open);
    hints.Reset();
    const Corvane::Rect open = map->GetButton(4).GetHitRect();
    Mouse((open.left + open.right) / 2.0f, (open.top + open.bottom) / 2.0f, false);
    const Corvane::Rect tick = hints.GetByName("BuyStuffMapHint1")->GetImageSource("stuffMark1");
    EXPECT_EQ(tick.left, 0.0f);
    EXPECT_EQ(tick.top, 60.0f);
    EXPECT_EQ(tick.right, 24.0f);

    // A locked button under the mouse asks for nothing; the open one beside it for its hint. (Frames
    // without a request first let go of what was asked before.)
    for (int frame = 0; frame < 8; ++frame)
        hints.Update(0.0f);
    ASSERT_FALSE(AnyMapHintAsked());
    const Corvane::Rect locked = map->GetButton(6).GetHitRect();
    Mouse((locked.left + locked.right) / 2.0f, (locked.top + locked.bottom) / 2.0f, false);
    EXPECT_FALSE(AnyMapHintAsked());
    Mouse((open.left + open.right) / 2.0f, (open.top + open.bottom) / 2.0f, false);
    EXPECT_TRUE(hints.IsPending("BuyStuffMapHint1"));
    EXPECT_EQ(asserts.Count(), 0u);
}

} // namespace
