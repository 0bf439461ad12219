#pragma once
// The list of players (window 8): "PROFILES_LIST" holds the profiles, which the profile manager fills and
// whose selected item is the player who becomes current. OK makes the selected one current, Cancel puts
// the selection back on the current player, Create leads to the name of a new player, Delete to the
// question before one is deleted.

#include <cstdint>

#include "GUI/GameDialog.h"

namespace Corvane {
class GuiList;
}

class PlayerSelectGui : public GameDialog {
public:
    static constexpr uint8_t kWindowId = 8;

    PlayerSelectGui() : GameDialog("Profiles.gui", "Profiles") {}

    void Init() override {}
    void SetEnabled(bool on) override;

    // The profile list, null until the window is loaded.
    Corvane::GuiList* GetList() const;
    // Window 8 of the running game, null when there is none.
    static PlayerSelectGui* Get();

protected:
    void OnActivated(Corvane::GuiElement& element) override;
    bool AfterHide() override;

private:
    // The selection back on the current player's name.
    void RestoreSelection();

    uint8_t mCreate = 0;
    uint8_t mDelete = 0;
};
