// One hint window: what it reads of its description, which corner it hangs from, where its window and
// arrow go, what it draws and when it counts as clicked.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "App/InputManager.h"
#include "Gui/Text.h"
#include "Platform/Input.h"
#include "RenderTestSupport.h"
#include "Script/LuaScript.h"
#include "Util/HintItem.h"

using namespace RenderTest;

namespace {

// Each table covers one case. Plain reads its settings from inside data. Fixed gives them at the
// top level with a fractional corner. Closed turns the arrow off. NoStyle has no windowStyle and
// so no frame. Elements mixes named, unnamed and unknown element types. Other adds one more
// unnamed text. BadCorner names a corner past the four arrow frames. The 160 x 40 corner image
// split into 4 columns gives 40 x 40 arrow frames.
const char* const kHints = R"(
hintCorners = { Image = "corner.png", SrcRect = { 0, 0, 160, 40 }, Animation = { FramesCols = 4, FramesRows = 1 } }
local style = { Image = "frame.png", SrcRect = { 0, 0, 64, 64 }, WinSize = { 200.7, 60.2 }, AngleScrSize = { 16, 16 } }
Plain = { data = { windowStyle = style, delay = 1.5 } }
Fixed = { windowStyle = style, cornerType = 1.9, pos = { 100, 100 }, isClickable = 1 }
Closed = { isCornered = 0, pos = { 100, 100 }, data = { windowStyle = style } }
NoStyle = { data = { { dataType = "text", name = "t", Caption = "x" } } }
Elements = { data = { windowStyle = style,
	{ dataType = "text", TextArea = { 10, 10, 90, 30 } },
	{ dataType = "text", name = "title", TextArea = { 10, 30, 90, 50 } },
	{ dataType = "image", name = "pic", Image = "frame.png", Pos = { 5, 6 }, SrcRect = { 0, 0, 8, 8 } },
	{ dataType = "sound", name = "ignored" } } }
Other = { data = { windowStyle = style, { dataType = "text" } } }
BadCorner = { windowStyle = style, cornerType = 7 }
)";

class HintItemTest : public ::testing::Test {
protected:
    HintItemTest()
    {
        files.Put("frame.png", FlatPng(64, 64, 0xFFFFF0D0u));
        files.Put("corner.png", FlatPng(160, 40, 0xFF804020u));
        files.Put("hints.lua", kHints);
        // Has to come after the three Put calls, since the script and the images it names are read
        // from these test files.
        script.LoadFile("hints.lua");
        // Resets the injected mouse state so a button left down by an earlier test cannot read as
        // a press here; the destructor clears it again for the next test.
        Corvane::Platform::ResetInput();
    }
    ~HintItemTest() override { Corvane::Platform::ResetInput(); }

    // Each call builds a fresh item from the already loaded script, so the same name can be made
    // twice and each parse draws again on the shared unnamed counter.
    std::unique_ptr<HintItem> Make(const std::string& name)
    {
        auto item = std::make_unique<HintItem>();
        item->Parse(script, "hints.lua", name);
        return item;
    }

    // The top-left corner of every quad the hint draws.
    std::vector<XY> Quads(HintItem& item)
    {
        // Groups the captured vertices four at a time, one quad each; a trailing group of fewer
        // than four is skipped. The smallest x and y of a group is its top-left, e.g. a quad
        // spanning (85,85)-(125,125) gives (85,85).
        const std::vector<Vertex> v = scene.Capture([&] { item.Draw(Corvane::Colour(1, 1, 1, 1)); });
        std::vector<XY> corners;
        for (size_t q = 0; q + 3 < v.size(); q += 4) {
            float x = v[q].x, y = v[q].y;
            for (size_t k = 1; k < 4; ++k)
                x = std::min(x, v[q + k].x), y = std::min(y, v[q + k].y);
            corners.emplace_back(x, y);
        }
        return corners;
    }
    // Compares exactly, so expected positions must be whole pixels as the hint computes them.
    static bool Has(const std::vector<XY>& quads, float x, float y)
    {
        return std::find(quads.begin(), quads.end(), XY(x, y)) != quads.end();
    }

    // The input manager only sees the injected move and button after its Update, and a click is
    // judged from the change in button state between updates.
    void Mouse(float x, float y, bool down)
    {
        Corvane::Platform::InjectMouseMove(x, y);
        Corvane::Platform::InjectMouseButton(0, down);
        input.Update();
    }

    // Declared first, so it is built before and destroyed after every other member and records any
    // assertion they raise.
    TestSupport::AssertRecorder asserts;
    RecordingScene scene;
    TestFiles files;
    SpriteManager sprites;
    Corvane::InputManager input{nullptr};
    Corvane::LuaScript script;
};

