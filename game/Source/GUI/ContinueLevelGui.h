#pragma once
// The offer to go on with a level left unfinished (window 13), asked by the level map. Yes continues the
// saved level; no throws the saved level away at once. Any other element heard meanwhile closes the offer
// and keeps the saved level.

#include <cstdint>

#include "GUI/GameDialog.h"

class ContinueLevelGui : public GameDialog {
public:
    ContinueLevelGui() : GameDialog("ContinueLevelGui.gui", "ContinueLevelGui") {}

    // The level map sets it (0-based) before it shows the window.
    void SetLevelIndex(int32_t index) { mLevelIndex = index; }
    int32_t GetLevelIndex() const { return mLevelIndex; }

protected:
    void OnActivated(Corvane::GuiElement& element) override;
    bool AfterHide() override;

private:
    int32_t mLevelIndex = 0;
};
