#include <gtest/gtest.h>

#include "GameDriver.h"
#include "GameWindow.h"
#include "GUI/AboutGui.h"
#include "GUI/AnimatedSpriteItem.h"
#include "GUI/SpriteItem.h"
#include "GUI/TextItem.h"
#include "Gui/GuiSlider.h"
#include "Gui/Text.h"
#include "Main.h"
#include "Render/AnimatedSprite.h"
#include "Render/Sprite.h"
#include "RenderTestSupport.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "WindowManager.h"

namespace {

// A page of each kind of item, entries without a type or of an unknown one, and no areas.
const char* const kPage = R"(
AboutViewData = {
  { Type = "Sprite", Pos = { 10, 20 }, Data = { Image = "pic.png" } },
  { Type = "AnimatedSprite", Pos = { 30, 40 }, Data = { Image = "pic.png", SrcRect = { 0, 0, 32, 16 },
    Animation = { FramesCols = 2, Speed = 4, Loop = 1 } } },
  { Type = "Text", Pos = { 5, 6 }, Data = { Caption = "X", TextArea = { 1, 2, 101, 22 } } },
  { Type = "Movie", Pos = { 1, 1 } },
  { Pos = { 2, 2 } },
  "not a table",
}
)";

class AboutPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        files.Put("pic.png", FlatPng(32, 16, 0xFF2060A0u));
        files.Put("AboutGui.lua", kPage);
    }

    TestSupport::AssertRecorder asserts;
    LogCapture log;
    TestFiles files;
    RecordingScene scene;
    SpriteManager sprites;
};

} // namespace

TEST_F(AboutPageTest, MakesAnItemOfEachKnownTypeAndWithoutAreasUsesTheWholeScreen)
{
    AboutGui about;
    about.Load();
    ASSERT_EQ(about.GetItemCount(), 3u);
    EXPECT_NE(dynamic_cast<SpriteItem*>(&about.GetItem(0)), nullptr);
    EXPECT_NE(dynamic_cast<AnimatedSpriteItem*>(&about.GetItem(1)), nullptr);
    auto* text = dynamic_cast<TextItem*>(&about.GetItem(2));
    ASSERT_NE(text, nullptr);
    EXPECT_FLOAT_EQ(about.GetItem(1).GetPosition().y, 40.0f);
    EXPECT_EQ(Edges(text->GetArea()), (E{1, 2, 101, 22}));
    EXPECT_EQ(Edges(about.GetViewClip()), (E{0, 0, 1024, 768}));
    EXPECT_EQ(Edges(about.GetObjectsArea()), (E{0, 0, 1024, 768}));
    EXPECT_EQ(about.GetWindowGui(), nullptr); // no GUI manager here: the page alone
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(AboutPageTest, ItemsDrawCutToTheClipAndATextReadTwiceIsLogged)
{
    AboutGui about;
    about.Load();
    auto& picture = dynamic_cast<SpriteItem&>(about.GetItem(0));
    // Only the part of the 32 x 16 picture at (10, 20) inside the clip is drawn.
    std::vector<Vertex> v = scene.Capture([&] { picture.Draw(Rect(0.0f, 0.0f, 26.0f, 30.0f)); });
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(Positions(v), (std::vector<XY>{{10, 30}, {26, 30}, {26, 20}, {10, 20}}));
    picture.SetColour(Colour(1.0f, 1.0f, 1.0f, 0.25f));
    EXPECT_FLOAT_EQ(picture.GetColour().a, 0.25f);
    // An animation advances; a page item without its picture has nothing to advance.
    EXPECT_TRUE(about.GetItem(1).Update(0.5f));
    AnimatedSpriteItem empty;
    EXPECT_FALSE(empty.Update(0.5f));
    empty.Draw(Rect(0.0f, 0.0f, 10.0f, 10.0f));

    // A text drawn at its item's place goes back to its own area afterwards.
    auto& text = dynamic_cast<TextItem&>(about.GetItem(2));
    scene.Capture([&] { text.Draw(Rect(0.0f, 0.0f, 50.0f, 50.0f)); });
    EXPECT_EQ(Edges(text.GetText()->GetTextArea()), (E{1, 2, 101, 22}));
    EXPECT_EQ(Edges(text.GetText()->GetClipRect()), (E{0, 0, 50, 50}));

    LuaScript script;
    script.LoadFile("AboutGui.lua");
    LuaStackGuard guard(script.GetState());
    LuaObject data = script.GetScriptGlobal("AboutViewData").GetByIndex(3).GetByName("Data");
    text.LoadData(data);
    EXPECT_TRUE(log.Has(" ! ДВА РАЗА ВЫЗОВ new в void TextItem::LoadData(LuaObject &obj)"));
    EXPECT_EQ(text.GetText()->GetCaption(), "X");
}

// The shipped window from the main menu: its page, its slider and its OK button.
TEST(AboutWindow, OpensFromTheMenuScrollsByTheObjectsAreaAndClosesWithOk)
{
    GameDriver game;
    ASSERT_TRUE(game.StartToMainMenu("Wren"));
    ASSERT_TRUE(game.ClickElement("MAINMENU_ABOUT"));
    ASSERT_TRUE(game.WaitForWindow(4));
    game.StepFor(0.6f);
    auto* about = dynamic_cast<AboutGui*>(game.GetMain()->GetWindowManager()->GetWindow(4));
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->IsShown());
    EXPECT_GE(about->GetItemCount(), 7u);
    ASSERT_FALSE(game.Screenshot("about").empty());
    // Slider 1 moves the page up by the objects area's height.
    const float height = about->GetObjectsArea().bottom - about->GetObjectsArea().top;
    EXPECT_GT(height, 0.0f);
    EXPECT_FLOAT_EQ(about->PageOrigin(0.0f).y - about->PageOrigin(1.0f).y, float(int(height)));
    auto* slider = dynamic_cast<Corvane::GuiSlider*>(game.FindElement("ABOUT_SLIDER"));
    ASSERT_NE(slider, nullptr);
    slider->SetValue(1.0f);
    game.Step(2);
    ASSERT_FALSE(game.Screenshot("about_scrolled").empty());

    ASSERT_TRUE(game.ClickElement("ABOUT_OK_BUTTON"));
    EXPECT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    EXPECT_FALSE(about->IsShown());
    EXPECT_TRUE(game.Asserts().Reports().empty()) << game.Asserts().Reports().front();
    EXPECT_EQ(game.Quit(), 0);
}
