#include "Util/BoneSprite.h"

#include "Script/LuaObject.h"

namespace Corvane::BoneSprite {

// The animated sprites are not part of the engine yet: bones carry no drawable until they are.
AnimatedSprite* Load(const LuaObject&)
{
    return nullptr;
}

void Draw(AnimatedSprite*, const Bone&) {}

void Release(AnimatedSprite*) {}

} // namespace Corvane::BoneSprite
