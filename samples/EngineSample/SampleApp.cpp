/*
 * A small engine demo. The constructor adds the asset search paths. Init loads strings, sets the
 * clear colour and starts the sounds, then builds a scene of sprites, a grid-mesh cloud, a sparkle
 * particle system and two GUI containers. Update animates the cloud and the particles and reacts
 * to the Ok button and to clicks outside the window. Render draws the scene in layers, and
 * Shutdown hands the sprites, the cloud and the particles back to their managers.
 */
#include "SampleApp.h"

#include <cmath>

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "File/LocaleManager.h"
#include "Gui/GuiManager.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/Mesh.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"

using namespace Corvane;

namespace {

// The description tables of the sprites standing on the screen.
const char* const kSprites[] = {"SampleApple", "SampleCarrot", "SampleCoin"};
// The window's button that starts the sparkles again.
const char* const kRestart = "Ok";

const Colour kSky(0.62f, 0.82f, 0.93f, 1.0f);

} // namespace

SampleApp::SampleApp(const std::string& root)
{
    // The root is joined as a plain string, so it must end in a path separator.
    GetFileSysManager()->AddPath(root + "media");
    GetFileSysManager()->AddPath(root + "fsdata");
}

SampleApp::~SampleApp() = default;

bool SampleApp::Init()
{
    GetLocaleManager()->Load("strings.xml");
    if (RenderSystem* render = GetRenderSystem())
        render->SetClearColour(kSky);
    // Sounds before the layouts: the buttons look their press sounds up by name.
    StartSounds();
    LoadScene();
    return true;
}

void SampleApp::LoadScene()
{
    SpriteManager* sprites = GetSpriteManager();
    for (const char* name : kSprites)
        mSprites.push_back(sprites->LoadSprite("sample/sprites.lua", name));
    mCloud = sprites->LoadMesh("sample/cloud.mesh", "Cloud");
    mCloud->SetFilter(RenderData::FILTER_LINEAR);
    // The cloud's starting position is the centre of its sideways drift in Update.
    mCloudRest = mCloud->GetPosition();
    mSparkles = GetParticleManager()->Create("sample/sparkle.particle", "sparkle");
    mWindow = GetGuiManager()->CreateContainer("sample/window.gui", "SampleWindow");
    mScreen = GetGuiManager()->CreateContainer("sample/screen.gui", "SampleScreen");
}

void SampleApp::StartSounds()
{
    SoundManager* sounds = GetSoundManager();
    if (!sounds)
        return;
    // The sound manager has read audiolist.audio at its start; it stays silent until volumes are given.
    sounds->SetVolume(SoundManager::kGroupEffects, 1.0f);
    sounds->SetVolume(SoundManager::kGroupMusic, 1.0f);
    mClick = sounds->GetByName("click", false);
    mWhoosh = sounds->GetByName("whoosh", false);
    if (Sound* music = sounds->GetByName("music_meadow", false))
        music->Play(true);
    if (Sound* chime = sounds->GetByName("chime", false))
        chime->Play(false);
}

Rect SampleApp::GetWindowArea() const
{
    if (!mWindow)
        return Rect();
    const Vector2& at = mWindow->GetAbsPos();
    // The window's screen rectangle, taken from its absolute top-left corner and its size.
    return Rect(at.x, at.y, at.x + mWindow->GetWinSize().x, at.y + mWindow->GetWinSize().y);
}

bool SampleApp::Update()
{
    const float time = GetTimerManager()->GetTotalTime();
    // The cloud drifts to and fro, its top row of points billowing.
    if (mCloud->HasGrid()) {
        // The cloud drifts ±40 pixels around its rest x with a period of 2π/0.4, about 15.7
        // seconds; y stays at rest.
        mCloud->SetPosition(mCloudRest.x + 40.0f * std::sin(time * 0.4f), mCloudRest.y);
        // Each top-row vertex sits at column × cell width, so column 3 with 32-pixel cells is at x
        // 96. Its y waves ±3 pixels, with the phase shifted one radian per column.
        for (uint16_t column = 0; column < mCloud->GetColumns(); ++column)
            mCloud->SetVertexPos(0, column, float(column) * mCloud->GetCellWidth(),
                                 3.0f * std::sin(time * 1.7f + float(column)));
    }
    mSparkles->Update(GetTimerManager()->GetFrameTime());

    // The buttons play their own sounds; OK also starts the sparkles again, and a click outside the window
    // clicks.
    const GuiElement* pressed = GetGuiManager()->GetMessage();
    // Only a pressed element named Ok restarts the sparkles and plays the whoosh.
    if (pressed && pressed->GetName() == kRestart) {
        mSparkles->Start();
        if (mWhoosh)
            mWhoosh->Play(false);
    }
    InputManager* input = GetInputManager();
    if (input->IsMouseClicked()) {
        const Vector2 mouse = input->GetMousePos();
        // Clicks inside the window are left to its buttons' own sounds.
        if (!GetWindowArea().Contains(mouse.x, mouse.y) && mClick)
            mClick->Play(false);
    }
    return true;
}

void SampleApp::Render()
{
    RenderSystem* render = GetRenderSystem();
    if (!render)
        return;
    // The draw order sets the layering: the cloud behind the sprites, the sparkles over them, and
    // the two GUI containers last, on top.
    render->SetRenderTarget(nullptr, true);
    mCloud->DrawAt(mCloud->GetPosition());
    for (NullSprite* sprite : mSprites)
        sprite->DrawAt(sprite->GetPosition());
    mSparkles->Draw();
    mWindow->Draw();
    mScreen->Draw();
    render->RestoreRenderTarget();
}

void SampleApp::Shutdown()
{
    SpriteManager* sprites = GetSpriteManager();
    for (NullSprite* sprite : mSprites)
        sprites->DeleteSprite(sprite);
    mSprites.clear();
    // Each pointer is set to null once its object is handed back, so nothing keeps a freed object.
    sprites->DeleteSprite(mCloud);
    mCloud = nullptr;
    GetParticleManager()->Delete(mSparkles);
    mSparkles = nullptr;
}
