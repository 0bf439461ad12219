#include "Game/Game.h"

#include <algorithm>
#include <cmath>

#include "App/InputManager.h"
#include "Game/GamePanel.h"
#include "Game/GameParticleManager.h"
#include "Game/GameTables.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GameGlobals.h"
#include "GUI/AchievementSystem.h"
#include "GUI/NoticeGui.h"
#include "Log/LogManager.h"
#include "Main.h"
#include "Map.h"
#include "MapSettings.h"
#include "Pers/PersAnimationManager.h"
#include "Profile.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"

CORVANE_DEFINE_ACCESSOR_TAG(Game, "Game.exe")

namespace {

constexpr uint32_t kKeyM = 'M';
// Achievements the end of a level counts toward.
constexpr uint32_t kAchievementLevels = 6;
constexpr uint32_t kAchievementMoney = 5;
// Below this many sales at the end of a level the shop's tally starts again.
constexpr uint32_t kSalesKept = 100;

} // namespace

Game::Game()
{
    InitGameTables();
    mParticles = std::make_unique<GameParticleManager>();
    mAnimations = std::make_unique<PersAnimationManager>();
    mPanel = new GamePanel();
}

Game::~Game()
{
    // The panel is the container's once added; the level and the panel go before the tables they use.
    if (!GetByName("GamePanel"))
        delete mPanel;
    DeleteAll();
    mAnimations.reset();
    mParticles.reset();
    FreeGameTables();
}

void Game::Load()
{
    mParticles->Load();
    if (!GetByName("Level"))
        Add("Level", new Level(), true);
    if (!GetByName("GamePanel")) {
        Add("GamePanel", mPanel, true);
        mPanel->Load();
    }
}

void Game::Init()
{
    InitList();
}

Level* Game::GetLevel() const
{
    return Level::GetSingletonPtr();
}

Level* Game::ReplaceLevel()
{
    Blank* old = GetByName("Level");
    const bool listed = old != nullptr;
    // The old level's singletons (its record, its registry) must be gone before the new one makes its own.
    if (listed)
        Replace("Level", nullptr);
    delete old;
    auto* level = new Level();
    if (listed)
        Replace("Level", level);
    else
        Add("Level", level, true);
    return level;
}

bool Game::StartLevel(uint16_t level)
{
    mStarted.push_back(level);
    if (Corvane::SoundManager* sounds = Corvane::SoundManager::GetSingletonPtr())
        sounds->StopGroup(Corvane::SoundManager::kGroupMusic);
    Level* fresh = ReplaceLevel();
    if (mBuilder) {
        fresh->GetTaskInfo()->SetLevelNumber(level);
        mBuilder(level);
        return true;
    }
    Main* main = Main::GetSingletonPtr();
    if (!fresh->LoadLevel(level)) {
        // The window that led here (the new character, the briefing) would show a level that is not there.
        Corvane::LogWrite("StartLevel: level %u cannot be played, back to the map", unsigned(level));
        NoticeGui::Post(NoticeGui::kLevelNotBuilt);
        if (main) {
            main->ShowWindow(kNoWindow);
            main->SetCurrent(kScreenMap);
        }
        return false;
    }
    fresh->InitLevel();
    StartMusic(level);
    // Page 0, but inactive: every road into a level opens a window over it (the briefing, or first the
    // new character), and the briefing's OK gives the panel its input.
    mPanel->SetEnabled(true);
    mPanel->Hide(false);
    if (main)
        main->SetCurrent(0);
    return true;
}

std::string Game::TrackOf(uint16_t level)
{
    return "Track" + std::to_string(level % 3 + 1);
}

void Game::StartMusic(uint16_t level)
{
    Corvane::SoundManager* sounds = Corvane::SoundManager::GetSingletonPtr();
    Corvane::Sound* track = sounds ? sounds->GetByName(TrackOf(level), false) : nullptr;
    if (Main* main = Main::GetSingletonPtr())
        main->SetCurrentMusic(track);
    if (track)
        track->Play(true);
}

void Game::LeaveLevel(uint16_t screen)
{
    mPanel->SetEnabled(false);
    if (Main* main = Main::GetSingletonPtr())
        main->SetCurrent(screen);
}

