#pragma once
// Stand-in for the start-up loading screen: a plain backdrop with a progress bar that grows to each new
// value over 0.2 seconds, drawn by the loading thread itself. The main thread meanwhile only pumps the
// window's messages (PumpMessages).

namespace Corvane {
class Sprite;
}

class MainLoadingScreen {
public:
    static constexpr float kStepSeconds = 0.2f;

    // Makes its sprites (on the loading thread).
    MainLoadingScreen();
    ~MainLoadingScreen();

    MainLoadingScreen(const MainLoadingScreen&) = delete;
    MainLoadingScreen& operator=(const MainLoadingScreen&) = delete;

    // Clamps p to 0..1 and draws whole frames from the calling thread until the bar has grown from the
    // previous value to p; 0 starts again from nothing and draws no frame.
    void SetProgress(float p);
    // Gives the sprites back.
    void Release();

    float GetProgress() const { return mCurrent; }

private:
    void DrawFrame(float shown);

    Corvane::Sprite* mBackground = nullptr; // the sprite manager's until Release
    Corvane::Sprite* mPanel = nullptr;
    Corvane::Sprite* mBar = nullptr;
    float mPrevious = 0.0f;
    float mCurrent = 0.0f;
};

// Dispatches every waiting window message; the main thread calls it while a loading thread works.
void PumpMessages();
