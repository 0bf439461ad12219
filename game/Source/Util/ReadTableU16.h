#pragma once
// A whole number of a data table for a 16-bit field: truncated toward zero, negative or not finite as 0,
// beyond 65535 as 65535.

#include <cstdint>

namespace Corvane {
class LuaObject;
}

// Leaves out untouched (false) when the key holds no number.
bool ReadTableU16(const Corvane::LuaObject& table, const char* key, uint16_t& out);
