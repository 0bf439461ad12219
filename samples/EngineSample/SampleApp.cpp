#include "SampleApp.h"

#include <cmath>

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "Gui/Text.h"
#include "Log/LogManager.h"
#include "Render/RenderData.h"
#include "Render/RenderSystem.h"
#include "Render/Texture.h"
#include "Render/TextureManager.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"

using namespace Corvane;

// Part of an image drawn as one textured quad.
struct SampleApp::Picture {
    Texture* texture = nullptr;
    Rect source;
    RenderData quad;

    // Shows the source part stretched over (x, y, w, h); the corners go bottom-left, bottom-right,
    // top-right, top-left, as the render system expects.
    void Place(float x, float y, float w, float h)
    {
        const float iw = texture->GetWidth();
        const float ih = texture->GetHeight();
        const float u0 = source.left / iw, u1 = source.right / iw;
        const float v0 = source.top / ih, v1 = source.bottom / ih;
        quad.SetData(0, x, y + h, 0.5f, u0, v1);
        quad.SetData(1, x + w, y + h, 0.5f, u1, v1);
        quad.SetData(2, x + w, y, 0.5f, u1, v0);
        quad.SetData(3, x, y, 0.5f, u0, v0);
    }
};

namespace {

// The tables of the sprites drawn at their own size, in drawing order.
const char* const kSprites[] = {"SampleApple", "SampleCarrot", "SampleCoin", "SampleButton", "SampleOk"};
const char* const kTexts[] = {"SampleTitle", "SampleSprites", "SampleBody", "SampleButtonText", "SampleFooter"};
const char16_t* const kTextLines[] = {
    u"Corvane engine sample",
    u"Sprites drawn by imagegen: PNG pictures with alpha, and a JPEG cloud whose transparency comes from its "
    u"_a companion.",
    u"Every picture, font and sound on this screen is made by the build's own tools from the text sources in "
    u"data/. This window is one 96-pixel picture drawn in nine slices.\n"
    u"Baked text: ASCII, Latin-1 (déjà vu, crème brûlée) and Cyrillic (Привет, Брамблтон!).",
    u"Chime",
    u"Click the button for a chime, anywhere else for a click. The music loops.",
};
static_assert(std::size(kTexts) == std::size(kTextLines));

const Colour kSky(0.62f, 0.82f, 0.93f, 1.0f);

// Reads a table's two-number key; false leaves the outputs as they were.
bool ReadPair(const LuaObject& table, const char* key, float& a, float& b)
{
    return table.GetByName(key).GetNumbers2(a, b);
}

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

SampleApp::Picture* SampleApp::AddPicture(const std::string& image, float x, float y, const Rect* source)
{
    TextureManager* textures = TextureManager::GetSingletonPtr();
    Texture* texture = textures ? textures->GetTexture(image) : nullptr;
    if (!texture)
        return nullptr;
    auto picture = std::make_unique<Picture>();
    picture->texture = texture;
    picture->source = source ? *source : Rect(0.0f, 0.0f, texture->GetWidth(), texture->GetHeight());
    picture->quad.Allocate(4);
    picture->quad.mTexture = texture;
    picture->Place(x, y, picture->source.Width(), picture->source.Height());
    mPictures.push_back(std::move(picture));
    return mPictures.back().get();
}

void SampleApp::LoadSprites()
{
    LuaScript script;
    script.LoadFile("sample/sprites.lua", true);
    LuaStackGuard guard(script.GetState());
    for (const char* name : kSprites) {
        LuaObject table = script.GetGlobal(name);
        if (!table.IsTable() || !table.GetByName("Image").IsString()) {
            LogWrite("Sample: no sprite %s in sample/sprites.lua", name);
            continue;
        }
        float x = 0.0f, y = 0.0f;
        ReadPair(table, "Pos", x, y);
        Rect source;
        const bool part = table.GetByName("SrcRect").GetNumbers4(source.left, source.top, source.right, source.bottom);
        AddPicture(table.GetByName("Image").GetString(), x, y, part ? &source : nullptr);
        if (std::string(name) == "SampleButton" && part)
            mButtonArea = Rect(x, y, x + source.Width(), y + source.Height());
    }

    // The cloud: a JPEG whose alpha comes from its companion, stretched to the mesh's size.
    script.LoadFile("sample/cloud.mesh", true);
    LuaObject cloud = script.GetGlobal("Cloud");
    if (cloud.IsTable() && cloud.GetByName("Image").IsString()) {
        float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
        ReadPair(cloud, "Pos", x, y);
        mCloud = AddPicture(cloud.GetByName("Image").GetString(), x, y, nullptr);
        if (mCloud) {
            if (!ReadPair(cloud, "MeshSize", w, h))
                w = mCloud->source.Width(), h = mCloud->source.Height();
            mCloud->quad.mFilter = RenderData::FILTER_LINEAR;
            mCloud->quad.mAddressMode = RenderData::ADDRESS_CLAMP;
            mCloudArea = Rect(x, y, x + w, y + h);
            mCloud->Place(x, y, w, h);
        }
    }
}

void SampleApp::LoadWindow()
{
    LuaScript script;
    script.LoadFile("sample/window.gui", true);
    LuaStackGuard guard(script.GetState());
    LuaObject window = script.GetGlobal("SampleWindow");
    LuaObject frame = window.GetByName("WinEx");
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f, cw = 0.0f, ch = 0.0f;
    Rect s;
    if (!window.IsTable() || !window.GetByName("Image").IsString() || !ReadPair(window, "Pos", x, y) ||
        !window.GetByName("SrcRect").GetNumbers4(s.left, s.top, s.right, s.bottom) ||
        !ReadPair(frame, "WinSize", w, h) || !ReadPair(frame, "AngleScrSize", cw, ch)) {
        LogWrite("Sample: sample/window.gui lacks its window");
        return;
    }
    mWindowArea = Rect(x, y, x + w, y + h);
    // Nine slices: the corners at their own size, the edges stretched along the frame, the middle over the rest.
    const std::string image = window.GetByName("Image").GetString();
    const float sx[4] = {s.left, s.left + cw, s.right - cw, s.right};
    const float sy[4] = {s.top, s.top + ch, s.bottom - ch, s.bottom};
    const float dx[4] = {x, x + cw, x + w - cw, x + w};
    const float dy[4] = {y, y + ch, y + h - ch, y + h};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const Rect source(sx[column], sy[row], sx[column + 1], sy[row + 1]);
            if (Picture* slice = AddPicture(image, dx[column], dy[row], &source))
                slice->Place(dx[column], dy[row], dx[column + 1] - dx[column], dy[row + 1] - dy[row]);
        }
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
    if (mCloud) {
        // The cloud drifts slowly to and fro.
        const float shift = 40.0f * std::sin(time * 0.4f);
        mCloud->Place(mCloudArea.left + shift, mCloudArea.top, mCloudArea.Width(), mCloudArea.Height());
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

void SampleApp::Render()
{
    RenderSystem* render = GetRenderSystem();
    if (!render)
        return;
    render->SetRenderTarget(nullptr, true);
    for (const auto& picture : mPictures)
        render->Draw(&picture->quad);
    for (const auto& text : mTexts)
        text->Draw();
    render->RestoreRenderTarget();
}

void SampleApp::Shutdown()
{
    mTexts.clear();
    if (TextureManager* textures = TextureManager::GetSingletonPtr())
        for (const auto& picture : mPictures)
            textures->UnloadTexture(picture->texture);
    mPictures.clear();
    mCloud = nullptr;
}
