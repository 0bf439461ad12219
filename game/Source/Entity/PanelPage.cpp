#include "Entity/PanelPage.h"

#include <algorithm>

#include "Entity/EntityTaskManager.h"
#include "Entity/EntityTaskQueue.h"
#include "Game/LevelTaskInfo.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Util/StringConvert.h"

namespace PanelPage {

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

void Show(Corvane::GuiContainer& page, const char* name, bool shown)
{
    Show(page.GetByName(name), shown);
}

void ShowPrice(Corvane::GuiContainer& page, const char* name, uint32_t price)
{
    Corvane::GuiButton* button = Button(page, name);
    if (!button)
        return;
    button->SetVisible(true);
    button->SetText(Price(price));
    button->SetDisabled(price > Money());
}

void ShowTaskButton(Corvane::GuiButton* button, uint8_t task, bool open, bool enabled)
{
    if (!button)
        return;
    button->SetVisible(true);
    if (open) {
        const uint32_t price = EntityTaskQueue::GetTaskPrice(task);
        button->SetAniFrame(EntityTaskManager::GetTaskIconFrame(task));
        button->SetAniSprDisabledPos(Corvane::Vector2(15.0f, 5.0f));
        button->SetText(Price(price));
        button->SetDisabled(!enabled || price > Money());
    } else {
        button->SetAniFrame(EntityTaskManager::kFreeSlot);
        button->SetAniSprDisabledPos(Corvane::Vector2(1.0f, 0.0f));
        button->SetText(u"");
        button->SetDisabled(true);
    }
}

} // namespace PanelPage
