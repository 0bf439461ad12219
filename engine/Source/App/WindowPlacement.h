#pragma once
// Where the windowed game goes: its client size, shrunk at its own aspect ratio when the decorated window
// does not fit the work area, and the outer window centred in the work area.

#include "Platform/Window.h"

namespace Corvane {

struct WindowPlacement {
    int x = 0;            // outer top-left corner on the screen
    int y = 0;
    int clientWidth = 0;
    int clientHeight = 0;
};

WindowPlacement ComputeWindowedPlacement(int width, int height, const Platform::ScreenMetrics& metrics);

} // namespace Corvane
