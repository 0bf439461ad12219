#include "GUI/StandWindowOwner.h"

#include "GameSound.h"
#include "Gui/GuiElement.h"

void StandWindowOwner::OnActivated(Corvane::GuiElement& element)
{
    // Only this window's own elements count: an element of the same name elsewhere is not ours.
    if (mWindow->GetByName(element.GetName()) == &element && OnPress(element))
        mWindow->Hide();
}

bool StandWindowOwner::AfterHide()
{
    ShowWindow(NextWindow());
    return true;
}

bool StandWindowOwner::OnPress(Corvane::GuiElement& element)
{
    if (element.GetKind() != "button")
        return false;
    PlayGameSound("click_button");
    return true;
}
