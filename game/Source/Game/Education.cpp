/*
 * Runs a level's tutorial from a Lua script. Load reads the script's global Education array into
 * groups of tips, keyed by each tip's iGroup. Every frame, Update first lets RunRules pick the
 * current group from the window on screen and the level number, and lets that level's rule arm,
 * advance, rewind or hide tips. Update then counts the current tip's startTime down, shows its
 * hint with tutorial priority, and sets the global locks for a locked tip. For type-0 tips it
 * moves on when the shown hint is clicked. Save and Load(SaveReader) write and read each group's
 * tips, current index and finished flag in map order, so the script must be loaded first.
 */
#include "Game/Education.h"

#include <lua.hpp>

#include <algorithm>

#include "Entity/Entity.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityBuilding.h"
#include "Entity/EntityGarden.h"
#include "Entity/EntityRope.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityStorehouse.h"
#include "GUI/StoreHouseGUI.h"
#include "Game/GameField.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GameGlobals.h"
#include "Log/LogManager.h"
#include "Log/ReportAssert.h"
#include "Main.h"
#include "Pers/Pers.h"
#include "Pers/PersManager.h"
#include "Pers/PersThiefManager.h"
#include "Script/LuaScript.h"
#include "Util/HintItem.h"
#include "Util/HintManager.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

namespace {
// The entity types the rules look at.
constexpr uint8_t kRope = 1;
constexpr uint8_t kGarden = 5;
constexpr uint8_t kWaterWell = 14;
constexpr uint8_t kJuicer = 30;
// Level 1's tip that sends the player to the storehouse.
constexpr int32_t kLevel1StoreTip = 3;

// Null when there is no Main singleton; every caller checks before use.
HintManager* Hints()
{
    Main* main = Main::GetSingletonPtr();
    return main ? main->GetHintManager() : nullptr;
}

// Gardens and buildings can stand for sale; nothing else can.
bool IsForSale(const Entity& entity)
{
    if (const auto* garden = dynamic_cast<const EntityGarden*>(&entity))
        return garden->IsForSale();
    if (const auto* building = dynamic_cast<const EntityBuilding*>(&entity))
        return building->IsForSale();
    return false;
}

bool ClickedAndUnselected(const Entity& entity)
{
    // A click is any value but -1. The rules read "clicked and select state 0" as the object being
    // picked by the player.
    return entity.GetClick() != -1 && entity.GetSelectState() == 0;
}

// A field of the event's table, when it is a number.
bool NumberField(lua_State* L, const char* key, float& value)
{
    // Expects the event's table on top of the stack and pops only the field, so the stack is left
    // as it was. A numeric string is rejected, and value is then left unchanged.
    lua_getfield(L, -1, key);
    const bool found = lua_type(L, -1) == LUA_TNUMBER;
    if (found)
        value = float(lua_tonumber(L, -1));
    lua_pop(L, 1);
    return found;
}
} // namespace

Education::Education(std::string script) : mScript(std::move(script)) {}

Education::~Education() = default;

void Education::SetLocks(bool on)
{
    // The three flags are set together, but IsTimeLocked reads only gModalWindow. A window that
    // sets that flag therefore also counts as a lock.
    gModalWindow = gClickBlockGame = gClickBlockWindow = on ? 1 : 0;
}

bool Education::IsTimeLocked()
{
    return gModalWindow != 0;
}

