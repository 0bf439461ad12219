#include "PlayerClicks.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <set>

#include "Entity/Entity.h"
#include "Entity/EntityGarden.h"
#include "Entity/EntityStorehouse.h"
#include "GUI/StoreHouseGUI.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GameDriver.h"
#include "Pers/Pers.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunBuyer.h"
#include "Pers/PersRunThief.h"
#include "Pers/PersThiefManager.h"
#include "Pers/ThiefBag.h"
#include "LevelPlanner.h"
#include "PlayByClicks.h"

namespace {

constexpr int kStorehouseWindow = 0;
// The panel's two tabs along its top: the object, and its helper.
const Corvane::Vector2 kTabs[2] = {Corvane::Vector2(94.0f, 655.0f), Corvane::Vector2(274.0f, 655.0f)};
// Sky above every level's field, where a click selects nothing.
const Corvane::Vector2 kSky(512.0f, 100.0f);
// Points of a bag's clickable part from its picture's corner: the middle first, then the lower half (it
// comes out from under the top bar first), then its sides.
const Corvane::Vector2 kBagPoints[] = {Corvane::Vector2(30.0f, 43.0f), Corvane::Vector2(30.0f, 58.0f),
                                       Corvane::Vector2(8.0f, 56.0f), Corvane::Vector2(52.0f, 56.0f)};

using PlayByClicks::Money;

} // namespace

bool PlayerClicks::sTargetTakesTheClick = false;

std::function<bool(const ClickTaker&)> PlayerClicks::Aimed(std::function<bool(const ClickTaker&)> target)
{
    if (sTargetTakesTheClick)
        return target;
    return [](const ClickTaker&) { return true; };
}

bool PlayerClicks::Press(Entity& object, int tab, const std::string& button)
{
    Level* level = Level::GetSingletonPtr();
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    // A level won on the way shows its results over the panel: no press goes under them.
    if (!level || !task || task->IsAllDone() || mGame.CurrentWindow() != GameDriver::kNoWindow)
        return false;
    // A garden's lower part is its beds; a character may stand in front of the middle, so a few points
    // of the object are tried until the panel is the object's own.
    const Corvane::Rect& r = object.GetHitRect();
    const float lift = dynamic_cast<EntityGarden*>(&object) ? PlayByClicks::kAboveBeds : 0.0f;
    const Corvane::Vector2 middle = PlayByClicks::Middle(r, lift);
    const Corvane::Vector2 points[] = {middle, Corvane::Vector2(r.left + 12.0f, middle.y),
                                       Corvane::Vector2(r.right - 12.0f, middle.y), Corvane::Vector2(middle.x, r.top + 10.0f)};
    bool selected = false;
    for (const Corvane::Vector2& at : points) {
        if (level->GetSelected() == &object && object.GetSelectState() == tab)
            break;
        // Only where the object takes the click, or its own worker standing in front of it (his click
        // opens its panel): not a passer-by, a thief or the panel.
        mGame.ClickOnField(at.x, at.y, Aimed([&](const ClickTaker& taker) {
            auto* worker = dynamic_cast<const Pers*>(taker.object);
            return taker.object == &object || (worker && worker->GetAttachedObject() == &object);
        }));
        if (level->GetSelected() == &object) {
            selected = true;
            break;
        }
    }
    if (!selected && level->GetSelected() != &object)
        return false;
    if (object.GetSelectState() != tab) {
        mGame.Click(kTabs[tab].x, kTabs[tab].y);
        if (object.GetSelectState() != tab)
            return false;
    }
    mGame.Step(2);
    if (!mGame.FindElement(button))
        return false;
    const uint32_t before = Money();
    const bool clicked = mGame.ClickElement(button);
    // PLAYER_TRACE=1 lists every press with the money before and after it, to follow where a level's money goes.
    if (std::getenv("PLAYER_TRACE"))
        std::fprintf(stderr, "press %s on %d at %.1f s: money %u -> %u\n", button.c_str(), int(object.GetType()),
                     task->GetTime(), before, Money());
    return clicked;
}

void PlayerClicks::ClickAway()
{
    // Where nothing on the field takes the click (some levels build up into the sky's middle), the place
    // that was clear last time first; a character passing through the sky is let be.
    const float places[] = {mSkyX, kSky.x, kSky.x - 200.0f, kSky.x + 200.0f};
    for (size_t k = 0; k < std::size(places); ++k)
        if ((k == 0 || places[k] != places[0]) &&
            mGame.ClickOnField(places[k], kSky.y, Aimed([](const ClickTaker& taker) { return !taker.object && !taker.bag; }))) {
            mSkyX = places[k];
            return;
        }
}

uint32_t PlayerClicks::CatchThieves()
{
    Level* level = Level::GetSingletonPtr();
    PersManager* characters = level ? level->GetPersManager() : nullptr;
    uint32_t caught = 0;
    if (!characters || !characters->GetThiefManager())
        return caught;
    for (PersRunThief* thief : characters->GetThiefManager()->GetThieves())
        if (thief->IsActive() && !thief->IsUnclickable() && PlayByClicks::CatchThief(mGame, *thief, 30))
            ++caught;
    return caught;
}

