// The tutorial over a scratch script on the text farm as level 1: a tip's countdown, its hint clicked
// away, the end of a lesson, the locks and the stopped clock, tips switched off, the record, a script
// with broken entries, and level 1's first rules on the garden bed.

#include <gtest/gtest.h>

#include "../Level/LevelFixture.h"
#include "Entity/EntityManager.h"
#include "Game/Education.h"
#include "Game/EducationManager.h"
#include "Util/HintItem.h"
#include "Util/HintManager.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

using namespace LevelFixture;

namespace {

// Two lessons: 0 of three tips (a clicked one after 2.5 s, a locked one, one the rules close), 1 of one.
constexpr const char* kScript = R"(
HintList = { "TipA", "TipB", "TipC", "TipD" }
local function Tip() return { data = { delay = 1.1, isClickable = 1,
	windowStyle = { Image = "gui/hintframe.png", SrcRect = { 0, 0, 64, 64 }, WinSize = { 200, 60 }, AngleScrSize = { 16, 16 } } } } end
TipA = Tip() TipB = Tip() TipC = Tip() TipD = Tip()
Education = {
	{ iGroup = 0, hintName = "TipA", eventType = 0, startTime = 2.5, hintPos = { 400, 300 } },
	{ iGroup = 0, hintName = "TipB", eventType = 0, startTime = 0, lock = 1, hintPos = { 400, 300 } },
	{ iGroup = 0, hintName = "TipC", eventType = 1, startTime = -1, hintPos = { 400, 300 } },
	{ iGroup = 1, hintName = "TipD", eventType = 0, startTime = 0, hintPos = { 600, 300 } },
	{ hintName = "Lost", eventType = 0 },
}
)";

// The tutorial of a level other than those with rules, so that the tips run on their own times.
class Lessons : public World {
protected:
    Lessons()
    {
        TestSupport::WriteFile(std::string(kFolder) + "/Lesson.lua", kScript);
        Build(Farm(), 5);
        tutorial = std::make_unique<Education>("Lesson.lua");
        tutorial->Load();
    }
    // One frame: the pointer and button, the tutorial, then the hints.
    void Frame(float dt, float x = 5, float y = 5, bool down = false)
    {
        Input(x, y, down);
        tutorial->Update(dt);
        main.GetHintManager()->Update(dt);
    }
    void Run(float seconds, float dt = 0.05f)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
            Frame(dt);
    }
    // A click in the middle of the hint on screen.
    void ClickHint(const std::string& name)
    {
        HintItem* item = main.GetHintManager()->GetByName(name);
        ASSERT_NE(item, nullptr);
        const Corvane::Rect r = item->GetClickRect();
        Frame(0.01f, (r.left + r.right) / 2, (r.top + r.bottom) / 2, true);
        Frame(0.01f, (r.left + r.right) / 2, (r.top + r.bottom) / 2, false);
    }
    HintManager& Hints() { return *main.GetHintManager(); }
    std::unique_ptr<Education> tutorial;
};

} // namespace

TEST_F(Lessons, TheScriptsTipsFormTheirLessonsAndATipWithoutALessonIsLeftOut)
{
    ASSERT_EQ(tutorial->GetGroups().size(), 2u);
    EXPECT_EQ(tutorial->GetGroups().at(0).events.size(), 3u);
    EXPECT_EQ(tutorial->GetGroups().at(1).events.size(), 1u);
    EXPECT_EQ(tutorial->GetGroups().at(0).events[1].lock, 1);
    EXPECT_EQ(tutorial->GetGroups().at(0).events[2].startTime, EducationEvent::kUnarmed);
    EXPECT_EQ(asserts.Count(), 0u);
    // The hints came with the script.
    EXPECT_NE(Hints().GetByName("TipA"), nullptr);
}

TEST_F(Lessons, ATipShowsAfterItsTimeAndTheHintsDelayAndAClickInsideItMovesOn)
{
    Run(2.4f);
    EXPECT_FALSE(Hints().IsCurrent("TipA"));
    EXPECT_EQ(tutorial->GetLocalIndex(), 0);
    Run(0.2f);
    EXPECT_TRUE(Hints().IsCurrent("TipA")) << Hints().GetCurrentName();
    // A click outside the hint does nothing.
    Frame(0.01f, 5, 5, true);
    Frame(0.01f, 5, 5, false);
    EXPECT_EQ(tutorial->GetLocalIndex(), 0);
    ClickHint("TipA");
    EXPECT_EQ(tutorial->GetLocalIndex(), 1);
}

TEST_F(Lessons, ALockedTipHoldsTheGameStillUntilItIsClickedAway)
{
    Run(2.6f);
    ClickHint("TipA");
    Run(0.2f);
    ASSERT_EQ(tutorial->GetLocalIndex(), 1);
    EXPECT_TRUE(Education::IsTimeLocked());
    EXPECT_NE(gClickBlockGame, 0);
    // The level's clock stands still while the lock holds.
    const float before = Task().GetTime();
    level->Update(1.0f);
    EXPECT_EQ(Task().GetTime(), before);
    ClickHint("TipB");
    EXPECT_FALSE(Education::IsTimeLocked());
    EXPECT_EQ(gClickBlockGame, 0);
    level->Update(1.0f);
    EXPECT_GT(Task().GetTime(), before);
}

