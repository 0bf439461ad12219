#include <gtest/gtest.h>

#include "Gui/GuiEdit.h"
#include "WidgetFixture.h"

using namespace Corvane;

namespace {

enum Key {
    KEY_BACK = 0x08,
    KEY_SHIFT = 0x10,
    KEY_SPACE = 0x20,
    KEY_END = 0x23,
    KEY_HOME = 0x24,
    KEY_LEFT = 0x25,
    KEY_RIGHT = 0x27,
    KEY_DELETE = 0x2E,
    KEY_A = 0x41,
    KEY_B = 0x42,
    KEY_C = 0x43,
    KEY_W = 0x57,
    KEY_TAB = 0x09,
    KEY_SLASH = 0xBF,
};

// A 200 x 30 field at (100, 100) for five characters, with a 2 x 16 cursor.
const char* kLayout = R"({
    {Type = "Edit", Name = "PlayerName", Image = "white.png", Pos = {100, 100}, SrcRect = {0, 0, 200, 30},
     Font = "test.fnt", CursorRect = {0, 0, 2, 16}, MaxChars = 5}})";

class Edit : public ::testing::Test {
protected:
    void SetUp() override
    {
        mEdit = mWidgets.Get<GuiEdit>(mWidgets.Build(kLayout), "PlayerName");
        ASSERT_NE(mEdit, nullptr);
    }

    // Taps the letter keys a, b and c as the text says.
    void Type(const char* letters)
    {
        for (const char* c = letters; *c; ++c) {
            const char typed[2] = {*c, 0};
            mWidgets.Tap(KEY_A + (*c - 'a'), typed);
        }
    }

    WidgetFixture::Widgets mWidgets;
    GuiEdit* mEdit = nullptr;
};

} // namespace

TEST_F(Edit, TypedLettersGoInAtTheCursor)
{
    EXPECT_EQ(mEdit->GetKind(), "edit");
    Type("abc");
    EXPECT_EQ(mEdit->GetText(), u"abc");
    EXPECT_EQ(mEdit->GetCursor(), 3);
    mWidgets.Tap(KEY_LEFT);
    mWidgets.Tap(KEY_LEFT);
    Type("a");
    EXPECT_EQ(mEdit->GetText(), u"aabc");
    EXPECT_EQ(mEdit->GetCursor(), 2);
    mEdit->Clear();
    EXPECT_TRUE(mEdit->GetText().empty());
    EXPECT_EQ(mEdit->GetCursor(), 0);
}

TEST_F(Edit, AFullFieldRefusesLettersButStillEdits)
{
    Type("abcab");
    Type("c");
    EXPECT_EQ(mEdit->GetText(), u"abcab");
    mWidgets.Tap(KEY_HOME);
    EXPECT_EQ(mEdit->GetCursor(), 0);
    mWidgets.Tap(KEY_DELETE);
    EXPECT_EQ(mEdit->GetText(), u"bcab");
    mWidgets.Tap(KEY_END);
    EXPECT_EQ(mEdit->GetCursor(), 4);
    mWidgets.Tap(KEY_BACK);
    EXPECT_EQ(mEdit->GetText(), u"bca");
    mWidgets.Tap(KEY_RIGHT); // already at the end
    EXPECT_EQ(mEdit->GetCursor(), 3);
}

TEST_F(Edit, SpaceAndControlCharactersNeverGoIn)
{
    Type("a");
    mWidgets.Tap(KEY_SPACE, " ");
    mWidgets.Tap(KEY_TAB, "\t");
    mWidgets.Tap(KEY_C, " "); // a layout that types a space from another key
    EXPECT_EQ(mEdit->GetText(), u"a");
}

TEST_F(Edit, BackspaceAtTheStartAndDeleteAtTheEndChangeNothing)
{
    Type("ab");
    mWidgets.Tap(KEY_DELETE);
    EXPECT_EQ(mEdit->GetText(), u"ab");
    EXPECT_EQ(mEdit->GetCursor(), 2);
    mWidgets.Tap(KEY_HOME);
    mWidgets.Tap(KEY_BACK);
    mWidgets.Tap(KEY_LEFT);
    EXPECT_EQ(mEdit->GetText(), u"ab");
    EXPECT_EQ(mEdit->GetCursor(), 0);
}

TEST_F(Edit, ShiftWithAKeyInOneFrameLeavesTheKeyItsEffect)
{
    mWidgets.Press(KEY_SHIFT);
    mWidgets.Press(KEY_W, "W");
    mWidgets.KeyFrame();
    EXPECT_EQ(mEdit->GetText(), u"W");
    mWidgets.Release(KEY_SHIFT);
    mWidgets.Release(KEY_W);
    mWidgets.KeyFrame();

    mWidgets.Press(KEY_SHIFT);
    mWidgets.Press(KEY_HOME);
    mWidgets.KeyFrame();
    EXPECT_EQ(mEdit->GetCursor(), 0);
}

TEST_F(Edit, AKeyPressedWithAClickIsKept)
{
    Type("ab");
    mWidgets.Press(KEY_BACK);
    mWidgets.Frame(500, 500, true);
    EXPECT_EQ(mEdit->GetText(), u"a");
}

TEST_F(Edit, OnlyTheLowerOfTwoNewKeysCounts)
{
    mWidgets.Press(KEY_B, "b");
    mWidgets.Press(KEY_LEFT);
    mWidgets.KeyFrame();
    EXPECT_TRUE(mEdit->GetText().empty()); // the arrow (0x25) came first
    EXPECT_EQ(mEdit->GetCursor(), 0);
}

TEST_F(Edit, ACharacterTheFontLacksIsIgnored)
{
    Type("a");
    mWidgets.Tap(KEY_SLASH, "?");
    EXPECT_EQ(mEdit->GetText(), u"a");
    EXPECT_EQ(mEdit->GetCursor(), 1);
}

TEST_F(Edit, AKeyShowsTheCursorAndRestartsItsBlink)
{
    EXPECT_TRUE(mEdit->IsCursorShown());
    mWidgets.KeyFrame(0.3f);
    EXPECT_TRUE(mEdit->IsCursorShown());
    mWidgets.KeyFrame(0.3f);
    EXPECT_FALSE(mEdit->IsCursorShown());
    mWidgets.Press(KEY_HOME);
    mWidgets.KeyFrame(0.1f);
    EXPECT_TRUE(mEdit->IsCursorShown());
    mWidgets.Release(KEY_HOME);
    mWidgets.KeyFrame(0.45f);
    EXPECT_TRUE(mEdit->IsCursorShown()); // 0.45 s since the key, not 0.55
}

TEST_F(Edit, TheCursorStandsAfterTheTextBeforeIt)
{
    Type("ab"); // 10 + 20 pixels, centred in 100..300: from 185
    mWidgets.Tap(KEY_LEFT);
    auto quads = mWidgets.Drawing().Capture([&] { mEdit->Draw(); });
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].x, 100.0f); // the background
    EXPECT_EQ(quads[0].w, 200.0f);
    EXPECT_EQ(quads[1].x, 194.0f); // the cursor's middle at 185 + 10
    EXPECT_EQ(quads[1].y, 107.0f);
    EXPECT_EQ(quads[1].w, 2.0f);
    EXPECT_EQ(quads[2].x, 185.0f); // the glyphs
    EXPECT_EQ(quads[2].y, 107.0f);
    EXPECT_EQ(quads[3].x, 195.0f);

    mWidgets.KeyFrame(0.6f); // blinked off
    EXPECT_EQ(mWidgets.Drawing().Capture([&] { mEdit->Draw(); }).size(), 3u);
}
