/*
 * Builds a GuiList from a layout script and checks its scroll buttons, optional slider, mouse
 * wheel, items and drawing. Layout writes the script, with the hover rectangle replaceable and the
 * slider optional. Build makes it through the widget fixture and looks the list up by name, Fill
 * adds items of two letters each, and Wheel injects a wheel turn and runs a frame over the first
 * row. The coordinates below follow from the list at (100, 100) with rows 20 high starting at y
 * 110.
 */
#include <gtest/gtest.h>

#include <string>

#include "Gui/GuiButton.h"
#include "Gui/GuiList.h"
#include "Gui/GuiSlider.h"
#include "WidgetFixture.h"

using namespace Corvane;

namespace {

// A list at (100, 100) with three rows of 180 x 20 from (110, 110); beside its right edge (the parts are
// placed in the container, like the list) a scroll button at the top (300, 100) and the bottom (300, 180)
// and, when asked, a slider between them.
std::string Layout(bool slider, const char* hover = "{0, 100, 180, 120}")
{
    // The script is built in pieces so the hover rectangle and the slider entry can vary; the
    // braces added at the end close the list entry and the table.
    std::string layout = R"({
        {Type = "List", Name = "Profiles", Image = "white.png", Font = "test.fnt", Pos = {100, 100},
         SrcRect = {0, 0, 200, 100}, ListRect = {10, 10, 190, 70}, Select = {0, 120, 180, 140},
         Hover = )";
    layout += hover;
    layout += R"(,
         But_Top = {Name = "ListUp", Image = "white.png", Pos = {300, 100}, Normal = {0, 0, 20, 20}},
         But_Bottom = {Name = "ListDown", Image = "white.png", Pos = {300, 180}, Normal = {0, 0, 20, 20}})";
    // The slider sits between the buttons: it starts at y 120 and is 60 high, so it ends where the
    // bottom button at 180 begins.
    if (slider)
        layout += R"(,
         Slider = {Name = "ListBar", Image = "white.png", Pos = {300, 120}, Horizontal = 0,
                   Track = {0, 0, 20, 60}, Thumb = {0, 0, 20, 20}})";
    layout += "}}";
    return layout;
}

// Centres of the two 20 x 20 scroll buttons placed at (300, 100) and (300, 180).
constexpr float kUpX = 310, kUpY = 110;
constexpr float kDownX = 310, kDownY = 190;
// The middle of row r.
constexpr float kRowX = 200;
// Rows start at 110 and are 20 high, so row 0 spans 110 to 130 with its middle at 120, and row 2's
// middle is 160.
constexpr float RowY(int row) { return 120.0f + 20.0f * float(row); }

class List : public ::testing::Test {
protected:
    GuiList* Build(bool slider)
    {
        mPanel = mWidgets.Build(Layout(slider));
        return mWidgets.Get<GuiList>(mPanel, "Profiles");
    }
    // A frame with the wheel turned by amount, the mouse over the first row.
    void Wheel(float amount)
    {
        Platform::InjectWheel(amount);
        mWidgets.Frame(kRowX, RowY(0), false);
    }
    static void Fill(GuiList* list, int count)
    {
        // Item i is letter i % 3 followed by letter i, with value i * 10: i = 0 to 4 give "aa",
        // "bb", "cc", "ad" and "be"; false adds without checking whether the text is already
        // there.
        for (int i = 0; i < count; ++i)
            list->AddItem(std::u16string(1, char16_t(u'a' + i % 3)) + char16_t(u'a' + i), i * 10, false);
    }

    WidgetFixture::Widgets mWidgets;
    GuiContainer* mPanel = nullptr;
};

} // namespace