void Education::Load()
{
    // The hint manager reads the same file; tips later show its hints by hintName.
    if (HintManager* hints = Hints())
        hints->LoadFile(mScript, false);
    Corvane::LuaScript script;
    // A non-zero result is failure. The groups then stay empty, and Update treats every lesson as
    // finished.
    if (script.LoadFile(mScript) != 0) {
        Corvane::LogWrite("Education: %s cannot be read, the tutorial has no tips", mScript.c_str());
        return;
    }
    lua_State* L = script.GetState();
    lua_getglobal(L, "Education");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    // Entries are read with rawgeti from 1 up to the first nil, so a gap ends the list. A
    // non-table entry is skipped but still uses up its index.
    for (int k = 1;; ++k) {
        lua_rawgeti(L, -1, k);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            break;
        }
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            continue;
        }
        float number = 0.0f;
        if (!NumberField(L, "iGroup", number)) {
            // A tip that belongs to no lesson cannot be reached by any rule: it is left out.
            Corvane::LogWrite("Education: %s, tip %d has no iGroup and is skipped", mScript.c_str(), k);
            lua_pop(L, 1);
            continue;
        }
        // Defaults are eventType 0, startTime 0 and lock 0. A tip with no startTime is therefore
        // armed and shows on the first frame its group runs; a script value of -1 leaves it
        // unarmed for the rules.
        EducationEvent event;
        float value = 0.0f;
        if (NumberField(L, "eventType", value))
            event.eventType = int32_t(value);
        if (NumberField(L, "startTime", value))
            event.startTime = value;
        if (NumberField(L, "lock", value))
            event.lock = int32_t(value);
        lua_getfield(L, -1, "hintName");
        if (lua_type(L, -1) == LUA_TSTRING)
            event.hintName = lua_tostring(L, -1);
        lua_pop(L, 1);
        // Both entries must be numbers, or hintPos keeps its default. After the two rawgeti calls,
        // index -2 holds entry 1 and -1 holds entry 2.
        lua_getfield(L, -1, "hintPos");
        if (lua_istable(L, -1)) {
            lua_rawgeti(L, -1, 1);
            lua_rawgeti(L, -2, 2);
            if (lua_type(L, -2) == LUA_TNUMBER && lua_type(L, -1) == LUA_TNUMBER)
                event.hintPos = Corvane::Vector2(float(lua_tonumber(L, -2)), float(lua_tonumber(L, -1)));
            lua_pop(L, 2);
        }
        lua_pop(L, 1);
        // operator[] creates the group on first use, and iGroup is truncated toward zero (1.7 goes
        // to group 1). A tip's local index is its order among that group's entries in the script.
        Group& group = mGroups[int32_t(number)];
        group.events.SetName("Education events");
        group.events.push_back(event);
        // Pops the event table; the pop after the loop removes the Education table, so the Lua
        // stack ends balanced.
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

Education::Group* Education::GetGroup(int32_t number)
{
    auto it = mGroups.find(number);
    return it == mGroups.end() ? nullptr : &it->second;
}

EducationEvent* Education::GetCurrentEvent()
{
    Group* group = GetGroup(mIGroup);
    // The index check keeps a null result for a group whose index is past its tips.
    if (!group || group->events.empty() || group->mILocal >= group->events.size())
        return nullptr;
    return &group->events[group->mILocal];
}

int32_t Education::GetLocalIndex() const
{
    auto it = mGroups.find(mIGroup);
    // A missing group reads as tip 0.
    return it == mGroups.end() ? 0 : int32_t(it->second.mILocal);
}

bool Education::IsCurrentEventTimed()
{
    const EducationEvent* event = GetCurrentEvent();
    // Both a counting tip and a shown tip (held at 0) count as timed; an unarmed one (-1) does
    // not.
    return event && event->startTime >= 0.0f;
}

void Education::SetTipsEnabled(bool enabled)
{
    // Unlike HideTip, disabling hides the current hint whatever its priority.
    mEnabled = enabled ? 1 : 0;
    if (!enabled)
        if (HintManager* hints = Hints())
            hints->HideCurrent();
}

void Education::StartCurrentEvent()
{
    if (EducationEvent* event = GetCurrentEvent())
        event->startTime = 0.0f;
}

void Education::StartCurrentEventLocked()
{
    StartCurrentEvent();
    SetLocks(true);
}

void Education::HideTip()
{
    // Update reads this flag right after the rules run and skips showing for the rest of the
    // frame.
    mHidden = true;
    // Only a tip: the hint of the object under the pointer is not the tutorial's to hide, and the rules
    // that hide a tip ask every frame.
    HintManager* hints = Hints();
    if (hints && hints->GetPriority() == HintManager::kPriorityTutorial)
        hints->HideCurrent();
}

void Education::CloseGroup(Group& group)
{
    // The group is parked on its last tip, unarmed, so GetCurrentEvent still returns a tip while
    // IsEventPending reports nothing. An empty group is only flagged.
    group.finished = 1;
    if (group.events.empty())
        return;
    group.mILocal = uint32_t(group.events.size() - 1);
    group.events[group.mILocal].startTime = EducationEvent::kUnarmed;
}

bool Education::NextTip()
{
    Corvane::LogWrite("Education::NextTip()");
    Group* group = GetGroup(mIGroup);
    if (!group || group->mILocal >= group->events.size()) {
        CORVANE_CHECK(false, "Education::DestroyCurrentEvent() Error with index");
        return false;
    }
    // Example with 3 tips at index 2: the index becomes 3, equals the size, and the group closes
    // back on tip 2.
    ++group->mILocal;
    if (group->mILocal != group->events.size())
        return true;
    CloseGroup(*group);
    // The locks clear whatever the last tip's lock value was. The hint hides only if it has
    // tutorial priority.
    SetLocks(false);
    HideTip();
    return false;
}

