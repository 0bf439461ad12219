/*
 * Checks GuiContainer: children named case-insensitively with duplicates refused, lookup by index,
 * how a child's held press keeps hover from later children, placement of children from the
 * container's position during the update pass, what disabling stops, window alignment by anchor,
 * which frame keys are read, and the empty container a missing layout gives. Tests use either a
 * bare GuiContainer or one made and registered through the fixture's world. The elements are Probe
 * objects that count their updates and draws.
 */
#include <gtest/gtest.h>

#include "Gui/Alignment.h"
#include "GuiFixture.h"

using namespace Corvane;
using GuiFixture::Probe;

namespace {

class Container : public ::testing::Test {
protected:
    GuiFixture::World mWorld;
    TestSupport::AssertRecorder mAsserts;
};

// Exact float comparison, which holds here because every position is a sum of small whole numbers.
bool Same(const Vector2& a, float x, float y)
{
    return a.x == x && a.y == y;
}

} // namespace

TEST_F(Container, NamesDifferingOnlyInCaseAreDuplicatesFoundInAnyCaseAndKeptAsWritten)
{
    GuiContainer container;
    // Heap-allocated because an accepted element is handed to the container; the refused one lives
    // on the stack.
    auto* first = new Probe("Ok_Button", Rect());
    ASSERT_TRUE(container.AddGuiElement(first, "button", first->GetName()));
    Probe second("OK_BUTTON", Rect());
    EXPECT_FALSE(container.AddGuiElement(&second, "button", second.GetName()));
    // The message shows the name lower-cased, while the stored name stays as written.
    EXPECT_TRUE(mAsserts.Saw("Gui Element with the name ok_button already exists. (GuiContainer::AddGuiElement)"));
    // The refused element is not half kept: the container neither lists nor deletes it.
    EXPECT_EQ(container.GetCount(), 1u);
    EXPECT_EQ(container.GetByName("OK_BUTTON"), first);
    // A prefix of the name does not match.
    EXPECT_EQ(container.GetByName("ok_butto"), nullptr);
    EXPECT_EQ(first->GetName(), "Ok_Button");
    EXPECT_EQ(first->GetKind(), "button");
}

TEST_F(Container, GetByIndexFollowsInsertionAndRefusesPastTheEnd)
{
    GuiContainer container;
    auto* b = new Probe("b", Rect());
    auto* a = new Probe("a", Rect());
    container.AddGuiElement(b, "text", "b");
    container.AddGuiElement(a, "text", "a");
    EXPECT_EQ(container.GetByIndex(0), b);
    EXPECT_EQ(container.GetByIndex(1), a);
    // In-range calls raise no assertion; index 2 past the two children returns null with one.
    EXPECT_EQ(mAsserts.Count(), 0u);
    EXPECT_EQ(container.GetByIndex(2), nullptr);
    EXPECT_TRUE(mAsserts.Saw("index>size (GuiContainer::GetByIndex)"));
}

TEST_F(Container, WhileTheFirstChildHoldsThePressLaterChildrenGetNoHover)
{
    GuiContainer* container = GuiFixture::MakeContainer(mWorld.gui, "Panel", "{}");
    auto* first = new Probe("first", Rect(0, 0, 100, 100));
    // At x 50 the second spans 50..150, so a press at (60, 10) lies over both.
    auto* second = new Probe("second", Rect(0, 0, 100, 100), Vector2(50, 0)); // overlaps the first
    container->AddGuiElement(first, "button", "first");
    container->AddGuiElement(second, "button", "second");
    mWorld.EndFrame();

    mWorld.Frame(60, 10, true);
    EXPECT_TRUE(first->IsLatched());
    EXPECT_FALSE(second->IsMouseOver());
    // Held and dragged onto the second alone: still no hover there until the release.
    mWorld.Frame(140, 10, true);
    EXPECT_FALSE(second->IsMouseOver());
    EXPECT_EQ(second->GetState(), GuiElement::STATE_NONE);
    mWorld.Input(140, 10, false);
    EXPECT_EQ(mWorld.gui.GetMessage(), nullptr);
    EXPECT_TRUE(second->IsMouseOver());
    EXPECT_EQ(second->GetState(), GuiElement::STATE_HOVER);
}

TEST_F(Container, ChildrenArePlacedFromTheContainersPositionInTheUpdatePass)
{
    GuiContainer* container = GuiFixture::MakeContainer(mWorld.gui, "Panel", "{Pos = {200, 100}}");
    auto* probe = new Probe("p", Rect(), Vector2(10, 20));
    container->AddGuiElement(probe, "button", "p");
    // Adding does not place the child; only the update pass does, giving 200 + 10 and 100 + 20.
    EXPECT_TRUE(Same(probe->GetAbsPos(), 0, 0));
    mWorld.gui.Update();
    EXPECT_TRUE(Same(probe->GetAbsPos(), 210, 120));
    EXPECT_EQ(probe->updates, 1);
}