TEST_F(List, TheListGoesInBeforeItsButtonsAndSlider)
{
    GuiList* list = Build(true);
    ASSERT_NE(list, nullptr);
    // Four children: the list first, then its two buttons and the slider, all added into the same
    // panel.
    ASSERT_EQ(mPanel->GetCount(), 4u);
    EXPECT_EQ(mPanel->GetByIndex(0), list);
    EXPECT_EQ(list->GetKind(), "list");
    EXPECT_EQ(mPanel->GetByIndex(1), list->GetTopButton());
    EXPECT_EQ(mPanel->GetByIndex(2), list->GetBottomButton());
    EXPECT_EQ(mPanel->GetByIndex(3), list->GetSlider());
    EXPECT_EQ(list->GetTopButton()->GetKind(), "button");
    EXPECT_EQ(list->GetSlider()->GetKind(), "slider");
    // ListRect is 60 high and a hover row 20, giving three rows; the hit area follows the 200-wide
    // source rectangle, not the 180-wide list area.
    EXPECT_EQ(list->GetVisibleRowCount(), 3);
    EXPECT_EQ(list->GetHitRect().right, 200.0f);
}

TEST_F(List, TheBottomButtonStepsOncePerDelayAndStopsAtTheLastPage)
{
    GuiList* list = Build(false);
    ASSERT_NE(list, nullptr);
    // With no items nothing can scroll, so the buttons start hidden; five items over three rows
    // show them.
    EXPECT_FALSE(list->GetTopButton()->IsVisible());
    Fill(list, 5);
    EXPECT_TRUE(list->GetTopButton()->IsVisible());
    EXPECT_TRUE(list->GetBottomButton()->IsVisible());
    EXPECT_EQ(list->GetTopIndex(), 0);

    mWidgets.Frame(kDownX, kDownY, true); // the first press scrolls at once
    EXPECT_EQ(list->GetTopIndex(), 1);
    // 0.3 s held is not yet a repeat; the next 0.3 s, 0.6 s in all, steps once more.
    mWidgets.Frame(kDownX, kDownY, true, 0.3f);
    EXPECT_EQ(list->GetTopIndex(), 1);
    mWidgets.Frame(kDownX, kDownY, true, 0.3f);
    EXPECT_EQ(list->GetTopIndex(), 2);
    // Top index 2 is the last page, 5 items - 3 rows, so further holding steps no further.
    mWidgets.Frame(kDownX, kDownY, true, 0.5f);
    EXPECT_EQ(list->GetTopIndex(), 2);
    mWidgets.Frame(kDownX, kDownY, false);

    // A new press on the top button steps at once, whatever the frame's length.
    mWidgets.Frame(kUpX, kUpY, true, 0.5f);
    EXPECT_EQ(list->GetTopIndex(), 1);
    mWidgets.Frame(kUpX, kUpY, true, 0.5f);
    // Two more half-second frames reach 0 and stop there.
    mWidgets.Frame(kUpX, kUpY, true, 0.5f);
    EXPECT_EQ(list->GetTopIndex(), 0);
}

TEST_F(List, TheWheelMovesByItsMovementOverFifty)
{
    GuiList* list = Build(true);
    ASSERT_NE(list, nullptr);
    Fill(list, 5);
    // Adding scrolls to the end, so five items start at top index 2.
    ASSERT_EQ(list->GetTopIndex(), 2);
    Wheel(120);
    EXPECT_EQ(list->GetTopIndex(), 0); // 2 - 2.4 truncates to 0
    EXPECT_EQ(list->GetSlider()->GetValue(), 0.0f);
    // -120 moves 2.4 rows down from 0, which truncates to 2, the last page.
    Wheel(-120);
    EXPECT_EQ(list->GetTopIndex(), 2);
    // -1200 would be 24 rows; the top index stays clamped at 2.
    Wheel(-1200);
    EXPECT_EQ(list->GetTopIndex(), 2);

    Platform::InjectWheel(120); // not over the list
    mWidgets.Frame(600, 600, false);
    EXPECT_EQ(list->GetTopIndex(), 2);
}

