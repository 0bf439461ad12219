#include "UnseenClicks.h"

#include <algorithm>

#include "Game/Game.h"
#include "Game/GamePanel.h"
#include "Game/Level.h"
#include "Game/LevelStatisticsWindow.h"
#include "Game/LevelTaskWindow.h"
#include "GameDriver.h"
#include "GameGlobals.h"
#include "GameWindow.h"
#include "GUI/GameDialog.h"
#include "GUI/MainMenu.h"
#include "GUI/MapShopGui.h"
#include "GUI/RewardAlertSystemGui.h"
#include "GUI/ScriptMoview.h"
#include "Gui/GuiManager.h"
#include "Main.h"
#include "Map.h"
#include "Pers/Pers.h"
#include "Pers/PersFairy.h"
#include "Pers/PersRunBoy.h"
#include "Pers/PersRunBuyer.h"
#include "Pers/PersRunGardener.h"
#include "Pers/PersRunThief.h"
#include "Pers/ThiefBag.h"
#include "Util/HintItem.h"
#include "Util/HintManager.h"
#include "WindowManager.h"

using Corvane::GuiContainer;
using Corvane::GuiElement;

namespace {

bool TakesInput(const GameWindow* window)
{
    return window && window->TakesInput();
}

// The containers the shown window draws. True while it covers the screen: until it has been answered and
// fades away, when the screen under it comes back to life.
bool AddWindow(Blank* window, std::vector<const GuiContainer*>& drawn)
{
    if (auto* dialog = dynamic_cast<GameDialog*>(window)) {
        if (dialog->IsShown())
            drawn.push_back(dialog->GetWindowGui());
        return TakesInput(dialog->GetWindowGui());
    }
    if (auto* briefing = dynamic_cast<LevelTaskWindow*>(window)) {
        drawn.push_back(briefing->GetWindowGui());
        return TakesInput(briefing->GetWindowGui());
    }
    if (auto* statistics = dynamic_cast<LevelStatisticsWindow*>(window)) {
        drawn.push_back(statistics->GetWindowGui());
        return TakesInput(statistics->GetWindowGui());
    }
    if (auto* reward = dynamic_cast<RewardAlertSystemGui*>(window)) {
        if (reward->IsEnabled())
            drawn.push_back(reward->GetWindowGui());
        return reward->IsShowing();
    }
    return true;
}

// The containers the current screen draws when no window covers it.
void AddScreen(Blank* screen, std::vector<const GuiContainer*>& drawn)
{
    if (dynamic_cast<Game*>(screen)) {
        // The panel draws its top bar and the page shown once its texts are filled.
        const GamePanel* panel = GamePanel::GetSingletonPtr();
        if (panel && panel->IsEnabled() && panel->IsTextsReady()) {
            drawn.push_back(panel->GetTopInfo());
            drawn.push_back(panel->GetCurrentPanel());
        }
    } else if (auto* map = dynamic_cast<Map*>(screen)) {
        // The open upgrade shop covers the whole map.
        if (map->GetShop() && map->GetShop()->IsEnabled())
            drawn.push_back(map->GetShop()->GetGui());
        else
            drawn.push_back(map->GetMenu());
    } else if (auto* menu = dynamic_cast<MainMenu*>(screen)) {
        drawn.push_back(menu->GetMenuBox());
    } else if (auto* clips = dynamic_cast<ScriptMoview*>(screen)) {
        drawn.push_back(clips->GetGui());
    }
}

// An element the container's input pass could activate: shown, switched on and with an area to click.
bool IsControl(const GuiElement& element)
{
    const Corvane::Rect& hit = element.GetHitRect();
    return element.IsVisible() && !element.IsDisabled() && hit.right > hit.left && hit.bottom > hit.top;
}

// The container runs its input pass: switched on, and not a window fading out.
bool InputPassRuns(const GuiContainer& container)
{
    auto* window = dynamic_cast<const GameWindow*>(&container);
    return !container.IsDisabled() && (!window || window->TakesInput());
}

// The first element of the container that the next input pass could activate.
const GuiElement* TakesClicks(const GuiContainer& container)
{
    if (!InputPassRuns(container))
        return nullptr;
    for (uint16_t i = 0; i < container.GetCount(); ++i)
        if (const GuiElement* element = container.GetByIndex(i); element && IsControl(*element))
            return element;
    return nullptr;
}

// The containers the next picture shows.
std::vector<const GuiContainer*> DrawnContainers(Main& main)
{
    std::vector<const GuiContainer*> drawn;
    const WindowManager* windows = main.GetWindowManager();
    const bool windowShown = main.GetCurrentWindow() != WindowManager::kNoWindow;
    if (!windowShown || !AddWindow(windows->GetWindow(main.GetCurrentWindow()), drawn))
        AddScreen(main.GetByIndex(main.GetCurrent()), drawn);
    return drawn;
}

// Where the container's own picture lies (empty: it draws none).
Corvane::Rect BackgroundArea(const GuiContainer& container)
{
    return container.GetBackground() ? container.GetArea() : Corvane::Rect();
}

bool Contains(const Corvane::Rect& r, const Corvane::Vector2& point)
{
    return r.right > r.left && r.bottom > r.top && r.Contains(point.x, point.y);
}

// The GUI's part of what takes a press at the point: "container/element" of a control under it, else the
// name of a picture over the field there; empty where the field shows.
std::string GuiOver(Main& main, const Corvane::GuiManager& gui, const Corvane::Vector2& point)
{
    for (uint16_t i = 0; i < gui.GetCount(); ++i) {
        const auto* container = dynamic_cast<const GuiContainer*>(gui.GetByIndex(i));
        if (!container || !InputPassRuns(*container))
            continue;
        for (uint16_t k = 0; k < container->GetCount(); ++k)
            if (const GuiElement* element = container->GetByIndex(k);
                element && IsControl(*element) && Contains(ElementAreaOf(*element), point))
                return container->GetName() + "/" + element->GetName();
    }
    if (main.GetCurrentWindow() != WindowManager::kNoWindow)
        return "window " + std::to_string(main.GetCurrentWindow());
    for (const GuiContainer* container : DrawnContainers(main))
        if (Contains(BackgroundArea(*container), point))
            return container->GetName();
    if (const GamePanel* panel = GamePanel::GetSingletonPtr();
        panel && dynamic_cast<Game*>(main.GetByIndex(main.GetCurrent())) && panel->IsPointOver(point))
        return "the panel";
    if (HintManager* hints = main.GetHintManager(); hints && hints->GetCurrentAlpha() > 0.0f) {
        const HintItem* note = hints->GetByName(hints->GetCurrentName());
        if (note && note->GetClickable() && Contains(note->GetClickRect(), point))
            return "tip note";
    }
    return "";
}

} // namespace

