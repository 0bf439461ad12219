// What every game window does with a press, and the in-level menu with its question: what follows a press
// runs once the window has faded out, a press while it fades does nothing, the leave questions come after
// the level is saved and a restart comes without saving.

#include "DialogFixture.h"

#include "Game/LevelTaskInfo.h"
#include "GUI/ExitGui.h"
#include "GUI/Options.h"
#include "GUI/YesNoAlertGui.h"

namespace {

class Dialogs : public DialogFixture::World {
protected:
    // The level screen with level 5 in play and its menu up, as Escape in a level shows it.
    void PlayLevelFive()
    {
        AddProfile(u"Ann");
        main.SetCurrent(0);
        game->StartLevel(5);
        Open(3);
    }
    // The menu's button, the question it asks (its text shown, the level saved or not before it shows), yes.
    void AskAndSayYes(const std::string& button, int32_t mode, bool saved)
    {
        PlayLevelFive();
        Press(button);
        EXPECT_EQ(question.GetMode(), mode);
        EXPECT_EQ(Exists("Save0_4.dat"), saved);
        StepFor(0.2f);
        ASSERT_EQ(Shown(), 11);
        EXPECT_EQ(Element("YESNO_LEAVE_LEVEL_WARNING_TEXT")->IsVisible(), mode != YesNoAlertGui::kRestart);
        EXPECT_EQ(Element("YESNO_RESTART_LEVEL_WARNING_TEXT")->IsVisible(), mode == YesNoAlertGui::kRestart);
        StepFor(0.5f);
        Press("YESNO_OK");
        StepFor(0.2f);
        EXPECT_EQ(Exists("Save0_4.dat"), saved);
    }

    YesNoAlertGui& question = *dynamic_cast<YesNoAlertGui*>(windows.GetWindow(11));
};

} // namespace

TEST_F(Dialogs, WhatFollowsAPressRunsOnceTheWindowHasFadedOutAndASecondPressMeanwhileDoesNothing)
{
    AddProfile(u"Ann");
    AddProfile(u"Bob");
    AddProfile(u"Cid");
    Open(8);
    Press("Profiles_Delete");
    EXPECT_EQ(Shown(), 8); // not in the frame of the press,
    Step();
    EXPECT_EQ(Shown(), 8); // nor 0.1 s later,
    Step();
    EXPECT_EQ(Shown(), 10); // but once the fade-out from full alpha has taken its 0.2 s
    StepFor(0.5f);
    GameWindow* window = dynamic_cast<GameDialog*>(windows.GetWindow(10))->GetWindowGui();
    Press("DELETE_USER_OK");
    EXPECT_EQ(list->GetCount(), 2);
    // Pressed again while it fades: no second deletion.
    Press("DELETE_USER_OK");
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(Shown(), 10);
    EXPECT_TRUE(window->IsActive());
    EXPECT_GT(window->GetProgress(), 0.0f); // drawn while it fades: 0.1 s of the 0.2 s have passed
    Step();                                // 0.2 s after the press, from full alpha
    EXPECT_EQ(Shown(), 8);
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_TRUE(Exists("Save0_5.dat") && Exists("Save1_5.dat"));
    EXPECT_FALSE(Exists("Save2_5.dat"));
}

TEST_F(Dialogs, ASecondPressWhileTheMenuFadesOutNeitherSavesAgainNorChangesTheQuestion)
{
    PlayLevelFive();
    Press("GAMEMENU_MAPE_BUTTON");
    ASSERT_TRUE(Exists("Save0_4.dat"));
    std::filesystem::remove(Path("Save0_4.dat"));
    Press("GAMEMENU_MAINMENU_BUTTON");
    EXPECT_FALSE(Exists("Save0_4.dat"));
    EXPECT_EQ(question.GetMode(), YesNoAlertGui::kLeaveToMap);
    Step();
    EXPECT_EQ(Shown(), 11);
}

TEST_F(Dialogs, ContinueShowsThePanelAgainAndTheSettingsLeadBackToTheMenu)
{
    PlayLevelFive();
    Press("GAMEMENU_SETTINGS_BUTTON");
    StepFor(0.2f);
    EXPECT_EQ(Shown(), 5);
    auto& options = *dynamic_cast<Options*>(windows.GetWindow(5));
    EXPECT_TRUE(options.GetReturnToGameMenu());
    StepFor(0.5f);
    Press("OPT_OK_BUTTON");
    StepFor(0.2f);
    EXPECT_EQ(Shown(), 3);
    StepFor(0.5f);
    Press("GAMEMENU_CONTINUE_BUTTON");
    StepFor(0.2f);
    EXPECT_EQ(Shown(), GameDialog::kNoWindow);
    EXPECT_EQ(main.GetCurrent(), 0);
    EXPECT_FALSE(Exists("Save0_4.dat"));
}

TEST_F(Dialogs, LeavingForTheMainMenuFollowsTheMenusSave)
{
    AskAndSayYes("GAMEMENU_MAINMENU_BUTTON", YesNoAlertGui::kLeaveToMainMenu, true);
    EXPECT_EQ(Shown(), GameDialog::kNoWindow);
    EXPECT_EQ(main.GetCurrent(), 2);
    EXPECT_EQ(game->GetStartedLevels(), std::vector<uint16_t>{5});
}

TEST_F(Dialogs, LeavingForTheMapFollowsTheMenusSave)
{
    AskAndSayYes("GAMEMENU_MAPE_BUTTON", YesNoAlertGui::kLeaveToMap, true);
    EXPECT_EQ(Shown(), GameDialog::kNoWindow);
    EXPECT_EQ(main.GetCurrent(), 1);
    EXPECT_EQ(game->GetStartedLevels(), std::vector<uint16_t>{5});
}

TEST_F(Dialogs, RestartingStartsTheSameLevelAgainWithoutSavingAndShowsItsTask)
{
    AskAndSayYes("GAMEMENU_RESTART_BUTTON", YesNoAlertGui::kRestart, false);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(main.GetCurrent(), 0);
    EXPECT_EQ(game->GetStartedLevels(), (std::vector<uint16_t>{5, 5}));
}

TEST_F(Dialogs, NoGoesBackToTheMenuAndAnElementOfAnotherWindowConfirmsNothing)
{
    PlayLevelFive();
    Press("GAMEMENU_RESTART_BUTTON");
    StepFor(0.2f);
    ASSERT_EQ(Shown(), 11);
    StepFor(0.5f);
    PressStray();
    StepFor(1.0f);
    EXPECT_EQ(Shown(), 11);
    EXPECT_EQ(game->GetStartedLevels().size(), 1u);
    Press("YESNO_CANCEL");
    EXPECT_EQ(question.GetMode(), YesNoAlertGui::kAnsweredNo);
    StepFor(0.2f);
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(game->GetStartedLevels().size(), 1u);
}

TEST_F(Dialogs, TheExitQuestionsYesAsksTheGameToEndAndItsNoOnlyCloses)
{
    Open(15);
    Press("EXIT_GAME_CANCEL");
    StepFor(0.2f);
    EXPECT_EQ(Shown(), GameDialog::kNoWindow);
    EXPECT_EQ(gQuitRequested, 0);
    Open(15);
    Corvane::GuiElement* yes = Element("EXIT_GAME_OK");
    world->gui.SetMessages(yes);
    EXPECT_FALSE(windows.Update(0.0f)); // the frame in which the end was asked for goes no further
    EXPECT_EQ(gQuitRequested, 1);
    gQuitRequested = 0;
}
