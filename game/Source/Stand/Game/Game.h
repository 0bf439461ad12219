#pragma once
// Stand-in for the level screen (screen 0): no level exists yet, so the screen shows nothing of its own and
// plays nothing; it stands at its index, holds the frame tables while it lives, and runs the game's
// particle effects.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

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
    // Throws the level in play away and starts the given one: there are no levels yet, so the level is
    // whatever the builder makes (tests build the objects of a saved level with it).
    void StartLevel(uint16_t level)
    {
        mStarted.push_back(level);
        if (mBuilder)
            mBuilder(level);
    }
    void SetLevelBuilder(std::function<void(uint16_t)> builder) { mBuilder = std::move(builder); }
    const std::vector<uint16_t>& GetStartedLevels() const { return mStarted; }

private:
    std::unique_ptr<GameParticleManager> mParticles;
    std::function<void(uint16_t)> mBuilder;
    std::vector<uint16_t> mStarted;
};

CORVANE_DECLARE_ACCESSOR(Game)
