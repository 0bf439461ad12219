/*
 * Builds and runs the main menu screen. Load makes the two backdrop sprites, creates the button
 * container from the Lua layout and reads the user link from the same file, leaving the buttons
 * disabled. Init starts the menu music and enables the buttons. Each frame, Update takes the GUI
 * manager's pressed element and turns it into a screen switch or a window to show, disabling the
 * buttons while a window takes over; it enables them again once no window is current. Draw paints
 * the backdrop, refreshes the greeting, then draws the buttons and the link.
 */
#include "GUI/MainMenu.h"

#include <lua.hpp>
#include <utility>

#include "App/InputManager.h"
#include "File/FileSysManager.h"
#include "File/LocaleManager.h"
#include "Game/GameInfo.h"
#include "GameSound.h"
#include "GUI/ScriptMoview.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Gui/Text.h"
#include "Log/LogManager.h"
#include "Main.h"
#include "Profile.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"

using namespace Corvane;

namespace {

// Both the button container and the user link are read from this one layout file.
const char* const kLayout = "menu_button.lua";

// The buttons that open a window, and the window each opens.
const std::pair<const char*, uint8_t> kWindowButtons[] = {
    {"MAINMENU_ABOUT", 4}, {"MAINMENU_OPTIONS", 5}, {"MAINMENU_ACHIEVEMENTS", 6}, {"MAINMENU_EXIT", 15}};

// The user link's keys of the layout, under the names a text block reads.
const std::pair<const char*, const char*> kUserLinkKeys[] = {
    {"UserLinkFontName", "Font"}, {"UserLinkCaption", "Caption"},     {"UserLinkRect", "TextArea"},
    {"UserLinkNormalColour", "Colour"}, {"UserLinkSizeW", "SizeW"}, {"UserLinkSizeH", "SizeH"},
    {"UserLinkSRatio", "SRatio"},   {"UserLinkHRatio", "HRatio"}};

} // namespace

MainMenu::MainMenu() = default;
MainMenu::~MainMenu() = default;

void MainMenu::Load()
{
    if (SpriteManager* sprites = SpriteManager::GetSingletonPtr()) {
        mSky = sprites->CreateSprite("empty");
        mSky->SetColour(0.58f, 0.80f, 0.93f, 1.0f);
        mMeadow = sprites->CreateSprite("empty");
        mMeadow->SetColour(0.42f, 0.66f, 0.30f, 1.0f);
    }
    FileData layout;
    FileSysManager* files = FileSysManager::GetSingletonPtr();
    // Without the layout file neither the container nor the user link is made, so every use of
    // mMenuBox below is skipped and only the backdrop is drawn.
    if (files && files->FindFileData(kLayout, layout)) {
        if (GuiManager* gui = GuiManager::GetSingletonPtr())
            mMenuBox = gui->CreateContainer(kLayout, "MenuBox");
        LoadUserLink();
    } else {
        LogWrite("%s is missing: the main menu has no buttons", kLayout);
    }
    if (mMenuBox) {
        if (GuiElement* hello = mMenuBox->GetByName("MAINMENU_HELLO_TEXT"))
            hello->SetVisible(false);
        mMenuBox->Update();
        // Init, or Update when no window is current, turns the buttons on again.
        mMenuBox->SetDisabled(true);
    }
    if (ProfileManager* profiles = ProfileManager::GetSingletonPtr()) {
        profiles->LoadUsers(true);
        profiles->LoadAll();
    }
}

void MainMenu::LoadUserLink()
{
    LuaScript script;
    script.LoadFile(kLayout);
    lua_State* state = script.GetState();
    LuaStackGuard guard(state);
    LuaObject area = script.GetScriptGlobal("UserLinkRect");
    // Without four numbers in UserLinkRect no link is made, and UserLinkClicked and Draw then skip
    // it.
    if (!area.GetNumbers4(mUserLinkArea.left, mUserLinkArea.top, mUserLinkArea.right, mUserLinkArea.bottom))
        return;
    // A fresh table collects the layout's user-link globals under the key names a Text reads, so
    // the link loads like any text block.
    lua_newtable(state);
    const int table = lua_gettop(state);
    for (const auto& [key, textKey] : kUserLinkKeys) {
        script.GetScriptGlobal(key);
        // lua_setfield pops the stack's top value into the table under the text key, once for each
        // entry of kUserLinkKeys.
        lua_setfield(state, table, textKey);
    }
    mUserLink = std::make_unique<Text>();
    mUserLink->LoadData(LuaObject(state, table));
}

