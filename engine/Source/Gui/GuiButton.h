#pragma once
// The push button of layouts ("Type" "button"): four looks (normal, over, pressed, disabled), each a
// source rectangle of one image with an optional label, sprite and animated sprite. Its clicks come from
// the base element's mouse handling; it plays its press sound while it is the front activation.

#include <cstdint>
#include <string>

#include "Gui/GuiElement.h"
#include "Gui/Text.h"

namespace Corvane {

class AnimatedSprite;
class LuaObject;
class Sound;
class Sprite;

class GuiButton : public GuiElement {
public:
    enum Look { LOOK_NORMAL, LOOK_OVER, LOOK_PRESSED, LOOK_DISABLED, LOOK_COUNT };

    // Reads the layout entry; "Name" is required (a fatal check without it).
    explicit GuiButton(const LuaObject& entry);
    ~GuiButton() override;

    // Places the labels and plays the press sound while the button is the front activation.
    void Update() override;
    void Draw() override;
    // The image, the normal, over and pressed labels and sprites, and every animated sprite.
    void SetColour(const Colour& colour) override;
    void SetAlpha(float alpha) override;

    // The normal, over and pressed labels; the disabled one keeps what the layout gave it.
    void SetText(const std::u16string& text);
    void SetCaption(const std::string& caption);
    // Shows that frame on each animated sprite that has it.
    void SetAniFrame(uint16_t frame);
    void SetAniSprDisabledPos(const Vector2& offset);

    // The look the state asks for: disabled, else pressed while held over, else over, else normal.
    Look GetLook() const;
    Sprite* GetImage() const { return mImage; }
    const Rect& GetLookRect(Look look) const { return mRects[look]; }
    Text& GetLabel(Look look) { return mLabels[look].text; }
    const Rect& GetLabelArea(Look look) const { return mLabels[look].area; }
    bool HasCaption() const { return mHasCaption; }
    Sprite* GetSprite(Look look) const { return mSprites[look].sprite; }
    const Vector2& GetSpriteOffset(Look look) const { return mSprites[look].offset; }
    AnimatedSprite* GetAniSprite(Look look) const { return mAniSprites[look].sprite; }
    const Vector2& GetAniSpriteOffset(Look look) const { return mAniSprites[look].offset; }
    Sound* GetHoverSound() const { return mHoverSound; }
    Sound* GetPressSound() const { return mPressSound; }

private:
    struct Label {
        Rect area; // relative to the button
        Text text;
    };
    struct SpriteSlot {
        Vector2 offset;
        Sprite* sprite = nullptr; // owned by the SpriteManager
    };
    struct AniSlot {
        Vector2 offset;
        AnimatedSprite* sprite = nullptr; // owned by the SpriteManager
    };

    // The label a look shows: the disabled look falls back to the normal label without an area of its own.
    Text& LabelOf(Look look);

    Sprite* mImage = nullptr; // owned by the SpriteManager
    Rect mRects[LOOK_COUNT];
    Label mLabels[LOOK_COUNT];
    bool mHasCaption = false;
    SpriteSlot mSprites[LOOK_COUNT];
    AniSlot mAniSprites[LOOK_COUNT];
    Sound* mHoverSound = nullptr; // owned by the SoundManager
    Sound* mPressSound = nullptr;
};

} // namespace Corvane
