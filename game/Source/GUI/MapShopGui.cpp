/*
 * The map's shop window. It loads its pictures, GUI container, rope captions and slot list from
 * one script, pairs each slot with a fixed object id in the cost table, and each frame draws the
 * slots by state, turns button presses into purchases and points arrows at the upgrades the next
 * level needs. RefreshSlots is the one place that derives each slot's points, state, price and
 * button enabling from the cost table, the money and the reached level; Load, Init and Purchase
 * all call it. SetEnabled opens or closes the shop, starts or removes its tutorial, and arms a
 * short interval in which a click near the opening point is ignored. Money and the reached level
 * come from GameInfo, ownership from TableCost, and each level's requirements from the Map screen.
 */
#include "GUI/MapShopGui.h"

#include <algorithm>
#include <cmath>

#include "App/InputManager.h"
#include "Game/CostRecord.h"
#include "Game/EducationManager.h"
#include "Game/GameInfo.h"
#include "Game/TableCost.h"
#include "GUI/AchievementSystem.h"
#include "GUI/StringToWString.h"
#include "GameSound.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Log/LogManager.h"
#include "Main.h"
#include "Map.h"
#include "Render/AnimatedSprite.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"
#include "Util/HintItem.h"
#include "Util/HintManager.h"
#include "WindowManager.h"

namespace {

// The same script name serves the sprites, the GUI container and the Lua data.
constexpr const char* kFile = "MapShop.lua";
// While this window is current, hints are not updated and mAllBought is not reset, so the shop
// stays disabled under the reward.
constexpr uint8_t kRewardWindow = 7;
constexpr uint16_t kMapScreen = 1;
constexpr uint32_t kAchievementAllBought = 0;
constexpr uint8_t kRopeId = 1;
// A second click this soon after the one that opened the shop, and this near it, is half of a double click.
constexpr float kDoubleClickTime = 0.5f;
constexpr float kDoubleClickReach = 8.0f;

// Pairs a slot with its cost-table id and with the name that hint keys are built from.
struct SlotObject {
    uint8_t id;
    const char* name;
};
// A slot's index is its place in this array, and MapShopData entry i is drawn as slot i. No entry
// has id 0.
constexpr SlotObject kSlotObjects[MapShopGui::kSlots] = {
    {132, "Gardener"}, {10, "Storehouse"},   {130, "ShopBox"},       {17, "Shop"},      {131, "ShopBox"},
    {50, "OilB"},      {133, "Boy"},         {30, "Juicer"},         {34, "TomatoB"},   {26, "Mill"},
    {46, "Bakery"},    {62, "Packing"},      {134, "Fairy"},         {58, "DoughB"},    {42, "Confectionery"},
    {66, "FriedPotatoes"}, {38, "Roaster"},  {54, "SandwichB"},      {5, "Garden"},     {14, "Waterwell"},
    {1, "Rope"},       {138, "Cage"},
};

// Where a missing upgrade's arrow points: a fixed screen point for each slot, six slots to a row; the rope
// and the cage stand two columns further right, past the money box. With our cards that is the slot's icon.
Corvane::Vector2 ArrowPoint(uint16_t slot)
{
    // For example, slot 7 gives (97 + 153, 118 + 154) = (250, 272).
    const float left = slot < MapShopGui::kRopeSlot ? 97.0f : 403.0f;
    return Corvane::Vector2(left + 153.0f * float(slot % 6), 118.0f + 154.0f * float(slot / 6));
}

GameInfo* Info() { return GameInfo::GetSingletonPtr(); }
// Without GameInfo the reached level and the money are both 0.
uint16_t ReachedLevel() { return Info() ? Info()->GetFirstFieldU16() : 0; }
int32_t Money() { return Info() ? Info()->GetMoney() : 0; }

Map* GetMap()
{
    Main* main = Main::GetSingletonPtr();
    // Null when there is no Main, no screen called "Map", or that screen is not a Map.
    return main ? dynamic_cast<Map*>(main->GetByName("Map")) : nullptr;
}

EducationManager* Tutorial()
{
    Main* main = Main::GetSingletonPtr();
    return main ? main->GetEducationManager() : nullptr;
}

Corvane::GuiElement* Element(Corvane::GuiContainer* gui, const std::string& name)
{
    return gui ? gui->GetByName(name) : nullptr;
}

} // namespace