void MainMenu::Init()
{
    Main* main = Main::GetSingletonPtr();
    SoundManager* sounds = SoundManager::GetSingletonPtr();
    Sound* music = sounds ? sounds->GetByName("MainMenu", false) : nullptr;
    // The music is switched only when the current one differs, so returning to the menu while its
    // music plays does not restart it; a missing menu sound stops the music group and leaves none
    // current.
    if (main && main->GetCurrentMusic() != music) {
        sounds->StopGroup(SoundManager::kGroupMusic);
        main->SetCurrentMusic(music);
        if (music)
            music->Play(true);
    }
    if (mMenuBox)
        mMenuBox->SetDisabled(false);
}

bool MainMenu::UserLinkClicked() const
{
    const InputManager* input = InputManager::GetSingletonPtr();
    // Only a mouse release counts, and only while the link exists.
    if (!mUserLink || !input || !input->IsMouseReleased())
        return false;
    const Vector2 mouse = input->GetMousePos();
    return mUserLinkArea.Contains(mouse.x, mouse.y);
}

bool MainMenu::Update(float)
{
    Main* main = Main::GetSingletonPtr();
    ProfileManager* profiles = ProfileManager::GetSingletonPtr();
    if (!main)
        return true;
    // 16 is the number for no window, so noWindow means no game window is shown.
    const bool noWindow = main->GetCurrentWindow() == 16;
    if (noWindow && mMenuBox && mMenuBox->IsDisabled())
        mMenuBox->SetDisabled(false);

    const GuiManager* gui = GuiManager::GetSingletonPtr();
    const GuiElement* pressed = gui ? gui->GetMessage() : nullptr;
    // The pressed element counts only if the container's own element of that name is this very
    // object, so a same-named element of another window is ignored.
    if (pressed && mMenuBox && mMenuBox->GetByName(pressed->GetName()) == pressed) {
        const std::string& name = pressed->GetName();
        if (name == "MAINMENU_PLAY") {
            PlayGameSound("click_button");
            mMenuBox->SetDisabled(true);
            // A profile that has seen no clip yet starts with the first one.
            if (profiles && profiles->GetClipRecord() < 0) {
                profiles->SelectProfile(0);
                if (auto* clips = dynamic_cast<ScriptMoview*>(main->GetByName("ScriptMoview")))
                    clips->StartClip(1u);
                // Screen 3 plays the clip and then moves on to screen 1, where a returning profile
                // goes directly.
                main->SetCurrent(3);
            } else {
                main->SetCurrent(1);
            }
            return false;
        }
        // Each listed button disables the menu and shows its window; the buttons come back once
        // Update sees no window current.
        for (const auto& [button, window] : kWindowButtons) {
            if (name == button) {
                PlayGameSound("click_button");
                mMenuBox->SetDisabled(true);
                main->ShowWindow(window);
                return true;
            }
        }
    }
    // The link is checked only while no window is shown, so a click over an open window does not
    // reach it.
    if (noWindow && UserLinkClicked()) {
        PlayGameSound("click_button");
        if (mMenuBox)
            mMenuBox->SetDisabled(true);
        // Window 8 is the profile list.
        main->ShowWindow(8);
        return true;
    }
    // Until a profile exists the menu asks for a name, every frame.
    if (profiles && !profiles->IsUsersLoaded()) {
        if (mMenuBox)
            mMenuBox->SetDisabled(true);
        // Window 9 is the name entry; repeating this keeps the buttons disabled until a profile
        // exists, even though the no-window branch above enables them.
        main->ShowWindow(9);
    }
    return true;
}

void MainMenu::Draw()
{
    if (mSky)
        mSky->DrawStretched(0, 0, 1024, 480);
    if (mMeadow)
        mMeadow->DrawStretched(0, 480, 1024, 288);
    if (mMenuBox) {
        // The greeting: the localised hello, then the player's name.
        auto* hello = dynamic_cast<GuiText*>(mMenuBox->GetByName("MAINMENU_HELLO_TEXT"));
        // The hello element was hidden in Load, so only the user element shows the combined
        // greeting.
        auto* user = dynamic_cast<GuiText*>(mMenuBox->GetByName("MAINMENU_HELLO_USER_TEXT"));
        const LocaleManager* strings = LocaleManager::GetSingletonPtr();
        if (hello && user && strings) {
            std::u16string greeting;
            // The hello caption is turned into drawable text by the locale manager, and the
            // player's name is appended to it.
            strings->GetStringForDrawing(hello->GetCaption(), greeting);
            if (const GameInfo* info = GameInfo::GetSingletonPtr())
                greeting += info->GetPlayerName();
            user->SetText(greeting);
        }
        mMenuBox->Draw();
    }
    if (mUserLink)
        mUserLink->Draw();
}
