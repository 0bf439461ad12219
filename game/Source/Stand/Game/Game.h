#pragma once
// Stand-in: the level screen, as far as continuing a saved level needs it. Tests set what building a
// level does.

#include <cstdint>
#include <functional>
#include <vector>

#include "Util/Singleton.h"

class Game : public Corvane::Singleton<Game> {
public:
    void StartLevel(uint16_t level)
    {
        mStarted.push_back(level);
        if (mBuildLevel)
            mBuildLevel(level);
    }
    std::vector<uint16_t> mStarted;
    std::function<void(uint16_t)> mBuildLevel;
};