std::vector<std::string> FindUnseenClickables(Main& main)
{
    std::vector<std::string> breaches;
    const Corvane::GuiManager* gui = Corvane::GuiManager::GetSingletonPtr();
    if (!gui || !main.GetWindowManager() || main.GetCurrent() >= main.Count())
        return breaches;
    const std::vector<const GuiContainer*> drawn = DrawnContainers(main);
    for (uint16_t i = 0; i < gui->GetCount(); ++i) {
        const auto* container = dynamic_cast<const GuiContainer*>(gui->GetByIndex(i));
        if (!container || std::find(drawn.begin(), drawn.end(), container) != drawn.end())
            continue;
        if (const GuiElement* element = TakesClicks(*container))
            breaches.push_back(container->GetName() + "/" + element->GetName());
    }
    return breaches;
}

bool WindowCoversScreen(Main& main)
{
    const WindowManager* windows = main.GetWindowManager();
    std::vector<const GuiContainer*> drawn;
    return windows && main.GetCurrentWindow() != WindowManager::kNoWindow &&
           AddWindow(windows->GetWindow(main.GetCurrentWindow()), drawn);
}

ClickTaker FindClickTaker(Main& main, const Corvane::Vector2& point)
{
    ClickTaker taker;
    const Corvane::GuiManager* gui = Corvane::GuiManager::GetSingletonPtr();
    if (!gui || !main.GetWindowManager() || main.GetCurrent() >= main.Count()) {
        taker.gui = "no screen";
        return taker;
    }
    taker.gui = GuiOver(main, *gui, point);
    Level* level = Level::GetSingletonPtr();
    // The level takes no click while a window, a tutorial note that holds the game or another screen stands
    // over it.
    if (!taker.OnField() || !level || !dynamic_cast<Game*>(main.GetByIndex(main.GetCurrent())) || gModalWindow != 0 ||
        gClickBlockGame != 0 || gClickBlockWindow != 0)
        return taker;
    for (const ClickableObject* object : level->GetClickables()) {
        if (auto* bags = dynamic_cast<const ThiefBag*>(object)) {
            for (const ThiefBagItem& bag : bags->GetBags())
                taker.bag = taker.bag || bag.mHovered != 0;
        } else if (object->GetActive() && object->GetHover() >= 0) {
            taker.object = object;
            break;
        }
    }
    return taker;
}

std::string ClickTaker::Describe() const
{
    if (!gui.empty())
        return gui;
    std::string what;
    if (auto* pers = dynamic_cast<const Pers*>(object))
        what = std::string(CharacterKind(*pers)) + " #" + std::to_string(pers->GetId());
    else if (object)
        what = "object " + std::to_string(int(object->GetType()));
    if (bag)
        what += what.empty() ? "a bag" : " and a bag";
    return what.empty() ? "nothing" : what;
}

const char* CharacterKind(const Pers& pers)
{
    if (dynamic_cast<const PersRunGardener*>(&pers))
        return "gardener";
    if (dynamic_cast<const PersRunBoy*>(&pers))
        return "boy";
    if (dynamic_cast<const PersFairy*>(&pers))
        return "fairy";
    if (dynamic_cast<const PersRunBuyer*>(&pers))
        return "customer";
    if (dynamic_cast<const PersRunThief*>(&pers))
        return "thief";
    return "character";
}
