#pragma once
// Stand-in for the end-of-level statistics (window 2): shows its layout; any of its buttons closes it, and
// once it has gone the won level is recorded and left for the level map.

#include "Game/Game.h"
#include "GUI/StandWindowOwner.h"

class LevelStatisticsWindow : public StandWindowOwner {
public:
    LevelStatisticsWindow() : StandWindowOwner("LevelStatistics.lua", "LevelStatisticsWindow") {}

protected:
    uint8_t NextWindow() override
    {
        if (Game* game = Game::GetSingletonPtr()) {
            game->LevelComplete();
            game->LeaveLevel(Game::kScreenMap);
        }
        return 16;
    }
};
