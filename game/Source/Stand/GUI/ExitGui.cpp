/*
 * Closes the exit question on either of its buttons with a click. OK also asks the current
 * application to quit and sets the global quit flag, which Update then turns into false.
 */
#include "GUI/ExitGui.h"

#include "App/Application.h"
#include "GameGlobals.h"
#include "GameSound.h"
#include "Gui/GuiElement.h"

bool ExitGui::Update(float dt)
{
    const bool result = StandWindowOwner::Update(dt);
    return result && !gQuitRequested;
}

bool ExitGui::OnPress(Corvane::GuiElement& element)
{
    const std::string& name = element.GetName();
    if (name == "EXIT_GAME_OK") {
        PlayGameSound("click_button");
        if (Corvane::Application* app = Corvane::Application::GetCurrent())
            app->Quit();
        gQuitRequested = 1;
        return true;
    }
    if (name == "EXIT_GAME_CANCEL") {
        PlayGameSound("click_button");
        return true;
    }
    return false;
}
