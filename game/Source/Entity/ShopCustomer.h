#pragma once
// What the shop's counter asks of a customer beyond what every character has: how many units of its dream
// it wants, and being told that the counter is done with it (with the goods handed over, or none). A
// customer kind derives from it beside Pers; the shop treats any other character as wanting one unit.

#include <cstdint>

class ShopCustomer {
public:
    virtual ~ShopCustomer() = default;

    virtual uint32_t GetWantedCount() const = 0;
    // The heroine has handed the goods over (the character's goods code holds them) or found none.
    virtual void FinishBuying() = 0;
};