MapShopGui::MapShopGui() = default;

MapShopGui::~MapShopGui() = default;

uint8_t MapShopGui::GetObjectId(uint16_t slot)
{
    if (slot >= kSlots) {
        // An out-of-range slot yields id 0, which no slot carries.
        Corvane::LogWrite("Unknow index! - %i", int(slot));
        return 0;
    }
    return kSlotObjects[slot].id;
}

uint16_t MapShopGui::GetSlotOfObject(uint8_t id)
{
    for (uint16_t slot = 0; slot < kSlots; ++slot)
        if (kSlotObjects[slot].id == id)
            return slot;
    Corvane::LogWrite("Unknow id! - %i", int(id));
    // An unknown id falls back to slot 0, so the result alone cannot tell a miss from the first
    // slot.
    return 0;
}

std::string MapShopGui::GetObjectName(uint8_t id)
{
    for (const SlotObject& object : kSlotObjects)
        if (object.id == id)
            return object.name;
    Corvane::LogWrite("Name not found ! (MapShopGui)");
    return "Name not found ! (MapShopGui)";
}

void MapShopGui::Load()
{
    mHintArrow.Load("shoparrow.mesh");
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr()) {
        mBackground = sprites->LoadSprite(kFile, "background");
        mCheck = sprites->LoadSprite(kFile, "check");
        mIcons = sprites->LoadAnimatedSprite(kFile, "icons");
        mMounts = sprites->LoadAnimatedSprite(kFile, "mounts");
        mDots = sprites->LoadAnimatedSprite(kFile, "dots");
        mStars = sprites->LoadAnimatedSprite(kFile, "stars");
        // A black sprite at 30% alpha, stretched over the screen in Draw while a tutorial event is
        // pending.
        mDimming = sprites->CreateSprite("empty");
        mDimming->SetColour(0.0f, 0.0f, 0.0f, 0.3f);
    }
    if (Corvane::GuiManager* gui = Corvane::GuiManager::GetSingletonPtr()) {
        mGui = gui->CreateContainer(kFile, "gui");
        // Laid out once now: a disabled container places none of its children, and the shop opens disabled
        // under its tutorial's tip, which would leave every button at the window's corner.
        mGui->Update();
        // A closed shop's buttons take no clicks meant for the map below.
        mGui->SetDisabled(!IsEnabled());
    }

    // GetRopeCaption indexes these by rope level, so their order is the rope's upgrade order.
    static constexpr const char* kRopeKeys[] = {"RopeText", "RopeLadderText", "WoodenLadderText", "TeleportText"};
    // Cleared so that loading again replaces the slots instead of appending to them.
    mSlots.clear();
    Corvane::LuaScript script;
    if (script.LoadFile(kFile) == 0) {
        // Restores the Lua stack when the guard leaves scope, after the globals have been read.
        Corvane::LuaStackGuard guard(script.GetState());
        for (size_t i = 0; i < mRopeTexts.size(); ++i) {
            const Corvane::LuaObject text = script.GetScriptGlobal(kRopeKeys[i]);
            // A missing or non-string key keeps the previous text.
            if (text.IsString())
                mRopeTexts[i] = text.GetString();
        }
        const Corvane::LuaObject data = script.GetScriptGlobal("MapShopData");
        if (data.IsTable())
            Corvane::ForEachTableValue(data, [this](const Corvane::LuaObject& entry) {
                // Each table value becomes one slot, in the order ForEachTableValue visits them.
                auto slot = std::make_unique<MapShopItem>();
                slot->Load(entry);
                mSlots.push_back(std::move(slot));
            });
    }
    // GetObjectId knows only kSlots ids, so extra entries are dropped. Fewer entries simply leave
    // fewer slots.
    if (mSlots.size() > kSlots) {
        Corvane::LogWrite("MapShopGui: %zu slots in MapShopData, the shop sells %u", mSlots.size(), unsigned(kSlots));
        mSlots.resize(kSlots);
    }
    if (mMounts && mMounts->GetFrameCount() > 0) {
        // The first mount frame gives the slot size that Draw uses to centre the icon and the
        // check mark.
        const Corvane::Rect frame = mMounts->GetFrameRect(0);
        mSlotWidth = uint16_t(frame.right - frame.left);
        mSlotHeight = uint16_t(frame.bottom - frame.top);
    }
    RefreshSlots();
}

