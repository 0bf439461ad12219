#pragma once
// What the start's end-to-end tests look for in the game's pictures.

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "GameDriver.h"

namespace ScreenChecks {

inline int Channel(uint32_t pixel, int shift)
{
    return int(pixel >> shift & 0xFF);
}

inline bool IsBlack(uint32_t pixel)
{
    return (pixel & 0xFFFFFF) == 0;
}

// The white of captions and list rows.
inline bool IsInkWhite(uint32_t pixel)
{
    return Channel(pixel, 16) > 225 && Channel(pixel, 8) > 225 && Channel(pixel, 0) > 225;
}

// Waits for the window and for its fade-in to end, then takes its picture.
inline void ShowAndShoot(GameDriver& game, int window, const std::string& picture)
{
    ASSERT_TRUE(game.WaitForWindow(window));
    game.StepFor(0.5f);
    ASSERT_FALSE(game.Screenshot(picture).empty());
}

} // namespace ScreenChecks
