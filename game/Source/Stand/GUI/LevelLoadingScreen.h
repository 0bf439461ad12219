#pragma once
// Stand-in for the level loading screen: the start-up screen's plain backdrop and progress bar, drawn by
// the level loading thread itself.

#include "GUI/MainLoadingScreen.h"

class LevelLoadingScreen : public MainLoadingScreen {};
