#include "SampleApp.h"

#include <cmath>

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "Gui/Text.h"
#include "Log/LogManager.h"
#include "Render/Mesh.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"

using namespace Corvane;

namespace {

// The description tables of the sprites, in drawing order; the button is the one that chimes.
const char* const kSprites[] = {"SampleApple", "SampleCarrot", "SampleCoin", "SampleButton", "SampleOk"};
const char* const kButton = "SampleButton";

const char* const kTexts[] = {"SampleTitle", "SampleSprites", "SampleBody", "SampleButtonText", "SampleFooter"};
const char16_t* const kTextLines[] = {
    u"Corvane engine sample",
    u"Sprites by imagegen: PNG pictures with alpha, and a cloud mesh from a JPEG shaped by its _a companion.",
    u"Every picture, font and sound here is made by the build's own tools from data/. This window is one "
    u"96-pixel picture drawn in nine slices.\n"
    u"Baked text: ASCII, Latin-1 (déjà vu, crème brûlée) and Cyrillic (Привет, Брамблтон!).",
    u"Chime",
    u"Click the button for a chime, anywhere else for a click. The music loops.",
};
static_assert(std::size(kTexts) == std::size(kTextLines));

const Colour kSky(0.62f, 0.82f, 0.93f, 1.0f);

} // namespace

SampleApp::SampleApp(const std::string& root)
{
    GetFileSysManager()->AddPath(root + "media");
    GetFileSysManager()->AddPath(root + "fsdata");
}

SampleApp::~SampleApp() = default;

bool SampleApp::Init()
{
    if (RenderSystem* render = GetRenderSystem())
        render->SetClearColour(kSky);
    LoadWindow();
    LoadSprites();
    LoadTexts();
    StartSounds();
    return true;
}

void SampleApp::LoadSprites()
{
    SpriteManager* sprites = GetSpriteManager();
    for (const char* name : kSprites) {
        Sprite* sprite = sprites->LoadSprite("sample/sprites.lua", name);
        mSprites.push_back(sprite);
        if (std::string(name) == kButton) {
            const Vector2 at = sprite->GetPosition();
            const Rect source = sprite->GetSrcRect();
            mButtonArea = Rect(at.x, at.y, at.x + source.Width(), at.y + source.Height());
        }
    }
    mCloud = sprites->LoadMesh("sample/cloud.mesh", "Cloud");
    mCloud->SetFilter(RenderData::FILTER_LINEAR);
    mCloudRest = mCloud->GetPosition();
}

void SampleApp::LoadWindow()
{
    LuaScript script;
    script.LoadFile("sample/window.gui", true);
    LuaStackGuard guard(script.GetState());
    LuaObject window = script.GetGlobal("SampleWindow");
    LuaObject frame = window.GetByName("WinEx");
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    Rect& s = mFrameSource;
    if (!window.IsTable() || !window.GetByName("Image").IsString() || !window.GetByName("Pos").GetNumbers2(x, y) ||
        !window.GetByName("SrcRect").GetNumbers4(s.left, s.top, s.right, s.bottom) ||
        !frame.GetByName("WinSize").GetNumbers2(w, h) || !frame.GetByName("AngleScrSize").GetNumbers2(mCorner.x, mCorner.y)) {
        LogWrite("Sample: sample/window.gui lacks its window");
        return;
    }
    mWindowArea = Rect(x, y, x + w, y + h);
    mFrame = GetSpriteManager()->CreateSprite(window.GetByName("Image").GetString());
}

void SampleApp::LoadTexts()
{
    for (size_t i = 0; i < std::size(kTexts); ++i) {
        auto text = std::make_unique<Text>("sample/texts.lua", kTexts[i]);
        text->SetText(kTextLines[i]);
        mTexts.push_back(std::move(text));
    }
}

void SampleApp::StartSounds()
{
    SoundManager* sounds = GetSoundManager();
    if (!sounds)
        return;
    sounds->LoadScript("audiolist.audio", "audiolist");
    mClick = sounds->GetByName("click", false);
    mChime = sounds->GetByName("chime", false);
    if (Sound* music = sounds->GetByName("music_meadow", false))
        music->Play(true);
    if (mChime)
        mChime->Play(false);
}

bool SampleApp::Update()
{
    const float time = GetTimerManager()->GetTotalTime();
    // The cloud drifts to and fro, its top row of points billowing.
    if (mCloud && mCloud->HasGrid()) {
        mCloud->SetPosition(mCloudRest.x + 40.0f * std::sin(time * 0.4f), mCloudRest.y);
        for (uint16_t column = 0; column < mCloud->GetColumns(); ++column)
            mCloud->SetVertexPos(0, column, float(column) * mCloud->GetCellWidth(),
                                 3.0f * std::sin(time * 1.7f + float(column)));
    }
    InputManager* input = GetInputManager();
    if (input && input->IsMouseClicked()) {
        const Vector2 mouse = input->GetMousePos();
        Sound* sound = mButtonArea.Contains(mouse.x, mouse.y) ? mChime : mClick;
        if (sound)
            sound->Play(false);
    }
    return true;
}

// The frame's nine slices: the corners at their own size, the edges stretched along the window, the middle
// over the rest.
void SampleApp::DrawWindow()
{
    if (!mFrame || !mFrame->GetTexture())
        return;
    const Rect& s = mFrameSource;
    const Rect& d = mWindowArea;
    const float sx[4] = {s.left, s.left + mCorner.x, s.right - mCorner.x, s.right};
    const float sy[4] = {s.top, s.top + mCorner.y, s.bottom - mCorner.y, s.bottom};
    const float dx[4] = {d.left, d.left + mCorner.x, d.right - mCorner.x, d.right};
    const float dy[4] = {d.top, d.top + mCorner.y, d.bottom - mCorner.y, d.bottom};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            mFrame->SetSrcRect(Rect(sx[column], sy[row], sx[column + 1], sy[row + 1]));
            mFrame->DrawStretched(int(dx[column]), int(dy[row]), int(dx[column + 1] - dx[column]),
                                  int(dy[row + 1] - dy[row]));
        }
}

void SampleApp::Render()
{
    RenderSystem* render = GetRenderSystem();
    if (!render)
        return;
    render->SetRenderTarget(nullptr, true);
    if (mCloud)
        mCloud->DrawAt(mCloud->GetPosition());
    DrawWindow();
    for (NullSprite* sprite : mSprites)
        sprite->DrawAt(sprite->GetPosition());
    for (const auto& text : mTexts)
        text->Draw();
    render->RestoreRenderTarget();
}

void SampleApp::Shutdown()
{
    mTexts.clear();
    SpriteManager* sprites = GetSpriteManager();
    for (NullSprite* sprite : mSprites)
        sprites->DeleteSprite(sprite);
    sprites->DeleteSprite(mCloud);
    sprites->DeleteSprite(mFrame);
    mSprites.clear();
    mCloud = nullptr;
    mFrame = nullptr;
}
