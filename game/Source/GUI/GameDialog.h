#pragma once
// What every modal game window does with its GameWindow: built from a layout (or two, one in use at a
// time), switched on and off by the window manager, slid in with "show_window", its buttons read from the
// GUI manager's activated element by exact name while it takes input, slid out with "hide_window", and
// once it has faded out the window or action that follows. A window whose layout is missing has nothing
// to show and goes straight to what follows.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "Blank.h"
#include "GameWindow.h"

namespace Corvane {
class GuiElement;
}

class GameDialog : public Blank {
public:
    static constexpr uint8_t kNoWindow = 16;

    GameDialog(std::string layoutFile, std::string tableName);

    // Builds the layout's window, registered with the GUI manager and switched off.
    void Load() override;
    // One step of no time, so that the window's elements stand where they belong before it first shows.
    void Init() override;
    // The slide, then either the follow-up (the window has faded out) or the frame's input.
    bool Update(float dt) override;
    void Draw() override;
    // Off is immediate, without a fade; on slides the window in afresh. Either way nothing has been
    // pressed yet.
    void SetEnabled(bool on) override;

    // The window in use; null until Load, and when the layout is missing.
    GameWindow* GetWindowGui() const { return mWindow; }
    // Drawn this frame: from SetEnabled(true) until the fade-out has ended.
    bool IsShown() const { return mShown != 0; }

    // Main's window of that id, of that kind; null when there is none.
    static Blank* FindGameWindow(uint8_t id);
    template <typename T>
    static T* GetGameWindow(uint8_t id) { return dynamic_cast<T*>(FindGameWindow(id)); }
    // Shows a window through Main (16: none).
    static void ShowWindow(uint8_t id);

protected:
    // A window's own SetEnabled line: written when it shows, a trace when it is switched off with every
    // other window at each show.
    static void LogSetEnabled(bool on, const char* line);

    // Each frame while the window is up, fading out included (the volumes follow the sliders).
    virtual void WhileShown() {}
    // Each frame while the window takes input, with the GUI's activated element (null when none): by
    // default a press of an element, if any. The result is Update's.
    virtual bool TakeInput(Corvane::GuiElement* pressed);
    virtual void OnActivated(Corvane::GuiElement&) {}
    // Once the window has faded out: what follows. By default no window. The result is Update's.
    virtual bool AfterHide();

    // Builds one more of the owner's layouts (registered, switched off); null without a GUI manager or
    // the file.
    GameWindow* AddLayout(const std::string& layoutFile, const std::string& tableName);
    // The layout file is a script too: the string globals of those names in it, in the same order ("" for a
    // name that is no string there).
    std::vector<std::string> ReadLayoutStrings(std::initializer_list<const char*> names) const;
    // "click_button", when asked for, then the fade-out.
    void Close(bool withClick = true);
    // The element of that name in the window in use, of that kind, or null.
    template <typename T>
    T* Find(const std::string& name) const;

    GameWindow* mWindow = nullptr;      // the one in use; every window is the GUI manager's
    std::vector<GameWindow*> mLayouts; // every window of the owner, in the order built
    uint8_t mShown = 0;
    uint8_t mActed = 0; // a button started the fade-out; what it was decides what follows

private:
    std::string mLayoutFile;
    std::string mTableName;
};

template <typename T>
T* GameDialog::Find(const std::string& name) const
{
    return mWindow ? dynamic_cast<T*>(mWindow->GetByName(name)) : nullptr;
}
