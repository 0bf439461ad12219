/*
 * Sets up a backdrop with sky, picture, birds and a single river water layer.
 */
#include "Game/Bk04.h"

#include "Log/LogManager.h"

Bk04::Bk04()
    : LevelBackdrop(Scene{"bk04_sky.lua", "bk4.jpg", "bk04_birds.lua", 1.0f, "bk04_water.lua", {{"river_1", -0.01f}}})
{
}

Bk04::~Bk04()
{
    Corvane::LogWrite("Bk04::~Bk04()");
}