TEST_F(HintItemTest, ReadsItsDescriptionWithDefaultsForWhatIsMissing)
{
    auto plain = Make("Plain");
    EXPECT_TRUE(plain->HasFrame());
    EXPECT_FLOAT_EQ(plain->GetDelay(), 1.5f);
    EXPECT_FALSE(plain->IsCornerFixed());
    EXPECT_TRUE(plain->HasArrow());
    EXPECT_EQ(plain->GetClickable(), 0);
    EXPECT_EQ(plain->GetWindowSize(), Corvane::Vector2(200.7f, 60.2f));

    auto fixed = Make("Fixed");
    EXPECT_TRUE(fixed->IsCornerFixed());
    // cornerType 1.9 is truncated to 1, which is kUpRight.
    EXPECT_EQ(fixed->GetCorner(), HintItem::kUpRight); // truncated
    EXPECT_EQ(fixed->GetClickable(), 1);
    EXPECT_FLOAT_EQ(fixed->GetDelay(), HintItem::kDefaultDelay);
    EXPECT_EQ(fixed->GetPoint(), Corvane::Vector2(100, 100));

    EXPECT_FALSE(Make("Closed")->HasArrow());

    // A corner that does not exist would read past the arrow's frames.
    auto bad = Make("BadCorner");
    // An out-of-range corner falls back to kDownRight without raising an assertion.
    EXPECT_EQ(bad->GetCorner(), HintItem::kDownRight);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(HintItemTest, HangsFromTheCornerThatKeepsItOnTheScreen)
{
    auto hint = Make("Plain");
    // Window 200 x 60 (the size truncated), arrow frames 40 x 40.
    hint->SetPosition(Corvane::Vector2(100, 100));
    EXPECT_EQ(hint->GetCorner(), HintItem::kDownRight);
    EXPECT_EQ(hint->GetWindowPos(), Corvane::Vector2(106, 113));
    EXPECT_EQ(hint->GetArrowPos(), Corvane::Vector2(100, 100));

    hint->SetPosition(Corvane::Vector2(900, 700));
    EXPECT_EQ(hint->GetCorner(), HintItem::kUpLeft);
    // Up-left the window's far corner is 13 px from the point on both axes: 900 - 200 - 13 = 687
    // and 700 - 60 - 13 = 627. The 40 px arrow frame ends at the point: 900 - 40 = 860.
    EXPECT_EQ(hint->GetWindowPos(), Corvane::Vector2(900 - 200 - 13, 700 - 60 - 13));
    EXPECT_EQ(hint->GetArrowPos(), Corvane::Vector2(860, 660));

    hint->SetPosition(Corvane::Vector2(700, 100));
    EXPECT_EQ(hint->GetCorner(), HintItem::kDownLeft);
    // Down-left keeps the 13 px x gap of up-left and the 113 row of down-right.
    EXPECT_EQ(hint->GetWindowPos(), Corvane::Vector2(700 - 200 - 13, 113));
    EXPECT_EQ(hint->GetArrowPos(), Corvane::Vector2(660, 100));

    hint->SetPosition(Corvane::Vector2(100, 600));
    EXPECT_EQ(hint->GetCorner(), HintItem::kUpRight);
    // Up-right uses its own 7 px gaps: 100 + 7 = 107 and 600 - 60 - 7 = 533.
    EXPECT_EQ(hint->GetWindowPos(), Corvane::Vector2(107, 600 - 60 - 7));
    EXPECT_EQ(hint->GetArrowPos(), Corvane::Vector2(100, 560));

    // The middle lines: the left half on the centre row hangs down right, the right half down left.
    hint->SetPosition(Corvane::Vector2(100, 384));
    EXPECT_EQ(hint->GetCorner(), HintItem::kDownRight);
    hint->SetPosition(Corvane::Vector2(512, 384));
    EXPECT_EQ(hint->GetCorner(), HintItem::kDownLeft);
    hint->SetPosition(Corvane::Vector2(512, 385));
    EXPECT_EQ(hint->GetCorner(), HintItem::kUpLeft);

    // A fixed corner stays wherever the point goes.
    auto fixed = Make("Fixed");
    fixed->SetPosition(Corvane::Vector2(900, 700));
    EXPECT_EQ(fixed->GetCorner(), HintItem::kUpRight);
    // The offsets of up-right apply even at a point where the automatic choice would be up-left:
    // 900 + 7 = 907 and 700 - 60 - 7 = 633.
    EXPECT_EQ(fixed->GetWindowPos(), Corvane::Vector2(907, 633));
}

TEST_F(HintItemTest, DrawsItsFrameWithTheArrowInTheCornerNearestThePoint)
{
    auto hint = Make("Plain");
    hint->SetPosition(Corvane::Vector2(100, 100));
    const std::vector<XY> arrowed = Quads(*hint);
    // The arrow in place of the top-left corner, the three other corners where the window has them.
    EXPECT_TRUE(Has(arrowed, 106 - 21, 113 - 28));
    EXPECT_FALSE(Has(arrowed, 106, 113));
    EXPECT_TRUE(Has(arrowed, 106 + 200 - 16, 113));
    EXPECT_TRUE(Has(arrowed, 106, 113 + 60 - 16));
    EXPECT_TRUE(Has(arrowed, 106 + 200 - 16, 113 + 60 - 16));

    hint->SetPosition(Corvane::Vector2(900, 700));
    const std::vector<XY> upLeft = Quads(*hint);
    // Hanging up-left, the arrow takes the bottom-right corner's place, shifted 3 px left and 2 px
    // up from where that corner would be drawn.
    EXPECT_TRUE(Has(upLeft, 687 + 200 - 16 - 3, 627 + 60 - 16 - 2));
    EXPECT_FALSE(Has(upLeft, 687 + 200 - 16, 627 + 60 - 16));

    // Without an arrow the frame is closed: all four corners, nothing outside the window.
    auto closed = Make("Closed");
    const std::vector<XY> plain = Quads(*closed);
    EXPECT_TRUE(Has(plain, 106, 113));
    EXPECT_FALSE(Has(plain, 106 - 21, 113 - 28));
    // Equal counts show the arrow replaces a corner quad rather than adding one.
    EXPECT_EQ(arrowed.size(), plain.size());
    for (const XY& corner : plain) {
        EXPECT_GE(corner.first, 106);
        EXPECT_GE(corner.second, 113);
    }
}

TEST_F(HintItemTest, AHintWithoutAFrameDrawsNothing)
{
    auto hint = Make("NoStyle");
    // With no windowStyle the hint has no frame and draws no quad at all, while still parsing its
    // text element without an assertion.
    EXPECT_FALSE(hint->HasFrame());
    EXPECT_TRUE(Quads(*hint).empty());
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(HintItemTest, ElementsAreFoundByNameAndUnnamedOnesNeverShareOne)
{
    const uint32_t before = HintItem::GetUnnamedCount();
    auto elements = Make("Elements");
    auto other = Make("Other");
    // The counter is shared by all items: Elements' one unnamed text is named by the old count,
    // Other's by the next.
    EXPECT_EQ(HintItem::GetUnnamedCount(), before + 2);
    EXPECT_NE(elements->GetText(std::to_string(before)), nullptr);
    EXPECT_EQ(other->GetText(std::to_string(before)), nullptr);
    EXPECT_NE(other->GetText(std::to_string(before + 1)), nullptr);
    EXPECT_TRUE(elements->HasImage("pic"));
    // A sound element becomes neither an image nor a text.
    EXPECT_FALSE(elements->HasImage("ignored"));
    EXPECT_EQ(elements->GetText("ignored"), nullptr);

    elements->SetText("title", u"Level 3");
    EXPECT_EQ(elements->GetText("title")->GetText(), u"Level 3");
    elements->SetElementValue("title", 42u);
    EXPECT_EQ(elements->GetText("title")->GetText(), u"42");
    elements->SetElementPos("title", 50, 40);
    // The 80 x 20 area keeps its size when moved: (50,40) to (130,60).
    EXPECT_EQ(Edges(elements->GetText("title")->GetTextArea()), (E{50, 40, 130, 60}));
    // Unknown names change nothing and fail nothing.
    elements->SetText("nothing", u"x");
    elements->SetElementValue("nothing", 1u);
    elements->SetElementPos("nothing", 1, 1);

    // The picture is drawn inside the window at its own position, which stays its own.
    elements->SetPosition(Corvane::Vector2(100, 100));
    // The picture is placed relative to the window's top-left (106,113).
    EXPECT_TRUE(Has(Quads(*elements), 106 + 5, 113 + 6));
    elements->SetElementPos("pic", 20, 30);
    EXPECT_TRUE(Has(Quads(*elements), 106 + 20, 113 + 30));
    EXPECT_TRUE(Has(Quads(*elements), 106 + 20, 113 + 30));
    // The texts' areas move with the window only while they are drawn.
    EXPECT_EQ(Edges(elements->GetText("title")->GetTextArea()), (E{50, 40, 130, 60}));
}

TEST_F(HintItemTest, IsClickedOnlyByAPressInsideItsRectangle)
{
    auto hint = Make("Plain");
    hint->SetPosition(Corvane::Vector2(900, 700)); // up and left: (700, 640)-(900, 700)
    Mouse(800, 650, false);
    EXPECT_FALSE(hint->IsClicked());
    Mouse(800, 650, true);
    // Only the frame in which the button goes down inside the rectangle counts.
    EXPECT_TRUE(hint->IsClicked());
    Mouse(800, 650, true); // held, not pressed again
    EXPECT_FALSE(hint->IsClicked());
    Mouse(700, 640, false);
    Mouse(700, 640, true); // the edges count
    EXPECT_TRUE(hint->IsClicked());
    Mouse(901, 650, false);
    Mouse(901, 650, true);
    // One pixel past the right edge is outside.
    EXPECT_FALSE(hint->IsClicked());
}

} // namespace
