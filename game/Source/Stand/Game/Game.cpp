/*
 * Runs the level screen: it owns the particle and animation managers and the frame tables for its
 * lifetime, keeps the level and the panel in its named container, and hands each frame to them.
 * StartLevel swaps in a fresh level, fills it from its file or a test builder and switches
 * screens; Update and Draw skip the container while the storehouse window is current.
 */
#include "Game/Game.h"

#include "App/InputManager.h"
#include "Game/GamePanel.h"
#include "Game/GameParticleManager.h"
#include "Game/GameTables.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GameGlobals.h"
#include "Log/LogManager.h"
#include "Main.h"
#include "Pers/PersAnimationManager.h"
#include "Sound/SoundManager.h"

CORVANE_DEFINE_ACCESSOR_TAG(Game, "Game.exe")

namespace {
constexpr uint8_t kStorehouseWindow = 0;
}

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
    // Each part is added only when it is missing, so a second Load neither adds a second level nor
    // loads the panel again.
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
    // When no level was listed, old is null and this delete does nothing.
    delete old;
    auto* level = new Level();
    if (listed)
        Replace("Level", level);
    else
        Add("Level", level, true);
    return level;
}

void Game::StartLevel(uint16_t level)
{
    // Recorded before anything else, so a level that fails to load still appears in the started
    // list.
    mStarted.push_back(level);
    if (Corvane::SoundManager* sounds = Corvane::SoundManager::GetSingletonPtr())
        sounds->StopGroup(Corvane::SoundManager::kGroupMusic);
    Level* fresh = ReplaceLevel();
    // The builder path sets the level number and returns without InitLevel, without enabling the
    // panel and without switching screens.
    if (mBuilder) {
        fresh->GetTaskInfo()->SetLevelNumber(level);
        mBuilder(level);
        return;
    }
    Main* main = Main::GetSingletonPtr();
    if (!fresh->LoadLevel(level)) {
        Corvane::LogWrite("StartLevel: level %u cannot be played, back to the map", unsigned(level));
        if (main)
            main->SetCurrent(kScreenMap);
        return;
    }
    fresh->InitLevel();
    mPanel->SetEnabled(true);
    if (main)
        main->SetCurrent(0);
}

void Game::LeaveLevel(uint16_t screen)
{
    mPanel->SetEnabled(false);
    if (Main* main = Main::GetSingletonPtr())
        main->SetCurrent(screen);
}

bool Game::Update(float eltime)
{
    // Zero time while a modal window is up holds the particles and the level still, though their
    // update steps still run.
    if (gModalWindow)
        eltime = 0.0f;
    mParticles->Update(eltime);
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    if (input && input->IsMouseReleased())
        gClickBlockGame = 0;
    const Main* main = Main::GetSingletonPtr();
    // Particles and the click block are handled above this check, so they keep going under the
    // storehouse window while the level and the panel do not.
    if (main && main->GetCurrentWindow() == kStorehouseWindow)
        return true;
    return UpdateList(eltime);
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
