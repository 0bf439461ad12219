#include "SplashScreen.h"

#include <algorithm>

#include "App/InputManager.h"
#include "File/FileData.h"
#include "File/FileSysManager.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"

namespace {

// The game ships the first picture and the engine's card; the other two are a build's own, when it adds them.
struct SplashImage {
    const char* name;
    bool shipped;
};
constexpr SplashImage kImages[] = {
    {"splash2.jpg", true}, {"splash1.jpg", false}, {"logo1.jpg", true}, {"logo2.jpg", false}};

// A picture the game does not ship is no fault when it is not there: it is not asked for, so not told missing.
bool Present(const SplashImage& image)
{
    Corvane::FileSysManager* files = Corvane::FileSysManager::GetSingletonPtr();
    Corvane::FileData probe;
    return image.shipped || (files && files->FindFileData(image.name, probe));
}

} // namespace

SplashScreen::SplashScreen()
{
    mImages.SetName("SplashScreen::mImages");
}

SplashScreen::~SplashScreen() = default;

void SplashScreen::Load()
{
    Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr();
    for (const SplashImage& image : kImages) {
        Corvane::Sprite* sprite = sprites && Present(image) ? sprites->CreateSprite(image.name) : nullptr;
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
