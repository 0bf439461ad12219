#pragma once
// The question before a level of the level map starts afresh (window 12), asked of a level already won in
// the layout's replay words. Yes starts the level, after the new-character window, or first the cut-scene
// the level opens with; no closes the question. Once the
// window has faded out it waits for one frame to be drawn without it before it acts, so that the last
// picture shows no half-faded window while the level or the cut-scene loads.

#include <cstdint>
#include <string>

#include "GUI/GameDialog.h"

class StartNewLevelGui : public GameDialog {
public:
    StartNewLevelGui() : GameDialog("StartNewLevelGui.gui", "StartNewLevelGui") {}

    // The window, its title and question as the layout has them, and the replay words of its script.
    void Load() override;
    // The title and question of a new level, or of a replay when the level is won.
    void SetEnabled(bool on) override;

    // The level map sets both before it shows the window: the level (0-based) and the clip it opens with
    // (-1: none).
    void SetLevelIndex(int32_t index) { mLevelIndex = index; }
    int32_t GetLevelIndex() const { return mLevelIndex; }
    void SetClipNumber(int32_t clip) { mClipNumber = clip; }
    int32_t GetClipNumber() const { return mClipNumber; }

protected:
    void OnActivated(Corvane::GuiElement& element) override;
    // False in the frame in which a level or a clip started.
    bool AfterHide() override;

private:
    // The wait after the fade-out: none yet, a frame to draw, drawn (act now), done.
    enum Delay : int32_t { kFaded = 0, kDrawNext = 2, kDrawn = 1, kDone = 3 };

    // Title and question: as laid out, and for a level won ("" where the layout has none).
    std::string mNewTitle, mNewQuestion, mReplayTitle, mReplayQuestion;
    int32_t mLevelIndex = 0;
    int32_t mClipNumber = -1;
    int32_t mDelay = kFaded;
};
