/*
 * Drives a rewards-shelf place's hover glow each frame: a straight rise to kMaxGlow over kGlowRise
 * seconds, then a cosine pulse between 0.2 and 0.4, and a fade back down once the mouse leaves.
 */
#include "GUI/RewardShelfEntry.h"

#include <algorithm>
#include <cmath>

void RewardShelfEntry::UpdatePreview(const Corvane::Vector2& mouse, bool mayHover, float dt)
{
    if (hitRect.Contains(mouse.x, mouse.y) && mayHover) {
        hoverTime += dt;
        hovered = 1;
    } else {
        // Leaving fades from the glow reached, not from the time spent.
        if (hovered) {
            // Puts the glow back on the rise line: a glow of 0.3 gives hoverTime 1.5, so the fade
            // starts at 0.3 and drops 0.2 per second.
            hoverTime = glow * kGlowRise / kMaxGlow;
            hovered = 0;
        }
        if (hoverTime > 0.0f)
            hoverTime = std::max(hoverTime - dt, 0.0f);
    }
    if (hoverTime > 0.0f)
        glow = hoverTime < kGlowRise ? kMaxGlow * hoverTime / kGlowRise
                                     : kMaxGlow * (0.75f + 0.25f * std::cos(5.0f * (hoverTime - kGlowRise)));
}