void MapShopGui::RefreshSlots()
{
    TableCost* table = TableCost::GetSingletonPtr();
    const uint16_t reached = ReachedLevel();
    const int64_t money = Money();
    uint32_t price = kFirstPrice;
    mPrices.assign(mSlots.size(), 0);
    for (uint16_t i = 0; i < mSlots.size(); ++i) {
        MapShopItem& slot = *mSlots[i];
        CostRecord record;
        // Unavailable when there is no table, no record, or the record's Extra is above the
        // reached level, e.g. Extra 5 with level 3 reached.
        if (!table || !table->Find(GetObjectId(i), &record) || record.GetExtra() > reached) {
            slot.mPoints = 0;
            slot.mState = MapShopItem::kUnavailable;
        } else if (!record.GetFlag()) {
            slot.SetPoints(0);
            if (const CostStep* step = record.GetStep(0))
                price = step->shopPrice;
        } else {
            // Owned: the next step is level + 1, e.g. level 1 shows step 2's price and 2 points.
            if (const CostStep* step = record.GetStep(uint16_t(record.GetLevel() + 1)))
                price = step->shopPrice;
            slot.SetPoints(uint16_t(record.GetLevel() + 1));
        }
        mPrices[i] = price;
        if (auto* button = dynamic_cast<Corvane::GuiButton*>(Element(mGui, "button" + std::to_string(i))))
            button->SetText(StringToWString(std::to_string(price)));
        // For example, a price of 300 against money of 250 makes the slot unaffordable.
        // Unavailable and complete slots keep their state whatever the price.
        if (slot.mState != MapShopItem::kUnavailable && slot.mState != MapShopItem::kComplete && price > money)
            slot.mState = MapShopItem::kUnaffordable;
        // The button takes clicks as soon as its price is paid, not only once the shop has drawn it again.
        if (Corvane::GuiElement* button = mGui && i < mGui->GetCount() ? mGui->GetByIndex(i) : nullptr)
            button->SetDisabled(slot.mState == MapShopItem::kUnaffordable || slot.mState == MapShopItem::kUnavailable);
    }
}

void MapShopGui::Init()
{
    // Captions are numbered from 1 (CAPTION_1 is slot 0). They stay hidden until Draw shows them
    // by state.
    for (uint16_t i = 1; i <= mSlots.size(); ++i)
        if (Corvane::GuiElement* caption = Element(mGui, "CAPTION_" + std::to_string(i)))
            caption->SetVisible(false);
    RefreshSlots();
    SetEnabled(false);
}

void MapShopGui::SetEnabled(bool enabled)
{
    Blank::SetEnabled(enabled);
    // Opening does not enable the GUI here; Update decides that each frame from what covers the
    // shop.
    if (mGui && !enabled)
        mGui->SetDisabled(true);
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    // The double-click guard is armed only when opening with an input manager; closing disarms it.
    mOpeningClickTime = enabled && input ? kDoubleClickTime : 0.0f;
    mOpenedAt = input ? input->GetMousePos() : Corvane::Vector2();
    EducationManager* education = Tutorial();
    if (!education)
        return;
    CostRecord rope;
    TableCost* table = TableCost::GetSingletonPtr();
    const bool ropeOwned = table && table->Find(kRopeId, &rope) && rope.GetFlag();
    // The shop tutorial runs only when the shop opens at reached level 2 with the rope not owned.
    // Every other call, closing included, destroys it.
    if (enabled && ReachedLevel() == 2 && !ropeOwned)
        education->Start("Educationshop.lua", kMapScreen, false);
    else
        education->Destroy();
    education->SetTipsEnabled(enabled);
}

