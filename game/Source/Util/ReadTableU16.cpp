/*
 * Converts one table number for a 16-bit field: 2.7 gives 2, -5 or NaN gives 0, and 70000 gives
 * 65535.
 */
#include "Util/ReadTableU16.h"

#include <cmath>

#include "Script/LuaObject.h"

bool ReadTableU16(const Corvane::LuaObject& table, const char* key, uint16_t& out)
{
    const Corvane::LuaObject value = table.GetByName(key);
    if (!value.IsNumber())
        return false;
    const float number = value.GetNumber();
    out = std::isfinite(number) && number > 0.0f ? uint16_t(std::fmin(number, 65535.0f)) : 0;
    return true;
}
