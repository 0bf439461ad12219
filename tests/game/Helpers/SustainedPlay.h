#pragma once
// What the tests of the helpers over minutes of play share: the storehouse window opened and a cell freed
// through it, the animation a character plays, and a clock of how long each helper spends in his idle poses.

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "GUI/GameDialog.h"
#include "GUI/StoreHouseGUI.h"
#include "Game/LevelTaskInfo.h"
#include "PlayByClicks.h"
#include "Pers/PersAnimatedManager.h"

namespace SustainedPlay {

inline std::string Playing(const Pers& pers)
{
    return pers.GetPersAnimated() ? pers.GetPersAnimated()->GetName() : std::string();
}

inline bool IsIdlePose(const std::string& name)
{
    return name.rfind("idle", 0) == 0;
}

// Press (PlayByClicks) with the click on the part of the object farthest from its helper, who takes a
// click on him for one on his workplace's worker page.
inline bool PressBeside(GameDriver& game, Entity& object, const Pers& helper, int32_t page, const std::string& button,
                        float lift = 0.0f)
{
    object.SetSelectState(page);
    const Corvane::Rect& r = object.GetHitRect();
    const Corvane::Vector2 middle = PlayByClicks::Middle(r, lift);
    const float feet = helper.RootPosition().x;
    Corvane::Vector2 at = middle;
    for (float x : {r.left + 12.0f, r.right - 12.0f})
        if (std::fabs(x - feet) > std::fabs(at.x - feet))
            at.x = x;
    game.Click(at.x, at.y);
    return game.ClickElement(button);
}

// Units of goods in the storehouse, of every kind.
inline int32_t Units(EntityStorehouse& store)
{
    int32_t units = 0;
    for (const auto& [goods, count] : store.GetCells().CountGoods())
        units += count;
    return units;
}

// Opens the storehouse window by a click on its flag: the window once it has slid in, null when none came.
inline StoreHouseGUI* OpenStorehouseWindow(GameDriver& game, EntityStorehouse& store)
{
    game.ClickMiddle(store.GetFlagRect());
    if (!game.WaitForWindow(0))
        return nullptr;
    auto* window = dynamic_cast<StoreHouseGUI*>(GameDialog::FindGameWindow(0));
    game.StepFor(0.6f);
    return window;
}

// Opens the storehouse window by its flag, moves one unit of the goods (or all of them) onto the shop's
// shelves and closes it with OK: true when a cell came free.
inline bool FreeACell(GameDriver& game, EntityStorehouse& store, uint8_t goods, bool all = false)
{
    const int32_t before = Units(store);
    StoreHouseGUI* window = OpenStorehouseWindow(game, store);
    if (!window)
        return false;
    // The sale page lists the storehouse's goods a row each, by code.
    const auto& rows = window->GetStoreGoods();
    const auto found = rows.find(goods);
    const auto row = std::distance(rows.begin(), found) + 1;
    if (found == rows.end() || !game.ClickElement(std::to_string(row) + (all ? "_all" : "_one")) ||
        !game.ClickElement("StoreShop_OK") || !game.WaitForWindow(GameDriver::kNoWindow))
        return false;
    return Units(store) < before;
}

// Seconds a helper spends in idle poses, and in all, while the clock is stepped each frame.
struct IdleClock {
    float idle = 0.0f;
    float total = 0.0f;
    void Tick(const Pers& pers, float dt)
    {
        total += dt;
        if (IsIdlePose(Playing(pers)))
            idle += dt;
    }
};

// Steps the game for the seconds (frames of frame seconds) with the helper left alone, timing his idle
// poses; the first pose after five seconds is pictured under the name. Prints what it saw.
inline IdleClock WatchIdle(GameDriver& game, const Pers& helper, float seconds, float frame, const std::string& picture,
                           bool* pictured)
{
    IdleClock clock;
    *pictured = false;
    game.WaitUntil([&] {
        clock.Tick(helper, frame);
        if (!*pictured && IsIdlePose(Playing(helper)) && clock.total > 5.0f)
            *pictured = !game.Screenshot(picture).empty();
        return clock.total >= seconds;
    }, int(seconds / frame) + 10);
    std::printf("%s: %.1f s of %.1f s in idle poses\n", picture.c_str(), clock.idle, clock.total);
    return clock;
}

} // namespace SustainedPlay
