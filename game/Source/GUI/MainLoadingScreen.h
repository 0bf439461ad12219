#pragma once
// The screen of the game's start-up load: a backdrop, a progress bar and the panel framing it, drawn by
// the loading thread at each progress step (see ProgressScreen). The main thread meanwhile only pumps
// the window's messages.

#include "GUI/ProgressScreen.h"
#include "Util/Rect.h"
#include "Util/Vector2.h"

namespace Corvane {
class Sprite;
}

class MainLoadingScreen : public ProgressScreen {
public:
    // The bar's picture keeps this many pixels of its left end out of sight: the panel's rim covers them.
    static constexpr float kBarLead = 10.0f;

    // Makes its sprites from "main_load.lua" (on the loading thread).
    MainLoadingScreen();
    ~MainLoadingScreen() override;

    // Gives the sprites back.
    void Release();

    // The part of the bar's picture shown at fraction f of the whole bar: its right end, (width - 10) x f
    // wide, so that it grows rightwards from the bar's place.
    static Corvane::Rect BarSource(const Corvane::Rect& whole, float f);

    Corvane::Sprite* GetBar() const { return mBar; }

protected:
    bool DrawFrame(float f, float frameTime) override;

private:
    Corvane::Sprite* mBackground = nullptr; // the sprite manager's until Release
    Corvane::Sprite* mBar = nullptr;
    Corvane::Sprite* mPanel = nullptr;
};
