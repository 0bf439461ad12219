#pragma once
// A scrolling list of a layout ("Type" "list"): one-line text items, each with a value, drawn over a
// background with hover and selection highlights. Two optional scroll buttons (repeating while held), an
// optional slider and the mouse wheel move it; a press on a row selects that row's item. The game keeps
// the player profiles in one.

#include <cstdint>
#include <string>
#include <vector>

#include "Gui/GuiElement.h"

namespace Corvane {

class Font;
class GuiButton;
class GuiContainer;
class GuiSlider;
class LuaObject;
class Sprite;

class GuiList : public GuiElement {
public:
    struct Item {
        std::u16string text;
        int32_t value = 0;
    };

    static constexpr float kRepeatDelay = 0.4f;
    // The wheel moves one row per this much of its movement (120 a notch).
    static constexpr float kWheelStep = 50.0f;

    // Builds the list from its layout entry into the container being built: the list goes in under its
    // own name right after reading it, then its scroll buttons and slider, so that the container updates
    // and draws them after it. Null when the container did not take the list (its name is taken); the
    // parts it already took stay there.
    static GuiList* Create(const LuaObject& entry, GuiContainer& container);

    void Update() override;
    void Draw() override;
    // Also on the scroll buttons and the slider; the image keeps its red, green and blue, and the text
    // takes the alpha.
    void SetAlpha(float alpha) override;

    // Appends an item, unless unique and an item with that text exists. With a slider and more items than
    // rows, scrolls to the end.
    void AddItem(const std::u16string& text, int32_t value, bool unique);
    // False, item untouched, when index is that of no item.
    bool GetItem(int32_t index, Item& item) const;
    // Empty when the selected index is that of no item.
    const std::u16string& GetSelectedText() const;
    int32_t GetSelectedIndex() const { return mSelected; }
    // Ignored unless index is that of an item.
    void SetSelectedIndex(int32_t index);
    // The first item with that text, or -1.
    int32_t FindItem(const std::u16string& text) const;
    // Removes the item at index if there is one; selection and scroll go back to the first item.
    void RemoveItem(int32_t index);
    void Clear();
    int32_t GetCount() const { return int32_t(mItems.size()); }

    int32_t GetTopIndex() const { return mTop; }
    int32_t GetVisibleRowCount() const { return mRowCount; }
    // How many items the rows show now.
    int32_t GetShownCount() const { return mShown; }
    // The row under the mouse, or -1.
    int32_t GetHoverRow() const { return mHoverRow; }
    GuiButton* GetTopButton() const { return mTopButton; }
    GuiButton* GetBottomButton() const { return mBottomButton; }
    GuiSlider* GetSlider() const { return mSlider; }

private:
    GuiList() = default;
    void Read(const LuaObject& entry, GuiContainer& container);
    // Lays the rows out from the top index and brings the slider and scroll buttons in line.
    void LayOut();
    // True when there are more items than rows, so that there is anything to scroll.
    bool CanScroll() const { return GetCount() > mRowCount; }
    // The largest top index: the last item in the bottom row.
    int32_t GetMaxTop() const { return CanScroll() ? GetCount() - mRowCount : 0; }
    // The top index for a slider value.
    void ScrollToSlider(float value);
    // Steps the top index once per repeat delay while the button is held.
    void RepeatScroll(const GuiButton* button, int32_t step, float frameTime);
    void TrackMouse();

    GuiButton* mTopButton = nullptr; // these three are owned by the container
    GuiButton* mBottomButton = nullptr;
    GuiSlider* mSlider = nullptr;
    Sprite* mImage = nullptr; // owned by the SpriteManager
    Font* mFont = nullptr;    // owned by the FontManager
    Rect mListRect;
    Rect mSrcRect;
    Rect mHoverRect;
    Rect mSelectRect;
    std::vector<Item> mItems;
    float mRowWidth = 0.0f;
    float mRowHeight = 0.0f;
    int32_t mTop = 0;
    int32_t mRowCount = 0;
    int32_t mShown = 0; // items in the rows: from mTop, at most mRowCount
    int32_t mSelected = 0;
    int32_t mHoverRow = -1;
    float mRepeatTimer = 1000.0f;
    float mTextAlpha = 1.0f;
    float mTextScale = 1.0f;
};

} // namespace Corvane
