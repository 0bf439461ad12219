#pragma once
// The bones' link to their drawable: makes a bone's sprite from its "Sprite" description, draws it in the
// bone's pose and hands it back to the sprite manager.

namespace Corvane {

class AnimatedSprite;
class Bone;
class LuaObject;

namespace BoneSprite {

// {image} makes a sprite showing the image, {file, table} loads the described one; anything else: none.
AnimatedSprite* Load(const LuaObject& description);
void Draw(AnimatedSprite* sprite, const Bone& bone);
// Null, or a sprite already gone with the sprite manager, is ignored.
void Release(AnimatedSprite* sprite);

} // namespace BoneSprite
} // namespace Corvane
