#pragma once
// What the entities' panel pages share: finding a page's buttons, showing and hiding them, prices against
// the level's money, and the task buttons that show the product they order.

#include <cstdint>
#include <string>

namespace Corvane {
class GuiButton;
class GuiContainer;
class GuiElement;
} // namespace Corvane

namespace PanelPage {

std::u16string Price(uint32_t value);
// The level's money, 0 without a level or below zero.
uint32_t Money();
Corvane::GuiButton* Button(Corvane::GuiContainer& page, const char* name);
// A hidden element takes no clicks: hiding also disables, showing enables.
void Show(Corvane::GuiElement* element, bool shown);
void Show(Corvane::GuiContainer& page, const char* name, bool shown);
// Shows the button with the price as its caption, off while the money is short.
void ShowPrice(Corvane::GuiContainer& page, const char* name, uint32_t price);
// A task button: open ones show the icon the task queue shows for the task, its price, and are off while the
// money is short or enabled is false; closed ones show the padding frame, no caption, and are off.
void ShowTaskButton(Corvane::GuiButton* button, uint8_t task, bool open, bool enabled = true);

} // namespace PanelPage
