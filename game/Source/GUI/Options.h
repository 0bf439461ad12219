#pragma once
// The options window (window 5): two volume sliders that act while they move, and the tutorial hints, full
// screen and the farm's own cursor, which OK applies before it keeps the settings with the profile. There
// is no cancel: OK closes, and the volumes stay as the sliders left them. Opened from the game menu it
// leads back there.

#include <cstdint>

#include "GUI/GameDialog.h"

class Options : public GameDialog {
public:
    Options() : GameDialog("Options.gui", "Options") {}

    // A step of no time, then the tutorial box and the sliders as the game stands.
    void Init() override;
    // On: every control as the game stands; the way back is cleared.
    void SetEnabled(bool on) override;
    // The game menu asks for this right after showing the window.
    void SetReturnToGameMenu() { mReturnToGameMenu = 1; }
    bool GetReturnToGameMenu() const { return mReturnToGameMenu != 0; }

protected:
    void WhileShown() override;
    void OnActivated(Corvane::GuiElement& element) override;
    bool AfterHide() override;

private:
    // The sliders from the volumes; the tutorial box from the tutorial when there is one.
    void ShowVolumesAndTutorial();
    // Applies the three boxes, keeps the settings and closes.
    void Apply();

    uint8_t mReturnToGameMenu = 0;
};
