#pragma once
// Stand-in: the profile selection window, window 8, with its list "PROFILES_LIST".

#include "Blank.h"

namespace Corvane {
class GuiList;
}

class PlayerSelectGui : public Blank {
public:
    void Load() override {}
    void Init() override {}
    bool Update(float) override { return true; }
    void Draw() override {}
    Corvane::GuiList* GetProfileList() const { return mList; }
    Corvane::GuiList* mList = nullptr;
};
