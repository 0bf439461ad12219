#pragma once
// What the level's two windows do to their layouts' elements by name: a text set, an element shown or
// hidden, and the clock text both windows print. A name the layout lacks does nothing.

#include <cstdint>
#include <string>

namespace Corvane {
class GuiContainer;
}

class WindowTexts {
public:
    static void SetText(Corvane::GuiContainer* window, const char* element, const std::u16string& text);
    static void SetVisible(Corvane::GuiContainer* window, const char* element, bool visible);
    static bool IsVisible(Corvane::GuiContainer* window, const char* element);
    // Minutes and seconds, each with a leading "0" below 10, joined by ":" ("03:07", "61:30").
    static std::u16string Clock(uint32_t minutes, uint32_t seconds);
    static std::u16string Number(uint32_t value);
};
