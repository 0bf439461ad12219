#include <gtest/gtest.h>

#include "Gui/Alignment.h"
#include "GuiFixture.h"

using namespace Corvane;
using GuiFixture::Probe;

namespace {

// One element at (100, 100) of size 50 x 20 in a registered container at the origin.
class Element : public GuiFixture::Gui {
protected:
    Element() { panel->AddGuiElement(probe, "button", "OK"); world->EndFrame(); }
    void Click(float x, float y) { Frame(x, y, true); world->Input(x, y, false); }
    GuiContainer* panel = Build("{}");
    Probe* probe = new Probe("OK", Rect(0, 0, 50, 20), Vector2(100, 100));
};

} // namespace

TEST_F(Element, AnActivationStaysAtTheFrontUntilPoppedAndComesOnce)
{
    Click(120, 110);
    EXPECT_EQ(world->gui.GetMessage(), probe);
    EXPECT_FALSE(probe->IsLatched());
    world->gui.Update(); // the game's update returned false: nothing popped
    world->Input(120, 110, false);
    EXPECT_EQ(world->gui.GetMessage(), probe);
    world->gui.PopMessage();
    world->Input(120, 110, false);
    EXPECT_EQ(world->gui.GetMessage(), nullptr);
    world->gui.PopMessage(); // on an empty queue: nothing
}

TEST_F(Element, PressOutsideDraggedOverAndReleasedActivatesAndTheHitAreaIncludesItsEdges)
{
    Frame(150.5f, 120, true);
    EXPECT_FALSE(probe->IsLatched());
    EXPECT_FALSE(probe->IsMouseOver());
    Click(150, 120);
    EXPECT_EQ(world->gui.GetMessage(), probe);
}

TEST_F(Element, PressOverThenReleaseOutsideActivatesNothing)
{
    Frame(120, 110, true);
    Frame(10, 10, true);
    EXPECT_EQ(probe->GetState(), GuiElement::STATE_PRESSED); // held elsewhere: nothing changes
    world->Input(10, 10, false);
    EXPECT_EQ(world->gui.GetMessage(), nullptr);
    EXPECT_EQ(probe->GetState(), GuiElement::STATE_NONE);
    EXPECT_FALSE(probe->IsLatched());
}

// Nor does a press that began while they were away take them once they are back: a window opened under a held
// button, the pointer then moved onto its button and released, acts on nothing; the next press acts.
TEST_F(Element, DisabledOrHiddenElementsIgnoreTheMouseAndAPressHeldAsTheyComeBack)
{
    probe->SetDisabled(true);
    Click(120, 110);
    EXPECT_EQ(world->gui.GetMessage(), nullptr);
    EXPECT_FALSE(probe->IsMouseOver());
    probe->SetDisabled(false);
    probe->SetVisible(false);
    Click(120, 110);
    EXPECT_EQ(world->gui.GetMessage(), nullptr);

    Frame(10, 10, true);
    probe->SetVisible(true);
    Frame(120, 110, true);
    world->Input(120, 110, false);
    EXPECT_EQ(world->gui.GetMessage(), nullptr) << "shown under a held press";
    world->EndFrame();
    Frame(10, 10, true);
    panel->SetDisabled(true);
    panel->SetDisabled(false);
    Frame(120, 110, true);
    world->Input(120, 110, false);
    EXPECT_EQ(world->gui.GetMessage(), nullptr) << "enabled under a held press";
    world->EndFrame();
    Click(120, 110);
    EXPECT_EQ(world->gui.GetMessage(), probe);
}

TEST_F(Element, AnActivatedElementThatGoesAwayLeavesTheQueue)
{
    auto* loose = new Probe("LOOSE", Rect(0, 0, 10, 10), Vector2(500, 500));
    loose->UpdatePos(Vector2());
    for (bool held : {true, false}) {
        Platform::InjectMouseMove(505, 505);
        Platform::InjectMouseButton(0, held);
        world->input.Update();
        loose->CheckMouse();
    }
    ASSERT_EQ(world->gui.GetMessage(), loose);
    delete loose;
    EXPECT_EQ(world->gui.GetMessage(), nullptr);
}

