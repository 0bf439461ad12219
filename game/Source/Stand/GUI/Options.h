#pragma once
// Stand-in for the options window (window 5): the volume sliders act at once; OK applies the tutorial,
// full-screen and cursor boxes, keeps the settings with the profile and closes. Opened from the game menu
// it leads back there.

#include "GUI/StandWindowOwner.h"

class Options : public StandWindowOwner {
public:
    Options() : StandWindowOwner("Options.gui", "Options") {}
    void SetEnabled(bool on) override;
    // The game menu asks for this right after showing the window.
    void SetReturnToGameMenu() { mReturnToGameMenu = 1; }

protected:
    bool OnPress(Corvane::GuiElement& element) override;
    uint8_t NextWindow() override { return mReturnToGameMenu ? 3 : 16; }
    void WhileShown() override;

private:
    uint8_t mReturnToGameMenu = 0;
};
