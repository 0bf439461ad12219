/*
 * Fills one shop slot from its Lua table and sets its bought points, deriving the slot's state
 * from them.
 */
#include "GUI/MapShopItem.h"

#include <cmath>

#include "Script/LuaObject.h"
#include "Util/ReadTableU16.h"

void MapShopItem::Load(const Corvane::LuaObject& table)
{
    if (!table.IsTable())
        return;
    float x = 0.0f, y = 0.0f;
    if (table.GetByName("Pos").GetNumbers2(x, y))
        mPos = Corvane::Vector2(x, y);
    ReadTableU16(table, "Index", mIndex);
    ReadTableU16(table, "MaxPoints", mMaxPoints);
    const Corvane::LuaObject hint = table.GetByName("Hint");
    if (hint.IsString())
        mHint = hint.GetString();
}

void MapShopItem::SetPoints(uint16_t points)
{
    if (points <= mMaxPoints)
        mPoints = points;
    // With 3 steps, 3 points is complete, 0 is available, and 1 or 2 is partly bought; too many
    // points keep the old count.
    mState = mPoints == mMaxPoints ? kComplete : mPoints == 0 ? kAvailable : kPartlyBought;
}
