#pragma once
// Stand-in for the exit question (window 15): yes ends the game for real, no closes the question.

#include "GUI/StandWindowOwner.h"

class ExitGui : public StandWindowOwner {
public:
    ExitGui() : StandWindowOwner("ExitGui.gui", "ExitGui") {}
    // False in the frame in which the game was asked to end.
    bool Update(float dt) override;

protected:
    bool OnPress(Corvane::GuiElement& element) override;
};
