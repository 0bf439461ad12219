/*
 * Runs the level map. Load counts the level files present from 1 upward, and Draw lays one
 * labelled plate per counted level over a green field. Update turns a click on a plate into
 * Game::StartLevel, and on Escape or any other click it goes to screen 2.
 */
#include "Map.h"

#include <string>

#include "App/InputManager.h"
#include "File/FileData.h"
#include "File/FileSysManager.h"
#include "Game/Game.h"
#include "Game/LevelFile.h"
#include "Main.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"

namespace {

constexpr uint32_t kEscapeKey = 0x1B;
constexpr uint16_t kPlatesPerRow = 8;
constexpr float kPlateWidth = 110.0f;
constexpr float kPlateHeight = 48.0f;
constexpr float kPlateStepX = 118.0f;
constexpr float kPlateStepY = 60.0f;
constexpr float kPlatesLeft = 40.0f;
constexpr float kPlatesTop = 160.0f;

} // namespace

Corvane::Rect Map::GetLevelPlate(uint16_t level)
{
    // Level 10 is index 9, which is column 1 of row 1, so its plate spans x 158 to 268 and y 220
    // to 268. Level 0 takes level 1's place.
    const uint16_t index = level > 0 ? uint16_t(level - 1) : 0;
    const float x = kPlatesLeft + kPlateStepX * float(index % kPlatesPerRow);
    const float y = kPlatesTop + kPlateStepY * float(index / kPlatesPerRow);
    return Corvane::Rect(x, y, x + kPlateWidth, y + kPlateHeight);
}

void Map::Load()
{
    mMapSettings.Load();
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr()) {
        mField = sprites->CreateSprite("empty");
        mField->SetColour(0.36f, 0.55f, 0.25f, 1.0f);
    }
    mPlate.Load(Corvane::Colour(0.93f, 0.80f, 0.45f, 1.0f));
    mLevelCount = 0;
    if (Corvane::FileSysManager* files = Corvane::FileSysManager::GetSingletonPtr()) {
        Corvane::FileData file;
        // Counting stops at the first missing number or at kMaxLevels, so a gap hides every later
        // level; each found file's data is freed at once.
        while (mLevelCount < kMaxLevels && files->FindFileData(LevelFile::FileName(uint16_t(mLevelCount + 1)), file)) {
            file.Free();
            ++mLevelCount;
        }
    }
}

bool Map::Update(float)
{
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    Main* main = Main::GetSingletonPtr();
    // Input is only acted on while window 16 is current, so clicks on an open window never reach
    // the plates.
    if (!input || !main || main->GetCurrentWindow() != 16)
        return true;
    if (!input->IsKeyPressed(kEscapeKey) && !input->IsMouseClicked())
        return true;
    const Corvane::Vector2 mouse = input->GetMousePos();
    Game* game = Game::GetSingletonPtr();
    if (game && input->IsMouseClicked()) {
        for (uint16_t level = 1; level <= mLevelCount; ++level) {
            if (GetLevelPlate(level).Contains(mouse.x, mouse.y)) {
                game->StartLevel(level);
                return false;
            }
        }
    }
    // Reached on Escape, on a click off every plate, or on a click with no Game singleton.
    main->SetCurrent(2);
    return false;
}

void Map::Draw()
{
    if (mField)
        mField->DrawStretched(0, 0, 1024, 768);
    for (uint16_t level = 1; level <= mLevelCount; ++level)
        mPlate.Draw(GetLevelPlate(level), "Level " + std::to_string(level), false);
}
