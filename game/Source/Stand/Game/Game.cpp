#include "Game/Game.h"

#include "Game/GameParticleManager.h"
#include "Game/GameTables.h"

CORVANE_DEFINE_ACCESSOR_TAG(Game, "Game.exe")

Game::Game()
{
    InitGameTables();
    mParticles = std::make_unique<GameParticleManager>();
}

Game::~Game()
{
    mParticles.reset();
    FreeGameTables();
}

void Game::Load()
{
    mParticles->Load();
}

bool Game::Update(float eltime)
{
    return mParticles->Update(eltime);
}

void Game::Draw()
{
    mParticles->Draw();
}
