#pragma once
// A page item showing one picture (a sprite description table); the sprite is the sprite manager's.

#include "GUI/ViewItem.h"

namespace Corvane {
class Sprite;
}

class SpriteItem : public ViewItem {
public:
    bool Update(float dt) override;
    void Draw(const Corvane::Rect& clip) override;
    Corvane::Colour GetColour() const override;
    void SetColour(const Corvane::Colour& colour) override;
    void LoadData(const Corvane::LuaObject& data) override;

    Corvane::Sprite* GetSprite() const { return mSprite; }

protected:
    Corvane::Sprite* mSprite = nullptr;
};
