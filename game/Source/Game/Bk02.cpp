/*
 * A backdrop of sky and picture alone, with no birds and no water.
 */
#include "Game/Bk02.h"

#include "Log/LogManager.h"

Bk02::Bk02() : LevelBackdrop(Scene{"bk02_sky.lua", "bk2.jpg", nullptr, 1.0f, nullptr, {}}) {}

Bk02::~Bk02()
{
    Corvane::LogWrite("Bk02::~Bk02()");
}
