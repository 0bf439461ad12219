// The achievements window: its rows and their progress texts and bars, the bookmarks with the slider each
// keeps, the wheel inside the rows only, and OK after the last level starting the finale once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "App/InputManager.h"
#include "File/FileSysManager.h"
#include "File/LocaleManager.h"
#include "GUI/AchievementRecord.h"
#include "GUI/AchievementSystem.h"
#include "GUI/AchievementSystemGui.h"
#include "GUI/ScriptMoview.h"
#include "Game/GameInfo.h"
#include "Game/LevelTaskInfo.h"
#include "Gui/FontManager.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiSlider.h"
#include "Main.h"
#include "Particle/ParticleManager.h"
#include "Platform/Input.h"
#include "Platform/NullAudioDevice.h"
#include "Profile.h"
#include "RecordingScene.h"
#include "ScreenServices.h"
#include "Render/SpriteManager.h"
#include "Sound/SoundManager.h"
#include "TestSupport.h"
#include "WindowManager.h"

namespace {

const std::string kMedia = std::string(CORVANE_RUN_DIR) + "/media";
constexpr uint8_t kAchievements = 6;

class AchievementWindowTest : public ::testing::Test, protected TestSupport::ScreenServices {
protected:
    AchievementWindowTest()
    {
        files.AddPath(kMedia);
        files.AddPath(std::string(CORVANE_RUN_DIR) + "/fsdata");
        locale.Load("strings.xml");
        Corvane::Platform::ResetInput();
        main.GetAchievementSystem()->LoadData();
        window.Load();
        profiles.SelectProfile(0);
    }
    ~AchievementWindowTest() override
    {
        main.ShowWindow(16);
        Corvane::Platform::ResetInput();
    }
    void Mouse(float x, float y, bool down, float wheel = 0.0f)
    {
        Corvane::Platform::InjectMouseMove(x, y);
        Corvane::Platform::InjectMouseButton(0, down);
        if (wheel != 0.0f)
            Corvane::Platform::InjectWheel(wheel);
        input.Update();
        window.Update(0.0f);
    }
    void Open()
    {
        main.ShowWindow(kAchievements);
        window.Update(1.0f); // slid in
    }
    void OpenAndOk()
    {
        Open();
        gui.SetMessages(window.GetWindowGui()->GetByName("ACHIEV_OK_BUTTON"));
        window.Update(0.0f);
        gui.PopMessage();
    }

    Corvane::LocaleManager locale;
    ProfileManager profiles{"profiles"};
    Main main;
    AchievementSystemGui& window = *dynamic_cast<AchievementSystemGui*>(main.GetWindowManager()->GetWindow(kAchievements));
};

TEST(AchievementRowText, CountsAboveAThousandGoInThousandsAndTheBarNeverDividesByZero)
{
    EXPECT_EQ(AchievementItem::ProgressText(7, 10), "7/10");
    EXPECT_EQ(AchievementItem::ProgressText(1000, 1001), "1000/1K");
    EXPECT_EQ(AchievementItem::ProgressText(12500, 50000), "12K/50K");
    EXPECT_FLOAT_EQ(AchievementItem::BarWidth(1, 4, false), 42.5f);
    EXPECT_FLOAT_EQ(AchievementItem::BarWidth(0, 0, false), 170.0f);
    EXPECT_FLOAT_EQ(AchievementItem::BarWidth(3, 10, true), 170.0f);
    // Three rows fit: the list does not move; more scroll over the rows beyond the view.
    EXPECT_EQ(AchievementSystemGui::FirstRow(3, 0.8f), 0u);
    EXPECT_FLOAT_EQ(AchievementSystemGui::ScrollOffset(3, 0.8f), 0.0f);
    EXPECT_FLOAT_EQ(AchievementSystemGui::ScrollOffset(15, 1.0f), 128.0f * 15 - 414.0f);
    EXPECT_EQ(AchievementSystemGui::FirstRow(15, 1.0f), 11u);
}

TEST_F(AchievementWindowTest, BookmarksFilterTheRowsAndKeepTheirSliders)
{
    ASSERT_EQ(window.GetList(0).size(), 15u);
    AchievementSystem& achievements = *main.GetAchievementSystem();
    achievements.AddProgress(0, 1);
    achievements.AddProgress(12, 1);
    Open();
    Corvane::GuiSlider* slider = window.GetSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(window.GetPrizesWon(), 1500u);

    // The wheel scrolls inside the rows, and not beside them.
    const Corvane::Rect clip = window.GetViewClip();
    Mouse(clip.left + 10, clip.top + 10, false, -120.0f);
    EXPECT_NEAR(slider->GetValue(), 0.12f, 1e-4f);
    Mouse(clip.right + 20, clip.top + 10, false, -120.0f);
    EXPECT_NEAR(slider->GetValue(), 0.12f, 1e-4f);

    // Won: two rows, the slider held at 0; back to all, the slider where it was.
    const Corvane::Rect won = window.GetBookMarkArea(1);
    Mouse(won.left + 5, won.top + 5, true);
    EXPECT_EQ(window.GetBookMark(), 1u);
    EXPECT_EQ(window.GetList(1).size(), 2u);
    EXPECT_EQ(slider->GetValue(), 0.0f);
    window.SetBookMark(2);
    EXPECT_EQ(window.GetList(2).size(), 13u);
    slider->SetValue(0.5f);
    window.SetBookMark(0);
    EXPECT_NEAR(slider->GetValue(), 0.12f, 1e-4f);
    window.SetBookMark(2);
    EXPECT_EQ(slider->GetValue(), 0.5f);

    EXPECT_GT(scene.Capture([&] { window.Draw(); }).size(), 40u) << "the window, its marks and rows";
    EXPECT_EQ(asserts.Count(), 0u) << (asserts.Count() ? asserts.Reports()[0] : "");
}

TEST_F(AchievementWindowTest, OkAfterTheLastLevelStartsTheFinaleOnce)
{
    auto* clips = new ScriptMoview();
    main.Add("ScriptMoview", clips, false);
    LevelTaskInfo task;
    task.SetLevelNumber(67);
    profiles.SelectProfile(4);
    // The last level started and left, not won: its record is still the level in play, but nothing plays.
    GameInfo& info = *GameInfo::GetSingletonPtr();
    info.ResetLevelResults(LEVEL_PASS_NO_RESULT); // a player who has won nothing yet
    OpenAndOk();
    EXPECT_EQ(profiles.GetClipRecord(), 4);
    EXPECT_EQ(clips->GetClipNumber(), 0u);

    // Won: the finale.
    main.ShowWindow(16);
    info.SetLevelResult(66, LEVEL_PASS_NONE);
    OpenAndOk();
    EXPECT_EQ(profiles.GetClipRecord(), 5);
    EXPECT_EQ(clips->GetClipNumber(), 6u);
    EXPECT_EQ(clips->GetPendingLevel(), -1);
    EXPECT_EQ(main.GetAchievementSystem()->GetAchievement(6)->GetProgress(), 1u);

    // Again: the record is 5, so nothing more starts.
    clips->SetPendingLevel(10);
    OpenAndOk();
    EXPECT_EQ(clips->GetPendingLevel(), 10);
    EXPECT_EQ(main.GetAchievementSystem()->GetAchievement(6)->GetProgress(), 1u);
}

} // namespace
