// The reward pop-up: its queue (each id once, the oldest shown first), the timing that takes OK, its place
// behind any other window, and the queue saved with a level.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "App/InputManager.h"
#include "Blank.h"
#include "File/FileSysManager.h"
#include "GUI/AchievementRecord.h"
#include "GUI/AchievementSystem.h"
#include "GUI/RewardAlertSystemGui.h"
#include "Gui/FontManager.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiManager.h"
#include "Main.h"
#include "Particle/ParticleManager.h"
#include "Platform/Input.h"
#include "Platform/NullAudioDevice.h"
#include "RecordingScene.h"
#include "RenderTestSupport.h"
#include "Render/SpriteManager.h"
#include "ScreenServices.h"
#include "Sound/SoundManager.h"
#include "TestSupport.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"
#include "WindowManager.h"

namespace {

const std::string kMedia = std::string(CORVANE_RUN_DIR) + "/media";
constexpr uint8_t kRewards = 7, kOptions = 5, kNone = 16;

// A main menu that counts how often it is set up.
class CountingMenu : public Blank {
public:
    void Load() override {}
    void Init() override { ++inits; }
    bool Update(float) override { return true; }
    void Draw() override {}
    int inits = 0;
};

class RewardAlertTest : public ::testing::Test, protected TestSupport::ScreenServices {
protected:
    RewardAlertTest()
    {
        files.AddPath(kMedia);
        files.AddPath(std::string(CORVANE_RUN_DIR) + "/fsdata");
        achievements.LoadData();
        rewards.Load();
        main.GetWindowManager()->GetWindow(kOptions)->Load();
        rewards.Init();
    }
    ~RewardAlertTest() override { main.ShowWindow(kNone); }

    void Win(uint32_t id)
    {
        AchievementRecord* record = achievements.GetAchievement(id);
        achievements.AddProgress(id, record->GetMaxProgress());
    }
    // One frame of the window manager: the reward check, then the shown window.
    void Frame(float dt = 0.05f) { main.GetWindowManager()->Update(dt); }
    void PressOk()
    {
        gui.SetMessages(rewards.GetWindowGui()->GetByName("REWARD_OK_BUTTON"));
        Frame();
        gui.PopMessage();
    }
    // Shows the current reward to its end: OK once it is taken, then the fly-away.
    void Dismiss()
    {
        for (int i = 0; i < 60 && rewards.GetWindowAlpha() < 1.0f; ++i)
            Frame();
        PressOk();
        for (int i = 0; i < 10; ++i)
            Frame();
    }

