#include "Entity/PanelPage.h"

#include <algorithm>

#include "Entity/Entity.h"
#include "Entity/EntityTaskManager.h"
#include "Entity/EntityTaskQueue.h"
#include "Game/LevelTaskInfo.h"
#include "Util/HintManager.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Util/StringConvert.h"

namespace PanelPage {

namespace {
// Where the task buttons of the panel's layout draw their icon.
const Corvane::Vector2 kTaskIconOffset(4.0f, 6.0f);
}

std::u16string Price(uint32_t value)
{
    std::u16string text;
    Corvane::Utf8ToUtf16(Corvane::ToString(value), text);
    return text;
}

uint32_t Money()
{
    const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    return task ? uint32_t(std::max<int64_t>(0, int64_t(task->GetMoney()))) : 0;
}

Corvane::GuiButton* Button(Corvane::GuiContainer& page, const char* name)
{
    return dynamic_cast<Corvane::GuiButton*>(page.GetByName(name));
}

void Show(Corvane::GuiElement* element, bool shown)
{
    if (!element)
        return;
    element->SetVisible(shown);
    element->SetDisabled(!shown);
}

namespace {
// The word over a button: named after it, it comes and goes with it. A word is not a control, so it is
// only shown or hidden.
void ShowWord(Corvane::GuiContainer& page, const char* name, bool shown)
{
    if (Corvane::GuiElement* word = page.GetByName(std::string(name) + "_TEXT"))
        word->SetVisible(shown);
}
} // namespace

void Show(Corvane::GuiContainer& page, const char* name, bool shown)
{
    Show(page.GetByName(name), shown);
    ShowWord(page, name, shown);
}

void ShowPrice(Corvane::GuiContainer& page, const char* name, uint32_t price)
{
    Corvane::GuiButton* button = Button(page, name);
    if (!button)
        return;
    button->SetVisible(true);
    ShowWord(page, name, true);
    button->SetText(Price(price));
    button->SetDisabled(price > Money());
}

void ShowUpgrade(Corvane::GuiButton* button, uint16_t level, uint16_t bought, uint16_t maxLevel, uint32_t price,
                 UpgradeFrames frames)
{
    if (!button)
        return;
    button->SetAlpha(1.0f);
    if (level >= maxLevel) {
        button->SetAniFrame(frames.open);
        button->SetText(std::u16string(1, Entity::kMaxLevelMark));
        button->SetDisabled(true);
    } else if (level < bought) {
        button->SetAniFrame(frames.open);
        button->SetText(Price(price));
        button->SetDisabled(price > Money());
    } else {
        // Locked until the map's shop sells the next level: off, blank, its locked look; the word over it
        // still says what it is.
        button->SetAniFrame(frames.locked);
        button->SetText(u"");
        button->SetDisabled(true);
    }
}

void ShowTaskButton(Corvane::GuiButton* button, const EntityTaskQueue& queue, uint8_t task, bool open, bool enabled)
{
    if (!button)
        return;
    button->SetVisible(true);
    if (open) {
        const uint32_t price = EntityTaskQueue::GetTaskPrice(task);
        button->SetAniFrame(EntityTaskManager::GetTaskIconFrame(task));
        // A closed button keeps its icon where the open one has it, left of the price: moved right, the
        // icon ran under the price.
        button->SetAniSprDisabledPos(kTaskIconOffset);
        button->SetText(Price(price));
        // A full queue refuses the order: a button that looked open would take the press for nothing.
        button->SetDisabled(!enabled || queue.IsFull() || price > Money());
    } else {
        button->SetAniFrame(EntityTaskManager::kFreeSlot);
        button->SetAniSprDisabledPos(Corvane::Vector2(1.0f, 0.0f));
        button->SetText(u"");
        button->SetDisabled(true);
    }
}

namespace {

struct WorkerButton {
    const char* name; // its word above it is <name>_TEXT
    const char* hint;
};
constexpr WorkerButton kWorkerButtons[] = {
    {"CHAR_BUY", "CharBuyHint"},
    {"CHAR_UPGRADE", "CharUpgradeHint"},
    {"CHAR_SALE", "CharSaleHint"},
};
constexpr const char* kSaleElements[] = {"CHAR_CANCEL_CHARACTER", "CHAR_CANCEL_PROGRESS", "CHAR_CANCEL_BORDER",
                                         "CHAR_CANCEL_PROGRESS_PANEL"};

} // namespace

void ShowWorkerPage(Corvane::GuiContainer& page, const Worker& worker)
{
    const bool hire = worker.exists && !worker.hired;
    const bool keep = worker.hired && !worker.selling;
    Show(page, kWorkerButtons[0].name, hire);
    if (hire)
        ShowPrice(page, kWorkerButtons[0].name, worker.buyPrice);
    Show(page, kWorkerButtons[1].name, keep);
    Show(page, kWorkerButtons[2].name, keep);
    if (keep) {
        if (Corvane::GuiButton* sale = Button(page, kWorkerButtons[2].name))
            sale->SetText(Price(worker.refund));
        ShowUpgrade(Button(page, kWorkerButtons[1].name), worker.level, worker.bought, worker.maxLevel, worker.upgradePrice,
                    kHelperUpgradeFrames);
    }
    for (const char* name : kSaleElements)
        Show(page, name, worker.selling);
}

void AskWorkerButtonHint(const Corvane::GuiContainer& page)
{
    Corvane::Vector2 mouse;
    HintManager* hints = HintsAtMouse(&mouse);
    if (!hints)
        return;
    for (const WorkerButton& button : kWorkerButtons) {
        const Corvane::GuiElement* element = page.GetByName(button.name);
        if (!element || !element->IsVisible())
            continue;
        const Corvane::Rect& hit = element->GetHitRect();
        const Corvane::Vector2& at = element->GetAbsPos();
        const Corvane::Rect area(at.x + hit.left, at.y + hit.top, at.x + hit.right, at.y + hit.bottom);
        if (area.Contains(mouse.x, mouse.y))
            hints->ShowHint(button.hint, Corvane::Vector2((area.left + area.right) / 2.0f, area.top), 1);
    }
}

} // namespace PanelPage
