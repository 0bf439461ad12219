#pragma once
// The screen on which levels are played (screen 0): it holds the level in play and the panel, starts a
// level from its file with the level's tune, hands the frame to them (the level stands still while a window
// is up, and is neither updated nor drawn under the storehouse window), runs the game's effects, and when a
// level is won records the medal, the reached level and what the achievements count.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Blank.h"
#include "Game/GameInfo.h"
#include "NamedContainer.h"
#include "Util/Singleton.h"

class GameParticleManager;
class GamePanel;
class Level;
class LevelTaskInfo;
class PersAnimationManager;

class Game : public Blank, public NamedContainer, public Corvane::Singleton<Game> {
public:
    static constexpr uint16_t kScreenMap = 1;
    static constexpr uint8_t kStorehouseWindow = 0;
    static constexpr uint8_t kNoWindow = 16;
    // The money key M gives while the cheat switch is on.
    static constexpr int32_t kCheatMoney = 10000;

    Game();
    ~Game() override;

    // The effects, an empty first level and the panel.
    void Load() override;
    // The parts, each time the screen starts.
    void Init() override;
    bool Update(float eltime) override;
    void Draw() override;

    // Throws the level in play away and starts the given one from its file with its tune, then shows the
    // screen with the panel inactive until the window over it closes. A level that cannot be played is
    // logged and the map shows again with no window: false. With a level builder set (tests), the builder
    // makes the new level's objects instead of its file.
    bool StartLevel(uint16_t level);
    // The panel off, then the screen of that index.
    void LeaveLevel(uint16_t screen);
    // The level in play is won: the reached level (and the map's progress), the sales tally, the
    // achievements and the medal by the time played.
    void LevelComplete();

    void SetLevelBuilder(std::function<void(uint16_t)> builder) { mBuilder = std::move(builder); }
    const std::vector<uint16_t>& GetStartedLevels() const { return mStarted; }
    Level* GetLevel() const;

    // The tune of a level: "Track1" to "Track3" in turn.
    static std::string TrackOf(uint16_t level);
    // The medal of a level won in `seconds` whole seconds.
    static LevelPassType MedalFor(uint32_t seconds, const LevelTaskInfo& task);

private:
    // A new empty level in place of the one in play, which is deleted first.
    Level* ReplaceLevel();
    void StartMusic(uint16_t level);
    // The map hears of a new reached level: its scenery item and the board of the competitors.
    void TellMap(uint16_t reached);
    void FollowStorehouse();

    std::unique_ptr<GameParticleManager> mParticles;
    std::unique_ptr<PersAnimationManager> mAnimations;
    GamePanel* mPanel = nullptr; // the container's once Load has added it
    std::function<void(uint16_t)> mBuilder;
    std::vector<uint16_t> mStarted;
    bool mUnderStorehouse = false; // the panel was put to sleep under the storehouse screen
};

CORVANE_DECLARE_ACCESSOR(Game)
