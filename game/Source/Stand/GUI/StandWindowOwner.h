#pragma once
// Stand-in helper (no class of the game; it goes with the last stand-in window): a game window that only
// shows its layout. By default any of its own buttons closes it with "click_button"; the stand-ins that do
// a little more say so through OnPress, NextWindow and WhileShown.

#include <cstdint>
#include <string>

#include "GUI/GameDialog.h"

class StandWindowOwner : public GameDialog {
public:
    StandWindowOwner(std::string layoutFile, std::string tableName)
        : GameDialog(std::move(layoutFile), std::move(tableName))
    {
    }

protected:
    // A press on an element of the window in use; true when it closes the window (the caller then plays
    // nothing more and starts the fade-out). By default every button closes it with "click_button".
    virtual bool OnPress(Corvane::GuiElement& element);
    // The window that follows once this one has faded out (16: none).
    virtual uint8_t NextWindow() { return kNoWindow; }

    void OnActivated(Corvane::GuiElement& element) override;
    bool AfterHide() override;
};
