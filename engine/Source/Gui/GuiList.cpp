/*
 * Builds a scrolling list in two steps: Create registers it with the container, then Read takes
 * rectangles, font and the optional scroll parts from the layout entry and counts the rows. The
 * state turns on mTop (the first item shown), mRowCount (rows that fit) and mShown. LayOut
 * recomputes mShown and brings the slider and buttons in line, so every method that changes the
 * items or mTop calls it afterwards. Update scrolls from held buttons, slider drags and the wheel,
 * and turns a press on a row into the selection. Draw paints the background, the highlights and
 * each shown item's text from mTop down.
 */
#include "Gui/GuiList.h"

#include <cmath>

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "Gui/Alignment.h"
#include "Gui/Font.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiSlider.h"
#include "Gui/GuiWidgetParts.h"
#include "Gui/GuiWidgetName.h"
#include "Render/Sprite.h"
#include "Script/LuaObject.h"
#include "Script/LuaStackGuard.h"

namespace Corvane {

namespace {

// The rows that fit the list's height: none for a row without height (or data that is no number), and
// never so many that counting them could overflow.
int32_t CountRows(float listHeight, float rowHeight)
{
    // The negated test also turns a NaN row height into zero rows.
    if (!(rowHeight > 0.0f))
        return 0;
    const float rows = listHeight / rowHeight;
    // Less than one row fits, or the ratio is NaN: for example a height of 30 over rows of 40
    // gives 0.75, so no rows.
    if (!(rows >= 1.0f))
        return 0;
    // The cap keeps the float-to-int conversion in range; for example 300 over 40 gives 7.5,
    // truncated to 7 rows.
    constexpr float kLimit = float(1 << 24);
    return rows < kLimit ? int32_t(rows) : int32_t(1 << 24);
}

// A part of the list made from a sub-table of its entry and given to the container under its own name;
// null when the table is absent or the container did not take it.
template <typename Part>
Part* AddPart(const LuaObject& entry, const char* key, const char* kind, GuiContainer& container)
{
    LuaStackGuard guard(entry.GetState());
    LuaObject table = entry.GetByName(key);
    if (!table.IsTable())
        return nullptr;
    Part* part = new Part(table);
    // A part the container refused is deleted here, since nothing else holds it, and the caller
    // keeps null for it.
    if (!container.AddGuiElement(part, kind, part->GetName())) {
        delete part;
        return nullptr;
    }
    return part;
}

} // namespace

GuiList* GuiList::Create(const LuaObject& entry, GuiContainer& container)
{
    GuiList* list = new GuiList();
    // A missing name leaves mName as it was, and the list still goes to the container under that
    // name.
    ReadWidgetName(entry, "GuiList::GuiList", "Source\\Gui\\GuiList", 28, list->mName);
    // Deleted before Read runs, so no button or slider has been built for a refused list.
    if (!container.AddGuiElement(list, "list", list->mName)) {
        delete list;
        return nullptr;
    }
    list->Read(entry, container);
    return list;
}

void GuiList::Read(const LuaObject& entry, GuiContainer& container)
{
    mImage = ReadWidgetImage(entry);
    ReadWidgetPos(entry, mPos);
    // The hit area is the source rectangle moved to the origin; for example a SrcRect of
    // 10,20,210,320 gives 0,0,200,300.
    if (ReadWidgetRect(entry, "SrcRect", mSrcRect))
        mHitRect = Rect(0.0f, 0.0f, mSrcRect.Width(), mSrcRect.Height());
    // ListRect sizes the hit area only while SrcRect is still all zero, so a background rectangle
    // wins over the list's.
    if (ReadWidgetRect(entry, "ListRect", mListRect) && mSrcRect.left == 0.0f && mSrcRect.top == 0.0f &&
        mSrcRect.right == 0.0f && mSrcRect.bottom == 0.0f)
        mHitRect = Rect(0.0f, 0.0f, mListRect.Width(), mListRect.Height());
    if (ReadWidgetRect(entry, "Hover", mHoverRect)) {
        mRowWidth = mHoverRect.Width();
        mRowHeight = mHoverRect.Height();
    }
    // Read after Hover, so when both are given the row size comes from Select.
    if (ReadWidgetRect(entry, "Select", mSelectRect)) {
        mRowWidth = mSelectRect.Width();
        mRowHeight = mSelectRect.Height();
    }
    mFont = ReadWidgetFont(entry, "Font");
    {
        LuaStackGuard guard(entry.GetState());
        // SRatio scales the item text and stays 1 when absent.
        LuaObject scale = entry.GetByName("SRatio");
        if (scale.IsNumber())
            mTextScale = scale.GetNumber();
    }
    mTopButton = AddPart<GuiButton>(entry, "But_Top", "button", container);
    mBottomButton = AddPart<GuiButton>(entry, "But_Bottom", "button", container);
    mSlider = AddPart<GuiSlider>(entry, "Slider", "slider", container);
    // Counted only after ListRect and the row size are both read.
    mRowCount = CountRows(mListRect.Height(), mRowHeight);
    LayOut();
}

void GuiList::LayOut()
{
    // The items from mTop to the end, clamped to 0..mRowCount; for example 10 items, top 7 and 5
    // rows give 3 shown.
    const int32_t left = GetCount() - mTop;
    mShown = left < 0 ? 0 : (left < mRowCount ? left : mRowCount);
    const bool scroll = CanScroll();
    // Guarded by scroll, so the divisor is at least 1; for example top 3 of 10 items in 5 rows
    // gives 0.6.
    if (mSlider && scroll)
        mSlider->SetValue(float(mTop) / float(GetCount() - mRowCount));
    if (mTopButton)
        mTopButton->SetVisible(scroll);
    if (mBottomButton)
        mBottomButton->SetVisible(scroll);
}

// Truncation rounds down: a value of 0.99 with a largest top of 5 gives 4, so only exactly 1
// reaches the last top.
void GuiList::ScrollToSlider(float value)
{
    // The slider's value lies in 0..1, so this stays in 0..GetMaxTop().
    mTop = int32_t(float(GetMaxTop()) * value);
}

void GuiList::Update()
{
    if (!mVisible)
        return;
    const TimerManager* timer = TimerManager::GetSingletonPtr();
    const float frameTime = timer ? timer->GetFrameTime() : 0.0f;
    // Both buttons share one repeat timer.
    RepeatScroll(mTopButton, -1, frameTime);
    RepeatScroll(mBottomButton, 1, frameTime);
    // SetValue marks its own value as reported, so only a drag passes this test, and the SetValue
    // inside LayOut does not loop back here.
    if (mSlider && mSlider->IsValueChanged() && CanScroll()) {
        ScrollToSlider(mSlider->GetValue());
        LayOut();
    }
    if (mMouseOver)
        TrackMouse();
    // With nothing to scroll, the slider is pinned to 0 each visible frame, undoing any drag.
    if (mSlider && !CanScroll())
        mSlider->SetValue(0.0f);
}

void GuiList::RepeatScroll(const GuiButton* button, int32_t step, float frameTime)
{
    if (!button || button->GetState() != STATE_PRESSED)
        return;
    // The timer starts high, so a press scrolls at once; holding on repeats once per delay.
    mRepeatTimer += frameTime;
    // The test is strict, and the timer grows only while a button is held; after a step it is
    // zeroed, so it is not reset on release.
    if (!(mRepeatTimer > kRepeatDelay))
        return;
    const int32_t top = mTop + step;
    // Clamped to 0..GetMaxTop(); for example top 0 stepping by -1 stays 0.
    mTop = top < 0 ? 0 : (top > GetMaxTop() ? GetMaxTop() : top);
    mRepeatTimer = 0.0f;
    LayOut();
}

void GuiList::TrackMouse()
{
    const InputManager* input = InputManager::GetSingletonPtr();
    if (!input)
        return;
    const float wheel = input->GetMouseWheel();
    if (wheel != 0.0f && CanScroll()) {
        // A positive wheel moves the top back; for example top 5 and one notch of 120 give trunc(5
        // - 2.4) = 2, three rows up.
        const float top = std::trunc(float(mTop) - wheel / kWheelStep);
        // Past the end snaps to the last full page; a negative or NaN top snaps to 0.
        if (top + float(mRowCount) > float(GetCount()))
            mTop = GetMaxTop();
        else if (!(top >= 0.0f))
            mTop = 0;
        else
            mTop = int32_t(top);
        LayOut();
    }

    // Only rows that show an item take the mouse, so a press below the last item selects nothing.
    const Vector2 mouse = input->GetMousePos();
    const float x = mListRect.left + mAbsPos.x;
    mHoverRow = -1;
    // mHoverRow is reset only here, so it keeps its last value while TrackMouse is not called,
    // which is whenever mMouseOver is unset.
    for (int32_t row = 0; row < mShown; ++row) {
        const float y = mListRect.top + mAbsPos.y + float(row) * mRowHeight;
        if (Rect(x, y, x + mRowWidth, y + mRowHeight).Contains(mouse.x, mouse.y)) {
            mHoverRow = row;
            // The selection is an item index, not a row: row 2 with top 4 selects item 6.
            if (input->IsMouseDown())
                mSelected = mTop + row;
            break;
        }
    }
}

void GuiList::Draw()
{
    if (!mVisible)
        return;
    DrawImagePart(mImage, mSrcRect, mAbsPos);
    // Without a font only the background is drawn: no highlights and no text.
    if (!mFont)
        return;
    const Colour colour(1.0f, 1.0f, 1.0f, mTextAlpha);
    const float x = mListRect.left + mAbsPos.x;
    for (int32_t row = 0; row < mShown; ++row) {
        const float y = mListRect.top + mAbsPos.y + float(row) * mRowHeight;
        // mSelected - mTop maps the selected item to its row; it matches no row while that item is
        // scrolled out of view.
        if (row == mSelected - mTop)
            DrawImagePart(mImage, mSelectRect, Vector2(x, y));
        // Drawn after the selection highlight, so the hover highlight lies on top of it.
        if (row == mHoverRow)
            DrawImagePart(mImage, mHoverRect, Vector2(x, y));
        // The text rectangle starts 10 pixels left of the row; mShown keeps mTop + row inside
        // mItems.
        mFont->DrawLine(Rect(x - 10.0f, y, x + mRowWidth, y + mRowHeight), mItems[size_t(mTop + row)].text,
                        ALIGN_HCENTER | ALIGN_VCENTER, colour, false, mTextScale);
    }
}

void GuiList::SetAlpha(float alpha)
{
    if (mTopButton)
        mTopButton->SetAlpha(alpha);
    if (mBottomButton)
        mBottomButton->SetAlpha(alpha);
    if (mSlider)
        mSlider->SetAlpha(alpha);
    FadeSprite(mImage, alpha);
    // Each Draw builds the white text colour from this alpha.
    mTextAlpha = alpha;
}

void GuiList::AddItem(const std::u16string& text, int32_t value, bool unique)
{
    if (unique && FindItem(text) >= 0)
        return;
    mItems.push_back(Item{text, value});
    if (mSlider && CanScroll()) {
        mSlider->SetValue(1.0f);
        // Sets mTop to GetMaxTop(), so the new last item shows in the bottom row.
        ScrollToSlider(mSlider->GetValue());
    }
    LayOut();
}

bool GuiList::GetItem(int32_t index, Item& item) const
{
    if (index < 0 || index >= GetCount())
        return false;
    item = mItems[size_t(index)];
    return true;
}

const std::u16string& GuiList::GetSelectedText() const
{
    // A static empty string, so the returned reference stays valid after the call.
    static const std::u16string kNone;
    if (mSelected < 0 || mSelected >= GetCount())
        return kNone;
    return mItems[size_t(mSelected)].text;
}

void GuiList::SetSelectedIndex(int32_t index)
{
    if (index >= 0 && index < GetCount())
        mSelected = index;
}

int32_t GuiList::FindItem(const std::u16string& text) const
{
    for (size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i].text == text)
            return int32_t(i);
    return -1;
}

void GuiList::RemoveItem(int32_t index)
{
    if (index >= 0 && index < GetCount())
        mItems.erase(mItems.begin() + index);
    // Reset even when index matched no item.
    mSelected = 0;
    mTop = 0;
    LayOut();
}

void GuiList::Clear()
{
    mItems.clear();
    // The selection goes back to 0 though no item remains; GetSelectedText then returns the empty
    // string.
    mSelected = 0;
    mTop = 0;
    LayOut();
}

} // namespace Corvane
