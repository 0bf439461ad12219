/*
 * Keeps the in-level panel's state: the page shown, the object it targets with its dot count, dot
 * level and icon, and the area it covers on screen. Enabling it or choosing page 0 clears the
 * target. Object types map to pages through PageOfType, and each frame the bar and the portraits
 * are drawn.
 */
#include "Game/GamePanel.h"

#include "Game/GamePanelPers.h"
#include "Log/ReportAssert.h"
#include "Util/Rect.h"

CORVANE_DEFINE_ACCESSOR_TAG(GamePanel, "Game.exe")

namespace {

constexpr int kBarTop = 675;

bool IsBuildingCode(uint16_t type, uint16_t first)
{
    // Every fourth code from first to first + 40: with first 26 that is 26, 30 and so on up to 66.
    return type >= first && type <= first + 40 && (type - first) % 4 == 0;
}

} // namespace

GamePanel::GamePanel() : mPers(std::make_unique<GamePanelPers>()) {}

GamePanel::~GamePanel() = default;

void GamePanel::Load()
{
    mBar.Load(Corvane::Colour(0.45f, 0.30f, 0.15f, 1.0f), false);
    SetEnabled(false);
}

void GamePanel::Init()
{
    mPers->Init();
    mCurrent = kPageEmpty;
}

bool GamePanel::Update(float eltime)
{
    return mPers->Update(eltime);
}

void GamePanel::Draw()
{
    mBar.Draw(Corvane::Rect(0, kBarTop, 1024, 768));
    mPers->Draw();
}

void GamePanel::SetEnabled(bool enabled)
{
    Blank::SetEnabled(enabled);
    if (enabled) {
        SetCurrent(kPageEmpty);
        SetTarget(nullptr, 0, 0, -1);
    }
}

void GamePanel::SetCurrent(uint16_t index)
{
    // An out-of-range index fails the check and leaves the page as it was.
    if (index >= kPageCount) {
        CORVANE_CHECK_TAG("Game.exe", false, "GamePanel::SetCurrent");
        return;
    }
    if (index == kPageEmpty)
        SetTarget(nullptr, 0, 0, -1);
    mCurrent = index;
}

uint16_t GamePanel::PageOfType(uint16_t type)
{
    if (type == 5 || type == 132)
        return 1;
    if (type == 14)
        return 2;
    if (IsBuildingCode(type, 26))
        return 3;
    if (type == 10)
        return 4;
    if (type == 17)
        return 5;
    if (type == 1)
        return 7;
    if (IsBuildingCode(type, 25))
        return 10;
    if (type == 129)
        return 11;
    return kPageEmpty;
}

void GamePanel::SetCurrentByType(uint16_t type)
{
    SetCurrent(PageOfType(type));
}

void GamePanel::SetTarget(ClickableObject* target, int32_t dotCount, int32_t dotLevel, int32_t icon)
{
    mTarget = target;
    mDotCount = dotCount;
    mDotLevel = dotLevel;
    mIcon = icon;
}

bool GamePanel::IsPointOver(const Corvane::Vector2& point) const
{
    // The bar's rectangle reaches a little past the 1024 by 768 rectangle the bar is drawn in.
    if (Corvane::Rect(0, 675, 1026, 770).Contains(point.x, point.y))
        return true;
    if (mCurrent == kPageEmpty)
        return false;
    // Pages with two tabs are wider above the bar.
    const bool twoTabs = mCurrent == 1 || mCurrent == 3 || mCurrent == 8 || mCurrent == 9;
    // For example, the point (300, 650) is over the panel on page 3, but not on page 2, where the
    // tabs end at x 188.
    return Corvane::Rect(0, 635, twoTabs ? 360.0f : 188.0f, 675).Contains(point.x, point.y);
}
