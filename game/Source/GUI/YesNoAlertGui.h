#pragma once
// The question behind the game menu's leave and restart buttons (window 11). Yes leaves the level for the
// main menu or the level map, or restarts it; no goes back to the game menu. Only the yes button confirms:
// an element of any other window heard meanwhile does nothing.

#include <cstdint>

#include "GUI/GameDialog.h"

class YesNoAlertGui : public GameDialog {
public:
    enum Mode : int32_t { kLeaveToMainMenu = 0, kLeaveToMap = 1, kRestart = 2, kAnsweredNo = 3 };

    YesNoAlertGui() : GameDialog("YesNoAlertGui.gui", "YesNoAlertGui") {}

    // The question shows the leave text for the leave modes and the restart text for a restart.
    void SetEnabled(bool on) override;
    // The game menu sets it before it shows the window.
    void SetMode(int32_t mode) { mMode = mode; }
    int32_t GetMode() const { return mMode; }

protected:
    void OnActivated(Corvane::GuiElement& element) override;
    bool AfterHide() override;

private:
    int32_t mMode = -1;
};