TEST_F(List, AddingScrollsToTheEndAndSetsTheSliderToOne)
{
    GuiList* list = Build(true);
    ASSERT_NE(list, nullptr);
    // Three items fit the three rows, so nothing scrolls and the top button stays hidden.
    Fill(list, 3);
    EXPECT_EQ(list->GetTopIndex(), 0);
    EXPECT_FALSE(list->GetTopButton()->IsVisible());
    Fill(list, 2);
    EXPECT_EQ(list->GetCount(), 5);
    EXPECT_EQ(list->GetTopIndex(), 2);
    EXPECT_EQ(list->GetShownCount(), 3);
    // Moving the slider to 1 while adding does not report a value change.
    EXPECT_EQ(list->GetSlider()->GetValue(), 1.0f);
    EXPECT_FALSE(list->GetSlider()->IsValueChanged());
}

TEST_F(List, AddingAUniqueTextThatIsThereChangesNothing)
{
    GuiList* list = Build(true);
    ASSERT_NE(list, nullptr);
    Fill(list, 5);
    // Scrolled to the top first, so the checks below can show that a refused add does not scroll
    // to the end.
    Wheel(120);
    ASSERT_EQ(list->GetTopIndex(), 0);

    // With the unique flag set, "bb" is already there, so nothing is added or scrolled; without it
    // a second "bb" goes in, and FindItem still returns the first, index 1.
    list->AddItem(u"bb", 7, true);
    EXPECT_EQ(list->GetCount(), 5);
    EXPECT_EQ(list->GetTopIndex(), 0);
    EXPECT_EQ(list->GetSlider()->GetValue(), 0.0f);
    list->AddItem(u"bb", 7, false);
    EXPECT_EQ(list->GetCount(), 6);
    EXPECT_EQ(list->FindItem(u"bb"), 1);
}

TEST_F(List, RemovingAndClearingGoBackToTheFirstItem)
{
    GuiList* list = Build(true);
    ASSERT_NE(list, nullptr);
    Fill(list, 5);
    // Removing an item resets the selection and top index to 0 and the slider to its start,
    // although the selected item 4 is not the one removed.
    list->SetSelectedIndex(4);
    list->RemoveItem(1);
    EXPECT_EQ(list->GetCount(), 4);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    EXPECT_EQ(list->GetTopIndex(), 0);
    EXPECT_EQ(list->FindItem(u"bb"), -1);
    EXPECT_EQ(list->GetSlider()->GetValue(), 0.0f);

    list->SetSelectedIndex(3);
    // An index past the end removes nothing but still resets the selection to 0.
    list->RemoveItem(9); // no such item
    EXPECT_EQ(list->GetCount(), 4);
    EXPECT_EQ(list->GetSelectedIndex(), 0);

    list->SetSelectedIndex(2);
    // Clear empties the list, resets the selection and top index, and hides the scroll buttons.
    list->Clear();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    EXPECT_EQ(list->GetTopIndex(), 0);
    EXPECT_EQ(list->GetShownCount(), 0);
    EXPECT_TRUE(list->GetSelectedText().empty());
    EXPECT_FALSE(list->GetBottomButton()->IsVisible());
}

TEST_F(List, APressBelowTheLastItemKeepsAValidSelection)
{
    GuiList* list = Build(false);
    ASSERT_NE(list, nullptr);
    Fill(list, 2);
    // A press and a release over row 1 select item 1, "bb".
    mWidgets.Frame(kRowX, RowY(1), true);
    mWidgets.Frame(kRowX, RowY(1), false);
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    EXPECT_EQ(list->GetSelectedText(), u"bb");
    mWidgets.Frame(kRowX, RowY(2), true); // the third row shows no item
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    // The row under the mouse holds no item, so the hover row is -1 and the selection keeps item
    // 1.
    EXPECT_EQ(list->GetHoverRow(), -1);
}

TEST_F(List, HoldingTheButtonOverTheRowsSelectsEachInTurn)
{
    GuiList* list = Build(true);
    ASSERT_NE(list, nullptr);
    Fill(list, 5); // rows show items 2, 3, 4
    mWidgets.Frame(kRowX, RowY(0), false);
    EXPECT_EQ(list->GetHoverRow(), 0);
    EXPECT_EQ(list->GetSelectedIndex(), 0); // hovering selects nothing
    // Each held frame over a row selects the item shown there: top index 2 plus the row.
    for (int row = 0; row < 3; ++row) {
        mWidgets.Frame(kRowX, RowY(row), true);
        EXPECT_EQ(list->GetHoverRow(), row);
        EXPECT_EQ(list->GetSelectedIndex(), 2 + row);
    }
    mWidgets.Frame(kRowX, RowY(2), false);
    // Outside the list the hover row stays as it was.
    mWidgets.Frame(600, 600, false);
    EXPECT_EQ(list->GetHoverRow(), 2);
}

