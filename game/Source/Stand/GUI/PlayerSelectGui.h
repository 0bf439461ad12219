#pragma once
// Stand-in for the profile list (window 8): "PROFILES_LIST" holds the profiles; OK makes the selected one
// current, Cancel puts the selection back, Create leads to the name entry, Delete to the deletion question.

#include "GUI/StandWindowOwner.h"

namespace Corvane {
class GuiList;
}

class PlayerSelectGui : public StandWindowOwner {
public:
    PlayerSelectGui() : StandWindowOwner("Profiles.gui", "Profiles") {}
    void Init() override {}
    void SetEnabled(bool on) override;
    // The profile list, null until the window is loaded.
    Corvane::GuiList* GetList() const;
    // Window 8 of the running game, null when there is none.
    static PlayerSelectGui* Get();

protected:
    bool OnPress(Corvane::GuiElement& element) override;
    uint8_t NextWindow() override { return mCreate ? 9 : mDelete ? 10 : 16; }

private:
    uint8_t mCreate = 0;
    uint8_t mDelete = 0;
};
