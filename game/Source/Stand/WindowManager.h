#pragma once
// Stand-in: the game windows by id.

#include <cstdint>
#include <map>

#include "Blank.h"

class WindowManager {
public:
    Blank* GetWindow(uint8_t id)
    {
        auto found = mWindows.find(id);
        return found == mWindows.end() ? nullptr : found->second;
    }
    std::map<uint8_t, Blank*> mWindows; // not owned
};