TEST_F(Lessons, TheLastTipOfALessonEndsIt)
{
    tutorial->StartCurrentEventLocked();
    EXPECT_TRUE(tutorial->NextTip());
    EXPECT_TRUE(tutorial->NextTip());
    EXPECT_EQ(tutorial->GetLocalIndex(), 2);
    tutorial->StartCurrentEvent();
    EXPECT_FALSE(tutorial->NextTip());
    const Education::Group& lesson = tutorial->GetGroups().at(0);
    EXPECT_TRUE(lesson.IsFinished());
    EXPECT_EQ(lesson.mILocal, 2u);
    EXPECT_EQ(lesson.events[2].startTime, EducationEvent::kUnarmed);
    EXPECT_FALSE(Education::IsTimeLocked());
    EXPECT_EQ(Hints().GetCurrentName(), "");
    // A finished lesson shows nothing more, and a further step leaves it finished on its last tip.
    Run(3.0f);
    EXPECT_EQ(Hints().GetCurrentName(), "");
    EXPECT_FALSE(tutorial->NextTip());
    EXPECT_EQ(tutorial->GetGroups().at(0).mILocal, 2u);
}

TEST_F(Lessons, TipsSwitchedOffHideAtOnceAndNothingIsPending)
{
    EducationManager& manager = *main.GetEducationManager();
    manager.Adopt(std::move(tutorial), 0);
    Education& running = *manager.GetEducation();
    EXPECT_TRUE(manager.IsEventPending());
    for (int i = 0; i < 60; ++i) {
        Input(5, 5, false);
        running.Update(0.05f);
        Hints().Update(0.05f);
    }
    ASSERT_TRUE(Hints().IsCurrent("TipA"));
    manager.SetTipsEnabled(false);
    EXPECT_EQ(Hints().GetCurrentName(), "");
    // Switched off in the settings, nothing is pending either way.
    manager.SetTipsEnabled(true);
    manager.SetEnabled(0);
    EXPECT_FALSE(manager.IsEventPending());
    manager.Destroy();
    EXPECT_FALSE(manager.IsEventPending());
    EXPECT_EQ(manager.GetLocalIndex(), -1);
    EXPECT_EQ(manager.GetGroupIndex(), -1);
}

TEST_F(Lessons, TheRecordRestoresEachLessonsTipAndWhetherItIsArmed)
{
    Run(2.6f);
    ClickHint("TipA");
    tutorial->NextTip(); // on to TipC, unarmed
    SaveWriter writer;
    tutorial->Save(writer);
    // 3 tips of 20 bytes and 5 of the lesson, 1 tip and 5, then 4 + 3.
    EXPECT_EQ(writer.GetBytes().size(), 3u * 20 + 5 + 20 + 5 + 7);

    Education again("Lesson.lua");
    again.Load();
    SaveReader reader(writer.GetBytes());
    again.Load(reader);
    EXPECT_TRUE(reader.Finished());
    EXPECT_EQ(again.GetLocalIndex(), 2);
    EXPECT_EQ(again.GetGroups().at(0).events[0].startTime, 0.0f);
    EXPECT_EQ(again.GetGroups().at(0).events[2].startTime, EducationEvent::kUnarmed);
    EXPECT_FALSE(again.IsCurrentEventTimed());
}

TEST_F(Lessons, ARecordPointingPastALessonOrToAMissingOneIsKeptInside)
{
    SaveWriter writer;
    for (int tip = 0; tip < 3; ++tip) {
        writer.I32(0), writer.F32(0), writer.F32(0), writer.F32(-1), writer.I32(0);
    }
    writer.U32(9), writer.U8(0);
    writer.I32(0), writer.F32(0), writer.F32(0), writer.F32(-1), writer.I32(0);
    writer.U32(0), writer.U8(0);
    writer.I32(7); // no lesson 7
    writer.U8(0), writer.U8(1), writer.U8(0);
    SaveReader reader(writer.GetBytes());
    tutorial->Load(reader);
    EXPECT_EQ(tutorial->GetGroupIndex(), 0);
    EXPECT_EQ(tutorial->GetLocalIndex(), 2);
    EXPECT_NE(tutorial->GetCurrentEvent(), nullptr);
}

TEST_F(Lessons, ALessonTheScriptLacksCountsAsFinished)
{
    TestSupport::WriteFile(std::string(kFolder) + "/Empty.lua", "Education = { { iGroup = 3, hintName = \"X\" } }\n");
    Education empty("Empty.lua");
    empty.Load();
    EXPECT_EQ(empty.GetCurrentEvent(), nullptr);
    for (int i = 0; i < 10; ++i)
        empty.Update(0.1f);
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_FALSE(empty.IsCurrentEventTimed());
}

// Level 1's lesson 0 on the text farm: the bed's click moves tip 1 on; tip 2 waits for an order and goes
// back to tip 1 when the bed is no longer clicked.
TEST_F(World, TheFirstLevelsRulesFollowTheGardenBed)
{
    Build(Farm(), 1);
    EducationManager& manager = *main.GetEducationManager();
    manager.Start("Education1.lua", 0, true);
    Education& tutorial = *manager.GetEducation();
    ASSERT_GE(tutorial.GetGroups().at(0).events.size(), 6u);
    tutorial.NextTip(); // the welcome read
    Entity* bed = level->GetEntityManager()->GetByType(5);
    ASSERT_NE(bed, nullptr);
    tutorial.Update(0.1f);
    EXPECT_EQ(tutorial.GetLocalIndex(), 1);
    Input(200, 200, true);
    bed->SetSecondField(0);
    bed->OnClick();
    Input(200, 200, false);
    tutorial.Update(0.1f);
    EXPECT_EQ(tutorial.GetLocalIndex(), 2);
    bed->ResetClick();
    tutorial.Update(0.1f);
    EXPECT_EQ(tutorial.GetLocalIndex(), 1);
    Input(200, 200, true);
    bed->SetSecondField(0);
    bed->OnClick();
    Input(200, 200, false);
    tutorial.Update(0.1f);
    bed->AddTask(0);
    tutorial.Update(0.1f);
    EXPECT_EQ(tutorial.GetLocalIndex(), 3);
}
