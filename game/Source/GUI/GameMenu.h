#pragma once
// The menu a level pauses behind (window 3): go on playing, the options, or the question before the
// level is restarted or left for the level map or the main menu. The level in progress is saved before
// either leave question, so that leaving keeps it; a restart does not save it.

#include <cstdint>

#include "GUI/GameDialog.h"

class GameMenu : public GameDialog {
public:
    GameMenu() : GameDialog("GameMenu.gui", "GameMenu") {}

    void Init() override {}
    // On: the level's panel goes while the menu is up.
    void SetEnabled(bool on) override;

protected:
    void OnActivated(Corvane::GuiElement& element) override;
    bool AfterHide() override;

private:
    // The question window's mode, then the fade-out.
    void Ask(int32_t mode, bool saveFirst);

    uint8_t mSettings = 0; // the options follow, and lead back here
};
