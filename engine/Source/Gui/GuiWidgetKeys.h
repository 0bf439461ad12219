#pragma once
// The layout keys that sliders, lists and edit fields read alike: the image, rectangles, the position and
// a font.

#include <string>

#include "Util/Rect.h"
#include "Util/Vector2.h"

namespace Corvane {

class Font;
class LuaObject;
class Sprite;

// "Image": a sprite of the sprite manager, or null when the key is absent.
Sprite* ReadWidgetImage(const LuaObject& entry);
// Four numbers under the key into rect; false, rect untouched, when they are not all there.
bool ReadWidgetRect(const LuaObject& entry, const char* key, Rect& rect);
// "Pos" into pos when both numbers are there.
void ReadWidgetPos(const LuaObject& entry, Vector2& pos);
// The font of the file named under the key, or null when the key is absent.
Font* ReadWidgetFont(const LuaObject& entry, const char* key);

} // namespace Corvane