uint32_t PlayerClicks::HurryCustomers()
{
    Level* level = Level::GetSingletonPtr();
    PersManager* characters = level ? level->GetPersManager() : nullptr;
    uint32_t hurried = 0;
    if (!characters)
        return hurried;
    // A customer who stops on his way (the finger over him) walks on at once when clicked.
    for (const auto& pers : characters->GetCharacters()) {
        const PersAnimatedManager* animation = pers->GetPersAnimated();
        if (!pers->IsActive() || !dynamic_cast<PersRunBuyer*>(pers.get()) || !animation || animation->GetName() != "walk_idle")
            continue;
        if (PlayByClicks::ClickCharacter(mGame, *pers))
            ++hurried;
    }
    return hurried;
}

uint32_t PlayerClicks::ClickBags()
{
    Level* level = Level::GetSingletonPtr();
    auto* bags = level ? dynamic_cast<ThiefBag*>(level->GetByName("ThiefBagList")) : nullptr;
    uint32_t clicked = 0;
    // A bag thrown up is clickable once it falls; it rests five seconds where it lands.
    for (int tries = 0; bags && !bags->GetBags().empty() && tries < 40; ++tries) {
        const ThiefBagItem& bag = bags->GetBags().front();
        if (bag.IsRising()) {
            mGame.Step();
            continue;
        }
        const size_t before = bags->GetBags().size();
        // A point of the bag where it takes the click; none while the top bar or someone in front hides it
        // all, and then it is waited for to fall clear.
        bool pressed = false;
        for (const Corvane::Vector2& part : kBagPoints) {
            // Each look at another point lets a frame pass: the bag falls on, or goes.
            if (bags->GetBags().size() != before)
                break;
            const Corvane::Vector2 at = bags->GetBags().front().mPos + part;
            if ((pressed = mGame.ClickOnField(at.x, at.y, Aimed([](const ClickTaker& taker) { return taker.bag; }))))
                break;
        }
        if (!pressed)
            mGame.Step();
        if (bags->GetBags().size() < before)
            ++clicked;
    }
    return clicked;
}

bool PlayerClicks::OpenStorehouse()
{
    // A tutorial note may hold the window shut for a while: then the player tries again next turn.
    Level* level = Level::GetSingletonPtr();
    auto* store = level ? PlayByClicks::Find<EntityStorehouse>(*level) : nullptr;
    if (!store)
        return false;
    const Corvane::Rect& flag = store->GetFlagRect();
    const bool clicked = mGame.ClickOnField((flag.left + flag.right) / 2.0f, (flag.top + flag.bottom) / 2.0f, Aimed([&](const ClickTaker& taker) {
        return taker.object == store && store->GetHover() == EntityStorehouse::kHoverFlag;
    }));
    if (!clicked || !mGame.WaitForWindow(kStorehouseWindow, 20))
        return false;
    // It slides in before it takes clicks.
    mGame.StepFor(0.6f);
    return true;
}

void PlayerClicks::CloseStorehouse()
{
    // OK keeps the moves; a window that does not take it (a tutorial note over it) is left with Cancel.
    if (!mGame.ClickElement("StoreShop_OK") || !mGame.WaitForWindow(GameDriver::kNoWindow, 30))
        if (mGame.CurrentWindow() == kStorehouseWindow && mGame.ClickElement("StoreShop_Cancel"))
            mGame.WaitForWindow(GameDriver::kNoWindow, 30);
}

bool PlayerClicks::MoveToShelves(StoreHouseGUI& window, int row, int32_t units, int32_t stored)
{
    const uint32_t before = window.CountPending(0);
    // The whole row at once; a tutorial note that asks for one unit at a time takes "+1" instead.
    if (units >= stored) {
        if (!mGame.ClickElement(std::to_string(row) + "_all"))
            return false;
        for (int n = 0; window.CountPending(0) == before && n < 10; ++n)
            if (!mGame.ClickElement(std::to_string(row) + "_one"))
                break;
        return true;
    }
    for (int32_t n = 0; n < units; ++n)
        if (!mGame.ClickElement(std::to_string(row) + "_one"))
            break;
    return true;
}

void PlayerClicks::MoveRowsToShelves(StoreHouseGUI& window, const std::function<int32_t(uint8_t)>& units, bool dearest)
{
    std::set<uint8_t> moved;
    for (;;) {
        int row = 0;
        uint8_t code = 0;
        for (uint32_t n = 0; n < StoreHouseGUI::kRows && (code == 0 || dearest); ++n) {
            const uint8_t goods = window.RowGoods(n);
            if (goods != 0 && !moved.count(goods) && units(goods) > 0 &&
                (code == 0 || GetGoodsPrice(goods) > GetGoodsPrice(code))) {
                code = goods;
                row = int(n) + 1;
            }
        }
        if (code == 0 || !MoveToShelves(window, row, units(code), LevelPlanner::Stored(code)))
            return;
        moved.insert(code);
    }
}
