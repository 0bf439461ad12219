/*
 * Fills a correction record's five floats from a Lua table one key at a time; any value that is
 * missing, is not a number or is not finite keeps what the field held before.
 */
#include "Pers/CorrectionRecord.h"

#include <cmath>

#include "Log/LogManager.h"
#include "Script/LuaObject.h"
#include "Script/LuaStackGuard.h"

void CorrectionRecord::Load(const Corvane::LuaObject& table)
{
    if (!table.IsTable()) {
        Corvane::LogWrite("Error loading correction data table! object is not a table");
        return;
    }
    // Restores the Lua stack after each GetByName in the loop.
    Corvane::LuaStackGuard guard(table.GetState());
    const std::pair<const char*, float*> fields[] = {{"angle", &angle}, {"sX", &sX}, {"sY", &sY}, {"pX", &pX}, {"pY", &pY}};
    for (const auto& [key, value] : fields) {
        Corvane::LuaObject number = table.GetByName(key);
        // A NaN or an infinity in the file never reaches the goods bone.
        if (number.IsNumber() && std::isfinite(number.GetNumber()))
            *value = number.GetNumber();
    }
}
