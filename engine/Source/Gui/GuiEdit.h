#pragma once
// A one-line text entry field of a layout ("Type" "edit"): a background image, a text of at most
// "MaxChars" characters drawn centred with one font, and a blinking cursor. It has no focus: while visible
// it takes the keyboard, every key pressed and character typed since the last frame in the order they
// came, editing keys by their virtual-key code and characters from the text the platform reports typed.

#include <cstdint>
#include <memory>
#include <string>

#include "Gui/GuiElement.h"

namespace Corvane {

class Font;
class LuaObject;
class NullSprite;
class Sprite;

class GuiEdit : public GuiElement {
public:
    static constexpr float kBlinkTime = 0.5f;
    static constexpr int32_t kDefaultMaxChars = 20;

    // Reads "Name" (required: a fatal check without it), "Image", "Pos", "SrcRect", "Font", "CursorRect"
    // and "MaxChars".
    explicit GuiEdit(const LuaObject& entry);
    ~GuiEdit() override;

    // Blinks the cursor.
    void Update() override;
    // Takes the frame's keys and text, in the input pass: before the screens and windows update, so that a
    // window reading the field (a name taken on Enter) sees what was typed in the same frame.
    void TakeKeys() override;
    void Draw() override;
    // The image keeps its red, green and blue.
    void SetAlpha(float alpha) override;
    // While visible, as TakeKeys takes the keyboard whenever it runs.
    bool TakesTypedKeys() const override { return mVisible; }

    const std::u16string& GetText() const { return mText; }
    // Empties the text; the cursor goes to the start.
    void Clear();

    int32_t GetCursor() const { return mCursor; }
    int32_t GetMaxChars() const { return mMaxChars; }
    bool IsCursorShown() const { return mCursorShown; }
    const Rect& GetSrcRect() const { return mSrcRect; }

private:
    // An editing key (Backspace, Delete, Left, Right, Home, End) acts on the text: true. Any other key is
    // not the field's (a letter arrives as its text): false.
    bool HandleKey(int key);
    // The character goes in at the cursor when there is room, it is printable and not a space, and the font
    // can draw it.
    void Insert(char16_t c);

    Sprite* mImage = nullptr; // owned by the SpriteManager
    Rect mSrcRect;
    Rect mCursorRect;
    Font* mFont = nullptr; // owned by the FontManager
    // The font's glyph sheet, cut to the cursor rectangle; null without a font.
    std::unique_ptr<NullSprite> mCursorImage;
    int32_t mCursor = 0;
    int32_t mMaxChars = kDefaultMaxChars;
    std::u16string mText;
    bool mCursorShown = true;
    float mBlinkTimer = 0.0f;
};

} // namespace Corvane
