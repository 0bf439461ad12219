/*
 * Runs the cut-scene screen. StartClip drops any earlier scene, shows the skip button's container,
 * then builds and loads the scene for the clip number. Update ends the clip when the skip button
 * is pressed or when the scene's own Update returns false. EndClip hides the button and hands the
 * game on to level 1, to a pending level, or to the main menu. mPlaying makes every EndClip after
 * the first one do nothing.
 */
#include "GUI/ScriptMoview.h"

#include "Game/Game.h"
#include "GameSound.h"
#include "GUI/ClipScene1.h"
#include "GUI/ClipScene2.h"
#include "GUI/ClipScene3.h"
#include "GUI/ClipScene4.h"
#include "GUI/ClipScene5.h"
#include "GUI/ClipScene6.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiManager.h"
#include "Main.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"

CORVANE_DEFINE_ACCESSOR_TAG(ScriptMoview, "Game.exe")

namespace {

constexpr const char* kSkipButton = "CLIP_SKIP_BUTTON";
constexpr uint8_t kLevelTaskWindow = 1;
constexpr uint16_t kMainMenu = 2;
constexpr uint32_t kMusicGroup = 1;

} // namespace

ScriptMoview::ScriptMoview() = default;

ScriptMoview::~ScriptMoview()
{
    mScene.reset();
}

void ScriptMoview::Load()
{
    Corvane::GuiManager* gui = Corvane::_GetGuiManager();
    if (!gui)
        return;
    // Until Load has run, mGui is null and every use of it below is skipped, so the clip plays
    // without a skip button.
    mGui = gui->CreateContainer("clip_gui.lua", "clip_gui");
    mGui->SetDisabled(true);
    mGui->SetVisible(false);
}

void ScriptMoview::SetEnabled(bool enabled)
{
    Blank::SetEnabled(enabled);
    if (mGui)
        mGui->SetDisabled(!enabled);
}

std::unique_ptr<ClipScene> ScriptMoview::CreateScene(uint32_t n)
{
    switch (n) {
    case 1:
        return std::make_unique<ClipScene1>();
    case 2:
        return std::make_unique<ClipScene2>();
    case 3:
        return std::make_unique<ClipScene3>();
    case 4:
        return std::make_unique<ClipScene4>();
    case 5:
        return std::make_unique<ClipScene5>();
    case 6:
        return std::make_unique<ClipScene6>();
    default:
        return nullptr;
    }
}

void ScriptMoview::DropScene()
{
    // Both a replaced scene and an ended one get Release before the pointer deletes them.
    if (mScene)
        mScene->Release();
    mScene.reset();
}

void ScriptMoview::StartClip(uint32_t n)
{
    // Both 0 and kClipCount pass. CreateScene gives no scene for 0, so then only the skip button
    // runs until it is pressed.
    if (n > kClipCount)
        return;
    mClip = n;
    DropScene();
    if (mGui) {
        mGui->SetDisabled(false);
        mGui->SetVisible(true);
    }
    mPlaying = true;
    mScene = CreateScene(n);
    if (mScene)
        mScene->Load();
    if (n == kClipCount) {
        // The finale plays under the main menu's tune, which goes on when the menu comes back.
        Corvane::SoundManager* sounds = Corvane::SoundManager::GetSingletonPtr();
        if (sounds)
            sounds->StopGroup(kMusicGroup);
        // With no sound manager, the current music is set to null.
        Corvane::Sound* music = sounds ? sounds->GetByName("MainMenu", false) : nullptr;
        if (Main* main = Main::GetSingletonPtr())
            main->SetCurrentMusic(music);
        if (music)
            music->Play(true);
    }
}

bool ScriptMoview::Update(float)
{
    const Corvane::GuiManager* gui = Corvane::GuiManager::GetSingletonPtr();
    // GetMessage is only read while the skip container exists.
    const Corvane::GuiElement* pressed = gui && mGui ? gui->GetMessage() : nullptr;
    if (pressed && pressed->GetName() == kSkipButton) {
        PlayGameSound("click_button");
        EndClip();
    }
    // After a skip, EndClip has already dropped the scene, so this test does not end the clip a
    // second time.
    if (mScene && !mScene->Update())
        EndClip();
    return true;
}

void ScriptMoview::EndClip()
{
    if (!mPlaying)
        return;
    mPlaying = false;
    DropScene();
    if (mGui) {
        mGui->SetDisabled(true);
        mGui->SetVisible(false);
    }
    Main* main = Main::GetSingletonPtr();
    Game* game = Game::GetSingletonPtr();
    // Clip 1 always leads to level 1 with its briefing window, and any pending level is discarded.
    if (mClip == 1) {
        if (main)
            main->ShowWindow(kLevelTaskWindow);
        mPendingLevel = -1;
        if (game)
            game->StartLevel(1);
    } else if (mPendingLevel != -1) {
        // A level that cannot be built has sent the player back to the map, with no briefing.
        if (game && game->StartLevel(uint16_t(mPendingLevel)) && main)
            main->ShowWindow(kLevelTaskWindow);
        // The pending level is cleared whether or not StartLevel succeeded.
        mPendingLevel = -1;
    } else if (main) {
        // With neither clip 1 nor a pending level, the game goes back to screen 2.
        main->SetCurrent(kMainMenu);
    }
}

void ScriptMoview::Draw()
{
    // The scene is drawn first so that the skip button lies over it.
    if (mScene)
        mScene->Draw();
    if (mGui)
        mGui->Draw();
}