std::string MapShopGui::GetHintName(uint16_t slot) const
{
    // A slot past the loaded list counts as having 0 points.
    const uint16_t points = slot < mSlots.size() ? mSlots[slot]->mPoints : 0;
    if (slot == kRopeSlot)
        return points <= 3 ? "RopeUpgradeHint" + std::to_string(points) : std::string();
    // For example, slot 9 (id 26, "Mill") with 2 points gives "MillHint2".
    return GetObjectName(GetObjectId(slot)) + "Hint" + std::to_string(points);
}

std::string MapShopGui::GetRopeCaption() const
{
    CostRecord rope;
    TableCost* table = TableCost::GetSingletonPtr();
    if (!table || !table->Find(kRopeId, &rope) || !rope.GetFlag())
        return mRopeTexts[0];
    // A rope level with no caption logs and gives an empty caption.
    if (rope.GetLevel() < mRopeTexts.size())
        return mRopeTexts[rope.GetLevel()];
    Corvane::LogWrite("!!! Ошибка индекса MapShopGui::SetEnabled(bool en) ");
    return std::string();
}

std::vector<uint16_t> MapShopGui::MissingUpgrades() const
{
    std::vector<uint16_t> missing;
    const Map* map = GetMap();
    TableCost* table = TableCost::GetSingletonPtr();
    const uint16_t reached = ReachedLevel();
    // There are no requirements without a map or table, or once the reached level is past the
    // map's last level.
    if (!map || !table || reached >= map->GetMapSettings().GetCount())
        return missing;
    for (const auto& [id, level] : map->GetMapSettings().GetLevel(reached).shopItems) {
        CostRecord record;
        // An id outside 0–255, or not in the table, is reported as slot kSlots, which Draw logs
        // and skips.
        const bool found = id >= 0 && id <= 255 && table->Find(uint8_t(id), &record);
        // Missing when not owned or below the required level, e.g. level 2 required and level 1
        // owned.
        if (!found || !record.GetFlag() || int32_t(record.GetLevel()) < level)
            missing.push_back(found ? GetSlotOfObject(uint8_t(id)) : uint16_t(kSlots));
    }
    return missing;
}

void MapShopGui::UpdateHints()
{
    Corvane::Vector2 mouse;
    HintManager* hints = HintsAtMouse(&mouse);
    if (!hints)
        return;
    for (uint16_t i = 0; i < mSlots.size(); ++i) {
        const MapShopItem& slot = *mSlots[i];
        // Unavailable slots and slots with every point bought show no hint.
        if (slot.mState == MapShopItem::kUnavailable || slot.mPoints == slot.mMaxPoints)
            continue;
        const Corvane::Rect hover(slot.mPos.x, slot.mPos.y + 3.0f, slot.mPos.x + 150.0f, slot.mPos.y + 116.0f);
        if (!hover.Contains(mouse.x, mouse.y))
            continue;
        const Corvane::Vector2 centre((hover.left + hover.right) / 2.0f, (hover.top + hover.bottom) / 2.0f);
        const std::string name = GetHintName(i);
        // Its grey price button takes no click: the hint says where the rest of the money comes from.
        if (HintItem* hint = hints->GetByName(name))
            hint->ShowInstead("text", slot.mState == MapShopItem::kUnaffordable ? "SHOP_HINT_EARN" : nullptr);
        // For example, a slot at (97, 118) gives a hover area of (97, 121)–(247, 234) and a hint
        // at (172, 177.5).
        hints->ShowHint(name, centre, HintManager::kPriorityNormal);
    }
}

