/*
 * Fills one achievement's texts, prize and goal from a definitions table. Each field is changed
 * only when its key holds the matching type, and numbers pass through ToCount.
 */
#include "GUI/AchievementRecord.h"

#include <cmath>

#include "Script/LuaObject.h"
#include "Script/LuaStackGuard.h"

namespace {

void ReadText(const Corvane::LuaObject& table, const char* key, std::string& out)
{
    Corvane::LuaStackGuard guard(table.GetState());
    const Corvane::LuaObject value = table.GetByName(key);
    if (value.IsString())
        out = value.GetString();
}

void ReadCount(const Corvane::LuaObject& table, const char* key, uint32_t& out)
{
    Corvane::LuaStackGuard guard(table.GetState());
    const Corvane::LuaObject value = table.GetByName(key);
    if (value.IsNumber())
        out = AchievementRecord::ToCount(value.GetNumber());
}

} // namespace

uint32_t AchievementRecord::ToCount(double value)
{
    const double whole = std::trunc(value);
    // The negated test also catches NaN. For example, -3.7 gives 0, 5.9 gives 5, and 5e10 gives
    // UINT32_MAX.
    if (!(whole > 0.0))
        return 0;
    return whole >= double(UINT32_MAX) ? UINT32_MAX : uint32_t(whole);
}

void AchievementRecord::LoadData(const Corvane::LuaObject& table)
{
    if (!table.IsTable())
        return;
    ReadText(table, "Header", mHeader);
    ReadText(table, "Description", mDescription);
    ReadCount(table, "Prize", mPrize);
    ReadCount(table, "MaxProgress", mMaxProgress);
}
