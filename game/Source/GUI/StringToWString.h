#pragma once
// Narrow text (UTF-8, as the game writes numbers and reads its data) to the wide text that the engine's
// fonts and texts draw. The whole string is converted, embedded zeros included; a malformed sequence
// becomes U+FFFD.

#include <string>

std::u16string StringToWString(const std::string& text);