bool MapShopGui::Update(float eltime)
{
    Main* main = Main::GetSingletonPtr();
    const EducationManager* education = Tutorial();
    if (!main || main->GetCurrentWindow() != kRewardWindow) {
        // mAllBought is cleared on the first frame the reward window is not current.
        mAllBought = 0;
        UpdateHints();
    }
    // The shop's buttons take no clicks under a tutorial's note, under a window shown over the shop (the
    // reward the last purchase wins among them), or from the last purchase until its reward has gone: a
    // click there would buy under a pop-up the player is reading. Only a change touches them, since
    // switching resets their mouse.
    if (mGui) {
        const bool covered = (education && education->IsEventPending()) || mAllBought ||
                             (main && main->GetCurrentWindow() != WindowManager::kNoWindow);
        // Only a change of state is passed on, because each switch resets the buttons' mouse
        // state.
        if (mGui->IsDisabled() != covered)
            mGui->SetDisabled(covered);
    }
    if (auto* caption = dynamic_cast<Corvane::GuiText*>(Element(mGui, "CAPTION_21")))
        caption->SetText(StringToWString(GetRopeCaption()));

    Corvane::GuiManager* gui = Corvane::GuiManager::GetSingletonPtr();
    // The element the GUI manager reports as pressed, or null.
    const Corvane::GuiElement* pressed = gui && mGui ? gui->GetMessage() : nullptr;
    // The second half of the double click that opened the shop is not a purchase.
    mOpeningClickTime = std::max(0.0f, mOpeningClickTime - eltime);
    if (pressed && mOpeningClickTime > 0.0f && IsNearOpeningClick()) {
        Corvane::LogWrite("MapShopGui: %s pressed by the click that opened the shop, not taken", pressed->GetName().c_str());
        pressed = nullptr;
    }
    if (pressed && pressed->GetName() == "MAP_SHOP_OK") {
        PlayGameSound("click_button");
        if (Map* map = GetMap())
            map->Init();
        SetEnabled(false);
        return false;
    }
    if (pressed)
        for (uint16_t i = 0; i < mSlots.size(); ++i)
            if (pressed->GetName() == "button" + std::to_string(i)) {
                PlayGameSound("click_button");
                Purchase(i);
                break;
            }
    if (auto* money = dynamic_cast<Corvane::GuiText*>(Element(mGui, "MAP_SHOP_MONEY")))
        money->SetText(StringToWString(std::to_string(Money())));
    // The arrow animates only while some upgrade is missing; Draw computes the same list again.
    if (!MissingUpgrades().empty())
        mHintArrow.Update(eltime);
    return true;
}

bool MapShopGui::IsNearOpeningClick() const
{
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    if (!input)
        return false;
    const Corvane::Vector2 mouse = input->GetMousePos();
    // Both axes are checked separately, e.g. (105, 100) against (100, 100) counts as near.
    return std::fabs(mouse.x - mOpenedAt.x) <= kDoubleClickReach && std::fabs(mouse.y - mOpenedAt.y) <= kDoubleClickReach;
}

bool MapShopGui::Purchase(uint16_t slot)
{
    TableCost* table = TableCost::GetSingletonPtr();
    CostRecord* record = table ? table->LogItem(GetObjectId(slot)) : nullptr;
    // Without the table or a record, nothing is bought or charged.
    if (!record)
        return false;
    // Step 0 is the first purchase; an owned item buys step level + 1.
    const uint16_t next = record->GetFlag() ? uint16_t(record->GetLevel() + 1) : 0;
    const CostStep* step = record->GetStep(next);
    // The button of a slot that cannot be bought may still be pressed in the frame its state changes.
    if (!step || (record->GetFlag() && record->GetLevel() >= record->GetMaxLevel())) {
        Corvane::LogWrite("MapShopGui: slot %u has no further step to buy", unsigned(slot));
        return false;
    }
    // Both sides are widened to 64 bits so a large unsigned price cannot compare as less than the
    // money.
    if (int64_t(step->shopPrice) > int64_t(Money())) {
        Corvane::LogWrite("MapShopGui: slot %u costs %u, the player has %d", unsigned(slot), step->shopPrice, Money());
        return false;
    }
    // The first purchase only sets the flag, leaving the level as it is.
    if (record->GetFlag())
        record->SetLevel(next);
    else
        record->SetFlag(1);
    if (Info())
        Info()->AddMoney(-int32_t(step->shopPrice));
    // True only if every record is owned and at its maximum level; an empty table also counts.
    bool everything = true;
    table->ForEach([&everything](uint8_t, const CostRecord& each) {
        if (each.GetLevel() < each.GetMaxLevel() || !each.GetFlag())
            everything = false;
    });
    if (everything) {
        if (AchievementSystem* achievements = AchievementSystem::GetSingletonPtr())
            achievements->AddProgress(kAchievementAllBought, 1);
        // Set at once so that no click is taken before the reward window opens; Update keeps the
        // GUI disabled while this is set.
        mAllBought = 1;
        if (mGui)
            mGui->SetDisabled(true);
    }
    // Prices, points and button states are refreshed against the reduced money.
    RefreshSlots();
    return true;
}

