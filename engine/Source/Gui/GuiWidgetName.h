#pragma once
// The "Name" every layout widget must have: read into `name`, or the widget's fatal check
// "Teg 'Name' not found. (<where>)" reported at the widget's own source place.

#include <string>

#include "Log/ReportAssert.h"
#include "Script/LuaObject.h"
#include "Script/LuaStackGuard.h"

namespace Corvane {

inline bool ReadWidgetName(const LuaObject& entry, const char* where, const char* file, int line, std::string& name)
{
    LuaStackGuard guard(entry.GetState());
    LuaObject value = entry.GetByName("Name");
    if (!value.IsString()) {
        if (ReportAssert("Corvane.dll", std::string("Teg 'Name' not found. (") + where + ")", file, line) ==
            ASSERT_OK)
            BreakIfDebugged();
        return false;
    }
    name = value.GetString();
    return true;
}

} // namespace Corvane
