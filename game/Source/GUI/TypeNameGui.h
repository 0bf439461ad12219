#pragma once
// The name of a new player (window 9), in its first-run layout (names ending in "_FIRST") while nobody
// has played yet. OK or Enter takes the typed name: a blank one is refused with the empty-name text, one
// already in the list of players with the wrong-name text, either until the name is changed; any other
// becomes a new profile and closes the window. Cancel leads back to the list of players.

#include <string>

#include "GUI/GameDialog.h"

namespace Corvane {
class GuiEdit;
class GuiList;
class GuiText;
} // namespace Corvane

class TypeNameGui : public GameDialog {
public:
    TypeNameGui() : GameDialog("TypeNameGui.gui", "TypeNameGui") {}

    // Both layouts; the hint under the name field, and the wrong-name and empty-name texts from the layout's
    // script.
    void Load() override;
    // The first-run layout while the list of players is empty; the name field empty, the hint its own.
    void SetEnabled(bool on) override;

    // "_FIRST" while the first-run layout is in use, else empty.
    const std::string& GetSuffix() const { return mSuffix; }
    const std::string& GetHintCaption() const { return mHintCaption; }
    const std::string& GetWrongNameCaption() const { return mWrongNameCaption; }
    const std::string& GetEmptyNameCaption() const { return mEmptyNameCaption; }

protected:
    bool TakeInput(Corvane::GuiElement* pressed) override;
    bool AfterHide() override;

private:
    // The name rule for the typed name; the window closes when it made a profile.
    void TakeName(Corvane::GuiList& list, const Corvane::GuiEdit& edit, Corvane::GuiText& hint);
    // A missing window or control is reported once, not every frame; no name can be taken then.
    void ReportOnce(const char* message);

    GameWindow* mNormal = nullptr;
    GameWindow* mFirstRun = nullptr;
    std::string mSuffix;
    std::u16string mRejectedName;
    std::string mHintCaption;
    std::string mWrongNameCaption;
    std::string mEmptyNameCaption;
    bool mReported = false;
};
