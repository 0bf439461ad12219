#pragma once
// One shelf place of the shop or the storehouse: at most one unit of one goods kind, with the icon's rise
// and sink animation and the customer place that has reserved it.

#include <cstdint>

#include "Util/Vector2.h"

struct StoreCell {
    // Seconds at speed 1 for an icon to rise fully, and the phase of an icon at rest.
    static constexpr float kAppearTime = 0.5f;

    StoreCell() = default;
    explicit StoreCell(uint8_t goods) : code(goods) {}

    // Being taken: the goods still show, sinking, but are no longer there for anyone.
    bool IsAvailable() const { return speed >= 0.0f; }
    bool IsFree() const { return enabled != 0 && IsAvailable() && code == 0; }
    bool HasGoods() const { return code != 0 && IsAvailable(); }
    bool IsAtRest() const { return speed == 0.0f; }
    // Empty at once: no goods, no reservation, no animation.
    void Empty()
    {
        code = 0;
        buyer = 0;
        phase = 0.0f;
        speed = 0.0f;
    }

    uint8_t code = 0;
    Corvane::Vector2 position;
    float phase = 0.0f;
    float speed = 0.0f;  // 0 at rest, 1 appearing, -1 being taken
    uint8_t enabled = 1; // the place exists at the owner's upgrade
    uint16_t buyer = 0;  // the customer place that reserved the goods (shop), 0 none
};
