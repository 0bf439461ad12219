/*
 * Hit testing, click taking and saving for field objects. A click counts only on a fresh mouse
 * click, with no global block set and after a successful hit test; it then fills the object's
 * panel.
 */
#include "Game/ClickableObject.h"

#include "App/InputManager.h"
#include "GameGlobals.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

bool ClickableObject::HitTest(const Corvane::Vector2& point)
{
    if (!mHitRect.Contains(point.x, point.y))
        return false;
    mHover = 1;
    return true;
}

bool ClickableObject::OnClick()
{
    Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    if (!input || !input->IsMouseClicked())
        return false;
    // A hover below 0 means no hit test has succeeded since the last ResetHover.
    if (gClickBlockWindow != 0 || gClickBlockGame != 0 || mHover < 0)
        return false;
    ChangeGui();
    mClick = 1;
    return true;
}

void ClickableObject::SetHitRectPosition(const Corvane::Vector2& position)
{
    float width = mHitRect.Width();
    float height = mHitRect.Height();
    mHitRect = Corvane::Rect(position.x, position.y, position.x + width, position.y + height);
}

void ClickableObject::Save(SaveWriter& writer) const
{
    writer.U8(mActive);
    writer.U8(mType);
}

void ClickableObject::Load(SaveReader& reader)
{
    // The fields change only if both reads succeed.
    uint8_t active = reader.Flag() ? 1 : 0;
    uint8_t type = reader.U8();
    if (reader.Failed())
        return;
    mActive = active;
    mType = type;
}
