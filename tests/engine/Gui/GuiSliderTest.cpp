/*
 * Tests a single slider built through a widget fixture, checking how its value maps to the thumb
 * position and the filled part. A press or drag places the thumb under the mouse. Its offset
 * divided by the travel (track length less thumb length) gives the value, clamped to 0..1. Mouse
 * changes raise a changed flag that is reported once. SetValue clamps the same way but raises no
 * flag. Drawing emits the track, then the filled part, then the thumb.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Gui/GuiSlider.h"
#include "WidgetFixture.h"

using namespace Corvane;

namespace {

// A horizontal slider at (100, 200): a 200 x 20 track and a 20 x 20 thumb, so the thumb travels 180.
const char* kHorizontal = R"({
    {Type = "Slider", Name = "Volume", Image = "white.png", Pos = {100, 200},
     Track = {0, 0, 200, 20}, Full = {0, 20, 200, 40}, Thumb = {0, 40, 20, 60}}})";

// Top to bottom at (50, 40): a 20 x 200 track and a 20 x 20 thumb.
const char* kVertical = R"({
    {Type = "slider", Name = "Scroll", Image = "white.png", Pos = {50, 40}, Horizontal = 0,
     Track = {0, 0, 20, 200}, Full = {20, 0, 40, 200}, Thumb = {40, 0, 60, 20}}})";

class Slider : public ::testing::Test {
protected:
    // The slider of that name, in a container of that name.
    GuiSlider* Build(const char* layout, const char* name)
    {
        return mWidgets.Get<GuiSlider>(mWidgets.Build(layout, name), name);
    }

    WidgetFixture::Widgets mWidgets;
};

} // namespace

TEST_F(Slider, SetValueClampsAndIsNeverReported)
{
    GuiSlider* slider = Build(kHorizontal, "Volume");
    ASSERT_NE(slider, nullptr);
    // The kind is reported in lower case although the layout wrote "Slider".
    EXPECT_EQ(slider->GetKind(), "slider");
    slider->SetValue(1.5f);
    EXPECT_EQ(slider->GetValue(), 1.0f);
    EXPECT_FALSE(slider->IsValueChanged());
    slider->SetValue(-2.0f);
    EXPECT_EQ(slider->GetValue(), 0.0f);
    EXPECT_FALSE(slider->IsValueChanged());
    // NaN given from code becomes 0.
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(slider->GetValue(), 0.0f);
}

TEST_F(Slider, APressOnTheTrackCentresTheThumbUnderTheMouse)
{
    GuiSlider* slider = Build(kHorizontal, "Volume");
    ASSERT_NE(slider, nullptr);
    // A press at x = 200 centres the 20-wide thumb there: left edge 190, value (190 - 100) / 180 =
    // 0.5.
    mWidgets.Frame(200, 210, true);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
    EXPECT_FLOAT_EQ(slider->GetThumbPos().x + 10, 200.0f);
    // A horizontal thumb keeps the track's top edge.
    EXPECT_FLOAT_EQ(slider->GetThumbPos().y, 200.0f);
    EXPECT_TRUE(slider->IsValueChanged());
    EXPECT_FALSE(slider->IsValueChanged()); // each change is reported once
}

TEST_F(Slider, DraggingPastEitherEndGivesExactlyZeroOrOne)
{
    GuiSlider* slider = Build(kHorizontal, "Volume");
    ASSERT_NE(slider, nullptr);
    // The press starts a drag; the later frames keep the button down, so they move the thumb even
    // with the mouse off the track.
    mWidgets.Frame(150, 210, true);
    mWidgets.Frame(-500, 900, true); // the drag goes on off the track
    EXPECT_EQ(slider->GetValue(), 0.0f);
    mWidgets.Frame(2000, -50, true);
    EXPECT_EQ(slider->GetValue(), 1.0f);
    // Value 1 puts the thumb's left edge at 100 + 180 = 280.
    EXPECT_FLOAT_EQ(slider->GetThumbPos().x, 280.0f);

    // Released, the thumb stays where the drag left it and the mouse no longer moves it.
    mWidgets.Frame(2000, -50, false);
    mWidgets.Frame(150, 210, false);
    EXPECT_EQ(slider->GetValue(), 1.0f);
}

TEST_F(Slider, VerticalValueZeroIsAtTheTop)
{
    GuiSlider* slider = Build(kVertical, "Scroll");
    ASSERT_NE(slider, nullptr);
    EXPECT_FALSE(slider->IsHorizontal());
    mWidgets.Frame(60, 45, true);
    EXPECT_EQ(slider->GetValue(), 0.0f);
    EXPECT_FLOAT_EQ(slider->GetThumbPos().y, 40.0f);
    // At y = 140 the thumb top is 130, and (130 - 40) / 180 = 0.5.
    mWidgets.Frame(60, 140, true);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
    // A vertical thumb keeps the track's left edge.
    EXPECT_FLOAT_EQ(slider->GetThumbPos().x, 50.0f);
    EXPECT_FLOAT_EQ(slider->GetThumbPos().y, 130.0f);
    // At y = 239 the thumb top would be 229, beyond the last position 40 + 180 = 220, so the value
    // clamps to 1.
    mWidgets.Frame(60, 239, true);
    EXPECT_EQ(slider->GetValue(), 1.0f);
}

TEST_F(Slider, AThumbAsWideAsTheTrackOrWiderStaysAtZero)
{
    GuiSlider* same = Build(R"({{Type = "slider", Name = "S", Track = {0, 0, 200, 20}, Thumb = {0, 0, 200, 20}}})", "S");
    // The second slider gets its own container and element name; the one press at (150, 10) lands
    // on both.
    GuiSlider* wider = mWidgets.Get<GuiSlider>(
        mWidgets.Build(R"({{Type = "slider", Name = "W", Track = {0, 0, 200, 20}, Thumb = {0, 0, 260, 20}}})", "W"),
        "W");
    ASSERT_NE(same, nullptr);
    ASSERT_NE(wider, nullptr);
    mWidgets.Frame(150, 10, true);
    // Both thumbs leave zero or negative travel, yet both must take the press, stay at 0 and give
    // numbers for fill and thumb.
    for (GuiSlider* slider : {same, wider}) {
        EXPECT_EQ(slider->GetState(), GuiElement::STATE_PRESSED);
        EXPECT_EQ(slider->GetValue(), 0.0f);
        EXPECT_FALSE(std::isnan(slider->GetFillLength()));
        EXPECT_FALSE(std::isnan(slider->GetThumbPos().x));
    }
}

TEST_F(Slider, TheFilledPartReachesTheMiddleOfTheThumb)
{
    GuiSlider* slider = Build(kHorizontal, "Volume");
    ASSERT_NE(slider, nullptr);
    // The filled part ends at the middle of the thumb, so at value 0 it is half the 20-wide thumb.
    EXPECT_FLOAT_EQ(slider->GetFillLength(), 10.0f);
    auto quads = mWidgets.Drawing().Capture([&] { slider->Draw(); });
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].x, 100.0f); // track
    EXPECT_EQ(quads[0].w, 200.0f);
    EXPECT_EQ(quads[1].x, 100.0f); // filled part
    EXPECT_EQ(quads[1].w, 10.0f);
    EXPECT_EQ(quads[2].x, 100.0f); // thumb
    EXPECT_EQ(quads[2].w, 20.0f);

    slider->SetValue(1.0f);
    // 180 * 1 + 10 = 190.
    EXPECT_FLOAT_EQ(slider->GetFillLength(), 190.0f);
    quads = mWidgets.Drawing().Capture([&] { slider->Draw(); });
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[1].w, 190.0f);
    EXPECT_EQ(quads[2].x, 280.0f);

    slider->SetVisible(false);
    // A hidden slider draws nothing.
    EXPECT_TRUE(mWidgets.Drawing().Capture([&] { slider->Draw(); }).empty());
}
