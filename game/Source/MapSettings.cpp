#include "MapSettings.h"

#include <cmath>
#include <cstdint>

#include "Log/ReportAssert.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"

using namespace Corvane;

namespace {

// A number from the script as an integer, truncated toward zero and kept inside the 32-bit range (NaN
// gives 0); anything else leaves the value as it was.
void ReadInteger(const LuaObject& value, int32_t& out)
{
    if (!value.IsNumber())
        return;
    const double number = std::trunc(double(value.GetNumber()));
    if (std::isnan(number))
        out = 0;
    else if (number <= double(INT32_MIN))
        out = INT32_MIN;
    else if (number >= double(INT32_MAX))
        out = INT32_MAX;
    else
        out = int32_t(number);
}

// Calls read(entry) for each table among the entries of a list; other values are skipped.
template <typename Read>
void ForEachListTable(const LuaObject& list, Read&& read)
{
    ForEachListValue(list, [&](const LuaObject& entry) {
        if (entry.IsTable())
            read(entry);
    });
}

} // namespace

MapSettings::MapSettings() = default;

MapSettings::~MapSettings() = default;

void MapSettings::Load()
{
    // Loading again replaces the levels rather than appending a second copy.
    mLevels.clear();
    LuaScript script;
    script.LoadFile("MapSettings.lua", true);
    LuaStackGuard guard(script.GetState());
    ForEachListTable(script.GetScriptGlobal("MapSettings"), [&](const LuaObject& level) {
        MapSettingItem item;
        ReadInteger(level.GetByName("sceneryItem"), item.sceneryItem);
        ForEachListTable(level.GetByName("shopItems"), [&](const LuaObject& shopItem) {
            int32_t id = 0, upgrade = 1;
            ReadInteger(shopItem.GetByName("id"), id);
            ReadInteger(shopItem.GetByName("upgrade"), upgrade);
            item.shopItems.push_back({id, upgrade});
        });
        mLevels.push_back(std::move(item));
    });
    ReadInteger(script.GetScriptGlobal("ProgressStartLevel"), mProgressStartLevel);
    ReadInteger(script.GetScriptGlobal("ProgressSwapLevel"), mProgressSwapLevel);
}

const MapSettingItem& MapSettings::GetLevel(uint32_t level) const
{
    if (level < mLevels.size())
        return mLevels[level];
    CORVANE_CHECK_TAG("Game.exe", false, "Trying to get wrong level while loading map settings!");
    static const MapSettingItem kNoLevel;
    return mLevels.empty() ? kNoLevel : mLevels[0];
}
