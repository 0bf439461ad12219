// The name window refuses in words, typed through the platform layer: OK with nothing typed, or with only
// spaces (the field takes none), says a name is needed; a name that is a player's once the field has dropped
// its spaces says it is taken. The window stays each time, and a name typed after makes the player.
#include <gtest/gtest.h>

#include <cctype>
#include <vector>

#include "Game/GameInfo.h"
#include "GameApplication.h"
#include "GameDriver.h"
#include "GUI/MainMenu.h"
#include "GUI/PlayerSelectGui.h"
#include "Gui/GuiEdit.h"
#include "Gui/GuiList.h"
#include "Gui/GuiText.h"
#include "Main.h"
#include "SplashScreen.h"
#include "Platform/Input.h"

namespace {

std::string HintShown(GameDriver& game, const std::string& suffix)
{
    auto* hint = dynamic_cast<Corvane::GuiText*>(game.FindElement("TYPENAME_MAXCHAR_TEXT" + suffix));
    return hint ? hint->GetCaption() : "(no hint)";
}

std::u16string Typed(GameDriver& game, const std::string& suffix)
{
    auto* edit = dynamic_cast<Corvane::GuiEdit*>(game.FindElement("TYPENAME_PLAYER_EDIT" + suffix));
    return edit ? edit->GetText() : u"(no field)";
}

// The hint's pixels as drawn now.
std::vector<uint32_t> HintPixels(GameDriver& game, const std::string& suffix)
{
    game.Capture();
    // A text takes no clicks: its place is its area moved by the element's.
    auto* hint = dynamic_cast<Corvane::GuiText*>(game.FindElement("TYPENAME_MAXCHAR_TEXT" + suffix));
    if (!hint)
        return {};
    const Corvane::Rect& own = hint->GetRelativeTextArea();
    const Corvane::Vector2& at = hint->GetAbsPos();
    const Corvane::Rect area(at.x + own.left, at.y + own.top, at.x + own.right, at.y + own.bottom);
    std::vector<uint32_t> pixels;
    for (float y = area.top; y < area.bottom; y += 2.0f)
        for (float x = area.left; x < area.right; x += 2.0f)
            pixels.push_back(game.GamePixel(x, y));
    return pixels;
}

} // namespace

