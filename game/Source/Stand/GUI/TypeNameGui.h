#pragma once
// Stand-in for the name entry of a new profile (window 9), in its first-run layout while no profile
// exists. OK (or Enter) takes the typed name: a blank one is ignored, one already in the profile list is
// refused with the wrong-name text, any other becomes a new profile. Cancel leads back to the list.

#include <string>

#include "GUI/StandWindowOwner.h"

class TypeNameGui : public StandWindowOwner {
public:
    TypeNameGui() : StandWindowOwner("TypeNameGui.gui", "TypeNameGui") {}
    void Load() override;
    void SetEnabled(bool on) override;

    // "_FIRST" while the first-run layout is in use, else empty.
    const std::string& GetSuffix() const { return mSuffix; }

protected:
    bool OnPress(Corvane::GuiElement& element) override;
    uint8_t NextWindow() override { return mActed ? 8 : 16; }
    void WhileShown() override;

private:
    // The name rule; true when a profile was made.
    bool TakeName();

    GameWindow* mNormal = nullptr;
    GameWindow* mFirstRun = nullptr;
    std::string mSuffix;
    std::u16string mRejectedName;
    std::string mHintCaption;
    std::string mWrongNameCaption;
};
