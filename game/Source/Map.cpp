/*
 * Runs the level map screen: from Map.lua it loads scenery items, level buttons, water meshes, the
 * mill and wheel meshes, cup sparkles and the tables the hints use, then steps and draws them each
 * frame. Init sets every button's state from the profile's progress. Update handles the open shop,
 * a developer toggle, clicks that open the start or continue question, the hover hints and the
 * scenery's motion. Draw paints the sky, water, background, items, animals, buttons, butterflies,
 * menu and boards in that order. FollowMenu keeps the menu disabled whenever a modal window or the
 * shop covers the map, and HintSide places each hint at the corner that covers the least.
 */
#include "Map.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>

#include "App/InputManager.h"
#include "File/LocaleManager.h"
#include "Game/GameInfo.h"
#include "Game/LevelTables.h"
#include "Game/TableCost.h"
#include "GameSound.h"
#include "GUI/AchievementRecord.h"
#include "GUI/AchievementSystem.h"
#include "GUI/ContinueLevelGui.h"
#include "GUI/MapShopGui.h"
#include "GUI/ScriptMoview.h"
#include "GUI/StartNewLevelGui.h"
#include "GUI/StringToWString.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiElement.h"
#include "Gui/GuiManager.h"
#include "Log/LogManager.h"
#include "Main.h"
#include "WindowManager.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Profile.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "Util/HintItem.h"
#include "Util/HintManager.h"
#include "Util/Random.h"
#include "Render/AnimatedSprite.h"
#include "Render/Mesh.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"
#include "MapScenery.h"
#include "Util/RotateSpriteMesh.h"