TEST_F(List, ARowWithoutHeightShowsNoRows)
{
    // Hover {0, 0, 100, 0} makes each row zero high, so no rows fit in the 60-high list area.
    mPanel = mWidgets.Build(R"({{Type = "list", Name = "Flat", Font = "test.fnt", ListRect = {0, 0, 100, 60},
        Hover = {0, 0, 100, 0}}})");
    auto* list = mWidgets.Get<GuiList>(mPanel, "Flat");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetVisibleRowCount(), 0);
    EXPECT_EQ(list->GetHitRect().bottom, 60.0f); // without a source rectangle the list area takes the mouse
    Fill(list, 2);
    Platform::InjectWheel(-120);
    // With no rows, neither the wheel nor the press scrolls or selects; this layout gives no
    // Image, so Draw queues no background either.
    mWidgets.Frame(10, 10, true);
    EXPECT_EQ(list->GetShownCount(), 0);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    EXPECT_TRUE(mWidgets.Drawing().Capture([&] { list->Draw(); }).empty());
}

TEST_F(List, RowsDrawTheSelectionThenTheHoverThenTheText)
{
    GuiList* list = Build(false);
    ASSERT_NE(list, nullptr);
    list->AddItem(u"a", 1, false);
    list->AddItem(u"bc", 2, false);
    list->SetSelectedIndex(1);
    // The mouse over row 1 makes it the hover row; alpha 0 then shows in every quad's colour as a
    // zero top byte.
    mWidgets.Frame(kRowX, RowY(1), false);
    list->SetAlpha(0.0f);

    auto quads = mWidgets.Drawing().Capture([&] { list->Draw(); });
    // Background; row 0: "a"; row 1: selection, hover, "b", "c".
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_EQ(quads[0].x, 100.0f);
    EXPECT_EQ(quads[0].w, 200.0f);
    EXPECT_EQ(quads[0].colour, 0x00FFFFFFu);
    // Text is centred in the row widened 10 to the left: (100 + 290) / 2 - 5 for "a".
    EXPECT_EQ(quads[1].x, 190.0f);
    // Row 0's text sits 2 below the row's top of 110: (20 - 16) / 2 for 16-high glyphs.
    EXPECT_EQ(quads[1].y, 112.0f);
    EXPECT_EQ(quads[1].colour, 0x00FFFFFFu);
    EXPECT_EQ(quads[2].x, 110.0f); // selection
    EXPECT_EQ(quads[2].y, 130.0f);
    EXPECT_EQ(quads[3].x, 110.0f); // hover
    EXPECT_EQ(quads[3].y, 130.0f);
    EXPECT_EQ(quads[4].x, 172.0f); // "bc" is 46 wide: 195 - 23
    EXPECT_EQ(quads[4].y, 132.0f);
    // 'c' follows 'b' 20 pixels on: 172 + 20.
    EXPECT_EQ(quads[5].x, 192.0f);
}

TEST_F(List, WithoutAFontOnlyTheBackgroundDraws)
{
    // Two items and a press at (20, 20), inside row 0, would give a selection and a hover to draw,
    // yet only the background quad comes out.
    mPanel = mWidgets.Build(R"({{Type = "list", Name = "Bare", Image = "white.png", SrcRect = {0, 0, 200, 100},
        ListRect = {10, 10, 190, 70}, Hover = {0, 100, 180, 120}}})");
    auto* list = mWidgets.Get<GuiList>(mPanel, "Bare");
    ASSERT_NE(list, nullptr);
    Fill(list, 2);
    mWidgets.Frame(20, 20, true);
    EXPECT_EQ(mWidgets.Drawing().Capture([&] { list->Draw(); }).size(), 1u);
}