    LogCapture log;
    Main main;
    AchievementSystem& achievements = *main.GetAchievementSystem();
    RewardAlertSystemGui& rewards = *dynamic_cast<RewardAlertSystemGui*>(main.GetWindowManager()->GetWindow(kRewards));
};

TEST_F(RewardAlertTest, RewardsQueueOnceAndShowOldestFirstEachAfterItsOk)
{
    ASSERT_NE(rewards.GetWindowGui(), nullptr);
    rewards.AddReward(4);
    rewards.AddReward(4);
    EXPECT_EQ(rewards.GetQueue(), (std::vector<uint32_t>{4}));
    rewards.Init();
    EXPECT_TRUE(rewards.GetQueue().empty());

    // Three won in one frame: queued in ascending order, shown from the lowest; the levels' one never.
    Win(9);
    Win(2);
    Win(7);
    Win(6);
    Frame();
    EXPECT_EQ(main.GetCurrentWindow(), kRewards);
    EXPECT_EQ(rewards.GetQueue(), (std::vector<uint32_t>{9, 7, 2}));

    // OK is dead until the window is fully shown, 2.75 s after the reward began.
    for (int i = 0; i < 50; ++i)
        Frame();
    PressOk(); // 2.6 s
    EXPECT_TRUE(rewards.IsShowing()) << rewards.GetElapsed() << " " << rewards.GetWindowAlpha();
    EXPECT_NEAR(rewards.GetPicturePos().y, 305.0f + 250.0f * std::sin(-5.9f), 0.01f);
    Dismiss();
    EXPECT_TRUE(achievements.GetAchievement(2)->IsAnnounced());
    EXPECT_EQ(rewards.GetQueue(), (std::vector<uint32_t>{9, 7}));
    EXPECT_TRUE(rewards.IsShowing()) << "the next one starts at once";
    Dismiss();
    EXPECT_TRUE(achievements.GetAchievement(7)->IsAnnounced());
    EXPECT_FALSE(achievements.GetAchievement(9)->IsAnnounced());
    Dismiss();
    EXPECT_TRUE(rewards.GetQueue().empty());
    EXPECT_EQ(main.GetCurrentWindow(), kNone);
    EXPECT_FALSE(achievements.GetAchievement(6)->IsAnnounced());
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(RewardAlertTest, ARewardWonUnderAnotherWindowWaitsUntilItCloses)
{
    main.ShowWindow(kOptions);
    Win(3);
    Frame();
    EXPECT_EQ(main.GetCurrentWindow(), kOptions) << "the window keeps its place";
    EXPECT_EQ(rewards.GetQueue(), (std::vector<uint32_t>{3}));
    main.ShowWindow(kNone);
    Frame();
    EXPECT_EQ(main.GetCurrentWindow(), kRewards);
}

TEST_F(RewardAlertTest, ARewardWonBeforeAClipWaitsUntilTheClipHasEnded)
{
    for (const char* screen : {"Game", "Map", "MainMenu", "ScriptMoview"})
        main.Add(screen, new CountingMenu(), false);
    main.SetCurrent(3);
    Win(3);
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(main.GetCurrentWindow(), kNone) << "the clip's pictures stay uncovered";
    EXPECT_EQ(rewards.GetQueue(), (std::vector<uint32_t>{3}));
    main.SetCurrent(2);
    Frame();
    EXPECT_EQ(main.GetCurrentWindow(), kRewards);
}

TEST_F(RewardAlertTest, AnnouncingGoldInEveryLevelSetsTheMainMenuUpAgain)
{
    auto* menu = new CountingMenu();
    main.Add("MainMenu", menu, false);
    Win(3);
    Frame();
    Dismiss();
    EXPECT_EQ(menu->inits, 0);
    Win(12);
    Frame();
    Dismiss();
    EXPECT_EQ(menu->inits, 1);
    EXPECT_EQ(main.GetCurrentWindow(), kNone);
}

TEST_F(RewardAlertTest, TheSavedQueueKeepsItsOrderAndLeavesOutWhatIsNotAnAchievement)
{
    rewards.AddReward(13);
    rewards.AddReward(5);
    SaveWriter writer;
    rewards.Save(writer);
    SaveWriter golden;
    golden.U32(2);
    golden.U32(5);
    golden.U32(13);
    EXPECT_EQ(writer.GetBytes(), golden.GetBytes()) << "from the newest to the one shown";

    rewards.Init();
    SaveReader reader(writer.GetBytes());
    ASSERT_TRUE(rewards.Load(reader));
    EXPECT_EQ(rewards.GetQueue(), (std::vector<uint32_t>{5, 13}));
    Frame();
    EXPECT_EQ(main.GetCurrentWindow(), kRewards) << "a saved queue reopens the window";

    // An unknown id, a repeat and more ids than there are achievements: the rest is shown.
    std::vector<uint32_t> ids = {4, 99, 4, 8};
    for (uint32_t i = 0; i < 20; ++i)
        ids.push_back(1);
    SaveWriter bytes;
    bytes.U32(uint32_t(ids.size()));
    for (uint32_t id : ids)
        bytes.U32(id);
    SaveReader crowded(bytes.GetBytes());
    ASSERT_TRUE(rewards.Load(crowded));
    EXPECT_EQ(rewards.GetQueue(), (std::vector<uint32_t>{4, 8, 1}));
    EXPECT_EQ(TestSupport::CountOccurrences(log.Text(), "names no achievement 99"), 1u);
    EXPECT_EQ(TestSupport::CountOccurrences(log.Text(), "names achievement 1 twice"), 19u);

    // A block cut short reads as nothing and changes nothing.
    SaveReader cut(std::vector<uint8_t>{3, 0, 0, 0, 1, 0, 0, 0});
    EXPECT_FALSE(rewards.Load(cut));
    EXPECT_EQ(rewards.GetQueue(), (std::vector<uint32_t>{4, 8, 1}));
}

} // namespace
