#pragma once
// One place on the main menu's rewards shelf, read from "menu_rewards.lua": where its reward picture
// stands, which frame of the rewards sprite it is, its three effects (appearing, selected, shining), how
// long it takes to appear, and the faint preview that glows while the mouse rests on a place still empty.

#include <cstdint>

#include "Util/Rect.h"
#include "Util/Vector2.h"

namespace Corvane {
class ParticleSystem;
}

struct RewardShelfEntry {
    static constexpr float kDefaultRevealTime = 1.5707964f;
    static constexpr float kMaxGlow = 0.4f;
    static constexpr float kGlowRise = 2.0f; // seconds of hover to full glow

    Corvane::Vector2 position;
    Corvane::ParticleSystem* addEffect = nullptr; // the particle manager's
    Corvane::ParticleSystem* selectEffect = nullptr;
    Corvane::ParticleSystem* shineEffect = nullptr;
    uint32_t frame = 0;
    float revealTime = kDefaultRevealTime;
    float hoverTime = 0.0f;
    float glow = 0.0f;
    uint8_t hovered = 0;
    Corvane::Rect hitRect;

    // One frame of the preview: the glow rises while the mouse rests on the place (mayHover: no other
    // place held it last frame, or this one did) and pulses once full; it fades when the mouse leaves.
    void UpdatePreview(const Corvane::Vector2& mouse, bool mayHover, float dt);
};
