#pragma once
// The question before a player is deleted (window 10), or, while only one player is left, the notice that
// the last player always stays (its OK named "DELETE_USER_OK_WARNING"). Either answer leads back to the
// list of players.

#include "GUI/GameDialog.h"

class DeleteUserGui : public GameDialog {
public:
    DeleteUserGui() : GameDialog("DeleteUser.gui", "DeleteUserGui") {}

    // Both layouts.
    void Load() override;
    // A step of no time for each layout.
    void Init() override;
    // The notice while the list holds fewer than two players, else the question.
    void SetEnabled(bool on) override;

    bool IsWarning() const { return mWindow && mWindow == mWarning; }

protected:
    void OnActivated(Corvane::GuiElement& element) override;
    bool AfterHide() override;

private:
    GameWindow* mNormal = nullptr;
    GameWindow* mWarning = nullptr;
};
