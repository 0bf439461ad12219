#pragma once
// Stand-in for the level screen (screen 0): no level exists yet, so the screen shows nothing of its own and
// plays nothing; it stands at its index, holds the frame tables while it lives, and runs the game's
// particle effects.

#include <cstdint>
#include <memory>

#include "Blank.h"
#include "NamedContainer.h"
#include "Util/Singleton.h"

class GameParticleManager;

class Game : public Blank, public NamedContainer, public Corvane::Singleton<Game> {
public:
    Game();
    ~Game() override;

    void Load() override;
    void Init() override {}
    bool Update(float eltime) override;
    void Draw() override;
    // Throws the level in play away and starts the given one: there are no levels yet.
    void StartLevel(uint16_t) {}

private:
    std::unique_ptr<GameParticleManager> mParticles;
};

CORVANE_DECLARE_ACCESSOR(Game)
