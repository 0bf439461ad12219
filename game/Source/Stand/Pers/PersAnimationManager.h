#pragma once
// Stand-in for the game-wide cache of the characters' animation sets: the level screen makes it while it
// lives; no set is loaded yet.

#include "Util/Singleton.h"

class PersAnimationManager : public Corvane::Singleton<PersAnimationManager> {};