void Education::SetLocal(uint32_t index)
{
    // An out-of-range index is ignored.
    if (Group* group = GetGroup(mIGroup); group && index < group->events.size())
        group->mILocal = index;
}

// dt is the engine's frame time: Main hands it down through the manager.
bool Education::Update(float dt)
{
    // With tips disabled neither the rules nor the countdown run.
    if (!mEnabled)
        return true;
    mHidden = false;
    if (mLevelRules)
        RunRules();
    // A rule that hid the tip keeps it hidden this frame: showing it again below would undo the hiding.
    if (mHidden)
        return true;
    Group* group = GetGroup(mIGroup);
    // A lesson the script lacks, or one with no tips, has nothing to show: it counts as finished.
    if (!group || group->IsFinished())
        return true;
    // The index is in range: an unfinished group has tips, and NextTip, SetLocal, CloseGroup and
    // save loading keep mILocal below the tip count.
    EducationEvent& event = group->events[group->mILocal];
    // Under a lock the tip hides unless it is itself locked with no window open. The exception is
    // group 1 in the storehouse window on level 1 or 21.
    if (IsTimeLocked()) {
        const uint8_t window = CurrentWindow();
        const uint16_t level = LevelNumber();
        const bool storehouseLesson = window == kStorehouseWindow && (level == 1 || level == 21) && mIGroup == 1;
        if (!storehouseLesson && (event.lock < 1 || window != kNoWindow)) {
            HideTip();
            return true;
        }
    }
    // An unarmed tip waits for a rule to arm it.
    if (event.startTime == EducationEvent::kUnarmed)
        return true;
    // Example with startTime 2.0 and dt 0.5: the values run 1.5, 1.0, 0.5 and 0.0, and the fifth
    // frame reaches -0.5 and shows. The value is then clamped to 0, so each later frame shows the
    // hint again.
    event.startTime -= dt;
    if (event.startTime >= 0.0f)
        return true;
    event.startTime = 0.0f;
    HintManager* hints = Hints();
    if (hints)
        hints->ShowHint(event.hintName, event.hintPos, HintManager::kPriorityTutorial);
    if (event.lock > 0)
        SetLocks(true);
    // Only type-0 tips advance here; the level rules move the others.
    if (event.eventType != 0)
        return true;
    const HintItem* item = hints ? hints->GetByName(event.hintName) : nullptr;
    // Moves on only when this tip's own hint is the current one and has been clicked.
    if (item && hints->IsCurrent(event.hintName) && item->IsClicked()) {
        if (event.lock > 0)
            SetLocks(false);
        NextTip();
    }
    return true;
}

// The rules of the levels with a tutorial.

void Education::RunRules()
{
    const uint8_t window = CurrentWindow();
    const uint16_t level = LevelNumber();
    // Any window other than the storehouse resets the group to 0 and runs no rule.
    if (window != kNoWindow && window != kStorehouseWindow) {
        mIGroup = 0;
        return;
    }
    if (window == kStorehouseWindow) {
        if (level == 1)
            RuleLevel1Storehouse();
        else if (level == 21)
            RuleLevel21Storehouse();
        return;
    }
    switch (level) {
    case 1: RuleLevel1(); break;
    case 2: RuleLevel2(); break;
    case 3: RuleLevel3(); break;
    case 4: RuleLevel4(); break;
    case 8: RuleLevel8(); break;
    // Level 21's field only selects group 0. Its tips move by click, and group 0 is closed by the
    // storehouse rule.
    case 21: EnterGroup(0); break;
    default: break;
    }
}

bool Education::EnterGroup(int32_t group)
{
    // The group is set even when false is returned, so Update still shows that group's tip.
    mIGroup = group;
    const Group* current = GetGroup(group);
    if (!current || current->IsFinished())
        return false;
    const EducationEvent* event = GetCurrentEvent();
    // False while a locked tip holds the game; the rule then leaves the tip to its click.
    return !(IsTimeLocked() && event && event->lock > 0);
}

