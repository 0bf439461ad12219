/*
 * Runs a clip frame by frame: Update hands the timer's frame time to Step, which moves the clock
 * and then calls the scene's Advance. Advance's timeline shows sets, fades the subtitle and raises
 * the black sheet through the helpers here. A scene's Load adds its sets, its subtitle lines and
 * the sheet, and its Draw draws the sets and ends with DrawOverlay. The subtitle's font comes from
 * clip_text.lua at construction. Release gives back the sets and the sheet and may run twice.
 */
#include "GUI/ClipScene.h"

#include <algorithm>
#include <cmath>

#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "Gui/Text.h"
#include "Log/LogManager.h"
#include "Render/AnimatedMesh.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Util/AniMeshContainer.h"

using namespace Corvane;

namespace {

constexpr const char* kTextFile = "clip_text.lua";
constexpr const char* kLinesFile = "scene_text_data.lua";

// Clamped at 1 so a long frame cannot overshoot: 0.9 raised by 0.25 gives 1, not 1.15.
float Raise(float value, float by)
{
    return std::min(1.0f, value + by);
}

// Clamped at 0 the same way: 0.1 lowered by 0.25 gives 0.
float Lower(float value, float by)
{
    return std::max(0.0f, value - by);
}

} // namespace

ClipScene::ClipScene() : mSubtitle(std::make_unique<Text>())
{
    // The subtitles' font, place and colour. Without them (a broken install) the clip plays without its
    // text, told once in a run like any other damaged file, and no fatal check stops it.
    if (!LuaScript::ReadTable(kTextFile, "Text", [this](const LuaObject& table) { mSubtitle->LoadData(table); }, false))
        LogFileFault(kTextFile, std::string(kTextFile) + " gives no table Text: the clips show no subtitles");
    // Read after the table so that the fade scales the file's alpha instead of replacing it.
    mTextAlpha = mSubtitle->GetColour().a;
}

ClipScene::~ClipScene()
{
    // The derived part is already destroyed here, so only the base's own Release can run.
    ClipScene::Release();
}

void ClipScene::Release()
{
    // Clearing the slots frees every set, so GetSet, GetMesh and IsShown find none afterwards.
    mSets.clear();
    if (SpriteManager* sprites = SpriteManager::GetSingletonPtr())
        sprites->DeleteSprite(mBlack);
    // Nulled so that the destructor's second Release passes null, not a freed sprite.
    mBlack = nullptr;
}

bool ClipScene::Update()
{
    const TimerManager* timer = TimerManager::GetSingletonPtr();
    // Without a timer the frame counts as zero long: the clock stands, but Advance still runs.
    return Step(timer ? timer->GetFrameTime() : 0.0f);
}

bool ClipScene::Step(float frameTime)
{
    // The clock never runs backwards: a frame of -0.02 moves it on by 0.02.
    const float dt = std::abs(frameTime);
    mClock += dt;
    return Advance(dt);
}

float ClipScene::GetBlackAlpha() const
{
    // Zero before MakeBlackSheet, when it made no sheet, and after Release.
    return mBlack ? mBlack->GetColour().a : 0.0f;
}

AniMeshContainer* ClipScene::GetSet(size_t slot) const
{
    return slot < mSets.size() ? mSets[slot].set.get() : nullptr;
}

AnimatedMesh* ClipScene::GetMesh(size_t slot, uint32_t i) const
{
    AniMeshContainer* set = GetSet(slot);
    // A missing set or mesh gives null at either step.
    AniMeshContainer::Entity* entry = set ? set->GetMesh(i) : nullptr;
    return entry ? entry->mesh : nullptr;
}

void ClipScene::LoadSubtitles(std::initializer_list<const char*> globals)
{
    LuaScript script;
    script.LoadFile(kLinesFile, true);
    for (const char* global : globals) {
        LuaStackGuard guard(script.GetState());
        LuaObject line = script.GetScriptGlobal(global);
        // A line the file lacks stays empty, so that the lines after it keep their indices.
        if (!line.IsString())
            LogWrite("ClipScene: %s gives no line %s", kLinesFile, global);
        mSubtitles.push_back(line.IsString() ? line.GetString() : std::string());
    }
}

size_t ClipScene::AddSet(const std::string& file, bool imageMode, uint32_t needed)
{
    Slot slot;
    slot.set = std::make_unique<AniMeshContainer>();
    slot.set->Load(file, imageMode);
    if (slot.set->GetCount() < needed)
        LogWrite("ClipScene: %s holds %u meshes, the clip shows %u; the missing ones are left out", file.c_str(),
                 slot.set->GetCount(), needed);
    mSets.push_back(std::move(slot));
    // The slot is the index in the order of adding, which is why each scene adds its sets in the
    // order of its Slot enum.
    return mSets.size() - 1;
}

