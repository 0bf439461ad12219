#include "Map.h"

#include "App/InputManager.h"
#include "Game/Game.h"
#include "Main.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"

namespace {
constexpr uint32_t kEscapeKey = 0x1B;
}

void Map::Load()
{
    mMapSettings.Load();
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr()) {
        mField = sprites->CreateSprite("empty");
        mField->SetColour(0.36f, 0.55f, 0.25f, 1.0f);
    }
    mPlate.Load(Corvane::Colour(0.93f, 0.80f, 0.45f, 1.0f));
}

bool Map::Update(float)
{
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    Main* main = Main::GetSingletonPtr();
    if (!input || !main || main->GetCurrentWindow() != 16)
        return true;
    if (!input->IsKeyPressed(kEscapeKey) && !input->IsMouseClicked())
        return true;
    const Corvane::Vector2 mouse = input->GetMousePos();
    Game* game = Game::GetSingletonPtr();
    if (game && input->IsMouseClicked() && GetLevelPlate().Contains(mouse.x, mouse.y)) {
        game->StartLevel(1);
        return false;
    }
    main->SetCurrent(2);
    return false;
}

void Map::Draw()
{
    if (mField)
        mField->DrawStretched(0, 0, 1024, 768);
    mPlate.Draw(GetLevelPlate(), "Level 1", false);
}