Entity* Education::NeedEntity(uint8_t type, const char* rule) const
{
    Entity* entity = EntityOfType(type);
    // Keyed by the message text, so each distinct message is logged once, even if the entity
    // appears later.
    if (!entity && !mMissingReported[rule]) {
        mMissingReported[rule] = true;
        Corvane::LogWrite("%s", rule);
    }
    return entity;
}

void Education::RuleLevel1()
{
    if (!EnterGroup(0))
        return;
    // Tip 0 and tips past 5 have no rule here and move only through Update's click handling.
    const int32_t tip = GetLocalIndex();
    Entity* garden = NeedEntity(kGarden, "Education: level 1 has no garden bed");
    if (tip == 1 || tip == 2) {
        if (!garden)
            return;
        // Tip 1 moves on at any click on the bed. Tip 2 needs the bed clicked and unselected with
        // a count above 0, and it falls back to tip 1 once the bed is no longer clicked and
        // unselected.
        if (tip == 1 && garden->GetClick() != -1)
            NextTip();
        else if (tip == 2) {
            if (ClickedAndUnselected(*garden)) {
                if (garden->GetCount() > 0)
                    NextTip();
            } else {
                SetLocal(1);
            }
        }
    } else if (tip == kLevel1StoreTip) {
        // Done once the shop has goods, whatever is still stored (a player who ordered more carrots keeps
        // some there); until then it shows, and shows again after a window closed with Cancel, while the
        // storehouse holds goods. Shown and with nothing left anywhere (sold or taken), it has nothing to
        // point at.
        const EducationEvent* event = GetCurrentEvent();
        if (ShopHasGoods())
            NextTip();
        else if (StorehouseHasGoods())
            StartCurrentEvent();
        else if (event && event->startTime != EducationEvent::kUnarmed)
            NextTip();
    } else if (tip == 4) {
        // Armed and locked once a customer is in the level and nothing already locks the game.
        if (CustomerCount() > 0 && !IsTimeLocked())
            StartCurrentEventLocked();
    } else if (tip == 5) {
        EducationEvent* event = GetCurrentEvent();
        // The first frame with money arms a 3-second countdown. When Update has counted it to 0
        // and shown it, the next condition locks the game, whatever the tip's lock value.
        if (event->startTime == EducationEvent::kUnarmed && Money() != 0)
            event->startTime = 3.0f;
        if (event->startTime <= 0.0f && event->startTime != EducationEvent::kUnarmed && Money() != 0 && !IsTimeLocked())
            StartCurrentEventLocked();
    }
}

void Education::RuleLevel1Storehouse()
{
    // Only the window's own lesson: the field's storehouse tip is left to the field, which ends it once the
    // shop has goods and shows it again when the window closed with nothing shelved.
    if (!EnterGroup(1))
        return;
    // The storehouse lesson is armed while goods are stored; this rule never advances it.
    if (StorehouseHasGoods())
        StartCurrentEvent();
}

// Level 2 teaches the bed and the well. Tips 0 and 1: click the bed for sale and buy it. Tips 2 to 7 follow
// the bought bed ("Education2.lua" says what each asks): 2 click the bed; 3 order a crop (enough money, at
// least 5, moves on past the tips about earning it, 4 and 5, at once); 4 and 5 wait for money while the
// gardener works; 6 the gardener hired (the tip points at his tab); 7 click away from the bed. Tips 8 to 10 teach the well.
void Education::RuleLevel2()
{
    if (!EnterGroup(0))
        return;
    Entity* garden = NeedEntity(kGarden, "Education::AppointmentTipsIndexLevel2() Error with entGarden");
    Entity* well = NeedEntity(kWaterWell, "Education::AppointmentTipsIndexLevel2() Error with entWaterwell");
    if (!garden || !well)
        return;
    const uint32_t money = Money();
    const bool gardenerActive = garden->GetPers() && garden->GetPers()->IsActive();
    const int32_t tip = GetLocalIndex();
    switch (tip) {
    case 0:
        if (ClickedAndUnselected(*garden))
            NextTip();
        break;
    case 1:
        if (!IsForSale(*garden))
            NextTip();
        else if (!ClickedAndUnselected(*garden))
            SetLocal(0);
        break;
    case 2:
        if (ClickedAndUnselected(*garden))
            NextTip();
        break;
    case 3:
        // With goods ordered and at least 5 money, three NextTip calls jump from tip 3 to tip 6.
        if (garden->GetCount() > 0 && money >= 5) {
            NextTip();
            NextTip();
            NextTip();
        } else if (garden->GetCount() > 0) {
            NextTip();
        } else if (!ClickedAndUnselected(*garden)) {
            SetLocal(2);
        }
        break;
    case 4:
    case 5:
        if (money >= 5)
            SetLocal(6);
        break;
    case 6:
        if (gardenerActive)
            NextTip();
        break;
    case 7:
        if (garden->GetClick() == -1)
            NextTip();
        break;
    case 8:
    case 9:
    case 10:
        // The well tips need at least 15 money. Below that they fall back to tip 8, hidden.
        if (money < 15) {
            SetLocal(8);
            HideTip();
            break;
        }
        if (tip == 8) {
            if (well->GetClick() != -1)
                NextTip();
            else if (well->GetCount() == 0)
                StartCurrentEvent();
        } else if (tip == 9) {
            if (ClickedAndUnselected(*well))
                NextTip();
        } else if (mLastWellCount != 255 && well->GetCount() > mLastWellCount) {
            mLastWellCount = 255;
            NextTip();
            break;
        }
        // Capped at 254 so a real count never matches the 255 "no reading" marker.
        mLastWellCount = uint8_t(std::min<uint32_t>(well->GetCount(), 254));
        break;
    default: break;
    }
}