void MapShopGui::Draw()
{
    if (mBackground)
        mBackground->Draw(0, 0);
    for (uint16_t i = 0; i < mSlots.size(); ++i) {
        const MapShopItem& slot = *mSlots[i];
        Corvane::GuiElement* caption = Element(mGui, "CAPTION_" + std::to_string(i + 1));
        if (caption)
            caption->SetVisible(true);
        Corvane::GuiElement* button = mGui && i < mGui->GetCount() ? mGui->GetByIndex(i) : nullptr;
        // Frames for an available slot; a complete slot shows mount 2 and the check mark, and an
        // unaffordable one uses frame 0 of each, grey.
        uint16_t mount = 1, dot = 2, star = 1;
        bool check = false;
        switch (slot.mState) {
        case MapShopItem::kAvailable:
        case MapShopItem::kPartlyBought:
            if (button) {
                button->SetDisabled(false);
                button->SetVisible(true);
            }
            break;
        case MapShopItem::kComplete:
            mount = 2;
            check = true;
            if (button) {
                button->SetDisabled(false);
                button->SetVisible(false);
            }
            break;
        case MapShopItem::kUnaffordable:
            mount = dot = star = 0;
            if (button) {
                button->SetDisabled(true);
                button->SetVisible(true);
            }
            break;
        default:
            if (caption)
                caption->SetVisible(false);
            if (button) {
                button->SetDisabled(true);
                button->SetVisible(false);
            }
            // An unavailable slot draws nothing at all.
            continue;
        }
        if (mMounts)
            mMounts->DrawFrameAt(mount, slot.mPos);
        if (mIcons) {
            // The halves of the slot size are integer divisions.
            const Corvane::Vector2 at(slot.mPos.x + mSlotWidth / 2 - 60, slot.mPos.y + mSlotHeight / 2 - 40);
            if (slot.mPoints > 0) {
                // Frame mIndex + points − 1, e.g. mIndex 10 with 2 points gives frame 11. With
                // nothing bought, the base frame is drawn at half alpha.
                mIcons->DrawFrameAt(uint16_t(slot.mIndex + slot.mPoints - 1), at);
            } else {
                mIcons->SetColour(1.0f, 1.0f, 1.0f, 0.5f);
                mIcons->DrawFrameAt(slot.mIndex, at);
                mIcons->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
            }
        }
        if (mDots) {
            // The dots stack upward from the bottom, e.g. 4 points gives dots at y + 91, 78, 65
            // and 52, with the bought ones filled from the bottom.
            const float bottom = slot.mPos.y + 65.0f + 6.5f * slot.mMaxPoints;
            for (uint16_t k = 0; k < slot.mMaxPoints; ++k)
                mDots->DrawFrameAt(uint16_t(k < slot.mPoints ? dot + 1 : dot),
                                   Corvane::Vector2(slot.mPos.x + 125.0f, bottom - 13.0f * k));
        }
        if (check && mCheck)
            mCheck->Draw(int(slot.mPos.x + mSlotWidth / 2), int(slot.mPos.y + 132));
        else if (!check && mStars)
            mStars->DrawFrameAt(star, Corvane::Vector2(slot.mPos.x + 10.0f, slot.mPos.y + 113.0f));
    }
    // The GUI is drawn over the slots, and the arrows over the GUI.
    if (mGui)
        mGui->Draw();
    for (uint16_t slot : MissingUpgrades()) {
        if (slot >= kSlots) {
            Corvane::LogWrite("!!! Ошибка index>=22");
            continue;
        }
        mHintArrow.Draw(ArrowPoint(slot));
    }
    // Dims a 1024×768 area while a tutorial event waits.
    if (mDimming && Tutorial() && Tutorial()->IsEventPending())
        mDimming->DrawStretched(0, 0, 1024, 768);
}