namespace {

using MapScenery::kBladeCorners;
using MapScenery::kWater;
using MapScenery::kWheelCorner;
using MapScenery::WaterPoints;

constexpr const char* kMapFile = "Map.lua";
constexpr const char* kFlyFile = "map_fly.lua";
// The items a new profile shows and the first levels take away.
constexpr uint32_t kFirstHidingItem = 28;
constexpr uint32_t kSecondHidingItem = 29;
// Animals that the mill's arrival sends away, and where the wheel turns.
constexpr uint32_t kMillAnimals[] = {6, 7, 8};
const Corvane::Vector2 kWheelPos(kWheelCorner[0], kWheelCorner[1]);
constexpr uint8_t kNoWindow = 16;
constexpr uint8_t kStartLevelWindow = 12;
constexpr uint8_t kContinueLevelWindow = 13;
constexpr uint16_t kMainMenuScreen = 2;
constexpr uint32_t kF5 = 0x74;
constexpr int32_t kAllClipsSeen = 5;
constexpr uint16_t kShopFromLevel = 2;
constexpr uint32_t kLevelsAchievement = 6;
constexpr uint32_t kAllGoldAchievement = 12;
constexpr uint32_t kMaxButtons = 67;
const Corvane::Vector2 kHintOffset(22.0f, 30.0f);
const Corvane::Vector2 kShopTipPos(845.0f, 610.0f);

// ResetItems shows items 28 and 29 on a fresh profile, and RestoreLevelItems hides them once their
// level is won.
bool HidesWithProgress(uint32_t item) { return item == kFirstHidingItem || item == kSecondHidingItem; }

// The area two rectangles share.
float SharedArea(const Corvane::Rect& a, const Corvane::Rect& b)
{
    // For a = (0,0,10,10) and b = (5,5,20,20), w = 5 and h = 5, so the result is 25. Rectangles
    // that do not overlap, or only touch, give 0.
    const float w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const float h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

// Scrolled into the water meshes' V coordinate per second of eltime in Update.
constexpr float kRiverFlow = -0.01f;
constexpr float kPondFlow = -0.006f;

// What the hints show of each object the shop sells: its first icon and its title.
struct HintObject {
    uint8_t id;
    uint32_t iconBase;
    uint32_t title;
};
// Looked up by shop object id. iconBase plus the asked level picks the icon frame and offset, and
// title indexes mHintTitles.
constexpr HintObject kHintObjects[] = {
    {1, 62, 0}, {5, 49, 17}, {10, 12, 5}, {14, 59, 19}, {17, 54, 18}, {26, 16, 6}, {30, 25, 9}, {34, 31, 11},
    {38, 37, 13}, {42, 28, 10}, {46, 34, 12}, {50, 19, 7}, {54, 40, 14}, {58, 46, 16}, {62, 22, 8}, {66, 43, 15},
    {130, 9, 3}, {131, 9, 4}, {132, 0, 0}, {133, 3, 1}, {134, 6, 2}, {138, 66, 24},
};
constexpr uint8_t kRope = 1;

// A linear search that returns null for an id not in the table.
const HintObject* FindHintObject(int32_t id)
{
    for (const HintObject& object : kHintObjects)
        if (object.id == id)
            return &object;
    return nullptr;
}

// The rope's title follows the level that asks for it.
uint32_t RopeTitle(uint32_t levelIndex)
{
    // Levels 2, 8, 13 and 23 map to 20 through 23; any other index gives index + 20, so level 5
    // gives 25.
    switch (levelIndex) {
    case 2: return 20;
    case 8: return 21;
    case 13: return 22;
    case 23: return 23;
    default: return levelIndex + 20;
    }
}

// 7 gives "07", 12 gives "12" and 123 gives "123".
std::string TwoDigits(uint32_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

bool ReadRect(const Corvane::LuaObject& table, Corvane::Rect& rect)
{
    // Reads left, top, right, bottom in that order. It returns false when the entry is not a table
    // or lacks the four numbers.
    return table.IsTable() && table.GetNumbers4(rect.left, rect.top, rect.right, rect.bottom);
}

} // namespace

Map::~Map()
{
    // Cleared only if the global still points at this map's boards.
    if (gProgressBoardList == &mBoards)
        gProgressBoardList = nullptr;
    // The water meshes and the sprites this map loaded go back to the sprite manager, but only
    // while the manager still exists.
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr()) {
        for (Corvane::Mesh* river : mRivers)
            if (river)
                sprites->DeleteSprite(river);
        for (Corvane::NullSprite* sprite : std::initializer_list<Corvane::NullSprite*>{
                 mPond, mBackground, mSky, mButtonSelection, mCupSelection, mButtonIcons})
            if (sprite)
                sprites->DeleteSprite(sprite);
    }
}

Corvane::Rect Map::GetLevelPlate(uint16_t level)
{
    Main* main = Main::GetSingletonPtr();
    Map* map = main ? dynamic_cast<Map*>(main->GetByName("Map")) : nullptr;
    // level is 1-based: 1 gives button 0, and 0 or a level past the last button gives an empty
    // Rect.
    if (!map || level == 0 || level > map->GetButtonCount())
        return Corvane::Rect();
    return map->GetButton(level - 1u).GetHitRect();
}

bool Map::IsLevelWon(uint32_t levelIndex)
{
    const GameInfo* info = GameInfo::GetSingletonPtr();
    const ProfileManager* profiles = ProfileManager::GetSingletonPtr();
    if (!info)
        return false;
    // A level counts as won when its index is below the reached count, or when the clip record
    // shows all clips seen. With 3 reached, levels 0 to 2 are won.
    return levelIndex < info->GetFirstFieldU16() || (profiles && profiles->GetClipRecord() == kAllClipsSeen);
}

void Map::Load()
{
    mShop = new MapShopGui();
    // The shop is added as a child and disabled before LoadList runs.
    Add("MapShopGui", mShop, true);
    mShop->SetEnabled(false);
    LoadList();
    Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr();
    if (sprites) {
        mBackground = sprites->LoadSprite(kMapFile, "background");
        mSky = sprites->LoadAnimatedSprite(kMapFile, "sky");
        mButtonSelection = sprites->LoadSprite(kMapFile, "button_selection");
        mCupSelection = sprites->LoadSprite(kMapFile, "cup_selection");
    }
    if (Corvane::GuiManager* gui = Corvane::GuiManager::GetSingletonPtr())
        mMenu = gui->CreateContainer(kMapFile, "menu_buttons");
    if (mMenu)
        mMenu->SetDisabled(true);
    LoadItems();
    // Four butterflies, the first kind twice, each over its own meadow.
    mButterflies.Load(kFlyFile, "Butterfly1", "Path1", 0.25f, 1);
    mButterflies.Load(kFlyFile, "Butterfly1", "Path2", 0.25f, 1);
    mButterflies.Load(kFlyFile, "Butterfly2", "Path3", 0.3f, 1);
    mButterflies.Load(kFlyFile, "Butterfly3", "Path4", 0.4f, 1);
    // The cups sparkle at different moments: each button's first wait is drawn once here.
    Corvane::ParticleManager* particles = Corvane::ParticleManager::GetSingletonPtr();
    // Rebuilt after LoadItems so there is one gold and one silver cup per button. Each button's
    // first delay is 0 to 0.95 in steps of 0.05, shared by both of its cups.
    for (auto& list : mCups)
        list.clear();
    for (size_t i = 0; i < mButtons.size(); ++i) {
        const float delay = float(Corvane::Random() % 20) / 20.0f;
        mCups[0].push_back({delay, particles ? particles->Create("GoldCupButtonParticle.particle", "GoldCupButtonParticle") : nullptr});
        mCups[1].push_back({delay, particles ? particles->Create("SilverCupButtonParticle.particle", "SilverCupButtonParticle") : nullptr});
    }
    mNextLevel = particles ? particles->Create("nextLevel.particle", "nextLevel") : nullptr;
    if (mNextLevel)
        mNextLevel->SetPosition(Corvane::Vector2(23.0f, 30.0f));
    mAnimals.Load("map_animal.lua", "AllObjects");
    LoadMeshes();
    mMapSettings.Load();
    mBoards.CreateBoards();
    mBoards.InitBoards();
    LoadHintTables();
}

void Map::LoadMeshes()
{
    Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr();
    if (!sprites)
        return;
    // Entries up to mRivers.size() fill the river slots, and any later entry goes to mPond, each
    // overwriting the last.
    for (size_t w = 0; w < std::size(kWater); ++w) {
        const WaterPoints& water = kWater[w];
        Corvane::Mesh* mesh = sprites->LoadMesh(kMapFile, water.name);
        // A mesh whose grid is not rows × 2 is deleted and logged, leaving its slot null.
        if (mesh && (mesh->GetRows() != water.rows || mesh->GetColumns() != 2)) {
            Corvane::LogWrite("Map: %s of %s is not 2 x %u points; it is left out", water.name, kMapFile, unsigned(water.rows));
            sprites->DeleteSprite(mesh);
            mesh = nullptr;
        }
        if (mesh)
            for (uint16_t r = 0; r < water.rows; ++r) {
                // Row r takes two points: column 0 from points[r][0..1] and column 1 from
                // points[r][2..3].
                mesh->SetVertexPos(r, 0, water.points[r][0], water.points[r][1]);
                mesh->SetVertexPos(r, 1, water.points[r][2], water.points[r][3]);
            }
        if (w < mRivers.size())
            mRivers[w] = mesh;
        else
            mPond = mesh;
    }
}

void Map::LoadHintTables()
{
    // Cleared first, so a failed load leaves every table empty.
    mIconFrames.clear();
    mHintDeltas.clear();
    mHintTitles.clear();
    mUpgradeRects.clear();
    Corvane::LuaScript script;
    // Both files load into one script; MapHint.lua is not tried when MapShop.lua fails.
    if (script.LoadFile("MapShop.lua") != 0 || script.LoadFile("MapHint.lua") != 0) {
        Corvane::LogWrite("Map: MapShop.lua or MapHint.lua is missing; the map's hints show no upgrades");
        return;
    }
    Corvane::LuaStackGuard guard(script.GetState());
    const Corvane::LuaObject icons = script.GetGlobal("icons");
    if (icons.IsTable())
        if (const Corvane::LuaObject animation = icons.GetByName("Animation"); animation.IsTable())
            Corvane::ForEachTableValue(animation.GetByName("FramesList"), [this](const Corvane::LuaObject& entry) {
                Corvane::Rect rect;
                if (ReadRect(entry, rect))
                    mIconFrames.push_back(rect);
            });
    Corvane::ForEachTableValue(script.GetGlobal("mapHintDeltas"), [this](const Corvane::LuaObject& entry) {
        Corvane::Vector2 delta;
        if (entry.IsTable() && entry.GetNumbers2(delta.x, delta.y))
            mHintDeltas.push_back(delta);
    });
    Corvane::ForEachTableValue(script.GetGlobal("mapHintTitles"), [this](const Corvane::LuaObject& entry) {
        if (entry.IsString())
            mHintTitles.push_back(entry.GetString());
    });
    ReadRect(script.GetGlobal("StuffMarkRect"), mStuffMarkRect);
    Corvane::ForEachTableValue(script.GetGlobal("HintUpgradeRects"), [this](const Corvane::LuaObject& entry) {
        if (!entry.IsTable())
            return;
        const Corvane::LuaObject count = entry.GetByName("maxUpgrades");
        // Entries are keyed by maxUpgrades as converted by ToCount, or 0 when it is missing.
        // Entries with the same key append to one list, indexed later by upgrade level.
        std::vector<Corvane::Rect>& rects = mUpgradeRects[count.IsNumber() ? AchievementRecord::ToCount(count.GetNumber()) : 0];
        Corvane::ForEachTableValue(entry.GetByName("data"), [&rects](const Corvane::LuaObject& data) {
            Corvane::Rect rect;
            if (ReadRect(data, rect)) {
                Corvane::LogTrace("Map: level bar %.0f %.0f %.0f %.0f", rect.left, rect.top, rect.right, rect.bottom);
                rects.push_back(rect);
            }
        });
    });
}

void Map::LoadParts()
{
    // Reloads the settings, items, buttons and boards without making the shop, particles or
    // animals again.
    mMapSettings.Load();
    LoadItems();
    mBoards.CreateBoards();
    mBoards.InitBoards();
}

void Map::LoadItems()
{
    // Cleared first, so a reload starts from an empty list.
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
    // Sorted by Z, highest first. The sort is stable, so equal Z keeps file order: Z values 3, 1,
    // 3 draw as item 0, item 2, item 1.
    std::stable_sort(mDrawList.begin(), mDrawList.end(),
                     [](const MapItem* a, const MapItem* b) { return a->GetZ() > b->GetZ(); });
    bool extra = false;
    Corvane::LuaScript::ReadTable(kMapFile, "buttons", [this, &extra](const Corvane::LuaObject& list) {
        Corvane::ForEachTableValue(list, [this, &extra](const Corvane::LuaObject& entry) {
            if (!entry.IsTable())
                return;
            // At most 67 buttons are kept; the extras are logged once per load.
            if (mButtons.size() >= kMaxButtons) {
                if (!extra)
                    Corvane::LogWrite("Map: %s has more than %u buttons; the rest are ignored", kMapFile, kMaxButtons);
                extra = true;
                return;
            }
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
    // Each blade is a 2×2 mesh whose four corners come from eight floats in kBladeCorners, read as
    // x,y pairs.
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
    // An out-of-range index is logged and returns null, and every caller checks for null.
    if (index >= mItems.size()) {
        Corvane::LogWrite("Wrong map item index! %u of %zu", index, mItems.size());
        return nullptr;
    }
    return mItems[index].get();
}

void Map::ResetItems()
{
    // Every item is hidden, then items 29 and 28 are shown. Their transitions are ended so they
    // appear at once instead of fading in.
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
    // reached is a 1-based count, so 3 toggles level 2's item; 0 or a count past the settings does
    // nothing.
    if (reached == 0 || reached > mMapSettings.GetCount())
        return;
    const int32_t scenery = mMapSettings.GetLevel(uint32_t(reached - 1)).sceneryItem;
    if (scenery < 0)
        return;
    if (MapItem* item = GetItem(uint32_t(scenery)))
        item->Toggle();
}

void Map::UpdateScenery(float dt)
{
    for (const auto& item : mItems) {
        const bool moving = item->IsInTransition();
        const bool shown = item->IsShown();
        switch (item->GetAddFunctional()) {
        case MapItem::kMill:
            // The blades turn on every frame, once for each mill item. While a mill item is fading
            // in, animals 6, 7 and 8 are stopped.
            for (Corvane::Mesh* blade : mMillBlades)
                RotateSpriteMesh(blade, 1.0f, dt, 0.5f, 0.5f);
            if (moving && shown)
                for (uint32_t animal : kMillAnimals)
                    mAnimals.Stop(animal);
            break;
        case MapItem::kWheelAtRest:
            // The wheel turns except while its item is fading out.
            if (!(moving && !shown))
                RotateSpriteMesh(mWheel, -0.5f, dt, 0.5f, 0.5f);
            break;
        case MapItem::kAnimals:
            // Once the animals item is fully hidden, the first three animals play.
            if (!moving && !shown)
                mAnimals.PlayFirstThree();
            break;
        default:
            break;
        }
    }
    // After the scenery that stops or plays them, so they act on it in the same frame.
    mAnimals.Update(dt);
}

void Map::UpdateItemTransitions(float dt)
{
    // Stepped in draw order, the same items as mItems.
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
        // The item returns the colour it was drawn with. The mill blades and the wheel are drawn
        // right after their item in that colour, so they fade with it.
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
                // The resting wheel is drawn at full colour, and only while its item is not
                // transitioning.
                mWheel->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
                mWheel->DrawAt(kWheelPos);
            }
            break;
        default:
            break;
        }
        // Reset so the next item's icon is not tinted by this one.
        mItemIcons->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

uint32_t Map::FindClickedButton() const
{
    // Returns the first clicked button that is not locked, or kNoButton.
    for (size_t i = 0; i < mButtons.size(); ++i)
        if (mButtons[i]->GetMouseState() == MapButton::kClicked && mButtons[i]->GetState() != MapButton::Locked)
            return uint32_t(i);
    return kNoButton;
}

void Map::SetEnabled(bool enabled)
{
    Blank::SetEnabled(enabled);
    // Disabling always disables the menu; enabling leaves the choice to FollowMenu.
    if (!enabled && mMenu)
        mMenu->SetDisabled(true);
    else if (enabled)
        FollowMenu();
}

bool Map::RequirementsMet(uint32_t levelIndex) const
{
    const TableCost* table = TableCost::GetSingletonPtr();
    // A level without settings has no requirements. Each required item must be found in the cost
    // table with id 0 to 255, have its flag set, and be at least at the asked level. A missing
    // table fails only when the level asks for items.
    if (levelIndex >= mMapSettings.GetCount())
        return true;
    for (const auto& [id, level] : mMapSettings.GetLevel(levelIndex).shopItems) {
        CostRecord record;
        if (!table || id < 0 || id > 255 || !table->Find(uint8_t(id), &record) || !record.GetFlag() ||
            int32_t(record.GetLevel()) < level)
            return false;
    }
    return true;
}

void Map::Init()
{
    Main* main = Main::GetSingletonPtr();
    Corvane::SoundManager* sounds = Corvane::SoundManager::GetSingletonPtr();
    Corvane::Sound* music = sounds ? sounds->GetByName("MainMenu", false) : nullptr;
    // The music is switched only when it differs from the current track, so coming back to the map
    // does not restart it.
    if (main && sounds && main->GetCurrentMusic() != music) {
        sounds->StopGroup(Corvane::SoundManager::kGroupMusic);
        // SetCurrentMusic returns the track, so a null track is not played.
        if (main->SetCurrentMusic(music))
            music->Play(true);
    }
    InitList();
    GameInfo* info = GameInfo::GetSingletonPtr();
    const ProfileManager* profiles = ProfileManager::GetSingletonPtr();
    const uint32_t reached = info ? info->GetFirstFieldU16() : 0;
    const bool done = profiles && profiles->GetClipRecord() == kAllClipsSeen;
    // Order of the rules: the all-open flag opens every button. Unless all clips are seen, buttons
    // past reached are locked and the reached button is open or needs upgrades. All other buttons
    // show result 0, 1 or 2 as Passed, Silver or Gold. With 3 reached, buttons 0 to 2 show
    // results, 3 is open or needs upgrades, and 4 on are locked.
    for (uint32_t i = 0; i < mButtons.size(); ++i) {
        MapButton& button = *mButtons[i];
        if (gAllLevelsOpen) {
            button.SetState(MapButton::Open);
        } else if (i > reached && !done) {
            button.SetState(MapButton::Locked);
        } else if (i == reached && !done) {
            button.SetState(RequirementsMet(i) ? MapButton::Open : MapButton::NeedsUpgrades);
        } else if (info) {
            switch (info->GetLevelResult(i)) {
            case 0: button.SetState(MapButton::Passed); break;
            case 1: button.SetState(MapButton::Silver); break;
            case 2: button.SetState(MapButton::Gold); break;
            default: break;
            }
        }
    }
    // Item 29 shown stops the first three animals; otherwise they play.
    MapItem* animalsItem = mItems.size() > kSecondHidingItem ? mItems[kSecondHidingItem].get() : nullptr;
    if (animalsItem && animalsItem->IsShown())
        mAnimals.StopFirstThree();
    else
        mAnimals.PlayFirstThree();
}

// 3 and 7 give "03:07".
std::string Map::TimeText(uint32_t minutes, uint32_t seconds) { return TwoDigits(minutes) + ":" + TwoDigits(seconds); }

bool Map::ClickLevel(uint32_t b)
{
    PlayGameSound("click_button");
    mStartHintSeen = 1;
    GameInfo* info = GameInfo::GetSingletonPtr();
    const uint32_t reached = info ? info->GetFirstFieldU16() : 0;
    // The reached level with unmet requirements opens the shop instead of a question and returns
    // false.
    if (b == reached && !RequirementsMet(b)) {
        if (mShop)
            mShop->SetEnabled(true);
        return false;
    }
    ProfileManager* profiles = ProfileManager::GetSingletonPtr();
    Main* main = Main::GetSingletonPtr();
    // Every start hands the question its clip, none where the level opens with none: a clip left there by a
    // cancelled start would otherwise play before another level.
    int32_t clip = -1;
    // The last matching entry wins. Its pending level is passed 1-based, as b + 1.
    for (const auto& [level, below, number] : kStartClips)
        if (b == level && profiles && profiles->GetClipRecord() < int32_t(below)) {
            clip = int32_t(number);
            if (auto* clips = main ? dynamic_cast<ScriptMoview*>(main->GetByName("ScriptMoview")) : nullptr)
                clips->SetPendingLevel(int32_t(b + 1));
        }
    if (profiles)
        profiles->SetCurrentLevel(int32_t(b));
    // With no profile, or no saved level (a negative result), the start question opens with the
    // level and clip; otherwise the continue question opens.
    if (!profiles || profiles->CheckSavedLevel() < 0) {
        Corvane::LogWrite("_GetMain().GetGameGuiManager()->Get(GMT_START_LEVEL) %i", int(b));
        if (auto* start = GameDialog::GetGameWindow<StartNewLevelGui>(kStartLevelWindow)) {
            start->SetLevelIndex(int32_t(b));
            start->SetClipNumber(clip);
        }
        GameDialog::ShowWindow(kStartLevelWindow);
    } else {
        if (auto* next = GameDialog::GetGameWindow<ContinueLevelGui>(kContinueLevelWindow))
            next->SetLevelIndex(int32_t(b));
        GameDialog::ShowWindow(kContinueLevelWindow);
    }
    return true;
}

void Map::UpdateCups(float dt)
{
    // Only gold or silver buttons sparkle, each from its own list. The delay counts down, then the
    // sparkle is stepped and restarted once it ends.
    for (size_t i = 0; i < mButtons.size() && i < mCups[0].size(); ++i) {
        const uint32_t state = mButtons[i]->GetState();
        if (state != MapButton::Gold && state != MapButton::Silver)
            continue;
        Cup& cup = mCups[state == MapButton::Gold ? 0 : 1][i];
        cup.delay -= dt;
        if (cup.delay >= 0.0f || !cup.sparkle)
            continue;
        cup.sparkle->Update(dt);
        if (!cup.sparkle->IsActive()) {
            cup.sparkle->Start();
            cup.delay = float(Corvane::Random() % 60 / (60 * (i / 2 + 1))) + 2.0f;
        }
    }
}

bool Map::Update(float eltime)
{
    GameInfo* info = GameInfo::GetSingletonPtr();
    const uint32_t reached = info ? info->GetFirstFieldU16() : 0;
    if (mMenu)
        if (auto* shopButton = mMenu->GetByName("MAP_SHOP"))
            shopButton->SetDisabled(reached < kShopFromLevel && !gAllLevelsOpen);
    AchievementSystem* achievements = AchievementSystem::GetSingletonPtr();
    if (info && achievements) {
        const auto& results = info->GetLevelResults();
        // Progress is added on each frame in which every recorded level result is 2.
        if (std::all_of(results.begin(), results.end(), [](LevelPassType r) { return r == 2; }))
            achievements->AddProgress(kAllGoldAchievement, 1);
    }
    mBoards.Update(eltime);
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    // The developer key adds 66 progress to each achievement plus one more to the all-gold one. It
    // then flips the all-open flag and reruns Init to restate the buttons.
    if (gDeveloperKeys && input && input->IsKeyPressed(kF5)) {
        if (achievements) {
            for (int n = 0; n < 66; ++n) {
                achievements->AddProgress(kLevelsAchievement, 1);
                achievements->AddProgress(kAllGoldAchievement, 1);
            }
            achievements->AddProgress(kAllGoldAchievement, 1);
        }
        gAllLevelsOpen = gAllLevelsOpen ? 0 : 1;
        Init();
    }
    // Rewards won here open their pop-up before the menu is looked at, so that it stays off under it.
    if (Main* shell = Main::GetSingletonPtr(); shell && shell->GetWindowManager())
        shell->GetWindowManager()->CheckRewards();
    if (mNextLevel)
        mNextLevel->Update(eltime);
    // The shop covers the map while it is open.
    if (mShop && mShop->IsEnabled()) {
        UpdateList(eltime);
        FollowMenu();
        return true;
    }
    if (mSky)
        mSky->Update(eltime);
    Main* main = Main::GetSingletonPtr();
    const bool windowShown = main && main->GetCurrentWindow() != kNoWindow;
    FollowMenu();
    // Every button is told whether a modal window is shown.
    for (auto& button : mButtons)
        button->UpdateMouse(eltime, windowShown ? 1 : 0);
    UpdateCups(eltime);
    const uint32_t clicked = FindClickedButton();
    if (clicked != kNoButton) {
        const bool shown = ClickLevel(clicked);
        // The question (or the shop) that the click opened covers the menu from this frame on.
        FollowMenu();
        // When the click opened the shop instead of a question, the frame ends here.
        if (!shown)
            return true;
    }
    if (main && main->GetCurrentWindow() == kNoWindow)
        ChooseHint();
    if (mSky)
        mSky->Update(eltime);
    mButterflies.Update(eltime);
    UpdateScenery(eltime);
    // Each vertex's V shifts by flow × eltime; with eltime 0.5 a river moves by −0.005.
    for (Corvane::Mesh* river : mRivers)
        if (river)
            for (uint16_t r = 0; r < river->GetRows(); ++r)
                for (uint16_t c = 0; c < river->GetColumns(); ++c)
                    river->MoveVertexUV(r, c, 0.0f, kRiverFlow * eltime);
    if (mPond)
        for (uint16_t r = 0; r < mPond->GetRows(); ++r)
            for (uint16_t c = 0; c < mPond->GetColumns(); ++c)
                mPond->MoveVertexUV(r, c, 0.0f, kPondFlow * eltime);
    UpdateItemTransitions(eltime);
    const Corvane::GuiManager* gui = Corvane::GuiManager::GetSingletonPtr();
    const Corvane::GuiElement* pressed = gui ? gui->GetMessage() : nullptr;
    // The shop press opens the shop. The menu press disables the menu and switches to the
    // main-menu screen, returning false so the round ends.
    if (pressed && pressed->GetName() == "MAP_SHOP") {
        PlayGameSound("click_button");
        if (mShop)
            mShop->SetEnabled(true);
        FollowMenu();
    } else if (pressed && pressed->GetName() == "MAP_MENU") {
        PlayGameSound("click_button");
        if (mMenu)
            mMenu->SetDisabled(true);
        Corvane::LogWrite("MAP_MENU");
        if (main)
            main->SetCurrent(kMainMenuScreen);
        return false;
    }
    return true;
}

void Map::FollowMenu()
{
    // Only a change of state touches the menu: switching it resets its buttons' mouse, and a press held
    // across frames would never complete.
    const Main* main = Main::GetSingletonPtr();
    const bool covered = (main && main->GetCurrentWindow() != kNoWindow) || (mShop && mShop->IsEnabled());
    if (mMenu && mMenu->IsDisabled() != covered)
        mMenu->SetDisabled(covered);
}

void Map::FillHint(HintItem& hint, uint32_t i, bool withRequirements)
{
    // The level number is shown 1-based.
    hint.SetText("levelNum", StringToWString(std::to_string(i + 1)));
    GameInfo* info = GameInfo::GetSingletonPtr();
    const TimeScoreItem best = info ? info->GetTimeScore(i) : TimeScoreItem{};
    hint.SetText("bestTimeValue", StringToWString(TimeText(best.minutes, best.seconds)));
    hint.SetText("bestTimeUserName", best.name);
    // Requirement parts are filled only when asked for and the level has settings.
    if (!withRequirements || i >= mMapSettings.GetCount())
        return;
    const TableCost* table = TableCost::GetSingletonPtr();
    const Corvane::LocaleManager* locale = Corvane::LocaleManager::GetSingletonPtr();
    // Each missing part is logged once per map, through mReported.
    auto missing = [this](const std::string& what) {
        if (mReported.insert(what).second)
            Corvane::LogWrite("Map: the hints have no %s; that part stays empty", what.c_str());
    };
    uint32_t k = 0;
    for (const auto& [id, level] : mMapSettings.GetLevel(i).shopItems) {
        // The element suffix counts from 1: "stuff1", "upgradeRect1" and so on.
        const std::string n = std::to_string(++k);
        CostRecord record;
        const bool found = table && id >= 0 && id <= 255 && table->Find(uint8_t(id), &record);
        const HintObject* object = FindHintObject(id);
        // The asked level is clamped at 0 and added to the object's iconBase. For object 5
        // (iconBase 49) at level 2 the icon is 51; an unknown id gives 0.
        const uint32_t icon = object ? object->iconBase + uint32_t(std::max(level, 0)) : 0;
        if (icon < mIconFrames.size() && icon < mHintDeltas.size()) {
            hint.SetElementValue("stuff" + n, mIconFrames[icon]);
            hint.SetElementPos("stuff" + n, mHintDeltas[icon].x, mHintDeltas[icon].y);
        } else {
            missing("icon " + std::to_string(icon));
        }
        // Found items use their max level + 1 as the key, and others use 1. With max level 3 the
        // key is 4, and the bar is upgradeRects[4][level].
        const uint32_t key = found ? uint32_t(record.GetMaxLevel()) + 1 : 1;
        const auto bars = mUpgradeRects.find(key);
        if (bars != mUpgradeRects.end() && level >= 0 && size_t(level) < bars->second.size())
            hint.SetElementValue("upgradeRect" + n, bars->second[size_t(level)]);
        else
            missing("level bar " + std::to_string(level) + " of " + std::to_string(key));
        // An unknown object gets UINT32_MAX and so the "ops" text; the rope's title follows the
        // level.
        const uint32_t title = !object ? UINT32_MAX : object->id == kRope ? RopeTitle(i) : object->title;
        if (title < mHintTitles.size() && locale)
            hint.SetText("stuffname" + n, locale->getStringByNameAsUtf16(mHintTitles[title]));
        else
            hint.SetText("stuffname" + n, u"ops");
        const bool met = found && record.GetFlag() && int32_t(record.GetLevel()) >= level;
        // The mark shows the mark rectangle when the requirement is met and an empty rectangle
        // otherwise.
        hint.SetElementValue("stuffMark" + n, met ? mStuffMarkRect : Corvane::Rect());
    }
}

uint32_t Map::PriceStillAsked(uint32_t i) const
{
    const TableCost* table = TableCost::GetSingletonPtr();
    // Returns 0 without a cost table or for a level past the settings.
    if (!table || i >= mMapSettings.GetCount())
        return 0;
    uint32_t price = 0;
    for (const auto& [id, level] : mMapSettings.GetLevel(i).shopItems) {
        CostRecord record;
        if (id < 0 || id > 255 || !table->Find(uint8_t(id), &record))
            continue;
        // Step 0 buys the object at its current level; each step after that raises it one level.
        const CostStep* purchase = record.GetFlag() ? nullptr : record.GetStep(0);
        price += purchase ? purchase->shopPrice : 0;
        // Adds each step from the current level + 1 up to the asked one, skipping missing steps.
        // Owned at level 1 and asked 3, steps 2 and 3 are paid; unowned at 0 and asked 2, steps 0,
        // 1 and 2 are paid.
        for (int32_t step = int32_t(record.GetLevel()) + 1; step <= level; ++step)
            if (const CostStep* cost = record.GetStep(uint16_t(step)))
                price += cost->shopPrice;
    }
    return price;
}

void Map::ChooseHint()
{
    Main* main = Main::GetSingletonPtr();
    HintManager* hints = main ? main->GetHintManager() : nullptr;
    const GameInfo* info = GameInfo::GetSingletonPtr();
    if (!hints || !info)
        return;
    const uint32_t reached = info->GetFirstFieldU16();
    // A missing hint is logged once. The hint sits at its button's position plus (22, 30) unless a
    // point is given.
    auto show = [&](const std::string& name, uint32_t i, bool requirements, const Corvane::Vector2* at) {
        HintItem* hint = hints->GetByName(name);
        if (!hint) {
            if (mReported.insert(name).second)
                Corvane::LogWrite("Map: %s not found", name.c_str());
            return;
        }
        FillHint(*hint, i, requirements);
        const Corvane::Vector2 point = at ? *at : mButtons[i]->GetPos() + kHintOffset;
        hints->ShowHint(name, point, 1, HintSide(*hint, i, point));
    };
    // Until any level click sets mStartHintSeen, a player at level 0 or 1 sees only the start hint
    // at the reached button.
    if (reached <= 1 && !mStartHintSeen) {
        if (reached < mButtons.size()) {
            const Corvane::Vector2 point = mButtons[reached]->GetPos() + kHintOffset;
            HintItem* hint = hints->GetByName("StartGameHint");
            hints->ShowHint("StartGameHint", point, 1, hint ? HintSide(*hint, reached, point) : HintItem::kAutoCorner);
        }
        return;
    }
    // Buttons are visited in order, and the first one that needs upgrades or is hovered decides
    // the hint.
    for (uint32_t i = 0; i < mButtons.size(); ++i) {
        const MapButton& button = *mButtons[i];
        const size_t needs = i < mMapSettings.GetCount() ? mMapSettings.GetLevel(i).shopItems.size() : 0;
        if (button.GetState() == MapButton::NeedsUpgrades) {
            // The name carries the number of required items; 2 items give "BuyStuffMapHintCross2".
            const std::string name = "BuyStuffMapHintCross" + std::to_string(needs);
            // A purse short of the price is told where the rest comes from: the shop alone cannot help.
            const bool shortOfMoney = info->GetMoney() < int64_t(PriceStillAsked(i));
            // At level 2 the cross hint is filled but the tutorial tip is shown at the shop
            // instead.
            if (reached == 2) {
                if (HintItem* hint = hints->GetByName(name))
                    FillHint(*hint, i, true);
                if (HintItem* tip = hints->GetByName("_shintEdu_1"))
                    tip->ShowInstead("text", shortOfMoney ? "HINT_MAP_SHOP_EARN" : nullptr);
                hints->ShowHint("_shintEdu_1", kShopTipPos, 1);
            } else {
                if (HintItem* hint = hints->GetByName(name))
                    hint->ShowInstead("needs", shortOfMoney ? "HINT_MAP_EARN" : nullptr);
                show(name, i, true, nullptr);
            }
            return;
        }
        if (button.GetState() != MapButton::Locked && button.GetMouseState() == MapButton::kHover) {
            if (needs > 0)
                show("BuyStuffMapHint" + std::to_string(needs), i, true, nullptr);
            else
                show("NormalMapHint", i, false, nullptr);
            return;
        }
    }
}

int32_t Map::HintSide(HintItem& hint, uint32_t button, const Corvane::Vector2& point) const
{
    // A hint with a fixed corner is left where it is.
    if (hint.IsCornerFixed())
        return HintItem::kAutoCorner;
    hint.SetPosition(point);
    const int32_t own = hint.GetCorner();
    const Corvane::Rect screen(0.0f, 0.0f, 1024.0f, 768.0f);
    // The area a button covers: 36×44, or the first button frame's size when there is one.
    Corvane::Vector2 size(36.0f, 44.0f);
    if (mButtonIcons && mButtonIcons->GetFrameCount() > 0) {
        const Corvane::Rect frame = mButtonIcons->GetFrameRect(0);
        size = Corvane::Vector2(frame.Width(), frame.Height());
    }
    // Off the screen, over buttons the player can use, over locked ones: the least of each in that order,
    // the hint's own side first among equals.
    std::array<float, 3> best{};
    int32_t chosen = own;
    for (int32_t k = 0; k < 4; ++k) {
        // The hint's own corner is tried first, then the other three in ascending order. With own
        // = 2 the order is 2, 0, 1, 3.
        const int32_t corner = k == 0 ? own : (k <= own ? k - 1 : k);
        hint.SetPosition(point, corner);
        const Corvane::Rect window = hint.GetWindowRect();
        // The cost holds three parts: the area off screen, the area over usable buttons and the
        // area over locked ones. The arrays compare part by part in that order, and a strict less
        // keeps the earlier corner on ties.
        std::array<float, 3> cost{window.Width() * window.Height() - SharedArea(window, screen), 0.0f, 0.0f};
        for (uint32_t j = 0; j < mButtons.size(); ++j) {
            const MapButton& other = *mButtons[j];
            // The hint's own button and hidden buttons add no cost.
            if (j == button || !other.IsVisible())
                continue;
            const Corvane::Vector2& at = other.GetPos();
            cost[other.GetState() == MapButton::Locked ? 2 : 1] +=
                SharedArea(window, Corvane::Rect(at.x, at.y, at.x + size.x, at.y + size.y));
        }
        if (k == 0 || cost < best) {
            best = cost;
            chosen = corner;
        }
    }
    // The hint is left placed at the chosen corner.
    hint.SetPosition(point, chosen);
    return chosen;
}

uint32_t Map::GetMarkedButton() const
{
    const GameInfo* info = GameInfo::GetSingletonPtr();
    const ProfileManager* profiles = ProfileManager::GetSingletonPtr();
    // No button is marked once all clips are seen. Otherwise the reached index is marked, and it
    // may lie past the last button.
    if (profiles && profiles->GetClipRecord() == kAllClipsSeen)
        return kNoButton;
    return info ? info->GetFirstFieldU16() : 0;
}

float Map::GetCupDelay(size_t button, bool gold) const
{
    const auto& cups = mCups[gold ? 0 : 1];
    // An index past the list gives 0 delay, and GetCupSparkle gives null.
    return button < cups.size() ? cups[button].delay : 0.0f;
}

Corvane::ParticleSystem* Map::GetCupSparkle(size_t button, bool gold) const
{
    const auto& cups = mCups[gold ? 0 : 1];
    return button < cups.size() ? cups[button].sparkle : nullptr;
}

void Map::DrawButtons()
{
    const uint32_t marked = GetMarkedButton();
    for (uint32_t i = 0; i < mButtons.size(); ++i) {
        const MapButton& button = *mButtons[i];
        if (!button.IsVisible())
            continue;
        const uint32_t state = button.GetState();
        const uint32_t mouse = button.GetMouseState();
        const bool live = state != MapButton::Locked;
        // A pressed unlocked button is drawn 5 px lower, and positions are truncated to whole
        // pixels.
        const float d = mouse == MapButton::kPressed && live ? 5.0f : 0.0f;
        const bool lit = (mouse == MapButton::kHover || mouse == MapButton::kPressed) && live;
        const Corvane::Vector2 at(std::trunc(button.GetPos().x), std::trunc(button.GetPos().y + d));
        if (i == marked && mNextLevel)
            mNextLevel->DrawAt(at);
        // Frames are grouped per button type: type × kStates + state.
        if (mButtonIcons)
            mButtonIcons->DrawFrameAt(uint16_t(button.GetType() * MapButton::kStates + state), at);
        const bool cup = state == MapButton::Gold || state == MapButton::Silver;
        if (cup && i < mCups[0].size())
            if (Corvane::ParticleSystem* sparkle = mCups[state == MapButton::Gold ? 0 : 1][i].sparkle)
                sparkle->DrawAt(at);
        // Hovered or pressed unlocked buttons get the cup frame when gold or silver, and the plain
        // frame otherwise.
        if (Corvane::Sprite* frame = lit ? (cup ? mCupSelection : mButtonSelection) : nullptr)
            frame->DrawAt(at);
    }
}

void Map::Draw()
{
    // While the shop is open, only the children are drawn.
    if (mShop && mShop->IsEnabled()) {
        DrawList();
        return;
    }
    if (mSky)
        mSky->DrawFrameAt(mSky->GetFrame(), mSky->GetPosition());
    for (Corvane::Mesh* water : mRivers)
        if (water)
            water->Draw(0, 0);
    if (mPond)
        mPond->Draw(0, 0);
    if (mBackground)
        mBackground->Draw(int(mBackground->GetPosition().x), int(mBackground->GetPosition().y));
    DrawItems();
    mAnimals.Draw();
    DrawButtons();
    mButterflies.Draw();
    if (mMenu)
        mMenu->Draw();
    mBoards.Draw();
}
