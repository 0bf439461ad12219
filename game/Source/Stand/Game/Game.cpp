#include "Game/Game.h"

CORVANE_DEFINE_ACCESSOR_TAG(Game, "Game.exe")
