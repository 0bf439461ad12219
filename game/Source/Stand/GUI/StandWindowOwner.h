#pragma once
// Stand-in helper (no class of the game; it goes with the last stand-in window): the owner pattern every
// game window follows, shared by the stand-in owners until the real ones land. The owner builds one
// GameWindow from its layout (or several, one in use at a time), shows it when switched on, steps it each
// frame, lets a press on one of its buttons close it with "click_button", and asks for the next window
// once it has faded out.

#include <cstdint>
#include <string>
#include <vector>

#include "Blank.h"
#include "GameWindow.h"

namespace Corvane {
class GuiElement;
}

class StandWindowOwner : public Blank {
public:
    StandWindowOwner(std::string layoutFile, std::string tableName);

    void Load() override;
    void Init() override;
    bool Update(float dt) override;
    void Draw() override;
    void SetEnabled(bool on) override;

    // The window in use; null until Load.
    GameWindow* GetWindowGui() const { return mWindow; }
    bool IsShown() const { return mShown != 0; }

protected:
    // A press on an element of the window in use; true when it closes the window (the caller then plays
    // nothing more and starts the fade-out). By default every button closes it with "click_button".
    virtual bool OnPress(Corvane::GuiElement& element);
    // The window that follows once this one has faded out (16: none).
    virtual uint8_t NextWindow() { return 16; }
    // Each frame while the window is shown, before its buttons are read.
    virtual void WhileShown() {}
    // Builds a layout's window (registered with the GUI manager, switched off) and keeps it among the
    // owner's windows; null without a GUI manager. Load builds the first; owners of two add the second.
    GameWindow* AddLayout(const std::string& layoutFile, const std::string& tableName);
    // Shows a press being taken, then fades the window out.
    void Close(bool withClick = true);
    // The element of that name in the window in use, of that kind, or null.
    template <typename T>
    T* Find(const std::string& name) const;

    GameWindow* mWindow = nullptr;      // the one in use; the windows are the GUI manager's
    std::vector<GameWindow*> mLayouts; // every window of the owner
    uint8_t mShown = 0;
    uint8_t mActed = 0;

private:
    std::string mLayoutFile;
    std::string mTableName;
};

template <typename T>
T* StandWindowOwner::Find(const std::string& name) const
{
    return mWindow ? dynamic_cast<T*>(mWindow->GetByName(name)) : nullptr;
}
