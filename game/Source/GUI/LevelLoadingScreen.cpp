/*
 * Draws the loading screen for a level and picks which figure group it shows. The picks run in
 * rounds: each group is used once per round, so the round state lives in a file-level object that
 * outlives every screen. The first screen whose fairy and boy sprites both load records moved
 * spots for them, and later screens reuse those spots. Each frame draws back to front. The fence
 * and the ground are clipped to the progress fraction. Once the progress reaches 1, the six
 * animation sets advance and are drawn between them.
 */
#include "GUI/LevelLoadingScreen.h"

#include <string>

#include "GUI/PumpMessages.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Util/Random.h"
#include "Util/Rect.h"
#include "Util/Vector2.h"

using namespace Corvane;

namespace {

const char* const kFile = "level_load.lua";
// Indexed by SpriteIndex, so the order must match the header's enum: kBackground first through
// kBoy last.
const char* const kSpriteNames[] = {"Background", "BackgroundFence", "Fence", "Ground",
                                    "Fairy",      "Gardener",        "Girl",  "Boy"};

// Kept for the whole run: the rotation of the figure groups must not start again with every level.
struct FigureRound {
    uint32_t choice = 0;
    std::vector<bool> used = std::vector<bool>(LevelLoadingScreen::kChoices, false);
    // With group 0 the fairy and the boy stand apart; their moved places, from the first screen's sprites.
    bool moved = false;
    Vector2 fairy;
    Vector2 boy;
};
// A single object for the whole run, shared by every LevelLoadingScreen and read by the static
// accessors.
FigureRound gRound;

} // namespace

LevelLoadingScreen::LevelLoadingScreen()
{
    if (SpriteManager* sprites = SpriteManager::GetSingletonPtr())
        for (uint32_t i = 0; i < kSprites; ++i)
            mSprites[i] = sprites->LoadSprite(kFile, kSpriteNames[i]);
    for (uint32_t i = 0; i < kSets; ++i) {
        mSets[i].Load("loading_" + std::to_string(i + 1) + ".lua", true);
        mSets[i].SetTime(0.0f);
    }
    // Runs on the first screen that has both sprites. For example, a fairy at (300, 400) gets
    // (380, 350), and a boy at (500, 400) gets (420, 385).
    if (!gRound.moved && mSprites[kFairy] && mSprites[kBoy]) {
        gRound.moved = true;
        const Vector2 fairy = mSprites[kFairy]->GetPosition(), boy = mSprites[kBoy]->GetPosition();
        gRound.fairy = Vector2(fairy.x + 80.0f, fairy.y - 50.0f);
        gRound.boy = Vector2(boy.x - 80.0f, boy.y - 15.0f);
    }
}

LevelLoadingScreen::~LevelLoadingScreen()
{
    Release();
}

void LevelLoadingScreen::Release()
{
    if (SpriteManager* sprites = SpriteManager::GetSingletonPtr())
        for (Sprite*& sprite : mSprites)
            sprites->DeleteSprite(sprite);
    // Afterwards every slot holds null, so the draw calls skip the sprites and a second Release
    // hands the manager only nulls.
    mSprites.fill(nullptr);
    for (AniMeshContainer& set : mSets)
        set.Clear();
}

uint32_t LevelLoadingScreen::GetChoice()
{
    return gRound.choice;
}

const std::vector<bool>& LevelLoadingScreen::GetUsed()
{
    return gRound.used;
}

uint32_t LevelLoadingScreen::ChooseFigures()
{
    std::vector<uint32_t> open;
    for (uint32_t i = 0; i < kChoices; ++i)
        if (!gRound.used[i])
            open.push_back(i);
    // Every group has been shown, so a new round starts, and its first pick may repeat the group
    // just shown.
    if (open.empty()) {
        gRound.used.assign(kChoices, false);
        gRound.choice = uint32_t(Random()) % kChoices;
    } else {
        // For example, with used {true, false, true} the only open group is 1, so 1 is picked.
        gRound.choice = open[uint32_t(Random()) % open.size()];
    }
    gRound.used[gRound.choice] = true;
    return gRound.choice;
}

void LevelLoadingScreen::OnRestart()
{
    ChooseFigures();
}

void LevelLoadingScreen::DrawGrown(Sprite* sprite, float f)
{
    if (!sprite)
        return;
    const Rect source = sprite->GetSrcRect();
    const Vector2 at = sprite->GetPosition();
    const float w = source.right - source.left, h = source.bottom - source.top;
    // The clip keeps the full height but only w × f of the width. For example, with w 200 and f
    // 0.5, pixels at.x to at.x + 100 are shown.
    sprite->DrawClip(Rect(at.x, at.y, at.x + w * f, at.y + h), at.x, at.y);
}

bool LevelLoadingScreen::DrawFrame(float f, float frameTime)
{
    auto drawAt = [](Sprite* sprite, const Vector2& at) {
        if (sprite)
            sprite->DrawAt(at);
    };
    auto drawOwn = [&](Sprite* sprite) {
        if (sprite)
            sprite->DrawAt(sprite->GetPosition());
    };
    // Group 0 uses the recorded spots when they exist, group 1 adds the girl, and group 2 adds the
    // gardener. The fairy and the boy are drawn for every group.
    const uint32_t choice = gRound.choice;
    drawOwn(mSprites[kBackground]);
    if (mSprites[kFairy])
        drawAt(mSprites[kFairy], choice == 0 && gRound.moved ? gRound.fairy : mSprites[kFairy]->GetPosition());
    if (choice == 1)
        drawOwn(mSprites[kGirl]);
    if (mSprites[kBoy])
        drawAt(mSprites[kBoy], choice == 0 && gRound.moved ? gRound.boy : mSprites[kBoy]->GetPosition());
    drawOwn(mSprites[kBackgroundFence]);
    DrawGrown(mSprites[kFence], f);
    if (choice == 2)
        drawOwn(mSprites[kGardener]);
    bool playing = false;
    // The sets stay still and hidden until the load completes. The return value is true while any
    // of them is still playing.
    if (f >= 1.0f) {
        for (AniMeshContainer& set : mSets)
            if (set.Animate(frameTime * kAnimationRate))
                playing = true;
        for (AniMeshContainer& set : mSets)
            set.Draw(kSetsX, kSetsY, false, 0);
    }
    // Drawn after the animation sets, so the ground covers their lower part.
    DrawGrown(mSprites[kGround], f);
    return playing;
}

void LevelLoadingScreen::AfterPresent()
{
    // Keeps the window's message queue moving after each frame is shown.
    PumpMessages();
}
