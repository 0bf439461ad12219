#pragma once
// The question before the game ends (window 15): yes ends the game, no closes the question.

#include "GUI/GameDialog.h"

class ExitGui : public GameDialog {
public:
    ExitGui() : GameDialog("ExitGui.gui", "ExitGui") {}

    // False in the frame in which the game was asked to end and in the frame in which the window closed.
    bool Update(float dt) override;

protected:
    void OnActivated(Corvane::GuiElement& element) override;
    bool AfterHide() override;

private:
    bool mQuitAsked = false; // in this frame
};
