#pragma once
// What sliders, lists and edit fields share: the layout keys they read alike (the image, rectangles, the
// position, a font) and drawing one part of their image.

#include "Util/Rect.h"
#include "Util/Vector2.h"

namespace Corvane {

class Font;
class LuaObject;
class NullSprite;
class Sprite;

// "Image": a sprite of the sprite manager, or null when the key is absent.
Sprite* ReadWidgetImage(const LuaObject& entry);
// Four numbers under the key into rect; false, rect untouched, when they are not all there.
bool ReadWidgetRect(const LuaObject& entry, const char* key, Rect& rect);
// "Pos" into pos when both numbers are there.
void ReadWidgetPos(const LuaObject& entry, Vector2& pos);
// The font of the file named under the key, or null when the key is absent.
Font* ReadWidgetFont(const LuaObject& entry, const char* key);
// The part src of the image with its top-left at `at`, truncated to whole pixels; nothing without an image.
void DrawImagePart(NullSprite* image, const Rect& src, const Vector2& at);

} // namespace Corvane
