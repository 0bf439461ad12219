#pragma once
// Stand-in for the level screen (screen 0): no level exists yet, so the screen shows nothing and plays
// nothing; the shell only needs it to stand at its index.

#include <cstdint>

#include "Blank.h"
#include "NamedContainer.h"
#include "Util/Singleton.h"

class Game : public Blank, public NamedContainer, public Corvane::Singleton<Game> {
public:
    void Load() override {}
    void Init() override {}
    bool Update(float) override { return true; }
    void Draw() override {}
    // Throws the level in play away and starts the given one: there are no levels yet.
    void StartLevel(uint16_t) {}
};

CORVANE_DECLARE_ACCESSOR(Game)
