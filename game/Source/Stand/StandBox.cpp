/*
 * Draws a flat coloured box, optionally framed by a darker edge sprite, with a label centred in
 * it. Load must run first: it gets the sprites from the sprite manager and the font from the font
 * manager, and Draw does nothing while no fill sprite exists. The destructor gives both sprites
 * back.
 */
#include "StandBox.h"

#include <algorithm>

#include "Gui/Alignment.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Util/StringConvert.h"

namespace {
constexpr int kEdge = 2;
}

StandBox::~StandBox()
{
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr()) {
        sprites->DeleteSprite(mFill);
        sprites->DeleteSprite(mEdge);
    }
}

void StandBox::Load(const Corvane::Colour& colour, bool edged)
{
    mColour = colour;
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr()) {
        // Deleting first lets Load run again without keeping the earlier sprites.
        sprites->DeleteSprite(mFill);
        sprites->DeleteSprite(mEdge);
        mFill = sprites->CreateSprite("empty");
        mEdge = edged ? sprites->CreateSprite("empty") : nullptr;
        if (mEdge)
            mEdge->SetColour(0.22f, 0.13f, 0.06f, 1.0f);
    }
    if (Corvane::FontManager* fonts = Corvane::FontManager::GetSingletonPtr())
        mFont = fonts->GetFont("font01.fnt");
}

void StandBox::Draw(const Corvane::Rect& area, const std::string& label, bool bright) const
{
    if (!mFill)
        return;
    const int left = int(area.left), top = int(area.top);
    const int width = int(area.Width()), height = int(area.Height());
    // The fill is inset by the edge on each side: a 100 by 40 area with an edge gets a 96 by 36
    // fill at (left+2, top+2).
    const int edge = mEdge ? kEdge : 0;
    if (mEdge)
        mEdge->DrawStretched(left, top, width, height);
    const float lift = bright ? 0.25f : 0.0f;
    // Each channel is clamped: a red of 0.9 lifted by 0.25 is drawn at 1.0.
    mFill->SetColour(std::min(1.0f, mColour.r + lift), std::min(1.0f, mColour.g + lift),
                     std::min(1.0f, mColour.b + lift), mColour.a);
    mFill->DrawStretched(left + edge, top + edge, width - 2 * edge, height - 2 * edge);
    if (!mFont || label.empty())
        return;
    std::u16string text;
    Corvane::Utf8ToUtf16(label, text);
    mFont->DrawLine(area, text, Corvane::ALIGN_HCENTER | Corvane::ALIGN_VCENTER,
                    Corvane::Colour(0.18f, 0.09f, 0.03f, 1.0f), false, 1.0f);
}
