/*
 * Checks how the GUI manager registers containers and queues activations. SetUp builds two empty
 * registered containers and puts one probe in each over the same area, so one click hits both.
 * Click presses through Frame and releases through Input, which leaves the activation in the queue
 * to read. mAsserts records engine asserts so the duplicate-name test can check the message.
 */
#include <gtest/gtest.h>

#include "GuiFixture.h"

using namespace Corvane;
using GuiFixture::Probe;

namespace {

class Manager : public ::testing::Test {
protected:
    // Two registered containers, each with one element over the same area (100, 100)-(150, 120).
    void SetUp() override
    {
        // Registered in this order, First has index 0 and Second index 1.
        mFirst = GuiFixture::MakeContainer(mWorld.gui, "First", "{}");
        mSecond = GuiFixture::MakeContainer(mWorld.gui, "Second", "{}");
        mA = new Probe("A", Rect(0, 0, 50, 20), Vector2(100, 100));
        mB = new Probe("B", Rect(0, 0, 50, 20), Vector2(100, 100));
        mFirst->AddGuiElement(mA, "button", "A");
        mSecond->AddGuiElement(mB, "button", "B");
        mWorld.EndFrame();
    }

    void Click()
    {
        mWorld.Frame(110, 110, true);
        mWorld.Input(110, 110, false);
    }

    GuiFixture::World mWorld;
    TestSupport::AssertRecorder mAsserts;
    GuiContainer* mFirst = nullptr;
    GuiContainer* mSecond = nullptr;
    Probe* mA = nullptr;
    Probe* mB = nullptr;
};

} // namespace

TEST_F(Manager, OfTwoActivationsInOneFrameOnlyTheEarlierContainersIsQueued)
{
    // Both probes are under the click; only A, from the earlier container, is queued, and B ends
    // neither pressed nor latched.
    Click();
    EXPECT_EQ(mWorld.gui.GetMessage(), mA);
    EXPECT_EQ(mB->GetState(), GuiElement::STATE_NONE);
    EXPECT_FALSE(mB->IsLatched());
    mWorld.EndFrame();
    EXPECT_EQ(mWorld.gui.GetMessage(), nullptr); // the dropped one does not come later
}

TEST_F(Manager, TheFrontMessageStaysUntilPoppedAndReadsTheSameTwice)
{
    Click();
    EXPECT_EQ(mWorld.gui.GetMessage(), mA);
    EXPECT_EQ(mWorld.gui.GetMessage(), mA);
    // Update alone does not consume the message; only PopMessage does.
    mWorld.gui.Update();
    EXPECT_EQ(mWorld.gui.GetMessage(), mA);
    mWorld.gui.PopMessage();
    EXPECT_EQ(mWorld.gui.GetMessage(), nullptr);
    mWorld.gui.PopMessage(); // on an empty queue: nothing
    EXPECT_EQ(mWorld.gui.GetMessage(), nullptr);
}

TEST_F(Manager, ContainersAreRegisteredAsMainUnderTheirTableName)
{
    // The name lookup ignores case: "FIRST" finds the container named "First".
    EXPECT_EQ(mWorld.gui.GetByName("FIRST"), mFirst);
    EXPECT_EQ(mFirst->GetName(), "First");
    EXPECT_EQ(mFirst->GetKind(), "main");
    EXPECT_EQ(mWorld.gui.GetByIndex(1), mSecond);
}

TEST_F(Manager, ASecondContainerOfTheSameNameIsRefused)
{
    // A duplicate name, whatever its case, raises the assert and returns the container already
    // registered; the count stays 2.
    GuiContainer* again = GuiFixture::MakeContainer(mWorld.gui, "first", "{}");
    EXPECT_TRUE(mAsserts.Saw("Gui Element with the name first already exists. (GuiContainer::AddGuiElement)"));
    EXPECT_EQ(again, mFirst); // the one registered under that name
    EXPECT_EQ(mWorld.gui.GetCount(), 2u);

    // Stands for a window the game built itself: refused, it stays the caller's.
    class Named : public GuiContainer {
    public:
        Named() { mName = "Second"; }
    } named;
    // AddContainer reports the refusal by returning false.
    EXPECT_FALSE(mWorld.gui.AddContainer(&named));
    EXPECT_EQ(mWorld.gui.GetCount(), 2u);
}

TEST_F(Manager, AddContainerTakesACallersContainer)
{
    class Window : public GuiContainer {
    public:
        Window() { mName = "Options"; }
    };
    // The test does not delete the window after adding it, leaving it with the manager.
    auto* window = new Window();
    EXPECT_TRUE(mWorld.gui.AddContainer(window));
    EXPECT_EQ(mWorld.gui.GetByName("options"), window);
    // An added container gets kind "main", like the ones CreateContainer makes.
    EXPECT_EQ(window->GetKind(), "main");
}

TEST(ManagerAccessor, ReportsWhenNoManagerExists)
{
    // With no GuiManager alive the accessor returns null and raises the assert that the recorder
    // catches.
    TestSupport::AssertRecorder asserts;
    EXPECT_EQ(_GetGuiManager(), nullptr);
    EXPECT_TRUE(asserts.Saw("GuiManager::mSingleton==NULL"));
}
