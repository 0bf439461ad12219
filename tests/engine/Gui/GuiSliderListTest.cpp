/*
 * Tests the slider and list widgets through a GUI fixture that builds elements from Lua layout
 * tables and drives them with mouse frames. A slider turns the thumb's offset along its travel
 * (the track length less the thumb length) into a value clamped to 0..1. Only mouse input raises
 * its changed flag, and each change is reported once. A list shows as many rows as fit its list
 * rectangle and keeps a top index that the wheel, the scroll buttons and adding or removing items
 * move. It keeps its own vertical slider in step with that index. Every test builds fresh
 * elements, so nothing carries over between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Gui/GuiButton.h"
#include "Gui/GuiList.h"
#include "Gui/GuiSlider.h"
#include "GuiFixture.h"

using namespace Corvane;

namespace {

// A horizontal slider at (100, 200): a 200 x 20 track and a 20 x 20 thumb, so the thumb travels 180.
const char* kHorizontal = R"({{Type = "Slider", Name = "S", Image = "white.png", Pos = {100, 200},
    Track = {0, 0, 200, 20}, Full = {0, 20, 200, 40}, Thumb = {0, 40, 20, 60}}})";

// Make builds the layout into a container named by table and returns that container's element "S";
// a second table name lets two sliders with the same element name exist at once, as the wide-thumb
// test needs.
class Sliders : public GuiFixture::Gui {
protected:
    GuiSlider* Make(const char* layout, const char* table = "Panel") { return Get<GuiSlider>(Build(layout, table), "S"); }
};

} // namespace

// Values set from code are clamped into 0..1, with NaN taken as 0, and never raise the changed
// flag that mouse input raises.
TEST_F(Sliders, SetValueClampsAndIsNeverReported)
{
    GuiSlider* slider = Make(kHorizontal);
    ASSERT_NE(slider, nullptr);
    slider->SetValue(1.5f);
    EXPECT_EQ(slider->GetValue(), 1.0f);
    EXPECT_FALSE(slider->IsValueChanged());
    slider->SetValue(-2.0f);
    EXPECT_EQ(slider->GetValue(), 0.0f);
    EXPECT_FALSE(slider->IsValueChanged());
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(slider->GetValue(), 0.0f);
}

TEST_F(Sliders, APressCentresTheThumbAndDraggingPastEitherEndGivesExactlyZeroOrOne)
{
    GuiSlider* slider = Make(kHorizontal);
    ASSERT_NE(slider, nullptr);
    // A press at x = 200 centres the 20-wide thumb there, so its left edge is 190 and the value is
    // (190 - 100) / 180 = 0.5.
    Frame(200, 210, true);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
    EXPECT_FLOAT_EQ(slider->GetThumbPos().x + 10, 200.0f);
    EXPECT_TRUE(slider->IsValueChanged());
    EXPECT_FALSE(slider->IsValueChanged()); // each change is reported once
    Frame(-500, 900, true); // the drag goes on off the track
    EXPECT_EQ(slider->GetValue(), 0.0f);
    // The button is still held, so the drag keeps control however far outside the track the mouse
    // goes, and the value clamps to exactly 0 or 1.
    Frame(2000, -50, true);
    EXPECT_EQ(slider->GetValue(), 1.0f);
    // At value 1 the thumb's left edge is the track start plus the whole travel: 100 + 180 = 280.
    EXPECT_FLOAT_EQ(slider->GetThumbPos().x, 280.0f);
    Frame(2000, -50, false); // released: the mouse no longer moves it
    Frame(150, 210, false);
    EXPECT_EQ(slider->GetValue(), 1.0f);
}

TEST_F(Sliders, VerticalValueZeroIsAtTheTop)
{
    // The type name is matched without regard to case: "slider" builds the same element as
    // "Slider".
    GuiSlider* slider = Make(R"({{Type = "slider", Name = "S", Image = "white.png", Pos = {50, 40}, Horizontal = 0,
        Track = {0, 0, 20, 200}, Full = {20, 0, 40, 200}, Thumb = {40, 0, 60, 20}}})");
    ASSERT_NE(slider, nullptr);
    // For a vertical slider value 0 is at the top. A press at y = 45 would put the thumb top at
    // 35, which clamps to the track top 40. At y = 140 the top is 130, and (130 - 40) / 180 = 0.5.
    // At y = 239 the top would be 229, past the last position 220, so the value is 1.
    Frame(60, 45, true);
    EXPECT_EQ(slider->GetValue(), 0.0f);
    EXPECT_FLOAT_EQ(slider->GetThumbPos().y, 40.0f);
    Frame(60, 140, true);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
    EXPECT_FLOAT_EQ(slider->GetThumbPos().y, 130.0f);
    Frame(60, 239, true);
    EXPECT_EQ(slider->GetValue(), 1.0f);
}

TEST_F(Sliders, AThumbAsWideAsTheTrackOrWiderStaysAtZero)
{
    // These thumbs leave no travel, zero here and negative in the wider case; the press must still
    // be taken and the value, fill and thumb position must stay numbers.
    GuiSlider* same = Make(R"({{Type = "slider", Name = "S", Track = {0, 0, 200, 20}, Thumb = {0, 0, 200, 20}}})");
    GuiSlider* wider =
        Make(R"({{Type = "slider", Name = "S", Track = {0, 0, 200, 20}, Thumb = {0, 0, 260, 20}}})", "Wide");
    // Neither layout gives a Pos, and the one press at (150, 10) lands on both sliders.
    ASSERT_TRUE(same && wider);
    Frame(150, 10, true);
    for (GuiSlider* slider : {same, wider}) {
        EXPECT_EQ(slider->GetState(), GuiElement::STATE_PRESSED);
        EXPECT_EQ(slider->GetValue(), 0.0f);
        EXPECT_FALSE(std::isnan(slider->GetFillLength()));
        EXPECT_FALSE(std::isnan(slider->GetThumbPos().x));
    }
}

namespace {

// A list at (100, 100) with three rows of 180 x 20 from (110, 110); scroll buttons at (300, 100) and
// (300, 180), and a vertical slider between them.
const char* kList = R"({{Type = "List", Name = "L", Image = "white.png", Font = "test.fnt", Pos = {100, 100},
    SrcRect = {0, 0, 200, 100}, ListRect = {10, 10, 190, 70}, Select = {0, 120, 180, 140}, Hover = {0, 100, 180, 120},
    But_Top = {Name = "ListUp", Image = "white.png", Pos = {300, 100}, Normal = {0, 0, 20, 20}},
    But_Bottom = {Name = "ListDown", Image = "white.png", Pos = {300, 180}, Normal = {0, 0, 20, 20}},
    Slider = {Name = "ListBar", Image = "white.png", Pos = {300, 120}, Horizontal = 0, Track = {0, 0, 20, 60},
              Thumb = {0, 0, 20, 20}}}})";

// Rows start at (110, 110) and are 20 high, so RowY gives the middle of a row (row 0 at 120, row 2
// at 160), and kRowX lies inside the 180-wide rows.
constexpr float kRowX = 200;
constexpr float RowY(int row) { return 120.0f + 20.0f * float(row); }

// Each test gets its own list, built from kList when the fixture is constructed; list is null only
// if that build found no "L".
class Lists : public GuiFixture::Gui {
protected:
    // Items "aa", "bb", "cc", "ad", "be", ... with values 0, 10, 20, ...
    void Fill(int count)
    {
        // Every call starts again at i = 0, so a second call repeats the first texts, "aa", "bb"
        // and so on.
        for (int i = 0; i < count; ++i)
            list->AddItem(std::u16string(1, char16_t(u'a' + i % 3)) + char16_t(u'a' + i), i * 10, false);
    }
    // The wheel amount is injected and then one unpressed frame is run over the first row, so the
    // list sees the mouse over it.
    void Wheel(float amount) { Platform::InjectWheel(amount); Frame(kRowX, RowY(0), false); }
    GuiList* list = Get<GuiList>(Build(kList), "L");
};

} // namespace

TEST_F(Lists, TheWheelAndTheBottomButtonScrollAndStopAtTheLastPage)
{
    ASSERT_NE(list, nullptr);
    // The list rectangle is 60 high and the hover rectangle, which sets the row height, is 20
    // high, so three rows fit.
    ASSERT_EQ(list->GetVisibleRowCount(), 3);
    Fill(5);
    // Adding scrolls to the end, so with 5 items and 3 rows the top index is 5 - 3 = 2.
    ASSERT_EQ(list->GetTopIndex(), 2);
    Wheel(120);
    EXPECT_EQ(list->GetTopIndex(), 0); // 2 - 120 / 50 truncates to 0
    EXPECT_EQ(list->GetSlider()->GetValue(), 0.0f);
    Platform::InjectWheel(-120); // not over the list
    Frame(600, 600, false);
    EXPECT_EQ(list->GetTopIndex(), 0);
    // The bottom button is 20 square at (300, 180), so (310, 190) is its middle.
    Frame(310, 190, true); // the first press scrolls at once
    EXPECT_EQ(list->GetTopIndex(), 1);
    Frame(310, 190, true, 0.3f);
    EXPECT_EQ(list->GetTopIndex(), 1);
    // While the button is held it scrolls again only after the second 0.3 step, not the first.
    Frame(310, 190, true, 0.3f);
    EXPECT_EQ(list->GetTopIndex(), 2);
    Frame(310, 190, true, 0.5f);
    // Top index 2 is the last page (5 items less 3 rows), so scrolling further down stops there,
    // for the button as for the wheel.
    EXPECT_EQ(list->GetTopIndex(), 2);
    Wheel(-1200);
    EXPECT_EQ(list->GetTopIndex(), 2);
}

TEST_F(Lists, AddingScrollsToTheEndUnlessTheUniqueTextIsThere)
{
    Fill(3);
    // Three items fit the three rows, so there is nothing to scroll and the top button is hidden.
    EXPECT_EQ(list->GetTopIndex(), 0);
    EXPECT_FALSE(list->GetTopButton()->IsVisible());
    // This adds a second "aa" and "bb"; repeats are allowed because unique is false.
    Fill(2);
    EXPECT_EQ(list->GetTopIndex(), 2);
    EXPECT_TRUE(list->GetTopButton()->IsVisible());
    // The list sets its slider from code, which, like SetValue, raises no changed flag.
    EXPECT_EQ(list->GetSlider()->GetValue(), 1.0f);
    EXPECT_FALSE(list->GetSlider()->IsValueChanged());
    Wheel(120);
    // With unique set and "bb" already present, nothing is added and the list does not jump to the
    // end.
    list->AddItem(u"bb", 7, true);
    EXPECT_EQ(list->GetCount(), 5);
    EXPECT_EQ(list->GetTopIndex(), 0);
    EXPECT_EQ(list->GetSlider()->GetValue(), 0.0f);
    // Without unique the same text is added again.
    list->AddItem(u"bb", 7, false);
    EXPECT_EQ(list->GetCount(), 6);
}

TEST_F(Lists, RemovingAndClearingGoBackToTheFirstItem)
{
    Fill(5);
    list->SetSelectedIndex(4);
    // Removing an item sends the selection and the top index back to the first item, whatever was
    // selected, and the removed text can no longer be found.
    list->RemoveItem(1);
    EXPECT_EQ(list->GetCount(), 4);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    EXPECT_EQ(list->GetTopIndex(), 0);
    EXPECT_EQ(list->FindItem(u"bb"), -1);
    list->SetSelectedIndex(3);
    list->RemoveItem(9); // no such item
    EXPECT_EQ(list->GetCount(), 4);
    // Even a removal that finds no item resets the selection to 0.
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    list->SetSelectedIndex(2);
    Wheel(-120);
    // Clear, called from a scrolled state with an item selected, leaves the list as if new: index
    // 0 selected, no selected text, no scroll buttons.
    list->Clear();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    EXPECT_EQ(list->GetTopIndex(), 0);
    EXPECT_TRUE(list->GetSelectedText().empty());
    EXPECT_FALSE(list->GetBottomButton()->IsVisible());
}

TEST_F(Lists, APressBelowTheLastItemKeepsAValidSelection)
{
    Fill(2);
    // A press and release on the middle of row 1 select the second item.
    Frame(kRowX, RowY(1), true);
    Frame(kRowX, RowY(1), false);
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    EXPECT_EQ(list->GetSelectedText(), u"bb");
    Frame(kRowX, RowY(2), true); // the third row shows no item
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    // The empty row is not hovered either.
    EXPECT_EQ(list->GetHoverRow(), -1);
}

TEST_F(Lists, ARowWithoutHeightShowsNoRows)
{
    // A hover rectangle of zero height gives rows with no height, so no row fits; the wheel, a
    // press and a draw then leave the list showing nothing, with index 0 selected.
    auto* flat = Get<GuiList>(Build(R"({{Type = "list", Name = "Flat", Font = "test.fnt", ListRect = {0, 0, 100, 60},
        Hover = {0, 0, 100, 0}}})", "Flat"), "Flat");
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->GetVisibleRowCount(), 0);
    flat->AddItem(u"a", 1, false);
    flat->AddItem(u"b", 2, false);
    Platform::InjectWheel(-120);
    Frame(10, 10, true);
    EXPECT_EQ(flat->GetShownCount(), 0);
    EXPECT_EQ(flat->GetSelectedIndex(), 0);
    EXPECT_TRUE(Capture([&] { flat->Draw(); }).empty());
}