void Education::RuleLevel3()
{
    Group* thief = GetGroup(1);
    // The thief lesson (group 1) takes over while it is unfinished and a thief is in the bush. Its
    // tip 0 is armed and locked.
    if (thief && !thief->IsFinished() && ThiefInBush()) {
        if (EnterGroup(1) && GetLocalIndex() == 0)
            StartCurrentEventLocked();
        return;
    }
    if (!EnterGroup(0))
        return;
    Entity* rope = NeedEntity(kRope, "Education::AppointmentTipsIndexLevel3() Error with ent");
    if (!rope)
        return;
    // Below 120 money the rope tips stay hidden.
    if (Money() < 120) {
        HideTip();
        return;
    }
    const bool placed = RopePieceAt(4, 11);
    const auto* ropes = dynamic_cast<const EntityRope*>(rope);
    const int32_t cells = ropes ? int32_t(ropes->GetTables().size()) : 0;
    // Tip 0 jumps to tip 2 once cell (4, 11) holds a rope piece. It moves to tip 1 when the rope's
    // click equals its table count, and tip 1 falls back to tip 0 when the click no longer equals
    // it.
    if (GetLocalIndex() == 0) {
        if (placed) {
            NextTip();
            NextTip();
        } else if (rope->GetClick() == cells) {
            NextTip();
        }
    } else if (GetLocalIndex() == 1) {
        if (placed)
            NextTip();
        else if (rope->GetClick() != cells)
            SetLocal(0);
    }
}

void Education::RuleLevel4()
{
    if (!EnterGroup(0))
        return;
    Entity* juicer = NeedEntity(kJuicer, "Education::AppointmentTipsIndexLevel4() Error with entJuice");
    if (!juicer)
        return;
    // Tip 0 moves on when the juicer is clicked; tip 1 when it is no longer for sale, and
    // otherwise it falls back. Tip 2 ends when the count is above 0, and until then it shows only
    // while the juicer is clicked with at least 70 money.
    switch (GetLocalIndex()) {
    case 0:
        if (ClickedAndUnselected(*juicer))
            NextTip();
        break;
    case 1:
        if (!IsForSale(*juicer))
            NextTip();
        else if (!ClickedAndUnselected(*juicer))
            SetLocal(0);
        break;
    case 2:
        if (juicer->GetCount() > 0)
            NextTip();
        else if (ClickedAndUnselected(*juicer) && Money() >= 70)
            StartCurrentEvent();
        else
            HideTip();
        break;
    default: break;
    }
}

void Education::RuleLevel8()
{
    if (!EnterGroup(0) || GetLocalIndex() != 0)
        return;
    Corvane::Vector2 buyer;
    if (FindWaitingBuyer(buyer)) {
        // Re-armed each frame a buyer waits, so the hint follows him, offset by -50 on y.
        GetCurrentEvent()->hintPos = buyer + Corvane::Vector2(0, -50);
        StartCurrentEvent();
    }
}

void Education::RuleLevel21Storehouse()
{
    // Opening the storehouse window on level 21 closes the field's group 0 for good.
    if (Group* first = GetGroup(0); first && !first->IsFinished())
        CloseGroup(*first);
    if (!EnterGroup(1) || GetLocalIndex() != 0)
        return;
    StartCurrentEvent();
    if (StorehouseOnBuyPage())
        NextTip();
}

