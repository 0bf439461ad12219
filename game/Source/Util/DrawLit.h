#pragma once
// The field objects' highlight: a part under the pointer or clicked is drawn once more on top of itself,
// added, so that it glows.

#include <functional>

#include "Render/NullSprite.h"
#include "Render/RenderData.h"

// Draws, and while lit draws again with additive blending; nothing without a sprite.
inline void DrawLit(Corvane::NullSprite* sprite, const std::function<void()>& draw, bool lit)
{
    if (!sprite)
        return;
    draw();
    if (!lit)
        return;
    sprite->SetBlendMode(Corvane::RenderData::BLEND_ADD);
    draw();
    sprite->SetBlendMode(Corvane::RenderData::BLEND_ALPHA);
}
