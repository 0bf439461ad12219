/*
 * Handles the answer to the end-of-game question: either button fades the window out, and a yes
 * also asks the application and the global flag to quit.
 */
#include "GUI/ExitGui.h"

#include "App/Application.h"
#include "GameGlobals.h"
#include "Gui/GuiElement.h"

bool ExitGui::Update(float dt)
{
    // Reset each frame, so only the frame of the yes press turns Update's result false.
    mQuitAsked = false;
    const bool result = GameDialog::Update(dt);
    return result && !mQuitAsked;
}

void ExitGui::OnActivated(Corvane::GuiElement& element)
{
    const std::string& name = element.GetName();
    if (name == "EXIT_GAME_OK") {
        Close();
        if (Corvane::Application* app = Corvane::Application::GetCurrent())
            app->Quit();
        gQuitRequested = 1;
        mQuitAsked = true;
        mActed = 1;
    } else if (name == "EXIT_GAME_CANCEL") {
        Close();
    }
}

bool ExitGui::AfterHide()
{
    GameDialog::AfterHide();
    return false;
}