// What the rules read of the level.

bool Education::StorehouseHasGoods() const
{
    // A null entity, or one that is not an EntityStorehouse, reads as no goods.
    auto* store = dynamic_cast<EntityStorehouse*>(NeedEntity(EntityStorehouse::kType, "Education: the level has no storehouse"));
    return store && !store->GetCells().IsEmpty();
}

bool Education::ShopHasGoods() const
{
    const auto* shop = dynamic_cast<const EntityShop*>(NeedEntity(EntityShop::kType, "Education: the level has no shop"));
    return shop && !shop->GetCells().IsEmpty();
}

uint32_t Education::CustomerCount() const
{
    const PersManager* characters = PersManager::GetSingletonPtr();
    // A negative count reads as 0.
    return characters ? uint32_t(std::max(characters->GetBuyersIn(), 0)) : 0;
}

bool Education::FindWaitingBuyer(Corvane::Vector2& position) const
{
    const PersManager* characters = PersManager::GetSingletonPtr();
    return characters && characters->FindWaitingBuyer(&position);
}

bool Education::RopePieceAt(int32_t i, int32_t j) const
{
    const Level* level = Level::GetSingletonPtr();
    const GameField* field = level ? level->GetGameField() : nullptr;
    return field && field->GetRopeKind(i, j) != 0;
}

bool Education::ThiefInBush() const
{
    const PersManager* characters = PersManager::GetSingletonPtr();
    const PersThiefManager* thieves = characters ? characters->GetThiefManager() : nullptr;
    return thieves && thieves->IsThiefInBush();
}

bool Education::StorehouseOnBuyPage() const
{
    const auto* window = GameDialog::GetGameWindow<StoreHouseGUI>(kStorehouseWindow);
    return window && window->GetPage() == StoreHouseGUI::kBuyPage;
}

uint32_t Education::Money() const
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    return task ? task->GetMoney() : 0;
}

uint16_t Education::LevelNumber() const
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    return task ? task->GetLevelNumber() : 0;
}

uint8_t Education::CurrentWindow() const
{
    const Main* main = Main::GetSingletonPtr();
    // Without Main, the window reads as none, so the rules take the field branch.
    return main ? main->GetCurrentWindow() : kNoWindow;
}

Entity* Education::EntityOfType(uint8_t type) const
{
    const Level* level = Level::GetSingletonPtr();
    const EntityManager* entities = level ? level->GetEntityManager() : nullptr;
    return entities ? entities->GetByType(type) : nullptr;
}

// The record: every group's tips (without their hint names), its current tip and finished flag, then the
// current group and the switches.

void Education::Save(SaveWriter& writer)
{
    // std::map runs in ascending group number, and Load iterates the same map. The record has no
    // counts, so it lines up only with the same script's groups and tip counts. Hint names come
    // from the script.
    for (auto& [number, group] : mGroups) {
        for (size_t k = 0; k < group.events.size(); ++k) {
            const EducationEvent& event = group.events[uint32_t(k)];
            writer.I32(event.eventType);
            writer.F32(event.hintPos.x);
            writer.F32(event.hintPos.y);
            writer.F32(event.startTime);
            writer.I32(event.lock);
        }
        writer.U32(group.mILocal);
        writer.U8(group.finished);
    }
    writer.I32(mIGroup);
    writer.U8(mReserved1);
    writer.U8(mEnabled);
    writer.U8(mReserved2);
}

void Education::Load(SaveReader& reader)
{
    for (auto& [number, group] : mGroups) {
        for (size_t k = 0; k < group.events.size(); ++k) {
            EducationEvent& event = group.events[uint32_t(k)];
            event.eventType = reader.I32();
            event.hintPos.x = reader.F32();
            event.hintPos.y = reader.F32();
            event.startTime = reader.F32();
            event.lock = reader.I32();
        }
        const uint32_t local = reader.U32();
        // A record from a script with fewer tips cannot point past this group's last one.
        group.mILocal = group.events.empty() ? 0 : std::min<uint32_t>(local, uint32_t(group.events.size() - 1));
        group.finished = reader.U8();
    }
    const int32_t current = reader.I32();
    // An unknown group number is ignored, and the current group keeps its value.
    if (GetGroup(current))
        mIGroup = current;
    mReserved1 = reader.U8();
    mEnabled = reader.U8();
    mReserved2 = reader.U8();
}