TEST_F(Container, ADisabledContainerNeitherTestsNorPlacesNorUpdatesButStillDraws)
{
    GuiContainer* container = GuiFixture::MakeContainer(mWorld.gui, "Panel", "{}");
    auto* probe = new Probe("p", Rect(0, 0, 10, 10), Vector2(5, 5));
    container->AddGuiElement(probe, "button", "p");
    // (7, 7) lies inside the probe at 5..15, so the frame marks it mouse-over and updates it once.
    mWorld.Frame(7, 7, false);
    EXPECT_TRUE(probe->IsMouseOver());
    EXPECT_EQ(probe->updates, 1);

    container->SetDisabled(true);
    EXPECT_FALSE(probe->IsMouseOver()); // disabling forgets the children's mouse state
    // While disabled, moving the container leaves the child at (5, 5) and it gets no further
    // update or mouse state.
    container->UpdatePos(Vector2(300, 300));
    mWorld.Frame(7, 7, true);
    mWorld.Input(7, 7, false);
    EXPECT_EQ(mWorld.gui.GetMessage(), nullptr);
    EXPECT_EQ(probe->GetState(), GuiElement::STATE_NONE);
    EXPECT_EQ(probe->updates, 1);
    EXPECT_TRUE(Same(probe->GetAbsPos(), 5, 5));
    container->Draw();
    EXPECT_EQ(probe->draws, 1);
}

TEST_F(Container, TheAlignmentPlacesTheWindowByItsAnchor)
{
    // Centred over a 100 x 60 window, with its bottom at the anchor: x = 500 - 50 = 450, y = 400 -
    // 60 = 340.
    GuiContainer* container = GuiFixture::MakeContainer(
        mWorld.gui, "Dialog",
        R"({Pos = {500, 400}, HAlign = "center", VAlign = "bottom", WinEx = {WinSize = {100, 60}}})");
    EXPECT_EQ(container->GetAlignment(), uint32_t(ALIGN_HCENTER | ALIGN_BOTTOM));
    EXPECT_TRUE(Same(container->GetAbsPos(), 450, 340));
    EXPECT_TRUE(Same(container->GetAlignPoint(), 500, 400));
    // The anchor moves with UpdatePos: 600 - 50 = 550 and 100 - 60 = 40.
    container->UpdatePos(Vector2(600, 100));
    EXPECT_TRUE(Same(container->GetAbsPos(), 550, 40));

    GuiContainer* right = GuiFixture::MakeContainer(
        mWorld.gui, "Right", R"({Pos = {500, 400}, HAlign = "right", VAlign = "center", WinEx = {WinSize = {100, 60}}})");
    // Right and centre: 500 - 100 = 400 and 400 - 30 = 370.
    EXPECT_TRUE(Same(right->GetAbsPos(), 400, 370));
    EXPECT_TRUE(Same(right->GetAlignPoint(), 500, 400));
}

TEST_F(Container, AlignmentWordsAreExactAndCaseSensitive)
{
    // "Center" and "middle" match no alignment word, so the window sits with its top-left at Pos.
    GuiContainer* container = GuiFixture::MakeContainer(
        mWorld.gui, "Dialog", R"({Pos = {500, 400}, HAlign = "Center", VAlign = "middle", WinEx = {WinSize = {100, 60}}})");
    EXPECT_EQ(container->GetAlignment(), 0u);
    EXPECT_TRUE(Same(container->GetAbsPos(), 500, 400));
}

TEST_F(Container, FrameKeysCountOnlyWhereTheyBelong)
{
    // No "WinEx": "AngleScrSize" at the top is nobody's key; no "Image": "SrcRect" is not stored.
    GuiContainer* plain = GuiFixture::MakeContainer(
        mWorld.gui, "Plain", R"({SrcRect = {0, 0, 64, 32}, AngleScrSize = {10, 10}, WinSize = {100, 60}})");
    EXPECT_FALSE(plain->IsFramed());
    EXPECT_EQ(plain->GetSrcRect().right, 0.0f);
    EXPECT_EQ(plain->GetCornerSize().x, 0.0f);

    GuiContainer* framed = GuiFixture::MakeContainer(
        mWorld.gui, "Framed", R"({WinEx = {WinSize = {100, "wide"}, AngleScrSize = {10, 12}}})");
    EXPECT_TRUE(framed->IsFramed());
    EXPECT_EQ(framed->GetWinSize().x, 0.0f); // not all numbers: left at the default
    EXPECT_EQ(framed->GetCornerSize().y, 12.0f);
}

// The file lacks the table, so the check fires, yet an empty container is still made and
// registered under the lower-cased name.
TEST_F(Container, AMissingLayoutTableGivesAnEmptyContainer)
{
    TestSupport::WriteFile("other.gui", "Other = {}\n");
    GuiContainer* container = mWorld.gui.CreateContainer("other.gui", "Missing");
    EXPECT_TRUE(mAsserts.Saw("Missing not found: other.gui (GuiManager::CreateContainer)"));
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->GetCount(), 0u);
    EXPECT_EQ(mWorld.gui.GetByName("missing"), container);
}
