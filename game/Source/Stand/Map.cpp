#include "Map.h"

#include "App/InputManager.h"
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
}

bool Map::Update(float)
{
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    Main* main = Main::GetSingletonPtr();
    if (!input || !main || main->GetCurrentWindow() != 16)
        return true;
    if (!input->IsKeyPressed(kEscapeKey) && !input->IsMouseClicked())
        return true;
    main->SetCurrent(2);
    return false;
}

void Map::Draw()
{
    if (mField)
        mField->DrawStretched(0, 0, 1024, 768);
}