TEST_F(Element, WhileTheFirstChildHoldsThePressLaterChildrenGetNoHover)
{
    auto* second = new Probe("second", Rect(0, 0, 50, 20), Vector2(130, 100)); // overlaps the first
    panel->AddGuiElement(second, "button", "second");
    world->EndFrame();
    Frame(140, 110, true);
    EXPECT_TRUE(probe->IsLatched());
    EXPECT_FALSE(second->IsMouseOver());
    Frame(170, 110, true); // dragged onto the second alone: still no hover there until the release
    EXPECT_FALSE(second->IsMouseOver());
    EXPECT_EQ(second->GetState(), GuiElement::STATE_NONE);
    world->Input(170, 110, false);
    EXPECT_EQ(world->gui.GetMessage(), nullptr);
    EXPECT_EQ(second->GetState(), GuiElement::STATE_HOVER);
}

TEST_F(Element, OfTwoActivationsInOneFrameOnlyTheEarlierContainersIsQueued)
{
    auto* other = new Probe("B", Rect(0, 0, 50, 20), Vector2(100, 100));
    Build("{}", "Second")->AddGuiElement(other, "button", "B");
    world->EndFrame();
    Click(110, 110);
    EXPECT_EQ(world->gui.GetMessage(), probe);
    EXPECT_EQ(other->GetState(), GuiElement::STATE_NONE);
    EXPECT_FALSE(other->IsLatched());
    world->EndFrame();
    world->Input(110, 110, false);
    EXPECT_EQ(world->gui.GetMessage(), nullptr); // the dropped one does not come later
}

TEST_F(Element, NamesDifferingOnlyInCaseAreDuplicatesFoundInAnyCaseAndKeptAsWritten)
{
    auto* first = new Probe("Ok_Button", Rect());
    ASSERT_TRUE(panel->AddGuiElement(first, "button", first->GetName()));
    Probe second("OK_BUTTON", Rect()); // refused: neither listed nor deleted by the container
    EXPECT_FALSE(panel->AddGuiElement(&second, "button", second.GetName()));
    EXPECT_TRUE(asserts.Saw("Gui Element with the name ok_button already exists. (GuiContainer::AddGuiElement)"));
    EXPECT_EQ(panel->GetCount(), 2u);
    EXPECT_EQ(panel->GetByName("OK_BUTTON"), first);
    EXPECT_EQ(panel->GetByName("ok_butto"), nullptr);
    EXPECT_EQ(first->GetName(), "Ok_Button");
    EXPECT_EQ(panel->GetByIndex(1), first);
    EXPECT_EQ(panel->GetByIndex(2), nullptr);
    EXPECT_TRUE(asserts.Saw("index>size (GuiContainer::GetByIndex)"));
}

TEST_F(Element, ContainersOfTheSameNameAreRefused)
{
    TestSupport::WriteFile("again.gui", "panel = {}\n");
    EXPECT_EQ(world->gui.CreateContainer("again.gui", "panel"), panel); // the one registered
    EXPECT_TRUE(asserts.Saw("Gui Element with the name panel already exists."));
    class Window : public GuiContainer {
    public:
        Window() { mName = "Options"; }
    };
    auto* window = new Window();
    EXPECT_TRUE(world->gui.AddContainer(window));
    EXPECT_EQ(world->gui.GetByName("OPTIONS"), window);
    Window again; // refused, it stays the caller's
    EXPECT_FALSE(world->gui.AddContainer(&again));
    EXPECT_EQ(world->gui.GetCount(), 2u);
}

TEST_F(Element, AMissingLayoutTableGivesAnEmptyContainer)
{
    TestSupport::WriteFile("other.gui", "Other = {}\n");
    GuiContainer* container = world->gui.CreateContainer("other.gui", "Missing");
    EXPECT_EQ(asserts.Count(), 0u);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->GetCount(), 0u);
    EXPECT_EQ(world->gui.GetByName("missing"), container);
}

