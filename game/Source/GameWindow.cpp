#include "GameWindow.h"

#include "GameSound.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"

using Corvane::Vector2;

namespace {

const Vector2 kShowOffset(-100.0f, -50.0f);
const Vector2 kHideOffset(100.0f, -50.0f);

// Moves towards the target by step; a step that reaches or passes it ends on it. Comparing distances
// rather than axes also ends a slide that runs along one axis (a hide before the first show step).
Vector2 SlideTowards(const Vector2& from, const Vector2& target, float step)
{
    const Vector2 way = target - from;
    const float distance = way.Length();
    if (!(distance > step))
        return target;
    return from + way * (step / distance);
}

} // namespace

GameWindow::GameWindow(const std::string& scriptFile, const std::string& tableName)
    : Corvane::GuiContainer(tableName, scriptFile)
{
    mRestPos = GetAlignPoint();
    mShowFrom = mRestPos + kShowOffset;
    mHideTo = mRestPos + kHideOffset;
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr()) {
        mDim = sprites->CreateSprite("empty");
        mDim->SetColour(0.0f, 0.0f, 0.0f, kDimAlpha);
    }
}

GameWindow::~GameWindow() = default;

void GameWindow::Show()
{
    UpdatePos(mShowFrom);
    mProgress = 0.0f;
    mState = kShowing;
    SetDisabled(false);
    Corvane::GuiContainer::Update();
    PlayGameSound("show_window");
}

void GameWindow::Hide()
{
    mState = kHiding;
    // A press latched on a button must not complete as an activation while the window fades.
    ResetMouse();
    for (size_t i = 0; i < GetCount(); ++i)
        GetChild(i)->ResetMouse();
    PlayGameSound("hide_window");
}

bool GameWindow::IsActive()
{
    if (mState == kHiding && mProgress <= 0.0f) {
        SetDisabled(true);
        return false;
    }
    return true;
}

void GameWindow::Update(float dt)
{
    if (mState == kShown)
        return;
    Vector2 pos = GetAlignPoint();
    if (mState == kShowing) {
        mProgress += dt * mRate;
        if (!(mProgress < 1.0f))
            mProgress = 1.0f;
        pos = SlideTowards(pos, mRestPos, dt * mSpeed);
    } else if (mState == kHiding) {
        mProgress -= 2.0f * dt * mRate;
        if (mProgress <= 0.0f) {
            mProgress = 0.0f;
            SetAlpha(0.0f);
            SetDisabled(true);
        }
        pos = SlideTowards(pos, mHideTo, dt * mSpeed);
    }
    SetAlpha(mProgress);
    UpdatePos(pos);
}

void GameWindow::Draw()
{
    if (mDim) {
        mDim->SetColour(0.0f, 0.0f, 0.0f, mProgress * kDimAlpha);
        mDim->DrawStretched(0, 0, 1024, 768);
    }
    Corvane::GuiContainer::Draw();
}

void GameWindow::ProcessInput()
{
    if (TakesInput())
        Corvane::GuiContainer::ProcessInput();
}
