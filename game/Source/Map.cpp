#include "Map.h"

#include <string>

#include <algorithm>

#include "App/InputManager.h"
#include "File/FileData.h"
#include "File/FileSysManager.h"
#include "Game/Game.h"
#include "Game/GameInfo.h"
#include "Game/LevelFile.h"
#include "GUI/MapShopGui.h"
#include "Log/LogManager.h"
#include "Main.h"
#include "Render/AnimatedSprite.h"
#include "Render/Mesh.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "Script/LuaTableWalk.h"
#include "Util/RotateSpriteMesh.h"

namespace {

constexpr uint32_t kEscapeKey = 0x1B;
constexpr uint16_t kPlatesPerRow = 8;
constexpr float kPlateWidth = 110.0f;
constexpr float kPlateHeight = 48.0f;
constexpr float kPlateStepX = 118.0f;
constexpr float kPlateStepY = 60.0f;
constexpr float kPlatesLeft = 40.0f;
constexpr float kPlatesTop = 160.0f;

constexpr const char* kMapFile = "Map.lua";
// The items a new profile shows and the first levels take away.
constexpr uint32_t kFirstHidingItem = 28;
constexpr uint32_t kSecondHidingItem = 29;
// Animals that the mill's arrival sends away, and where the wheel turns.
constexpr uint32_t kMillAnimals[] = {6, 7, 8};
const Corvane::Vector2 kWheelPos(117.0f, 290.0f);

bool HidesWithProgress(uint32_t item) { return item == kFirstHidingItem || item == kSecondHidingItem; }

// The mill's three blades over the map's mill, each a single cell whose corners lie on the painted mill.
constexpr float kBladeCorners[3][8] = {
    {474, 366, 511, 369, 484, 404, 514, 397},
    {527, 338, 578, 342, 531, 397, 580, 390},
    {560, 362, 597, 365, 570, 400, 600, 393},
};

} // namespace

Corvane::Rect Map::GetLevelPlate(uint16_t level)
{
    const uint16_t index = level > 0 ? uint16_t(level - 1) : 0;
    const float x = kPlatesLeft + kPlateStepX * float(index % kPlatesPerRow);
    const float y = kPlatesTop + kPlateStepY * float(index / kPlatesPerRow);
    return Corvane::Rect(x, y, x + kPlateWidth, y + kPlateHeight);
}

void Map::Load()
{
    mShop = new MapShopGui();
    Add("MapShopGui", mShop, true);
    mShop->SetEnabled(false);
    LoadList();
    LoadParts();
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr()) {
        mField = sprites->CreateSprite("empty");
        mField->SetColour(0.36f, 0.55f, 0.25f, 1.0f);
    }
    mPlate.Load(Corvane::Colour(0.93f, 0.80f, 0.45f, 1.0f));
    mLevelCount = 0;
    if (Corvane::FileSysManager* files = Corvane::FileSysManager::GetSingletonPtr()) {
        Corvane::FileData file;
        while (mLevelCount < kMaxLevels && files->FindFileData(LevelFile::FileName(uint16_t(mLevelCount + 1)), file)) {
            file.Free();
            ++mLevelCount;
        }
    }
}

void Map::LoadParts()
{
    mMapSettings.Load();
    LoadItems();
    mBoards.CreateBoards();
    mBoards.InitBoards();
}

void Map::LoadItems()
{
    mItems.clear();
    mDrawList.clear();
    mButtons.clear();
    Corvane::LuaScript::ReadTable(kMapFile, "items", [this](const Corvane::LuaObject& list) {
        Corvane::ForEachTableValue(list, [this](const Corvane::LuaObject& entry) {
            if (!entry.IsTable())
                return;
            auto item = std::make_unique<MapItem>();
            item->Load(entry);
            mItems.push_back(std::move(item));
        });
    });
    for (size_t i = 0; i < mItems.size(); ++i) {
        mItems[i]->SetIndex(uint16_t(i));
        mDrawList.push_back(mItems[i].get());
    }
    std::stable_sort(mDrawList.begin(), mDrawList.end(),
                     [](const MapItem* a, const MapItem* b) { return a->GetZ() > b->GetZ(); });
    Corvane::LuaScript::ReadTable(kMapFile, "buttons", [this](const Corvane::LuaObject& list) {
        Corvane::ForEachTableValue(list, [this](const Corvane::LuaObject& entry) {
            if (!entry.IsTable())
                return;
            auto button = std::make_unique<MapButton>();
            button->Load(entry);
            mButtons.push_back(std::move(button));
        });
    });
    Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr();
    if (!sprites)
        return;
    mItemIcons = sprites->LoadAnimatedSprite(kMapFile, "item_icons");
    mButtonIcons = sprites->LoadAnimatedSprite(kMapFile, "button_icons");
    for (size_t b = 0; b < mMillBlades.size(); ++b) {
        mMillBlades[b] = sprites->CreateMesh("Mill01.png", 2, 2, 64, 64);
        mMillBlades[b]->SetAddressMode(2);
        for (uint16_t n = 0; n < 4; ++n)
            mMillBlades[b]->SetVertexPosByIndex(n, kBladeCorners[b][2 * n], kBladeCorners[b][2 * n + 1]);
    }
    mWheel = sprites->CreateMesh("map_whell.png", 2, 2, 64, 64);
    mWheel->SetAddressMode(2);
}

