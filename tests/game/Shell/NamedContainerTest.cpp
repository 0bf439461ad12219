/*
 * Tests a container of named children through Probe, which writes each update, each draw with its
 * draw pass, and its own deletion into a journal the test holds. Each test then checks the order
 * of the calls and which children the container deleted. The cases are a name used twice, a child
 * added to the draw list again, an update that stops early, removing and replacing, and deleting
 * every child early.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NamedContainer.h"

namespace {

// A child that writes what happens to it into a shared journal.
class Probe : public Blank {
public:
    // The journal is held by reference and must outlive the probe; result is what every Update
    // returns.
    Probe(std::string name, std::vector<std::string>& journal, bool result = true)
        : mName(std::move(name)), mJournal(journal), mResult(result) {}
    // Logging the deletion shows which children the container deleted, and in what order.
    ~Probe() override { mJournal.push_back("delete " + mName); }
    void Load() override {}
    void Init() override {}
    bool Update(float) override
    {
        mJournal.push_back("update " + mName);
        return mResult;
    }
    // The draw pass tells apart the draws of a child that stands twice in the draw list.
    void Draw() override { mJournal.push_back("draw " + mName + " " + std::to_string(GetDrawPass())); }

private:
    std::string mName;
    std::vector<std::string>& mJournal;
    bool mResult;
};

using Journal = std::vector<std::string>;

} // namespace

TEST(NamedContainer, TwoChildrenUnderOneNameAreBothWalkedButOnlyTheFirstIsOwned)
{
    Journal journal;
    // Made outside the block because the container never deletes it, so the test deletes it at the
    // end.
    auto* second = new Probe("b", journal);
    {
        NamedContainer list;
        auto* first = new Probe("a", journal);
        list.Add("x", first, true);
        list.Add("x", second, true);
        EXPECT_EQ(list.GetByName("x"), first);
        EXPECT_EQ(list.Count(), 2u);
        EXPECT_TRUE(list.UpdateList(0.1f));
        list.DrawList();
        EXPECT_EQ(journal, (Journal{"update a", "update b", "draw a 0", "draw b 0"}));
        journal.clear();
    }
    // Only "delete a" is logged: of the two Adds under "x", only the first made the container the
    // owner.
    EXPECT_EQ(journal, (Journal{"delete a"}));
    delete second;
}

TEST(NamedContainer, DrawPassesCountRepeatsAndDisabledChildrenAreSkipped)
{
    Journal journal;
    NamedContainer list;
    auto* a = new Probe("a", journal);
    auto* b = new Probe("b", journal);
    list.Add("a", a, true);
    list.Add("b", b, true);
    list.AddToDrawList(a);
    list.DrawList();
    list.DrawList();
    // With a in the draw list twice, each DrawList draws a at pass 0, then b, then a again at pass
    // 1.
    EXPECT_EQ(journal, (Journal{"draw a 0", "draw b 0", "draw a 1", "draw a 0", "draw b 0", "draw a 1"}));
    journal.clear();
    b->SetEnabled(false);
    list.DrawList();
    EXPECT_EQ(journal, (Journal{"draw a 0", "draw a 1"}));
    EXPECT_EQ(b->GetDrawPass(), 1u) << "a disabled child keeps its old pass";
}

TEST(NamedContainer, UpdateStopsAtTheFirstFalse)
{
    Journal journal;
    NamedContainer list;
    list.Add("a", new Probe("a", journal, false), false);
    list.Add("b", new Probe("b", journal), false);
    // a answers false, so b is never updated and UpdateList returns that false.
    EXPECT_FALSE(list.UpdateList(0.0f));
    EXPECT_EQ(journal, (Journal{"update a"}));
}

TEST(NamedContainer, RemovingAndReplacing)
{
    Journal journal;
    NamedContainer list;
    Probe unnamed("u", journal);
    list.Add("a", new Probe("a", journal), true);
    list.AddToDrawList(&unnamed);
    list.RemoveObject(&unnamed); // not named: leaves both lists, not deleted
    list.Remove("missing");
    Probe fresh("f", journal);
    Blank* old = list.GetByName("a");
    // Replace does not delete the old child, so the test deletes it.
    list.Replace("a", &fresh);
    EXPECT_EQ(list.GetByIndex(0), &fresh);
    EXPECT_EQ(list.GetByIndex(1), nullptr);
    delete old;
    journal.clear();
    list.DrawList();
    // Only fresh is drawn, because RemoveObject also took unnamed off the draw list.
    EXPECT_EQ(journal, (Journal{"draw f 0"}));
    list.Replace("a", new Probe("n", journal)); // the container owns the newcomer again
    journal.clear();
    list.Remove("a");
    EXPECT_EQ(journal, (Journal{"delete n"}));
    EXPECT_EQ(list.Count(), 0u);
}

TEST(NamedContainer, DeletingEveryChildEarlyLeavesNothingToWalk)
{
    // A derived container may clear early (its destructor, before its own members go).
    class Clearing : public NamedContainer {
    public:
        using NamedContainer::DeleteAll;
    };
    Journal journal;
    Clearing list;
    list.Add("a", new Probe("a", journal), true);
    list.Add("b", new Probe("b", journal), true);
    // Deletes in the order of adding and empties the container, so the later UpdateList returns
    // true with nothing to walk.
    list.DeleteAll();
    EXPECT_EQ(journal, (Journal{"delete a", "delete b"}));
    EXPECT_EQ(list.Count(), 0u);
    journal.clear();
    EXPECT_TRUE(list.UpdateList(0.1f));
    list.DrawList();
    EXPECT_TRUE(journal.empty());
}