TEST_F(Element, TheAlignmentPlacesTheWindowByItsAnchorAndItsChildrenFromThere)
{
    GuiContainer* dialog = Build(
        R"({Pos = {500, 400}, HAlign = "center", VAlign = "bottom", WinEx = {WinSize = {100, 60}}})", "Dialog");
    EXPECT_EQ(dialog->GetAlignment(), uint32_t(ALIGN_HCENTER | ALIGN_BOTTOM));
    EXPECT_EQ(dialog->GetAbsPos(), Vector2(450, 340));
    // It lies over the window's size, or an unframed picture's source size.
    const Rect area = dialog->GetArea();
    EXPECT_EQ(Vector2(area.right, area.bottom), Vector2(550, 400));
    const Rect picture = Build(R"({Image = "white.png", Pos = {10, 20}, SrcRect = {4, 4, 34, 44}})", "Picture")->GetArea();
    EXPECT_EQ(Vector2(picture.left, picture.bottom), Vector2(10, 60));
    auto* child = new Probe("p", Rect(), Vector2(10, 20));
    dialog->AddGuiElement(child, "button", "p");
    dialog->UpdatePos(Vector2(600, 100));
    world->gui.Update();
    EXPECT_EQ(child->GetAbsPos(), Vector2(560, 60));
    // Alignment words are exact: "Center" is no alignment.
    EXPECT_EQ(Build(R"({HAlign = "Center", VAlign = "middle"})", "Loose")->GetAlignment(), 0u);
}

namespace {

// A framed window at (200.5, 100) of the given size, corners 10 x 10, from a source rectangle whose edge
// tiles are tileW wide and tileH high.
std::string NineSlice(float w, float h, float tileW, float tileH)
{
    auto n = [](float v) { return std::to_string(v); };
    return "{Image = \"white.png\", Pos = {200.5, 100}, SrcRect = {0, 0, " + n(20 + tileW) + ", " + n(20 + tileH) +
           "}, WinEx = {WinSize = {" + n(w) + ", " + n(h) + "}, AngleScrSize = {10, 10}}}";
}

} // namespace

TEST_F(Element, ANineSliceFillsTheWindowAndCutsTheTilesAtTheFarCorners)
{
    // 100 x 60 with 8-pixel tiles: trunc(100 / 8) + 1 = 13 top tiles from x + 10, cut at x + 90, so the
    // last three lie wholly beyond the cut and show nothing.
    GuiContainer* window = Build(NineSlice(100, 60, 8, 8), "Window");
    auto quads = Capture([&] { window->Draw(); });
    ASSERT_EQ(quads.size(), 4u + 10 + 10 + 5 + 5 + 50);
    EXPECT_EQ(Xs({quads.begin(), quads.begin() + 4}), (std::vector<float>{200, 290, 200, 290}));
    EXPECT_EQ(quads[2].y, 150.0f);
    std::vector<float> top;
    for (size_t q = 4; q < 24; q += 2) {
        EXPECT_EQ(quads[q].y, 100.0f);
        EXPECT_EQ(quads[q].uLeft, 10.0f); // the top edge's source
        EXPECT_EQ(quads[q + 1].y, 150.0f);
        top.push_back(quads[q].x);
    }
    EXPECT_EQ(top.front(), 210.0f);
    EXPECT_EQ(top.back(), 282.0f);
    EXPECT_LE(top.back() + quads[22].w, 290.5f);
}

TEST_F(Element, TilesWithoutSizeAreSkippedAndTileCountsAreCapped)
{
    // No tile width: no top, bottom or middle tiles; the side edges still tile.
    GuiContainer* flat = Build(NineSlice(100, 60, 0, 8), "Flat");
    EXPECT_EQ(Capture([&] { flat->Draw(); }).size(), 4u + 5 + 5);
    GuiContainer* thin = Build(
        R"({Image = "white.png", SrcRect = {0, 0, 20.001, 20}, WinEx = {WinSize = {100, 60}, AngleScrSize = {10, 10}}})",
        "Thin");
    EXPECT_EQ(Capture([&] { thin->Draw(); }).size(), 4u + 2 * size_t(GuiContainer::kMaxTiles));
}
