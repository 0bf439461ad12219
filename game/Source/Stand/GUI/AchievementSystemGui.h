#pragma once
// Stand-in for the achievements window (window 6): shows its layout; any of its buttons closes it.

#include "GUI/StandWindowOwner.h"

class AchievementSystemGui : public StandWindowOwner {
public:
    AchievementSystemGui() : StandWindowOwner("AchievementGui.lua", "AchievementGui") {}
    // Which list opens (1: the achievements won); the stand-in has only the one page.
    void SetBookMark(int32_t mark) { mBookMark = mark; }
    int32_t GetBookMark() const { return mBookMark; }

private:
    int32_t mBookMark = 0;
};
