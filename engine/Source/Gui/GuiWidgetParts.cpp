/*
 * Each reader looks up one key of the layout entry under a stack guard and leaves its output alone
 * when the value is missing or of another type. DrawImagePart sets the sprite's source rectangle
 * and then draws it.
 */
#include "Gui/GuiWidgetParts.h"

#include "Gui/FontManager.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaObject.h"
#include "Script/LuaStackGuard.h"

namespace Corvane {

Sprite* ReadWidgetImage(const LuaObject& entry)
{
    LuaStackGuard guard(entry.GetState());
    LuaObject image = entry.GetByName("Image");
    if (!image.IsString())
        return nullptr;
    SpriteManager* sprites = _GetSpriteManager();
    // Null also when there is no sprite manager.
    return sprites ? sprites->CreateSprite(image.GetString()) : nullptr;
}

bool ReadWidgetRect(const LuaObject& entry, const char* key, Rect& rect)
{
    LuaStackGuard guard(entry.GetState());
    return entry.GetByName(key).GetNumbers4(rect.left, rect.top, rect.right, rect.bottom);
}

void ReadWidgetPos(const LuaObject& entry, Vector2& pos)
{
    LuaStackGuard guard(entry.GetState());
    entry.GetByName("Pos").GetNumbers2(pos.x, pos.y);
}

Font* ReadWidgetFont(const LuaObject& entry, const char* key)
{
    LuaStackGuard guard(entry.GetState());
    LuaObject name = entry.GetByName(key);
    if (!name.IsString())
        return nullptr;
    FontManager* fonts = _GetFontManager();
    return fonts ? fonts->GetFont(name.GetString()) : nullptr;
}

void DrawImagePart(NullSprite* image, const Rect& src, const Vector2& at)
{
    if (!image)
        return;
    // The source rectangle stays set on the image after the call, so each part's draw sets its own
    // first.
    image->SetSrcRect(src);
    image->DrawAt(at);
}

} // namespace Corvane
