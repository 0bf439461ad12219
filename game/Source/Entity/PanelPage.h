#pragma once
// What the entities' panel pages share: finding a page's buttons, showing and hiding them, prices against
// the level's money, and the task buttons that show the product they order.

#include <cstdint>
#include <string>

class EntityTaskQueue;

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
// A button of a page, and the word over it (the element <name>_TEXT) with it.
void Show(Corvane::GuiContainer& page, const char* name, bool shown);
// Shows the button with the price as its caption, off while the money is short.
void ShowPrice(Corvane::GuiContainer& page, const char* name, uint32_t price);
// The animation frames of an upgrade button: with its price (and at the last level), and while locked. A
// helper's upgrade button has them the other way round.
struct UpgradeFrames {
    uint16_t open = 0;
    uint16_t locked = 1;
};
inline constexpr UpgradeFrames kHelperUpgradeFrames{1, 0};
// An upgrade button at level of maxLevel, the map's shop having sold levels up to bought: the top mark at the
// last level, the price of the next level once it is sold (off while the money is short), else off with an
// empty caption and its locked frame.
void ShowUpgrade(Corvane::GuiButton* button, uint16_t level, uint16_t bought, uint16_t maxLevel, uint32_t price,
                 UpgradeFrames frames = {});
// A task button of the queue: open ones show the icon the queue shows for the task, its price, and are off
// while the money is short, the queue is full or enabled is false; closed ones show the padding frame, no
// caption, and are off.
void ShowTaskButton(Corvane::GuiButton* button, const EntityTaskQueue& queue, uint8_t task, bool open,
                    bool enabled = true);

// What the worker page of a garden or a building shows of its helper.
struct Worker {
    bool exists = false;     // the level placed a helper for the object
    bool hired = false;
    bool selling = false;    // the sale runs
    uint32_t buyPrice = 0;
    uint32_t refund = 0;     // what the sale pays
    uint16_t level = 0;      // the helper's upgrade level
    uint16_t bought = 0;     // the levels the map shop has sold
    uint16_t maxLevel = 0;
    uint32_t upgradePrice = 0;
};
// The worker page: hire with its price until the helper is hired; then upgrade (its price, the top mark at the
// last level, or locked until the map shop sells the next one) and sell (what it pays); during a sale only
// the button that stops it and the sale's progress. Each button's word stands above it.
void ShowWorkerPage(Corvane::GuiContainer& page, const Worker& worker);
// The hint of the worker page's button under the pointer, naming what it does.
void AskWorkerButtonHint(const Corvane::GuiContainer& page);

} // namespace PanelPage
