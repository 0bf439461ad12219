#pragma once
// What the two loading screens share: a progress value that each call approaches over 0.2 seconds of
// frames drawn by the calling (loading) thread itself, which owns the device meanwhile; the screens say
// what a frame shows at a given fraction.

#include <cstdint>

class ProgressScreen {
public:
    static constexpr float kStepSeconds = 0.2f;
    // However long a screen's own animations would run, a step ends this long after it began.
    static constexpr float kLongestStep = 5.0f;

    ProgressScreen() = default;
    virtual ~ProgressScreen() = default;

    ProgressScreen(const ProgressScreen&) = delete;
    ProgressScreen& operator=(const ProgressScreen&) = delete;

    // p is clamped to 0..1. Zero starts afresh from nothing and draws no frame; any other value draws
    // frames from the calling thread until the shown fraction has moved from the last value to p.
    void SetProgress(float p);

    float GetPrevious() const { return mPrevious; }
    float GetCurrent() const { return mCurrent; }
    // Frames drawn by the last SetProgress.
    uint32_t GetFramesDrawn() const { return mFramesDrawn; }

    // The fraction shown s seconds into a step from previous to current (s is capped at the step's length).
    static float Shown(float previous, float current, float s);

protected:
    // At progress 0, before anything else of the run's new load is shown.
    virtual void OnRestart() {}
    // One frame at fraction f; frameTime is the time since the last frame. True while something of the
    // frame still moves and wants more frames once the step's time is up.
    virtual bool DrawFrame(float f, float frameTime) = 0;
    // After each frame has been shown.
    virtual void AfterPresent() {}

private:
    float mPrevious = 0.0f;
    float mCurrent = 0.0f;
    uint32_t mFramesDrawn = 0;
};
