#include <gtest/gtest.h>

#include <utility>

#include "Gui/GuiEdit.h"
#include "GuiFixture.h"

using namespace Corvane;

namespace {

// Windows virtual-key codes.
enum Key { KEY_BACK = 0x08, KEY_TAB = 0x09, KEY_SHIFT = 0x10, KEY_SPACE = 0x20, KEY_END = 0x23, KEY_HOME = 0x24,
    KEY_LEFT = 0x25, KEY_RIGHT = 0x27, KEY_DELETE = 0x2E, KEY_A = 0x41, KEY_C = 0x43, KEY_W = 0x57, KEY_SLASH = 0xBF };

// A 200 x 30 field at (100, 100) for five characters.
class Edit : public GuiFixture::Gui {
protected:
    // Taps the letter keys a, b and c as the text says.
    void Type(const char* letters)
    {
        for (const char* c = letters; *c; ++c) {
            const char typed[2] = {*c, 0};
            Tap(KEY_A + (*c - 'a'), typed);
        }
    }
    GuiEdit* edit = Get<GuiEdit>(Build(R"({{Type = "Edit", Name = "E", Image = "white.png", Pos = {100, 100},
        SrcRect = {0, 0, 200, 30}, Font = "test.fnt", CursorRect = {0, 0, 2, 16}, MaxChars = 5}})"), "E");
};

} // namespace

TEST_F(Edit, AFullFieldRefusesLettersButStillEditsAndEditsStopAtTheEnds)
{
    ASSERT_NE(edit, nullptr);
    Type("abc");
    Tap(KEY_DELETE); // at the end
    EXPECT_EQ(edit->GetText(), u"abc");
    EXPECT_EQ(edit->GetCursor(), 3);
    Type("b");
    Tap(KEY_LEFT);
    Type("a");
    EXPECT_EQ(edit->GetText(), u"abcab");
    EXPECT_EQ(edit->GetCursor(), 4);
    Type("c");
    EXPECT_EQ(edit->GetText(), u"abcab");
    Tap(KEY_HOME);
    Tap(KEY_BACK); // at the start
    Tap(KEY_LEFT);
    EXPECT_EQ(edit->GetText(), u"abcab");
    EXPECT_EQ(edit->GetCursor(), 0);
    Tap(KEY_DELETE);
    EXPECT_EQ(edit->GetText(), u"bcab");
    Tap(KEY_END);
    Tap(KEY_BACK);
    EXPECT_EQ(edit->GetText(), u"bca");
    Tap(KEY_RIGHT); // already at the end
    EXPECT_EQ(edit->GetCursor(), 3);
}

// A slow frame loses nothing: every key pressed and released since the last one acts once, in the order typed.
TEST_F(Edit, KeysPressedAndReleasedWithinOneFrameEachActOnceInTheOrderTyped)
{
    ASSERT_NE(edit, nullptr);
    for (const char* letter : {"a", "b"}) {
        Press(KEY_A + (letter[0] - 'a'), letter);
        Release(KEY_A + (letter[0] - 'a'));
        KeyFrame();
    }
    KeyFrame();
    EXPECT_EQ(edit->GetText(), u"ab");
    Press(KEY_BACK);
    Release(KEY_BACK);
    KeyFrame();
    KeyFrame();
    EXPECT_EQ(edit->GetText(), u"a");

    // c, a, Backspace, Left, b, End, a, c and a (one too many for five) in one frame.
    const std::pair<int, const char*> keys[] = {{KEY_C, "c"}, {KEY_A, "a"}, {KEY_BACK, nullptr}, {KEY_LEFT, nullptr},
        {KEY_A + 1, "b"}, {KEY_END, nullptr}, {KEY_A, "a"}, {KEY_C, "c"}, {KEY_A, "a"}};
    for (const auto& [key, typed] : keys) {
        Press(key, typed);
        Release(key);
    }
    KeyFrame();
    EXPECT_EQ(edit->GetText(), u"abcac");
    EXPECT_EQ(edit->GetCursor(), 5);
}

TEST_F(Edit, SpaceControlCharactersAndCharactersWithoutAGlyphNeverGoIn)
{
    Type("a");
    Tap(KEY_SPACE, " ");
    Tap(KEY_TAB, "\t");
    Tap(KEY_C, " "); // a layout that types a space from another key
    Tap(KEY_SLASH, "?");
    EXPECT_EQ(edit->GetText(), u"a");
    EXPECT_EQ(edit->GetCursor(), 1);
}

TEST_F(Edit, ShiftOrAClickInTheSameFrameLeavesTheKeyItsEffect)
{
    Press(KEY_SHIFT);
    Press(KEY_W, "W");
    KeyFrame();
    EXPECT_EQ(edit->GetText(), u"W");
    Release(KEY_SHIFT);
    Release(KEY_W);
    KeyFrame();
    Press(KEY_BACK);
    Frame(500, 500, true);
    EXPECT_TRUE(edit->GetText().empty());
}

// Screens leave their own keys to a field that takes the keyboard: only one that Update would feed.
TEST_F(Edit, TheKeyboardIsTheFieldsWhileItIsShownInAContainerThatUpdates)
{
    ASSERT_NE(edit, nullptr);
    GuiContainer* panel = dynamic_cast<GuiContainer*>(world->gui.GetByName("Panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(world->gui.TakesTypedKeys());
    panel->SetDisabled(true);
    EXPECT_FALSE(world->gui.TakesTypedKeys());
    Tap(KEY_W, "w");
    EXPECT_TRUE(edit->GetText().empty());
    panel->SetDisabled(false);
    edit->SetVisible(false);
    EXPECT_FALSE(world->gui.TakesTypedKeys());
    Tap(KEY_W, "w");
    EXPECT_TRUE(edit->GetText().empty());
    edit->SetVisible(true);
    EXPECT_TRUE(panel->TakesTypedKeys());
}
