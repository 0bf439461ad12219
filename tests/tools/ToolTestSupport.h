#pragma once
// What the tool tests share: the message of the ToolError a step raises.

#include <functional>
#include <string>

#include "ToolKit/ToolError.h"

// "" when the step raises nothing.
inline std::string ToolErrorOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const Tools::ToolError& error) {
        return error.what();
    }
    return "";
}
