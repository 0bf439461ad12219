#include "UnseenClicks.h"

#include <algorithm>

#include "Game/Game.h"
#include "Game/GamePanel.h"
#include "Game/LevelStatisticsWindow.h"
#include "Game/LevelTaskWindow.h"
#include "GameWindow.h"
#include "GUI/GameDialog.h"
#include "GUI/MainMenu.h"
#include "GUI/MapShopGui.h"
#include "GUI/RewardAlertSystemGui.h"
#include "GUI/ScriptMoview.h"
#include "Gui/GuiManager.h"
#include "Main.h"
#include "Map.h"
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

// The first element of the container that the next input pass could activate.
const GuiElement* TakesClicks(const GuiContainer& container)
{
    if (container.IsDisabled())
        return nullptr;
    if (auto* window = dynamic_cast<const GameWindow*>(&container); window && !window->TakesInput())
        return nullptr;
    for (uint16_t i = 0; i < container.GetCount(); ++i) {
        const GuiElement* element = container.GetByIndex(i);
        const Corvane::Rect& hit = element ? element->GetHitRect() : Corvane::Rect();
        if (element && element->IsVisible() && !element->IsDisabled() && hit.right > hit.left && hit.bottom > hit.top)
            return element;
    }
    return nullptr;
}

} // namespace

std::vector<std::string> FindUnseenClickables(Main& main)
{
    std::vector<std::string> breaches;
    const Corvane::GuiManager* gui = Corvane::GuiManager::GetSingletonPtr();
    const WindowManager* windows = main.GetWindowManager();
    if (!gui || !windows || main.GetCurrent() >= main.Count())
        return breaches;
    std::vector<const GuiContainer*> drawn;
    const bool windowShown = main.GetCurrentWindow() != WindowManager::kNoWindow;
    if (!windowShown || !AddWindow(windows->GetWindow(main.GetCurrentWindow()), drawn))
        AddScreen(main.GetByIndex(main.GetCurrent()), drawn);
    for (uint16_t i = 0; i < gui->GetCount(); ++i) {
        const auto* container = dynamic_cast<const GuiContainer*>(gui->GetByIndex(i));
        if (!container || std::find(drawn.begin(), drawn.end(), container) != drawn.end())
            continue;
        if (const GuiElement* element = TakesClicks(*container))
            breaches.push_back(container->GetName() + "/" + element->GetName());
    }
    return breaches;
}
