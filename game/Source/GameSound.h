#pragma once
// The game's one-shot sounds by name ("click_button", "show_window", ...): looked up quietly, so that a
// sound missing from the lists is simply not heard.

#include <string>

// Plays the named sound once, not looping; nothing without a sound manager or such a sound.
void PlayGameSound(const std::string& name);