MapItem* Map::GetItem(uint32_t index)
{
    if (index >= mItems.size()) {
        Corvane::LogWrite("Wrong map item index! %u of %zu", index, mItems.size());
        return nullptr;
    }
    return mItems[index].get();
}

void Map::ResetItems()
{
    for (auto& item : mItems)
        item->SetShown(0);
    for (uint32_t index : {kSecondHidingItem, kFirstHidingItem})
        if (MapItem* item = GetItem(index)) {
            item->SetShown(1);
            item->EndTransition();
        }
}

void Map::RestoreLevelItems()
{
    const GameInfo* info = GameInfo::GetSingletonPtr();
    const uint32_t reached = info ? info->GetFirstFieldU16() : 0;
    // The completed levels only: the next level's item changes when that level is won.
    for (uint32_t level = 0; level < reached && level < mMapSettings.GetCount(); ++level) {
        const int32_t scenery = mMapSettings.GetLevel(level).sceneryItem;
        if (scenery < 0)
            continue;
        if (MapItem* item = GetItem(uint32_t(scenery))) {
            item->SetShown(HidesWithProgress(uint32_t(scenery)) ? 0 : 1);
            item->EndTransition();
        }
    }
}

void Map::ToggleLevelItem(uint16_t reached)
{
    if (reached == 0 || reached > mMapSettings.GetCount())
        return;
    const int32_t scenery = mMapSettings.GetLevel(uint32_t(reached - 1)).sceneryItem;
    if (scenery < 0)
        return;
    if (MapItem* item = GetItem(uint32_t(scenery)))
        item->Toggle();
}

void Map::UpdateItems(float dt)
{
    for (const auto& item : mItems) {
        const bool moving = item->IsInTransition();
        const bool shown = item->IsShown();
        switch (item->GetAddFunctional()) {
        case MapItem::kMill:
            for (Corvane::Mesh* blade : mMillBlades)
                RotateSpriteMesh(blade, 1.0f, dt, 0.5f, 0.5f);
            if (moving && shown)
                for (uint32_t animal : kMillAnimals)
                    mAnimals.Stop(animal);
            break;
        case MapItem::kWheelAtRest:
            if (!(moving && !shown))
                RotateSpriteMesh(mWheel, -0.5f, dt, 0.5f, 0.5f);
            break;
        case MapItem::kAnimals:
            if (!moving && !shown)
                mAnimals.PlayFirstThree();
            break;
        default:
            break;
        }
    }
    for (MapItem* item : mDrawList)
        item->Update(dt);
}

void Map::DrawItems()
{
    if (!mItemIcons)
        return;
    for (const MapItem* item : mDrawList) {
        if (!item->IsDrawn())
            continue;
        const Corvane::Colour colour = item->Draw(*mItemIcons);
        switch (item->GetAddFunctional()) {
        case MapItem::kMill:
            for (Corvane::Mesh* blade : mMillBlades)
                if (blade) {
                    blade->SetColour(colour);
                    blade->Draw(0, 0);
                }
            break;
        case MapItem::kWheel:
            if (mWheel) {
                mWheel->SetColour(colour);
                mWheel->DrawAt(kWheelPos);
            }
            break;
        case MapItem::kWheelAtRest:
            if (mWheel && !item->IsInTransition()) {
                mWheel->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
                mWheel->DrawAt(kWheelPos);
            }
            break;
        default:
            break;
        }
        mItemIcons->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

uint32_t Map::FindClickedButton() const
{
    for (size_t i = 0; i < mButtons.size(); ++i)
        if (mButtons[i]->GetMouseState() == MapButton::kClicked && mButtons[i]->GetState() != MapButton::Locked)
            return uint32_t(i);
    return kNoButton;
}

void Map::Init() { InitList(); }

bool Map::Update(float eltime)
{
    mBoards.Update(eltime);
    // The shop covers the map while it is open.
    if (mShop && mShop->IsEnabled()) {
        UpdateList(eltime);
        return true;
    }
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    Main* main = Main::GetSingletonPtr();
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
    main->SetCurrent(2);
    return false;
}

void Map::Draw()
{
    if (mShop && mShop->IsEnabled()) {
        DrawList();
        return;
    }
    if (mField)
        mField->DrawStretched(0, 0, 1024, 768);
    for (uint16_t level = 1; level <= mLevelCount; ++level)
        mPlate.Draw(GetLevelPlate(level), "Level " + std::to_string(level), false);
    mBoards.Draw();
}
