/*
 * Implements the one-line text field. The constructor reads the layout entry and, when the font
 * has a texture, makes a cursor sprite on it. In the input pass TakeKeys sends each stroke either
 * to Insert, when it carries a character, or to HandleKey, when it carries an editing key. Update
 * makes the cursor blink, and Draw draws the image, the cursor and then the centred text. Every
 * edit keeps mCursor within 0 to the text length.
 */
#include "Gui/GuiEdit.h"

#include <cmath>
#include <string_view>

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "Gui/Alignment.h"
#include "Gui/Font.h"
#include "Gui/GuiWidgetParts.h"
#include "Gui/GuiWidgetName.h"
#include "Render/NullSprite.h"
#include "Render/Sprite.h"
#include "Script/LuaObject.h"
#include "Script/LuaStackGuard.h"

namespace Corvane {

namespace {

enum VirtualKey {
    VK_BACK = 0x08,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_RIGHT = 0x27,
    VK_DELETE = 0x2E,
};

// "MaxChars" as a whole number; NaN and negatives allow nothing, and it stays far inside int.
int32_t ToMaxChars(float value)
{
    // Larger values are clamped to 2^24, so 1e30 gives 16777216 and 20.7 gives 20.
    constexpr float kLimit = float(1 << 24);
    // Written as a negated comparison so that NaN, which compares false, also gives 0.
    if (!(value > 0.0f))
        return 0;
    return value < kLimit ? int32_t(value) : int32_t(1 << 24);
}

} // namespace

GuiEdit::GuiEdit(const LuaObject& entry)
{
    ReadWidgetName(entry, "GuiEdit::GuiEdit", "Source\\Gui\\GuiEdit", 22, mName);
    mImage = ReadWidgetImage(entry);
    if (mImage)
        mSrcRect = mImage->GetSrcRect();
    ReadWidgetPos(entry, mPos);
    // Only an explicit "SrcRect" sets the hit rectangle, which Draw also uses as the text box.
    if (ReadWidgetRect(entry, "SrcRect", mSrcRect))
        mHitRect = Rect(0.0f, 0.0f, mSrcRect.Width(), mSrcRect.Height());
    mFont = ReadWidgetFont(entry, "Font");
    ReadWidgetRect(entry, "CursorRect", mCursorRect);
    {
        LuaStackGuard guard(entry.GetState());
        LuaObject maxChars = entry.GetByName("MaxChars");
        if (maxChars.IsNumber())
            mMaxChars = ToMaxChars(maxChars.GetNumber());
    }
    // Without a font texture no cursor image is made, and Draw then skips the cursor.
    if (mFont && mFont->GetTexture()) {
        mCursorImage = std::make_unique<NullSprite>();
        mCursorImage->SetTexture(mFont->GetTexture());
    }
}

GuiEdit::~GuiEdit() = default;

void GuiEdit::Clear()
{
    mText.clear();
    mCursor = 0;
}

void GuiEdit::SetAlpha(float alpha)
{
    FadeSprite(mImage, alpha);
}

void GuiEdit::Update()
{
    if (!mVisible)
        return;
    if (const TimerManager* timer = TimerManager::GetSingletonPtr())
        mBlinkTimer += timer->GetFrameTime();
    // The timer resets to zero rather than subtracting the period, so each frame's overshoot is
    // dropped.
    if (mBlinkTimer > kBlinkTime) {
        mBlinkTimer = 0.0f;
        mCursorShown = !mCursorShown;
    }
}

void GuiEdit::TakeKeys()
{
    if (!mVisible)
        return;
    const InputManager* input = InputManager::GetSingletonPtr();
    if (!input)
        return;
    // Every stroke since the last frame, in the order typed: a slow frame must not lose letters, nor put a
    // Backspace typed after a letter before it.
    for (const Platform::KeyStroke& stroke : input->GetKeyStrokes()) {
        // A nonzero unit is a typed character; a character the field refuses still restarts the
        // blink, but an unknown key does not.
        if (stroke.unit != 0)
            Insert(char16_t(stroke.unit));
        else if (!HandleKey(stroke.virtualKey))
            continue;
        mCursorShown = true;
        mBlinkTimer = 0.0f;
    }
}

bool GuiEdit::HandleKey(int key)
{
    const int32_t length = int32_t(mText.size());
    switch (key) {
    // With "abcd" and the cursor at 3, Backspace erases 'c' at index 2 and leaves the cursor at 2.
    case VK_BACK:
        if (mCursor > 0) {
            mText.erase(size_t(mCursor - 1), 1);
            --mCursor;
        }
        return true;
    // At the end of the text Delete changes nothing but still counts as handled.
    case VK_DELETE:
        if (mCursor < length)
            mText.erase(size_t(mCursor), 1);
        return true;
    case VK_LEFT:
        if (mCursor > 0)
            --mCursor;
        return true;
    case VK_RIGHT:
        if (mCursor < length)
            ++mCursor;
        return true;
    case VK_HOME:
        mCursor = 0;
        return true;
    case VK_END:
        mCursor = length;
        return true;
    default:
        // Modifiers, mouse buttons and the keys of letters: a letter arrives as its text.
        return false;
    }
}

void GuiEdit::Insert(char16_t c)
{
    // The comparison c <= u' ' refuses the space and every control character; a length already at
    // MaxChars, such as 20 of 20, refuses everything.
    if (!mFont || int32_t(mText.size()) >= mMaxChars || c <= u' ' || !mFont->GetGlyph(c))
        return;
    mText.insert(size_t(mCursor), 1, c);
    ++mCursor;
}

void GuiEdit::Draw()
{
    if (!mVisible)
        return;
    DrawImagePart(mImage, mSrcRect, mAbsPos);
    if (!mFont)
        return;
    const Rect box(mHitRect.left + mAbsPos.x, mHitRect.top + mAbsPos.y, mHitRect.right + mAbsPos.x,
                   mHitRect.bottom + mAbsPos.y);
    if (mCursorShown && mCursorImage) {
        // The line starts where the centred line of the font starts: half its whole-pixel width, halved
        // in whole pixels, left of the middle.
        const float width = std::trunc(mFont->GetTextSize(mText, 1.0f, 1.0f, 1.0f, 1.0f).x);
        // With a box from 100 to 300 and a text 51.6 wide, the width truncates to 51, half of it
        // to 25, and the line starts at 175. A prefix 12 wide then puts the cursor's centre at
        // 187.
        const float start = (box.left + box.right) * 0.5f - std::trunc(width / 2);
        const std::u16string_view before = std::u16string_view(mText).substr(0, size_t(mCursor));
        const float x = start + mFont->GetTextSize(before, 1.0f, 1.0f, 1.0f, 1.0f).x;
        const float y = (box.top + box.bottom) * 0.5f;
        DrawImagePart(mCursorImage.get(), mCursorRect,
                      Vector2(x - mCursorRect.Width() / 2, y - mCursorRect.Height() / 2));
    }
    mFont->DrawLine(box, mText, ALIGN_HCENTER | ALIGN_VCENTER, Colour(1.0f, 1.0f, 1.0f, 1.0f), false, 1.0f);
}

} // namespace Corvane
