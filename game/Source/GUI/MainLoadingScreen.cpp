#include "GUI/MainLoadingScreen.h"

#include "Render/Sprite.h"
#include "Render/SpriteManager.h"

using namespace Corvane;

namespace {

const char* const kFile = "main_load.lua";

// The bar's whole picture and place, as the first screen of the run found them: the sprite's source
// rectangle is narrowed for every frame, so later screens must not take the narrowed one for the whole.
struct BarLayout {
    bool known = false;
    Rect source;
    Vector2 position;
};
BarLayout gBar;

} // namespace

MainLoadingScreen::MainLoadingScreen()
{
    if (SpriteManager* sprites = SpriteManager::GetSingletonPtr()) {
        mBackground = sprites->LoadSprite(kFile, "Background");
        mBar = sprites->LoadSprite(kFile, "Progressbar");
        mPanel = sprites->LoadSprite(kFile, "ProgressbarPanel");
    }
}

MainLoadingScreen::~MainLoadingScreen()
{
    Release();
}

void MainLoadingScreen::Release()
{
    if (SpriteManager* sprites = SpriteManager::GetSingletonPtr())
        for (Sprite** sprite : {&mBackground, &mBar, &mPanel})
            sprites->DeleteSprite(*sprite);
    mBackground = mBar = mPanel = nullptr;
}

Rect MainLoadingScreen::BarSource(const Rect& whole, float f)
{
    Rect shown = whole;
    shown.left = whole.right - ((whole.right - whole.left) - kBarLead) * f;
    return shown;
}

bool MainLoadingScreen::DrawFrame(float f, float)
{
    if (mBackground)
        mBackground->DrawAt(mBackground->GetPosition());
    if (mBar) {
        if (!gBar.known) {
            gBar.known = true;
            gBar.source = mBar->GetSrcRect();
            gBar.position = mBar->GetPosition();
        }
        mBar->SetSrcRect(BarSource(gBar.source, f));
        mBar->DrawAt(Vector2(gBar.position.x + kBarLead, gBar.position.y));
    }
    if (mPanel)
        mPanel->DrawAt(mPanel->GetPosition());
    return false;
}
