/*
 * Defines the GameInfo singleton's accessor under the "Game.exe" tag, to match the declaration in
 * its header.
 */
#include "Game/GameInfo.h"

CORVANE_DEFINE_ACCESSOR_TAG(GameInfo, "Game.exe")
