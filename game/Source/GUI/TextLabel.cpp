/*
 * Tracks a label's mouse state from the input manager and draws its text and underline in that
 * state's colour. CheckClick compares the state before and after refreshing it, so a click needs a
 * pressed state left over from the previous frame. An UpdateState call in between can consume that
 * state and lose the click.
 */
#include "GUI/TextLabel.h"

#include "App/InputManager.h"
#include "Gui/Alignment.h"
#include "Gui/Font.h"
#include "Render/RenderSystem.h"

namespace {

const Corvane::Colour kWhite(1.0f, 1.0f, 1.0f, 1.0f);

bool MouseInside(const Corvane::Rect& rect)
{
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    // With no input manager, the mouse counts as outside, so the label stays normal and never
    // reports a click.
    if (!input)
        return false;
    const Corvane::Vector2 mouse = input->GetMousePos();
    return rect.Contains(mouse.x, mouse.y);
}

} // namespace

TextLabel::TextLabel()
{
    mColours.SetName("TextLabel");
    // There are three white entries, one per state, so GetCurrentColour can index before
    // SetColours is ever called.
    for (int i = 0; i < 3; ++i)
        mColours.push_back(kWhite);
}

TextLabel::~TextLabel() = default;

void TextLabel::SetColours(const Corvane::Colour& normal, const Corvane::Colour& hover, const Corvane::Colour& pressed)
{
    if (mColours.size() < 3)
        mColours.resize(3);
    mColours[0] = normal;
    mColours[1] = hover;
    mColours[2] = pressed;
}

const Corvane::Colour& TextLabel::GetCurrentColour() const
{
    return mColours[uint32_t(mState)];
}

void TextLabel::UpdateState()
{
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    if (!MouseInside(mRect))
        mState = kNormal;
    else
        mState = input && input->IsMouseDown() ? kPressed : kHover;
}

bool TextLabel::CheckClick()
{
    // This is read before UpdateState overwrites mState: a release shows as pressed last time and
    // hover now.
    const bool wasPressedInside = MouseInside(mRect) && mState == kPressed;
    UpdateState();
    return wasPressedInside && mState == kHover;
}

void TextLabel::Draw()
{
    const Corvane::Colour& colour = GetCurrentColour();
    if (mFont)
        mFont->DrawAligned(mRect, mText, mSRatio, 1.0f, mSizeW, mSizeH, colour,
                           Corvane::ALIGN_LEFT | Corvane::ALIGN_TOP);
    if (mUnderline == 0)
        return;
    if (Corvane::RenderSystem* render = Corvane::RenderSystem::GetSingletonPtr())
        render->DrawLine(mRect.left, mRect.bottom, mRect.left + float(mUnderline), mRect.bottom, colour.GetARGB());
}
