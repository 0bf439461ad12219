#include "GUI/StandWindowOwner.h"

#include "File/FileSysManager.h"
#include "GameSound.h"
#include "GameWindow.h"
#include "Gui/GuiManager.h"
#include "Log/LogManager.h"
#include "Main.h"

StandWindowOwner::StandWindowOwner(std::string layoutFile, std::string tableName)
    : mLayoutFile(std::move(layoutFile)), mTableName(std::move(tableName))
{
}

GameWindow* StandWindowOwner::AddLayout(const std::string& layoutFile, const std::string& tableName)
{
    Corvane::GuiManager* gui = Corvane::GuiManager::GetSingletonPtr();
    Corvane::FileSysManager* files = Corvane::FileSysManager::GetSingletonPtr();
    Corvane::FileData layout;
    if (!gui || !files)
        return nullptr;
    if (!files->FindFileData(layoutFile, layout)) {
        Corvane::LogWrite("%s is missing: window %s has nothing to show", layoutFile.c_str(), tableName.c_str());
        return nullptr;
    }
    auto* window = new GameWindow(layoutFile, tableName);
    if (!gui->AddContainer(window)) {
        delete window;
        return nullptr;
    }
    window->SetDisabled(true);
    mLayouts.push_back(window);
    return window;
}

void StandWindowOwner::Load()
{
    mWindow = AddLayout(mLayoutFile, mTableName);
}

void StandWindowOwner::Init()
{
    if (mWindow)
        Update(0.0f);
}

void StandWindowOwner::SetEnabled(bool on)
{
    mActed = 0;
    Blank::SetEnabled(on);
    // Switching off is immediate, with no fade; of an owner's windows only the one in use comes on.
    for (GameWindow* layout : mLayouts)
        layout->SetDisabled(!on || layout != mWindow);
    if (on && mWindow) {
        mWindow->Show();
        mShown = 1;
    }
}

bool StandWindowOwner::Update(float dt)
{
    // Without its layout the window has nothing to show: it closes as soon as it is asked for.
    if (!mWindow) {
        if (Main* main = Main::GetSingletonPtr())
            main->ShowWindow(NextWindow());
        return true;
    }
    mWindow->Update(dt);
    if (!mWindow->IsActive()) {
        mShown = 0;
        if (Main* main = Main::GetSingletonPtr())
            main->ShowWindow(NextWindow());
        return true;
    }
    mShown = 1;
    WhileShown();
    const Corvane::GuiManager* gui = Corvane::GuiManager::GetSingletonPtr();
    Corvane::GuiElement* pressed = gui ? gui->GetMessage() : nullptr;
    // Only this window's own elements count: an element of the same name elsewhere is not ours.
    if (pressed && mWindow->GetByName(pressed->GetName()) == pressed && OnPress(*pressed))
        mWindow->Hide();
    return true;
}

void StandWindowOwner::Draw()
{
    if (mShown && mWindow)
        mWindow->Draw();
}

bool StandWindowOwner::OnPress(Corvane::GuiElement& element)
{
    if (element.GetKind() != "button")
        return false;
    PlayGameSound("click_button");
    return true;
}

void StandWindowOwner::Close(bool withClick)
{
    if (withClick)
        PlayGameSound("click_button");
    if (mWindow)
        mWindow->Hide();
}
