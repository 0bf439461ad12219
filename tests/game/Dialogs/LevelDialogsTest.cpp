// The level map's questions before a level: a new start (after the cut-scene it opens with, or after the
// new-character window), the offer to go on with a saved level, and the new-character window itself.

#include "DialogFixture.h"

#include "GUI/ContinueLevelGui.h"
#include "GUI/NewCharacterGui.h"
#include "GUI/StartNewLevelGui.h"
#include "Gui/GuiImage.h"
#include "Gui/GuiText.h"
#include "Render/Sprite.h"

namespace {

class LevelDialogs : public DialogFixture::World {
protected:
    LevelDialogs() { AddProfile(u"Ann"); }

    // The start question for the level (0-based) and clip, answered yes, 0.1 s into its fade-out.
    void StartAnswered(int32_t levelIndex, int32_t clip)
    {
        start.SetLevelIndex(levelIndex);
        start.SetClipNumber(clip);
        Open(12);
        Press("STARTNEW_OK");
        Step();
    }
    Corvane::Rect SourceOf(const char* image) const
    {
        return dynamic_cast<Corvane::GuiImage*>(Element(image))->GetSprite()->GetSrcRect();
    }

    StartNewLevelGui& start = *dynamic_cast<StartNewLevelGui*>(windows.GetWindow(12));
    ContinueLevelGui& resume = *dynamic_cast<ContinueLevelGui*>(windows.GetWindow(13));
    NewCharacterGui& character = *dynamic_cast<NewCharacterGui*>(windows.GetWindow(14));
};

} // namespace

TEST_F(LevelDialogs, AStartWithAClipActsOneFrameAfterTheFadeOutAndPlaysTheClip)
{
    StartAnswered(9, 3);
    // Faded out: the frame that shows the window gone comes first, and nothing has happened yet. Whether it
    // was drawn does not matter (a run that draws no frame plays the same).
    EXPECT_TRUE(UpdateOnly());
    EXPECT_FALSE(dynamic_cast<GameDialog&>(start).GetWindowGui()->IsActive());
    EXPECT_EQ(Shown(), 12);
    EXPECT_EQ(clips->GetClipNumber(), 0u);
    EXPECT_FALSE(UpdateOnly()); // the next frame starts the clip: the frame goes no further
    EXPECT_EQ(profiles->GetClipRecord(), 2);
    EXPECT_EQ(clips->GetClipNumber(), 3u);
    EXPECT_EQ(main.GetCurrent(), 3);
    EXPECT_EQ(Shown(), GameDialog::kNoWindow);
    EXPECT_EQ(start.GetClipNumber(), -1);
    EXPECT_TRUE(game->GetStartedLevels().empty());
}

TEST_F(LevelDialogs, AStartWithoutAClipShowsWhoIsNewThenTheLevelsTaskAndStartsTheLevel)
{
    StartAnswered(1, -1);
    Step(); // faded out, then drawn
    EXPECT_EQ(Shown(), 12);
    Step();
    EXPECT_EQ(Shown(), 14);
    EXPECT_EQ(game->GetStartedLevels(), std::vector<uint16_t>{2});
    EXPECT_EQ(dynamic_cast<Corvane::GuiText*>(Element("NC_DESCRIPTION_TEXT"))->GetCaption(), "NC_TWO");
    EXPECT_EQ(SourceOf("NC_CHARACTER").left, 64.0f);
    EXPECT_EQ(SourceOf("NC_MAXSTUFF").left, 32.0f);
    EXPECT_EQ(SourceOf("NC_WALK_TYPE").top, 32.0f);
    StepFor(0.5f);
    Press("NC_OK_BUTTON");
    StepFor(0.2f);
    EXPECT_EQ(Shown(), 1);
}

TEST_F(LevelDialogs, ALevelThatBringsNobodyNewGoesStraightToItsTask)
{
    StartAnswered(0, -1);
    StepFor(0.2f);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(game->GetStartedLevels(), std::vector<uint16_t>{1});
    // An entry that is no table counts as nobody new; one without its keys shows an empty description.
    EXPECT_EQ(character.GetLevelCount(), 4u);
    EXPECT_EQ(character.GetDescription(3), nullptr);
    ASSERT_NE(character.GetDescription(2), nullptr);
    EXPECT_EQ(character.GetDescription(2)->GetDescription(), "");
    EXPECT_EQ(character.GetDescription(2)->GetIconRect().right, 0.0f);
    // A level outside the settings changes nothing.
    main.ShowWindow(14);
    character.ShowCharacter(4);
    character.ShowCharacter(-1);
    EXPECT_EQ(Shown(), 14);
}

TEST_F(LevelDialogs, NoToAStartClosesTheQuestionAndStartsNothing)
{
    Open(12);
    Press("STARTNEW_CANCEL");
    StepFor(0.4f);
    EXPECT_EQ(Shown(), GameDialog::kNoWindow);
    EXPECT_TRUE(game->GetStartedLevels().empty());
    EXPECT_EQ(main.GetCurrent(), 1);
}

TEST_F(LevelDialogs, TheOfferToGoOnDiscardsTheSavedLevelAtOnceOrContinuesIt)
{
    main.SetCurrent(0);
    game->StartLevel(5);
    ASSERT_TRUE(profiles->SaveLevel());
    main.SetCurrent(1);
    resume.SetLevelIndex(4);

    // An element of another window closes the offer and keeps the saved level.
    Open(13);
    PressStray();
    StepFor(0.2f);
    EXPECT_EQ(Shown(), GameDialog::kNoWindow);
    EXPECT_TRUE(Exists("Save0_4.dat"));

    Open(13);
    Press("CONTINUE_OK");
    StepFor(0.2f);
    EXPECT_EQ(profiles->GetCurrentLevel(), 4);
    EXPECT_EQ(Shown(), 14);
    EXPECT_EQ(game->GetStartedLevels(), (std::vector<uint16_t>{5, 5}));

    main.SetCurrent(0);
    ASSERT_TRUE(profiles->SaveLevel());
    main.SetCurrent(1);
    Open(13);
    Press("CONTINUE_CANCEL");
    EXPECT_FALSE(Exists("Save0_4.dat")); // while the window still fades out
    EXPECT_EQ(Shown(), 13);
    StepFor(0.2f);
    EXPECT_EQ(Shown(), GameDialog::kNoWindow);
    EXPECT_EQ(game->GetStartedLevels().size(), 2u);
}
