#pragma once
// A page item showing an animated picture (an animated sprite description table): a picture item whose
// sprite moves on with every update. The sprite is the sprite manager's.

#include "GUI/SpriteItem.h"

namespace Corvane {
class AnimatedSprite;
}

class AnimatedSpriteItem : public SpriteItem {
public:
    // Advances the animation; false without a sprite.
    bool Update(float dt) override;
    void LoadData(const Corvane::LuaObject& data) override;

    Corvane::AnimatedSprite* GetAnimatedSprite() const { return mAnimated; }

private:
    Corvane::AnimatedSprite* mAnimated = nullptr;
};
