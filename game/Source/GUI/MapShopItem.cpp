#include "GUI/MapShopItem.h"

#include <cmath>

#include "Script/LuaObject.h"

namespace {
void ReadU16(const Corvane::LuaObject& table, const char* key, uint16_t& out)
{
    const Corvane::LuaObject value = table.GetByName(key);
    if (!value.IsNumber())
        return;
    const float number = value.GetNumber();
    out = std::isfinite(number) && number > 0.0f ? uint16_t(std::fmin(number, 65535.0f)) : 0;
}
} // namespace

void MapShopItem::Load(const Corvane::LuaObject& table)
{
    if (!table.IsTable())
        return;
    float x = 0.0f, y = 0.0f;
    if (table.GetByName("Pos").GetNumbers2(x, y))
        mPos = Corvane::Vector2(x, y);
    ReadU16(table, "Index", mIndex);
    ReadU16(table, "MaxPoints", mMaxPoints);
    const Corvane::LuaObject hint = table.GetByName("Hint");
    if (hint.IsString())
        mHint = hint.GetString();
}

void MapShopItem::SetPoints(uint16_t points)
{
    if (points <= mMaxPoints)
        mPoints = points;
    mState = mPoints == mMaxPoints ? kComplete : mPoints == 0 ? kAvailable : kPartlyBought;
}
