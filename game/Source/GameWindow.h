#pragma once
// A modal game window: the GUI container of a layout that slides in from the upper left while it fades
// in, rests where the layout put it, and slides out to the upper right while it fades out, darkening the
// whole screen under it with its fade. The window's owner shows it, steps it once a frame, reacts to its
// buttons and asks for the next window once IsActive says it has gone.

#include <cstdint>
#include <string>

#include "Gui/GuiContainer.h"
#include "Util/Vector2.h"

namespace Corvane {
class Sprite;
}

class GameWindow : public Corvane::GuiContainer {
public:
    enum State : int32_t { kShowing = 0, kShown = 1, kHiding = 2 };

    static constexpr float kSpeed = 600.0f; // layout units per second
    static constexpr float kRate = 2.5f;    // alpha gained per second while showing; hiding loses twice as much
    static constexpr float kDimAlpha = 0.4f;

    // Builds the container from the layout table of that name in the script file (".gui" or ".lua").
    GameWindow(const std::string& scriptFile, const std::string& tableName);
    ~GameWindow() override;

    // Starts the slide-in from the top-left start place at alpha 0, input on, with "show_window".
    void Show();
    // Starts the slide-out from wherever the window stands, with "hide_window". Input ends at once: the
    // window is still drawn while it fades, but a second press must not repeat its button's action.
    void Hide();
    // False once the slide-out has faded to nothing (the container is then disabled) until the next Show.
    bool IsActive();
    // From Hide on, the window takes no input, neither clicks nor keys: a second press while it fades would
    // repeat its button's action (a second save, a second deletion). Owners ask before they react.
    bool TakesInput() const { return mState != kHiding; }
    // One step of the slide and the fade; the owner calls it once a frame. A step that would reach or pass
    // the target ends exactly on it.
    void Update(float dt);
    using Corvane::GuiContainer::Update;
    void Draw() override;
    // No input while the window fades out.
    void ProcessInput() override;

    int32_t GetState() const { return mState; }
    float GetProgress() const { return mProgress; }
    const Corvane::Vector2& GetShowFrom() const { return mShowFrom; }
    const Corvane::Vector2& GetRestPos() const { return mRestPos; }
    const Corvane::Vector2& GetHideTo() const { return mHideTo; }

private:
    Corvane::Vector2 mShowFrom;
    Corvane::Vector2 mRestPos;
    Corvane::Vector2 mHideTo;
    int32_t mState = kShowing; // no operation sets kShown: a shown window rests in kShowing
    float mProgress = 0.0f;    // 0..1, the alpha of the whole container
    float mSpeed = kSpeed;
    float mRate = kRate;
    Corvane::Sprite* mDim = nullptr; // owned by the sprite manager
};
