/*
 * Builds a button from its layout entry into per-look arrays indexed by Look: source rectangles of
 * one image, labels, sprites and animated sprites. GetLook picks the index from the disabled,
 * mouse-over and pressed state, and Draw shows only that look's slot. Update places the labels
 * from mAbsPos, so Draw uses the position of the last Update. The colour, alpha, text and caption
 * setters skip the disabled label and sprite, while colour and alpha reach every animated sprite.
 */
#include "Gui/GuiButton.h"

#include "Gui/GuiManager.h"
#include "Gui/GuiWidgetName.h"
#include "Render/AnimatedSprite.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaObject.h"
#include "Script/LuaStackGuard.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"

namespace Corvane {

namespace {

const char* const kLookRectKeys[GuiButton::LOOK_COUNT] = {"Normal", "Over", "Pressed", "Disabled"};
const char* const kLabelKeys[GuiButton::LOOK_COUNT] = {"TextNormal", "TextOver", "TextPressed", "TextDisabled"};
const char* const kSpriteKeys[GuiButton::LOOK_COUNT] = {"SprNormal", "SprOver", "SprPressed", "SprDisabled"};
const char* const kAniSpriteKeys[GuiButton::LOOK_COUNT] = {"AniSprNormal", "AniSprOver", "AniSprPressed",
                                                          "AniSprDisabled"};

// Null without a sound output; a name no sound has is logged.
Sound* FindSound(const LuaObject& entry, const char* key)
{
    LuaStackGuard guard(entry.GetState());
    LuaObject name = entry.GetByName(key);
    if (!name.IsString())
        return nullptr;
    // A missing SoundManager or a key that is not a string yields null, so the button plays
    // nothing.
    SoundManager* sounds = SoundManager::GetSingletonPtr();
    return sounds ? sounds->GetByName(name.GetString(), false) : nullptr;
}

// An all-zero rectangle counts as no area. LabelOf uses it to tell when the layout never gave a
// disabled label.
bool IsEmpty(const Rect& rect)
{
    return rect.left == 0.0f && rect.top == 0.0f && rect.right == 0.0f && rect.bottom == 0.0f;
}

Rect Moved(const Rect& rect, const Vector2& by)
{
    return Rect(rect.left + by.x, rect.top + by.y, rect.right + by.x, rect.bottom + by.y);
}

} // namespace

GuiButton::GuiButton(const LuaObject& entry)
{
    ReadWidgetName(entry, "GuiButton::GuiButton", "Source\\Gui\\GuiButton", 41, mName);
    LuaStackGuard guard(entry.GetState());
    SpriteManager* sprites = SpriteManager::GetSingletonPtr();

    LuaObject value = entry.GetByName("Image");
    if (value.IsString() && sprites)
        mImage = sprites->CreateSprite(value.GetString());

    entry.GetByName("Pos").GetNumbers2(mPos.x, mPos.y);

    for (int look = LOOK_NORMAL; look < LOOK_COUNT; ++look) {
        Rect& rect = mRects[look];
        // The disabled rectangle starts as a copy of the normal one, which was read on the first
        // pass, so without a "Disabled" key it shows the normal look.
        if (look == LOOK_DISABLED)
            rect = mRects[LOOK_NORMAL];
        // Only the normal rectangle sets the hit area, at its size from the origin: Normal {10,
        // 20, 130, 60} gives a hit rect of (0, 0, 120, 40).
        if (entry.GetByName(kLookRectKeys[look]).GetNumbers4(rect.left, rect.top, rect.right, rect.bottom) &&
            look == LOOK_NORMAL)
            mHitRect = Rect(0, 0, rect.right - rect.left, rect.bottom - rect.top);
    }

    value = entry.GetByName("Caption");
    if (value.IsString()) {
        mHasCaption = true;
        const std::string caption = value.GetString();
        for (int look = LOOK_NORMAL; look < LOOK_COUNT; ++look) {
            Label& label = mLabels[look];
            // Every look gets the caption even without its own table. The area is cleared so that
            // a look without a table keeps an empty area.
            label.text.SetCaption(caption);
            label.area = Rect();
            LuaObject table = entry.GetByName(kLabelKeys[look]);
            if (!table.IsTable())
                continue;
            label.text.LoadData(table);
            label.area = label.text.GetTextArea();
            // The caption is set again after LoadData, so the label ends with the entry's caption
            // whatever the table loaded.
            label.text.SetCaption(caption);
        }
    }

    for (int look = LOOK_NORMAL; look < LOOK_COUNT; ++look) {
        LuaObject table = entry.GetByName(kSpriteKeys[look]);
        if (table.IsTable() && sprites) {
            mSprites[look].sprite = sprites->CreateSpriteFromTable(table);
            // The sprite's own position becomes its offset from the button, and Draw adds mAbsPos
            // to it.
            mSprites[look].offset = mSprites[look].sprite->GetPosition();
        }
    }
    for (int look = LOOK_NORMAL; look < LOOK_COUNT; ++look) {
        LuaObject table = entry.GetByName(kAniSpriteKeys[look]);
        if (table.IsTable() && sprites) {
            mAniSprites[look].sprite = sprites->CreateAnimatedSpriteFromTable(table);
            mAniSprites[look].offset = mAniSprites[look].sprite->GetPosition();
        }
    }

    mHoverSound = FindSound(entry, "SoundHover");
    mPressSound = FindSound(entry, "SoundPressed");
}

GuiButton::~GuiButton() = default;

GuiButton::Look GuiButton::GetLook() const
{
    if (mDisabled)
        return LOOK_DISABLED;
    // Pressed shows only while the mouse is still over the button; dragged off while held, the
    // button goes back to normal.
    if (mMouseOver && mState == STATE_PRESSED)
        return LOOK_PRESSED;
    if (mMouseOver)
        return LOOK_OVER;
    return LOOK_NORMAL;
}

Text& GuiButton::LabelOf(Look look)
{
    // A disabled label whose area is empty, as when there was no TextDisabled table, falls back to
    // the normal label.
    if (look == LOOK_DISABLED && IsEmpty(mLabels[LOOK_DISABLED].area))
        return mLabels[LOOK_NORMAL].text;
    return mLabels[look].text;
}

void GuiButton::Update()
{
    if (!mVisible)
        return;
    // The disabled label keeps the area the layout gave it, unmoved.
    if (mHasCaption) {
        // Label areas are relative, and each is moved by mAbsPos: area (10, 5, 60, 25) at (100,
        // 200) becomes (110, 205, 160, 225).
        for (int look = LOOK_NORMAL; look < LOOK_DISABLED; ++look)
            mLabels[look].text.SetTextArea(Moved(mLabels[look].area, mAbsPos));
    }
    GuiManager* gui = GuiManager::GetSingletonPtr();
    // The press sound plays on every Update in which GuiManager's message is this button.
    if (gui && gui->GetMessage() == this && mPressSound)
        mPressSound->Play(false);
}

void GuiButton::Draw()
{
    if (!mVisible)
        return;
    const Look look = GetLook();
    if (mImage) {
        mImage->SetSrcRect(mRects[look]);
        mImage->DrawAt(mAbsPos);
    }
    if (Sprite* sprite = mSprites[look].sprite)
        sprite->DrawAt(mSprites[look].offset + mAbsPos);
    if (AnimatedSprite* sprite = mAniSprites[look].sprite)
        sprite->DrawFrameAt(sprite->GetFrame(), mAniSprites[look].offset + mAbsPos);
    if (mHasCaption)
        LabelOf(look).Draw();
}

void GuiButton::SetColour(const Colour& colour)
{
    if (mImage)
        mImage->SetColour(colour);
    if (mHasCaption) {
        for (int look = LOOK_NORMAL; look < LOOK_DISABLED; ++look)
            mLabels[look].text.SetColour(colour);
    }
    // Sprites stop before the disabled look, but the loop below reaches every animated sprite, the
    // disabled one included.
    for (int look = LOOK_NORMAL; look < LOOK_DISABLED; ++look) {
        if (mSprites[look].sprite)
            mSprites[look].sprite->SetColour(colour);
    }
    for (AniSlot& slot : mAniSprites) {
        if (slot.sprite)
            slot.sprite->SetColour(colour);
    }
}

void GuiButton::SetAlpha(float alpha)
{
    FadeSprite(mImage, alpha);
    if (mHasCaption) {
        for (int look = LOOK_NORMAL; look < LOOK_DISABLED; ++look)
            mLabels[look].text.SetAlpha(alpha);
    }
    for (int look = LOOK_NORMAL; look < LOOK_DISABLED; ++look)
        FadeSprite(mSprites[look].sprite, alpha);
    for (AniSlot& slot : mAniSprites)
        FadeSprite(slot.sprite, alpha);
}

void GuiButton::SetText(const std::u16string& text)
{
    for (int look = LOOK_NORMAL; look < LOOK_DISABLED; ++look)
        mLabels[look].text.SetText(text);
}

void GuiButton::SetCaption(const std::string& caption)
{
    for (int look = LOOK_NORMAL; look < LOOK_DISABLED; ++look)
        mLabels[look].text.SetCaption(caption);
}

void GuiButton::SetAniSprDisabledPos(const Vector2& offset)
{
    mAniSprites[LOOK_DISABLED].offset = offset;
}

void GuiButton::SetAniFrame(uint16_t frame)
{
    for (AniSlot& slot : mAniSprites) {
        // The bound check skips a sprite too short for the frame: frame 5 needs at least 6 frames.
        if (slot.sprite && slot.sprite->GetFrameCount() > frame)
            slot.sprite->SetFrame(frame);
    }
}

} // namespace Corvane
