#pragma once
// One pop-up hint: a window in a nine-piece frame whose arrow corner points at a spot of the screen, with
// pictures and texts inside, read from its table of a hint file. The hint manager places and draws it;
// garden beds and buildings also place it themselves.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Gui/GuiContainer.h"
#include "Util/Colour.h"
#include "Util/Rect.h"
#include "Util/Vector2.h"

namespace Corvane {
class AnimatedSprite;
class LuaObject;
class LuaScript;
class Sprite;
class Text;
} // namespace Corvane

class HintItem {
public:
    // Where the window lies from the point it shows.
    enum Corner : int32_t { kUpLeft = 0, kUpRight = 1, kDownLeft = 2, kDownRight = 3 };
    // The corner the hint picks for its point by itself.
    static constexpr int32_t kAutoCorner = -1;
    static constexpr float kDefaultDelay = 2.0f;

    HintItem();
    virtual ~HintItem();

    HintItem(const HintItem&) = delete;
    HintItem& operator=(const HintItem&) = delete;

    // Reads the hint's table `name` (and the script's "hintCorners") from a hint file already run in the
    // script, then lays the window out at its "pos". A missing table leaves the defaults.
    void Parse(Corvane::LuaScript& script, const std::string& file, const std::string& name);

    // The corner that keeps the window on the screen for the current point.
    int32_t GetAutoCorner() const;
    // The same for any point.
    static int32_t AutoCornerAt(const Corvane::Vector2& point);
    // The point, the corner (unless the description fixes it: the one asked for, else the one that keeps the
    // window on the screen) and the window and arrow laid out from them.
    void SetPosition(const Corvane::Vector2& point, int32_t corner = kAutoCorner);
    float GetDelay() const { return mDelay; }
    // The left button went down this frame on the hint's window.
    bool IsClicked() const;
    void Update(float) {}
    // The frame with its arrow, then the pictures and the texts, all tinted by the colour.
    void Draw(const Corvane::Colour& colour);

    // Change one named element; an unknown name is ignored. A value on a picture picks its frame, on a text
    // it is shown in decimal; a rectangle cuts the picture's source.
    void SetText(const std::string& element, const std::u16string& text);
    // A text element shows the string-table entry of that name in place of its own caption; null gives the
    // caption back.
    void ShowInstead(const std::string& element, const char* name);
    void SetElementValue(const std::string& element, uint32_t value);
    void SetElementValue(const std::string& element, const Corvane::Rect& source);
    void SetElementPos(const std::string& element, float x, float y);

    int32_t GetCorner() const { return mCorner; }
    bool IsCornerFixed() const { return mFixedCorner != 0; }
    bool HasArrow() const { return mWithArrow != 0; }
    bool HasFrame() const { return mFrame != nullptr; }
    int32_t GetClickable() const { return mClickable; }
    const Corvane::Vector2& GetPoint() const { return mPoint; }
    const Corvane::Vector2& GetWindowPos() const { return mWindowPos; }
    const Corvane::Vector2& GetArrowPos() const { return mArrowPos; }
    const Corvane::Vector2& GetWindowSize() const { return mWindowSize; }
    // Where the window is drawn.
    Corvane::Rect GetWindowRect() const
    {
        return Corvane::Rect(mWindowPos.x, mWindowPos.y, mWindowPos.x + mWindowSize.x, mWindowPos.y + mWindowSize.y);
    }
    // Where the window takes clicks, by the corner.
    Corvane::Rect GetClickRect() const;
    bool HasImage(const std::string& element) const { return mImages.count(element) != 0; }
    // The part of its picture an image element shows; empty for no such element.
    Corvane::Rect GetImageSource(const std::string& element) const;
    Corvane::Text* GetText(const std::string& element) const;
    // The names elements without one of their own get: a count shared by every hint.
    static uint32_t GetUnnamedCount() { return sUnnamed; }

private:
    void ReadFrameStyle(const Corvane::LuaObject& style);
    void ReadElement(const Corvane::LuaObject& element);
    // Where the arrow picture goes in place of the frame's corner nearest the point.
    Corvane::Vector2 ArrowDrawPos() const;

    std::map<std::string, Corvane::AnimatedSprite*> mImages; // the sprite manager's
    std::map<std::string, std::unique_ptr<Corvane::Text>> mTexts;
    Corvane::AnimatedSprite* mCorners = nullptr; // the sprite manager's
    Corvane::Sprite* mFrame = nullptr;           // the sprite manager's
    Corvane::Vector2 mPoint;
    Corvane::Vector2 mArrowPos;
    Corvane::Vector2 mWindowPos;
    Corvane::Vector2 mWindowOffset;
    Corvane::Rect mFrameSource;
    uint32_t mWindowWidth = 0;
    uint32_t mWindowHeight = 0;
    float mDelay = kDefaultDelay;
    int32_t mCorner = kDownRight;
    Corvane::Vector2 mWindowSize;
    Corvane::Vector2 mCornerSize;
    Corvane::Rect mPieces[Corvane::GuiContainer::WIN_RECT_COUNT];
    uint8_t mFixedCorner = 0;
    uint8_t mWithArrow = 1;
    int32_t mClickable = 0;

    static uint32_t sUnnamed;
};
