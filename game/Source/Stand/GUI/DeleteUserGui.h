#pragma once
// Stand-in for the deletion question of a profile (window 10), in its warning layout when the last
// profile would go (which is never deleted). Either answer leads back to the profile list.

#include "GUI/StandWindowOwner.h"

class DeleteUserGui : public StandWindowOwner {
public:
    DeleteUserGui() : StandWindowOwner("DeleteUser.gui", "DeleteUserGui") {}
    void Load() override;
    void Init() override;
    void SetEnabled(bool on) override;

protected:
    bool OnPress(Corvane::GuiElement& element) override;
    uint8_t NextWindow() override { return mActed ? 8 : 16; }

private:
    GameWindow* mNormal = nullptr;
    GameWindow* mWarning = nullptr;
};
