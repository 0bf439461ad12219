// The level map as a new player sees it, photographed as the game draws it
// (build/screenshots/pictures_map.png): the path crosses the water on bridges and landings.

#include <gtest/gtest.h>

#include "GameDriver.h"

TEST(PicturesPlayed, TheMapsPathCrossesItsWaterOnWood)
{
    GameDriver game;
    ASSERT_TRUE(game.StartToMap());
    ASSERT_FALSE(game.Screenshot("pictures_map").empty());

    // The buttons over the pond stand on wooden landings, not on the water: level 26's middle is wood.
    const uint32_t landing = game.GamePixel(143.0f, 352.0f);
    EXPECT_FALSE((landing & 0xFF) > ((landing >> 16) & 0xFF) + 40) << std::hex << landing;
}