void ClipScene::MakeBlackSheet()
{
    SpriteManager* sprites = _GetSpriteManager();
    // Without a sprite manager no sheet is made; Blacken and DrawOverlay then pass it over, and
    // GetBlackAlpha gives 0.
    if (!sprites)
        return;
    mBlack = sprites->CreateSprite("empty");
    mBlack->SetSrcRect(Rect(0.0f, 0.0f, 1024.0f, 768.0f));
    // Alpha 0 makes the sheet start clear, for Blacken to raise.
    mBlack->SetColour(0.0f, 0.0f, 0.0f, 0.0f);
}

void ClipScene::TextIn(int32_t index, float dt)
{
    // The line switches at once and only the alpha fades, so a new line that replaces one still
    // showing starts at the old one's alpha.
    mSubtitleIndex = index;
    mSubtitleColour.a = Raise(mSubtitleColour.a, dt);
}

void ClipScene::TextOut(float dt)
{
    // The index stays, so the line fading out is still the one drawn.
    mSubtitleColour.a = Lower(mSubtitleColour.a, dt);
}

void ClipScene::Blacken(float dt)
{
    if (!mBlack)
        return;
    Colour colour = mBlack->GetColour();
    colour.a = Raise(colour.a, dt);
    mBlack->SetColour(colour);
}

void ClipScene::Show(size_t slot, bool shown)
{
    if (slot < mSets.size())
        mSets[slot].shown = shown ? 1 : 0;
}

bool ClipScene::Animate(size_t slot, float dt)
{
    AniMeshContainer* set = GetSet(slot);
    return set && set->Animate(dt);
}

void ClipScene::Tint(size_t slot, uint32_t i, float alpha)
{
    if (AnimatedMesh* mesh = GetMesh(slot, i))
        mesh->SetColour(1.0f, 1.0f, 1.0f, alpha);
}

void ClipScene::DrawSet(size_t slot, int x, int y)
{
    // IsShown checks the slot's range first, so an unknown slot draws nothing.
    if (IsShown(slot))
        mSets[slot].set->Draw(x, y, false, 0);
}

void ClipScene::DrawMeshes(size_t slot, uint32_t first, uint32_t last, bool (*skip)(uint32_t))
{
    // Both ends are drawn: first 3 and last 17 make fifteen meshes, minus those that skip names.
    for (uint32_t i = first; i <= last; ++i) {
        // Skipped indices and meshes the set lacks both come out null and are passed over.
        AnimatedMesh* mesh = skip && skip(i) ? nullptr : GetMesh(slot, i);
        if (mesh)
            mesh->Draw(0, 0);
    }
}

void ClipScene::DrawOverlay()
{
    // A sheet still clear costs a whole screen of blending for nothing.
    if (mBlack && mBlack->GetColour().a > 0.0f)
        mBlack->Draw(0, 0);
    // A negative index means that no line has been shown yet.
    if (mSubtitleIndex >= 0 && mSubtitleColour.a > 0.0f)
        DrawSubtitle();
}

void ClipScene::DrawSubtitle()
{
    // An index beyond the lines loaded draws nothing.
    if (size_t(mSubtitleIndex) >= mSubtitles.size())
        return;
    mSubtitle->SetCaption(mSubtitles[size_t(mSubtitleIndex)]);
    ApplySubtitleAlpha();
    mSubtitle->Draw();
}

void ClipScene::ApplySubtitleAlpha()
{
    // With the file's alpha at 0.8 and the fade halfway, the text draws at 0.4.
    mSubtitle->SetAlpha(mTextAlpha * mSubtitleColour.a);
}

void ClipScene::TurnAboutMiddle(Mesh* mesh, float angle)
{
    if (!mesh)
        return;
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    mesh->GetVertexByIndex(1, &x1, &y1, nullptr, nullptr);
    mesh->GetVertexByIndex(2, &x2, &y2, nullptr, nullptr);
    // Taken before any corner moves: corner 1 at (100, 50) and corner 2 at (140, 90) give the
    // middle (120, 70).
    const float cx = (x1 + x2) / 2.0f, cy = (y1 + y2) / 2.0f;
    const float c = std::cos(angle), s = std::sin(angle);
    for (uint16_t n = 0; n < 4; ++n) {
        float x = cx, y = cy;
        mesh->GetVertexByIndex(n, &x, &y, nullptr, nullptr);
        const float dx = x - cx, dy = y - cy;
        // The standard rotation about the middle: at an angle of pi/2, a corner 10 to the right of
        // the middle ends at the middle's x, with y larger by 10.
        mesh->SetVertexPosByIndex(n, cx + c * dx - s * dy, cy + s * dx + c * dy);
    }
}

void ClipScene::Lift(Mesh* mesh, float dy)
{
    if (!mesh)
        return;
    for (uint16_t n = 0; n < 4; ++n) {
        float x = 0.0f, y = 0.0f;
        mesh->GetVertexByIndex(n, &x, &y, nullptr, nullptr);
        // The same dy on all four corners moves the cell without changing its shape.
        mesh->SetVertexPosByIndex(n, x, y + dy);
    }
}
