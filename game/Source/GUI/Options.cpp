/*
 * Keeps the options window's controls in step with the game and applies them.
 * ShowVolumesAndTutorial copies the volumes and the tutorial setting into the controls, both at
 * Init and on every enable, and SetEnabled also fills in the full-screen and cursor boxes. While
 * the window is shown, slider moves go straight to the sound manager. OK runs Apply, which writes
 * the three boxes, saves the settings and closes the window. AfterHide then opens the game menu or
 * no window, depending on a flag that SetEnabled clears each time.
 */
#include "GUI/Options.h"

#include "App/Application.h"
#include "Game/EducationManager.h"
#include "GameGlobals.h"
#include "GameSound.h"
#include "Gui/GuiCheckBox.h"
#include "Gui/GuiSlider.h"
#include "Main.h"
#include "Profile.h"
#include "Render/CursorManager.h"
#include "Sound/SoundManager.h"

using Corvane::GuiCheckBox;
using Corvane::GuiSlider;
using Corvane::SoundManager;

namespace {

// The window AfterHide opens when SetReturnToGameMenu was called during this showing.
constexpr uint8_t kGameMenuWindow = 3;

// Null when there is no Main; every caller checks the result before using it.
EducationManager* Tutorial()
{
    Main* main = Main::GetSingletonPtr();
    return main ? main->GetEducationManager() : nullptr;
}

} // namespace

void Options::ShowVolumesAndTutorial()
{
    if (GuiCheckBox* tutorial = Find<GuiCheckBox>("OPT_EDUCATION_CHECKBOX"); tutorial && Tutorial())
        tutorial->SetChecked(Tutorial()->IsEnabled() != 0);
    // Without a sound manager the sliders keep whatever values they had.
    if (const SoundManager* sounds = SoundManager::GetSingletonPtr()) {
        if (GuiSlider* music = Find<GuiSlider>("OPT_MUSIC_SLIDER"))
            music->SetValue(sounds->GetVolume(SoundManager::kGroupMusic));
        if (GuiSlider* sound = Find<GuiSlider>("OPT_SOUND_SLIDER"))
            sound->SetValue(sounds->GetVolume(SoundManager::kGroupEffects));
    }
}

void Options::Init()
{
    GameDialog::Init();
    ShowVolumesAndTutorial();
}

void Options::SetEnabled(bool on)
{
    // Cleared before the base enable, so each showing starts with no way back; SetReturnToGameMenu
    // must come after the window is shown, or this line wipes it.
    mReturnToGameMenu = 0;
    GameDialog::SetEnabled(on);
    if (!on)
        return;
    ShowVolumesAndTutorial();
    const Corvane::Application* app = Corvane::Application::GetCurrent();
    // A checked box means full screen, so it is the inverse of IsWindowed.
    if (GuiCheckBox* fullScreen = Find<GuiCheckBox>("OPT_FULLSCREEN_CHECKBOX"); fullScreen && app)
        fullScreen->SetChecked(!app->IsWindowed());
    if (GuiCheckBox* cursor = Find<GuiCheckBox>("OPT_PRETTYCURSOR_CHECKBOX"))
        cursor->SetChecked(gSoftwareCursor != 0);
}

// Only sliders the player moved this frame write a volume, so the sound changes while dragging and
// nothing undoes it later.
void Options::WhileShown()
{
    SoundManager* sounds = SoundManager::GetSingletonPtr();
    if (!sounds)
        return;
    if (GuiSlider* music = Find<GuiSlider>("OPT_MUSIC_SLIDER"); music && music->IsValueChanged())
        sounds->SetVolume(SoundManager::kGroupMusic, music->GetValue());
    if (GuiSlider* sound = Find<GuiSlider>("OPT_SOUND_SLIDER"); sound && sound->IsValueChanged())
        sounds->SetVolume(SoundManager::kGroupEffects, sound->GetValue());
}

void Options::OnActivated(Corvane::GuiElement& element)
{
    if (element.GetName() == "OPT_OK_BUTTON")
        Apply();
}

void Options::Apply()
{
    PlayGameSound("click_button");
    if (GuiCheckBox* tutorial = Find<GuiCheckBox>("OPT_EDUCATION_CHECKBOX"); tutorial && Tutorial())
        Tutorial()->SetEnabled(tutorial->IsChecked() ? 1 : 0);
    // ResetDevice runs on every OK, with windowed set to the unchecked state, whether or not the
    // box changed.
    if (Corvane::Application* app = Corvane::Application::GetCurrent())
        if (GuiCheckBox* fullScreen = Find<GuiCheckBox>("OPT_FULLSCREEN_CHECKBOX"))
            app->ResetDevice(!fullScreen->IsChecked());
    if (GuiCheckBox* cursor = Find<GuiCheckBox>("OPT_PRETTYCURSOR_CHECKBOX")) {
        // The flag is 1 when the box is checked, and the system cursor is used only when it is
        // unchecked.
        gSoftwareCursor = cursor->IsChecked() ? 1 : 0;
        if (Corvane::CursorManager* cursors = Corvane::CursorManager::GetSingletonPtr())
            cursors->SetSystemCursor(!cursor->IsChecked());
    }
    // A settings file that cannot be written is logged and the old one kept by the profile manager.
    if (ProfileManager* profiles = ProfileManager::GetSingletonPtr())
        profiles->SaveSettings();
    Close(false);
}

bool Options::AfterHide()
{
    // mReturnToGameMenu stays 0 unless the game menu set it after this showing began, so by
    // default no window follows.
    ShowWindow(mReturnToGameMenu ? kGameMenuWindow : kNoWindow);
    return true;
}
