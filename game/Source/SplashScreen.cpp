#include "SplashScreen.h"

#include <algorithm>

#include "App/InputManager.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"

namespace {
const char* const kImages[] = {"splash2.jpg", "splash1.jpg", "logo1.jpg", "logo2.jpg"};
}

SplashScreen::SplashScreen()
{
    mImages.SetName("SplashScreen::mImages");
}

SplashScreen::~SplashScreen() = default;

void SplashScreen::Load()
{
    Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr();
    for (const char* name : kImages) {
        Corvane::Sprite* sprite = sprites ? sprites->CreateSprite(name) : nullptr;
        if (sprite && sprite->GetTexture())
            mImages.push_back(sprite);
        else if (sprite)
            sprites->DeleteSprite(sprite);
    }
    if (mImages.empty())
        mRunning = 0;
    else
        mIndex = 0;
}

bool SplashScreen::Update(float eltime)
{
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    if (input && input->IsMouseClicked())
        Skip();
    mTime += eltime;
    if (mTime >= 1.0f && mTime < 3.0f)
        mAlpha = std::min(mAlpha + eltime, 1.0f);
    if (mTime > 3.0f && mTime < kImageSeconds)
        mAlpha = std::max(mAlpha - eltime, 0.0f);
    if (mTime > kImageSeconds) {
        ++mIndex;
        mTime = 0.0f;
        if (mIndex >= int32_t(mImages.size())) {
            mRunning = 0;
            return false;
        }
    }
    if (ShowsImage())
        mImages[uint32_t(mIndex)]->SetColour(1.0f, 1.0f, 1.0f, mAlpha);
    return true;
}

void SplashScreen::Skip()
{
    ++mIndex;
    mTime = 0.0f;
    mAlpha = 0.0f;
    if (mIndex >= int32_t(mImages.size()))
        mRunning = 0;
}

void SplashScreen::Draw()
{
    if (ShowsImage())
        mImages[uint32_t(mIndex)]->DrawStretched(0, 0, 1024, 768);
}
