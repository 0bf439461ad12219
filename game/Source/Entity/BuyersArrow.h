#pragma once
// A customers' signpost: where customers come onto the field (kind 2) and where they leave it (kind 3).
// It draws its post, pointing into the field, in the look of the level's backdrop, and has no panel;
// every character sent to it goes to its own cell.

#include <cstdint>

#include "Entity/Entity.h"

namespace Corvane {
class AnimatedSprite;
}

class BuyersArrow : public Entity {
public:
    static constexpr uint8_t kFirst = 2;
    static constexpr uint8_t kSecond = 3;

    explicit BuyersArrow(uint8_t kind);
    ~BuyersArrow() override;

    using Entity::Load;
    // The post "BuyersArrow" of "BuyersArrow.lua", one frame per backdrop kind.
    void Load() override;
    void Init() override { Reset(); }
    bool Update(float) override { return false; }
    // Mirrored on the half of the field where its arrow would point out of it.
    void Draw() override;

    void ChangeGui() override {}
    bool BlockMayMove() const override { return true; }
    void OnGuiEvent() override {}

    // Whether the post is drawn mirrored where it stands.
    bool IsMirrored() const;
    Corvane::AnimatedSprite* GetSprite() const { return mSprite; }

private:
    Corvane::AnimatedSprite* mSprite = nullptr; // the sprite manager's until the destructor
};
