#pragma once
// Stand-in for the hint manager: no hint lists are read and no hint is ever shown; the requests of the
// level's objects are kept (the last one of the frame) so that tests can see them.

#include <cstdint>
#include <string>

#include "Util/Vector2.h"

class HintManager {
public:
    void Load() {}
    void Reset() {}
    void Update(float) {}
    void Draw() {}
    void ShowHint(const std::string& name, const Corvane::Vector2& point, int32_t priority)
    {
        mLastName = name;
        mLastPoint = point;
        mLastPriority = priority;
    }
    const std::string& GetLastName() const { return mLastName; }
    const Corvane::Vector2& GetLastPoint() const { return mLastPoint; }

private:
    std::string mLastName;
    Corvane::Vector2 mLastPoint;
    int32_t mLastPriority = 0;
};
