/*
 * Builds the labelled-box entity: the constructor sets its type and cost record, Init places the
 * hit rectangle from the entity's position plus its relative area, and Draw and ChangeGui then use
 * that rectangle and the panel type.
 */
#include "Entity/StandEntity.h"

#include "Game/GamePanel.h"
#include "Game/TableCost.h"

StandEntity::StandEntity(uint8_t type, uint8_t cost, std::string label, const Corvane::Rect& area,
                         const Corvane::Colour& colour)
    : mLabel(std::move(label)), mArea(area), mColour(colour)
{
    SetType(type);
    // The cost record is loaded only when a cost table exists.
    if (TableCost::GetSingletonPtr())
        GetCostRecord().LoadFromTable(cost);
}

void StandEntity::Load()
{
    mBox.Load(mColour);
}

void StandEntity::Init()
{
    if (GetCurrentUpgrade() == 0)
        Reset();
    const Corvane::Vector2& at = GetPosition();
    // For example, a position of (100, 200) and an area of (-20, -80, 98, 45) give the rectangle
    // (80, 120, 198, 245).
    mHitRect = Corvane::Rect(at.x + mArea.left, at.y + mArea.top, at.x + mArea.right, at.y + mArea.bottom);
}

void StandEntity::Draw()
{
    mBox.Draw(mHitRect, mForSale ? mLabel + " (for sale)" : mLabel, mHover >= 0 || mClick >= 0);
}

void StandEntity::ChangeGui()
{
    GamePanel* panel = GamePanel::GetSingletonPtr();
    if (!panel)
        return;
    panel->SetCurrentByType(GetPanelType());
    if (panel->GetCurrent() != GamePanel::kPageEmpty)
        panel->SetTarget(this, int32_t(GetUpgradeCount()), int32_t(GetCurrentUpgrade()), -1);
}
