/*
 * Runs the common life of a modal window. Load builds the layout window through AddLayout, and
 * SetEnabled switches it and its sibling layouts on or off. Update steps the window and then
 * either passes the frame's pressed element to TakeInput and OnActivated or, once the window is no
 * longer active, calls AfterHide to choose what follows. mShown gates Draw, and mActed lets a
 * subclass record which press started the fade-out.
 */
#include "GUI/GameDialog.h"

#include "File/FileSysManager.h"
#include "GameSound.h"
#include "Gui/GuiManager.h"
#include "Log/LogManager.h"
#include "Main.h"
#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "WindowManager.h"

GameDialog::GameDialog(std::string layoutFile, std::string tableName)
    : mLayoutFile(std::move(layoutFile)), mTableName(std::move(tableName))
{
}

Blank* GameDialog::FindGameWindow(uint8_t id)
{
    Main* main = Main::GetSingletonPtr();
    WindowManager* windows = main ? main->GetWindowManager() : nullptr;
    return windows ? windows->GetWindow(id) : nullptr;
}

void GameDialog::ShowWindow(uint8_t id)
{
    if (Main* main = Main::GetSingletonPtr())
        main->ShowWindow(id);
}

void GameDialog::LogSetEnabled(bool on, const char* line)
{
    if (on)
        Corvane::LogWrite("%s", line);
    else
        Corvane::LogTrace("%s", line);
}

GameWindow* GameDialog::AddLayout(const std::string& layoutFile, const std::string& tableName)
{
    Corvane::GuiManager* gui = Corvane::GuiManager::GetSingletonPtr();
    Corvane::FileSysManager* files = Corvane::FileSysManager::GetSingletonPtr();
    Corvane::FileData layout;
    if (!gui || !files)
        return nullptr;
    if (!files->FindFileData(layoutFile, layout)) {
        // A window without its layout has no button to close it: the game ends on it with one message.
        Corvane::LogFileFault(layoutFile, layoutFile + " is missing: window " + tableName + " has nothing to show", true);
        gui->NoteBrokenLayout(layoutFile);
        return nullptr;
    }
    auto* window = new GameWindow(layoutFile, tableName);
    // A window the GUI manager refuses is deleted here and never enters mLayouts.
    if (!gui->AddContainer(window)) {
        delete window;
        return nullptr;
    }
    // Starts switched off, so a layout shows only when SetEnabled picks it as mWindow.
    window->SetDisabled(true);
    mLayouts.push_back(window);
    return window;
}

std::vector<std::string> GameDialog::ReadLayoutStrings(std::initializer_list<const char*> names) const
{
    Corvane::LuaScript script;
    script.LoadFile(mLayoutFile);
    Corvane::LuaStackGuard guard(script.GetState());
    std::vector<std::string> found;
    for (const char* name : names) {
        Corvane::LuaObject value = script.GetScriptGlobal(name);
        found.push_back(value.IsString() ? value.GetString() : std::string());
    }
    return found;
}

void GameDialog::Load()
{
    // Null when the layout is missing; Init and Draw then skip the window, and Update goes
    // straight to AfterHide.
    mWindow = AddLayout(mLayoutFile, mTableName);
}

void GameDialog::Init()
{
    // Without a window there is nothing to place, and nothing must follow before the window is asked for.
    if (mWindow)
        Update(0.0f);
}

void GameDialog::SetEnabled(bool on)
{
    // Cleared first, so a press from an earlier showing cannot decide what follows this one.
    mActed = 0;
    Blank::SetEnabled(on);
    // Of an owner's windows only the one in use comes on.
    for (GameWindow* layout : mLayouts)
        layout->SetDisabled(!on || layout != mWindow);
    mShown = on && mWindow ? 1 : 0;
    if (on && mWindow)
        mWindow->Show();
}

bool GameDialog::Update(float dt)
{
    if (mWindow)
        mWindow->Update(dt);
    // Checked after the window's own update, so AfterHide already runs in the frame the fade-out
    // ends, and again on each later Update while the window stays inactive.
    if (!mWindow || !mWindow->IsActive()) {
        mShown = 0;
        return AfterHide();
    }
    mShown = 1;
    WhileShown();
    // A window that takes no input this frame returns true without reading the GUI's message.
    if (!mWindow->TakesInput())
        return true;
    const Corvane::GuiManager* gui = Corvane::GuiManager::GetSingletonPtr();
    return TakeInput(gui ? gui->GetMessage() : nullptr);
}

void GameDialog::Draw()
{
    if (mShown && mWindow)
        mWindow->Draw();
}

bool GameDialog::TakeInput(Corvane::GuiElement* pressed)
{
    if (pressed)
        OnActivated(*pressed);
    return true;
}

bool GameDialog::AfterHide()
{
    ShowWindow(kNoWindow);
    return true;
}

void GameDialog::Close(bool withClick)
{
    if (withClick)
        PlayGameSound("click_button");
    // Hide only starts the fade-out; what follows comes later, from Update, once the window turns
    // inactive.
    if (mWindow)
        mWindow->Hide();
}
