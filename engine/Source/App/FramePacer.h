#pragma once
// Paces frames to the display's refresh when presenting does not: after each frame, how long to wait so
// that frames start one refresh period apart on average.

namespace Corvane {

class FramePacer {
public:
    // The time to wait now (seconds), given the time now and the refresh period. Frames keep to a grid of
    // periods: a frame a little late is made up by a shorter wait after the next one, and one later than a
    // whole period starts the grid again rather than running the frames after it unpaced.
    double WaitAfterFrame(double now, double period);
    // Forgets the grid (pacing was off).
    void Reset() { mLast = -1.0; }
    // A frame started the grid again at this time (its present waited for the refresh by itself).
    void Restart(double now) { mLast = now; }

private:
    double mLast = -1.0;
};

} // namespace Corvane
