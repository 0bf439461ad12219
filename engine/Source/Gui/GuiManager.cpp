/*
 * Registers containers as the manager's own children and forwards the per-frame input and update
 * passes to them by index. SetMessages fills the one-slot activation queue that GetMessage reads
 * and PopMessage empties.
 */
#include "Gui/GuiManager.h"

#include "Log/LogManager.h"

namespace Corvane {

CORVANE_DEFINE_ACCESSOR(GuiManager)

GuiManager::GuiManager() = default;

GuiManager::~GuiManager()
{
    mMessage = nullptr;
}

GuiContainer* GuiManager::CreateContainer(const std::string& fileName, const std::string& tableName)
{
    auto* container = new GuiContainer(tableName, fileName);
    // On a clash the new container is deleted and the one already registered under that name is
    // returned, cast as a container.
    if (!AddGuiElement(container, "main", tableName)) {
        delete container;
        return static_cast<GuiContainer*>(GetByName(tableName));
    }
    return container;
}

bool GuiManager::AddContainer(GuiContainer* container)
{
    if (!container)
        return false;
    return AddGuiElement(container, "main", container->GetName());
}

void GuiManager::ProcessInput()
{
    for (size_t i = 0; i < GetCount(); ++i)
        GetChild(i)->ProcessInput();
}

void GuiManager::Update()
{
    for (size_t i = 0; i < GetCount(); ++i)
        GetChild(i)->Update();
}

void GuiManager::SetMessages(GuiElement* element)
{
    if (mMessage)
        return;
    // Logged only when an element is actually queued; element is read here, so it must not be
    // null.
    LogTrace("SetMessages %s", element->GetName().c_str());
    mMessage = element;
}

} // namespace Corvane
