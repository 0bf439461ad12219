/*
 * Plays the last clip on its clock: Advance shows four pictures in turn (farm, fair, prize, mill)
 * and times the subtitles, while CrossFade blends the farm picture's stages by tinting its meshes.
 * Load must run first, because it builds the stage colours that CrossFade shifts and reads, and
 * Release empties them again. The sails turn by a static clock that outlives each play, and the
 * last subtitle is built with the player's name at draw time.
 */
#include "GUI/ClipScene6.h"

#include <algorithm>

#include "File/LocaleManager.h"
#include "Game/GameInfo.h"
#include "Gui/Text.h"
#include "Render/AnimatedMesh.h"

using Corvane::Colour;

namespace {

constexpr uint32_t kLastFarmMesh = 22;
constexpr uint32_t kSails = 5;
// Subtitle index of the thanks line, which DrawSubtitle draws apart from the others.
constexpr int32_t kThanks = 5;

const Colour kOpaque(1.0f, 1.0f, 1.0f, 1.0f);
const Colour kClear(1.0f, 1.0f, 1.0f, 0.0f);

// Alpha moves by the step and is clamped to 0..1, so calling it every frame saturates instead of
// overshooting.
void Shift(Colour& colour, float by)
{
    colour.a = std::clamp(colour.a + by, 0.0f, 1.0f);
}

} // namespace

ClipScene6::~ClipScene6()
{
    ClipScene6::Release();
}

void ClipScene6::Load()
{
    LoadSubtitles({"scene_6", "scene_6_1", "scene_6_2", "scene_6_3", "scene_6_4", "scene_6_5"});
    AddSet("scene_6.anim", false, kLastFarmMesh + 1);
    AddSet("scene_6.1.anim", false, 0);
    AddSet("scene_6.2.anim", false, 0);
    AddSet("scene_6.3.anim", false, kSails + 1);
    MakeBlackSheet();
    // The first stage of each list starts opaque and the later ones clear; CrossFade reads two
    // entries of mQ and three each of mP and mR, so these sizes must stay.
    mQ = {kOpaque, kClear};
    mP = {kOpaque, kClear, kClear};
    mR = {kOpaque, kClear, kClear};
    // The stages are in place before the first picture.
    CrossFade(0.0f);
}

void ClipScene6::Release()
{
    mQ.clear();
    mP.clear();
    mR.clear();
    ClipScene::Release();
}

bool ClipScene6::Advance(float dt)
{
    const float t = mClock;
    // The pictures are chained by else-if, so only one block of timings runs in a frame, and each
    // block hides the picture before it.
    if (Within(0.0f, 12.0f)) {
        Show(kFarm, true);
        if (Within(2.0f, 4.0f))
            TextIn(0, dt);
        if (Within(6.0f, 7.0f))
            TextOut(dt);
        if (Within(8.0f, 9.0f))
            TextIn(1, dt);
        if (Within(11.0f, 12.0f))
            TextOut(dt);
        Animate(kFarm, dt);
    } else if (Within(12.0f, 22.0f)) {
        Show(kFarm, false);
        Show(kFair, true);
        if (Within(12.0f, 13.0f))
            TextIn(2, dt);
        if (Within(16.0f, 17.0f))
            TextOut(dt);
        if (Within(17.0f, 18.0f))
            TextIn(3, dt);
        if (Within(21.0f, 22.0f))
            TextOut(dt);
        Animate(kFair, dt);
    } else if (Within(22.0f, 28.0f)) {
        Show(kFair, false);
        Show(kPrize, true);
        if (Within(22.0f, 24.0f))
            TextIn(4, dt);
        if (Within(26.0f, 28.0f))
            TextOut(dt);
        Animate(kPrize, dt);
    } else if (Within(28.0f, 42.0f)) {
        Show(kPrize, false);
        Show(kMill, true);
        Animate(kMill, dt);
        // Nothing in this class resets the clock, so the sails keep the angle of the last play and
        // go on from there; the angle is 0.2 times the clock.
        sRotationClock += dt;
        TurnAboutMiddle(GetMesh(kMill, kSails), 0.2f * sRotationClock);
        if (Within(28.0f, 31.0f))
            TextIn(kThanks, dt);
        if (Within(40.0f, 41.0f))
            TextOut(dt);
    }
    // The sheet rises to full black whatever the frames, before the clip ends.
    if (t > 41.0f)
        Blacken(dt);
    // The stages blend only while the farm shows; once the fair's block hides it, the farm's tints
    // stay where they are.
    if (IsShown(kFarm))
        CrossFade(dt);
    return t <= 43.0f;
}

// The farm's stages fade into each other: the bare orchard blossoms and then bears fruit (P), the ploughed
// field turns golden (Q), the tumbledown barn is mended and then painted (R).
void ClipScene6::CrossFade(float f)
{
    const float t = mClock;
    if (Within(6.5f, 9.2f)) {
        Shift(mP[0], -f);
        Shift(mP[1], f);
    } else if (t > 9.2f) {
        Shift(mP[1], -f);
        Shift(mP[2], 2.0f * f);
    }
    if (t > 5.2f) {
        // Steps doubled here run twice as fast: the first field stage clears in 0.5 s while the
        // golden one takes 1 s to reach full.
        Shift(mQ[0], -2.0f * f);
        Shift(mQ[1], f);
    }
    if (Within(4.6f, 8.0f)) {
        Shift(mR[0], -f);
        Shift(mR[1], f);
    } else if (t > 8.0f) {
        Shift(mR[1], -f);
        Shift(mR[2], 2.0f * f);
    }
    const auto take = [this](uint32_t mesh, const Colour& colour) { Tint(kFarm, mesh, colour.a); };
    take(11, mP[0]);
    take(12, mP[1]);
    take(13, mP[2]);
    take(14, mQ[0]);
    take(15, mQ[1]);
    take(17, mR[0]);
    take(18, mR[1]);
    take(19, mR[2]);
    // Mesh 22 shares the barn's first stage with mesh 17, so the two fade together.
    take(22, mR[0]);
}

std::u16string ClipScene6::ComposeThanks() const
{
    std::u16string line;
    if (const Corvane::LocaleManager* strings = Corvane::LocaleManager::GetSingletonPtr())
        line = strings->getStringByNameAsUtf16("scene_6_5");
    if (const GameInfo* info = GameInfo::GetSingletonPtr())
        line += info->GetPlayerName();
    if (const Corvane::LocaleManager* strings = Corvane::LocaleManager::GetSingletonPtr())
        line += strings->getStringByNameAsUtf16("scene_6_6");
    return line;
}

void ClipScene6::DrawSubtitle()
{
    if (GetSubtitleIndex() != kThanks) {
        ClipScene::DrawSubtitle();
        return;
    }
    Corvane::Text* text = GetSubtitleText();
    text->SetText(ComposeThanks());
    ApplySubtitleAlpha();
    text->Draw();
    // The line is composed, drawn and cleared again on each frame, so the shared text holds it
    // only during this draw.
    text->SetText(std::u16string());
}

void ClipScene6::Draw()
{
    DrawSet(kFarm);
    DrawSet(kFair);
    DrawSet(kPrize);
    DrawSet(kMill);
    DrawOverlay();
}