TEST(NameWindow, AnEmptyNameOrOneOfSpacesOrOneTakenOnceItsSpacesGoIsRefusedInWords)
{
    GameDriver game;
    ASSERT_TRUE(game.StartToNameEntry());
    const std::string first = "_FIRST";
    EXPECT_EQ(HintShown(game, first), "TYPENAME_MAXCHAR");
    const std::vector<uint32_t> hintAtFirst = HintPixels(game, first);
    ASSERT_GT(hintAtFirst.size(), 1000u);

    // Nothing typed.
    ASSERT_TRUE(game.ClickElement("TYPENAME_OK_FIRST"));
    game.StepFor(0.5f);
    EXPECT_EQ(game.CurrentWindow(), GameDriver::kNameEntry);
    EXPECT_EQ(HintShown(game, first), "TYPENAME_EMPTY_NAME");
    EXPECT_NE(HintPixels(game, first), hintAtFirst) << "the refusal is not drawn";
    ASSERT_FALSE(game.Screenshot("name_refused_empty").empty());

    // Spaces only, with Enter: the field holds nothing, and the words stay.
    game.TypeText("    ");
    EXPECT_EQ(Typed(game, first), u"");
    game.PressKey(13);
    game.StepFor(0.5f);
    EXPECT_EQ(game.CurrentWindow(), GameDriver::kNameEntry);
    EXPECT_EQ(HintShown(game, first), "TYPENAME_EMPTY_NAME");
    EXPECT_EQ(PlayerSelectGui::Get()->GetList()->GetCount(), 0);

    // A letter typed brings the hint back; the name is taken.
    game.TypeText(" Ann ");
    EXPECT_EQ(Typed(game, first), u"Ann");
    EXPECT_EQ(HintShown(game, first), "TYPENAME_MAXCHAR");
    ASSERT_TRUE(game.ClickElement("TYPENAME_OK_FIRST"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    EXPECT_EQ(GameInfo::GetSingletonPtr()->GetPlayerName(), u"Ann");

    // A second player typed " Ann ": the spaces go and the name left is Ann's.
    auto* menu = dynamic_cast<MainMenu*>(game.GetMain()->GetByName("MainMenu"));
    ASSERT_NE(menu, nullptr);
    game.StepFor(0.3f);
    const Corvane::Rect link = menu->GetUserLinkArea();
    game.Click((link.left + link.right) / 2.0f, (link.top + link.bottom) / 2.0f);
    ASSERT_TRUE(game.WaitForWindow(8));
    game.StepFor(0.5f);
    ASSERT_TRUE(game.ClickElement("Profiles_Create"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNameEntry));
    game.StepFor(0.5f);
    EXPECT_EQ(HintShown(game, ""), "TYPENAME_MAXCHAR");
    game.TypeText(" Ann ");
    ASSERT_TRUE(game.ClickElement("TYPENAME_OK"));
    game.StepFor(0.5f);
    EXPECT_EQ(game.CurrentWindow(), GameDriver::kNameEntry);
    EXPECT_EQ(HintShown(game, ""), "TYPENAME_WRONG_NAME");
    ASSERT_FALSE(game.Screenshot("name_refused_taken").empty());
    // Emptied again, OK: the empty name's words take the taken name's place.
    for (int n = 0; n < 3; ++n)
        game.PressKey(0x08);
    EXPECT_EQ(Typed(game, ""), u"");
    ASSERT_TRUE(game.ClickElement("TYPENAME_OK"));
    game.StepFor(0.3f);
    EXPECT_EQ(HintShown(game, ""), "TYPENAME_EMPTY_NAME");
    game.TypeText("Bob");
    game.PressKey(13);
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    EXPECT_EQ(GameInfo::GetSingletonPtr()->GetPlayerName(), u"Bob");
    EXPECT_EQ(PlayerSelectGui::Get()->GetList()->GetCount(), 2);
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}

// A slow machine: four frames a second. The press that skips the splash, held until the name window has come
// over the main menu and let go over its OK, asks nothing of the name (no refusal is shown). Then a typist's
// keys (each down, its text, up) several to a frame, a Backspace among them and Enter after the last letter in
// the same frame: every letter lands in the order typed, Enter takes the whole name, and the next start
// greets the player by it.
TEST(NameWindow, AHeldPressActsOnNothingInItAndEveryKeyTypedBetweenTwoSlowFramesLandsInOrder)
{
    GameDriver::Options options;
    options.frameTime = 0.25f;
    GameDriver game(options);
    ASSERT_TRUE(game.Start());
    game.MoveMouse(512, 740); // below the window, whose own frame would otherwise hold the press
    for (int i = 0; i < 10 && game.App()->GetSplash() && game.App()->GetSplash()->IsRunning(); ++i) {
        Corvane::Platform::InjectMouseButton(0, false);
        game.Step();
        Corvane::Platform::InjectMouseButton(0, true);
        game.Step();
    }
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMainMenu) && game.WaitForWindow(GameDriver::kNameEntry));
    game.StepFor(1.0f);
    const Corvane::Rect ok = game.ElementArea("TYPENAME_OK_FIRST");
    game.MoveMouse((ok.left + ok.right) / 2.0f, (ok.top + ok.bottom) / 2.0f);
    Corvane::Platform::InjectMouseButton(0, false);
    game.StepFor(0.5f);
    EXPECT_EQ(HintShown(game, "_FIRST"), "TYPENAME_MAXCHAR") << "OK took the press that skipped the splash";

    const auto typeInOneFrame = [&game](const std::string& keys) {
        for (const char c : keys) {
            const bool letter = c != '\b' && c != '\r';
            const int key = letter ? std::toupper(static_cast<unsigned char>(c)) : c == '\b' ? 0x08 : 13;
            Corvane::Platform::InjectKey(key, true);
            if (letter) {
                const char text[2] = {c, 0};
                Corvane::Platform::InjectText(text);
            }
            Corvane::Platform::InjectKey(key, false);
        }
        game.Step();
    };
    typeInOneFrame("Anna");
    EXPECT_EQ(Typed(game, "_FIRST"), u"Anna");
    typeInOneFrame("\b\b\b\bBramblx\be");
    EXPECT_EQ(Typed(game, "_FIRST"), u"Bramble");
    typeInOneFrame("ton2026x\r");
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    EXPECT_EQ(game.Quit(), 0);
    ASSERT_TRUE(game.Start() && game.SkipSplash() && game.WaitForScreen(GameDriver::kMainMenu));
    game.StepFor(0.5f);
    EXPECT_EQ(game.CurrentWindow(), GameDriver::kNoWindow);
    EXPECT_EQ(GameInfo::GetSingletonPtr()->GetPlayerName(), u"Brambleton2026x");
    EXPECT_EQ(game.Quit(), 0);
}