bool Game::Update(float eltime)
{
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    // Before the time lock, so that it works under a window too.
    if (gCheatSwitch && input && input->IsKeyPressed(kKeyM))
        if (LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr())
            task->ChangeMoney(kCheatMoney);
    if (gModalWindow)
        eltime = 0.0f;
    mParticles->Update(eltime);
    // The click lock holds the rest of a click that opened a window; once the button is up (a release
    // missed while the window was inactive too) the next press is the player's.
    if (input && !input->IsMouseDown())
        gClickBlockGame = 0;
    const Main* main = Main::GetSingletonPtr();
    FollowStorehouse();
    if (main && main->GetCurrentWindow() == kStorehouseWindow)
        return true;
    const bool result = UpdateList(eltime);
    // A click in the level may have opened it.
    FollowStorehouse();
    return result;
}

void Game::FollowStorehouse()
{
    // The storehouse screen covers the whole level, the panel too: the panel sleeps under it, and wakes when
    // it closes unless another window follows (which wakes it in its turn).
    const Main* main = Main::GetSingletonPtr();
    const uint8_t window = main ? main->GetCurrentWindow() : kNoWindow;
    const bool covered = window == kStorehouseWindow;
    if (covered == mUnderStorehouse)
        return;
    mUnderStorehouse = covered;
    if (covered || window == kNoWindow)
        mPanel->Hide(!covered);
}

void Game::Draw()
{
    const Main* main = Main::GetSingletonPtr();
    if (main && main->GetCurrentWindow() == kStorehouseWindow)
        return;
    DrawList();
    mParticles->Draw();
    if (Level* level = GetLevel())
        level->DrawOverlay();
}

LevelPassType Game::MedalFor(uint32_t seconds, const LevelTaskInfo& task)
{
    if (seconds <= uint32_t(task.GetGoldMinutes()) * 60 + task.GetGoldSeconds())
        return LEVEL_PASS_GOLD;
    if (seconds <= uint32_t(task.GetSilverMinutes()) * 60 + task.GetSilverSeconds())
        return LEVEL_PASS_SILVER;
    return LEVEL_PASS_NONE;
}

void Game::LevelComplete()
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    GameInfo* info = GameInfo::GetSingletonPtr();
    if (!task || !info)
        return;
    Main* main = Main::GetSingletonPtr();
    AchievementSystem* achievements = main ? main->GetAchievementSystem() : nullptr;
    const uint16_t level = task->GetLevelNumber();
    if (info->GetFirstFieldU16() < level) {
        info->SetReachedLevel(level);
        TellMap(level);
        if (achievements)
            achievements->AddProgress(kAchievementLevels, 1);
    }
    if (ProfileManager* profiles = ProfileManager::GetSingletonPtr())
        if (profiles->GetSalesCounter() < kSalesKept)
            profiles->SetSalesCounter(0);
    if (achievements) {
        achievements->AddProgress(kAchievementMoney, task->GetMoney());
        achievements->SetWonCounter(0);
    }
    const float time = task->GetTime();
    const uint32_t seconds = time > 0.0f && std::isfinite(time) ? uint32_t(std::min(time, 4.0e9f)) : 0;
    const LevelPassType medal = MedalFor(seconds, *task);
    Corvane::LogWrite("Level %u won in %u s (%s)", unsigned(level), seconds,
                      medal == LEVEL_PASS_GOLD ? "gold" : medal == LEVEL_PASS_SILVER ? "silver" : "no medal");
    if (level > 0)
        info->SetLevelResult(level - 1u, medal);
}

void Game::TellMap(uint16_t reached)
{
    Main* main = Main::GetSingletonPtr();
    Map* map = main ? dynamic_cast<Map*>(main->GetByName("Map")) : nullptr;
    if (!map)
        return;
    map->ToggleLevelItem(reached);
    // The competitors' board follows the player's progress: the second board between its start and the
    // swap, the first from the swap on.
    const MapSettings& settings = map->GetMapSettings();
    const int32_t r = reached;
    if (settings.GetProgressStartLevel() <= r && r < settings.GetProgressSwapLevel())
        map->GetProgressBoards().SetCurrent(1, true);
    else if (settings.GetProgressSwapLevel() <= r)
        map->GetProgressBoards().SetCurrent(0, true);
}
