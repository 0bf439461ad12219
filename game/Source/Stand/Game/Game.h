#pragma once
// Stand-in for the level screen (screen 0): it holds the level in play and the panel, starts a level from
// its file and hands the frame to them, holds the frame tables while it lives, and runs the game's particle
// effects. No music, no medals, no end of level of its own yet.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Blank.h"
#include "NamedContainer.h"
#include "Util/Singleton.h"

class GameParticleManager;
class GamePanel;
class Level;
class PersAnimationManager;

class Game : public Blank, public NamedContainer, public Corvane::Singleton<Game> {
public:
    static constexpr uint16_t kScreenMap = 1;

    Game();
    ~Game() override;

    // The effects, an empty first level and the panel.
    void Load() override;
    // The parts, each time the screen starts.
    void Init() override;
    // The level stands still (time 0) while a window is up, and is not updated under the storehouse window.
    bool Update(float eltime) override;
    void Draw() override;

    // Throws the level in play away and starts the given one from its file, then shows the screen; a level
    // that cannot be played is logged and the map shows again. With a level builder set (tests), the
    // builder makes the new level's objects instead of its file.
    void StartLevel(uint16_t level);
    // The panel off, then the screen of that index.
    void LeaveLevel(uint16_t screen);
    void SetLevelBuilder(std::function<void(uint16_t)> builder) { mBuilder = std::move(builder); }
    const std::vector<uint16_t>& GetStartedLevels() const { return mStarted; }
    Level* GetLevel() const;

private:
    // A new empty level in place of the one in play, which is deleted first.
    Level* ReplaceLevel();

    std::unique_ptr<GameParticleManager> mParticles;
    std::unique_ptr<PersAnimationManager> mAnimations;
    GamePanel* mPanel = nullptr; // the container's once Load has added it
    std::function<void(uint16_t)> mBuilder;
    std::vector<uint16_t> mStarted;
};

CORVANE_DECLARE_ACCESSOR(Game)
