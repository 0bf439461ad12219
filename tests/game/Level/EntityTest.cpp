// The field objects' base: upgrades within the open level, the upgrade button's three states, sending a
// character, clicks, the saved record; their paid task queues; and the icon row that draws them and
// cancels a task for a refund.

#include "LevelFixture.h"

#include <cmath>

#include "Entity/EntityManager.h"
#include "Entity/EntityTaskManager.h"
#include "GUI/MoneyAnimation.h"
#include "Gui/GuiButton.h"
#include "Render/AnimatedSprite.h"
#include "Script/LuaScript.h"
#include "Sound/Sound.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

using namespace LevelFixture;

namespace {

// Each test starts on the farm level from the fixture; Flying reaches the level's object named
// MoneyAnimation, where refunds show up as flying items.
class Entities : public World {
protected:
    Entities() { Build(Farm()); }
    bool UpgradeHeard()
    {
        // True only when the sound exists and is playing at the moment of the call.
        Corvane::Sound* sound = sounds.GetByName("upgrade", false);
        return sound && sound->IsPlaying();
    }
    MoneyAnimation& Flying() { return *dynamic_cast<MoneyAnimation*>(level->GetByName("MoneyAnimation")); }
};

// A button read from a layout table the way the panel's pages make theirs: one animated sprite of two frames.
std::unique_ptr<Corvane::GuiButton> UpgradeButton()
{
    // The layout is written under kFolder, which World searches before the shipped media, so
    // LoadFile finds this file. Two frame columns give the button's sprite two frames: frame 0
    // while a step can be bought and frame 1 for a locked step.
    TestSupport::WriteFile(std::string(kFolder) + "/button.lua",
                           "Button = { Name = \"UPGRADE\", Pos = { 0, 0 }, Rect = { 0, 0, 40, 20 },\n"
                           "  Caption = \"\", TextNormal = { Font = \"font01.fnt\", TextArea = { 0, 0, 40, 20 } },\n"
                           "  AniSprNormal = { Image = \"gui/tasklist.png\", SrcRect = { 0, 0, 46, 23 },\n"
                           "                   Animation = { FramesCols = 2 } } }\n");
    Corvane::LuaScript script;
    script.LoadFile("button.lua");
    return std::make_unique<Corvane::GuiButton>(script.GetScriptGlobal("Button"));
}

std::u16string Label(Corvane::GuiButton& button)
{
    return button.GetLabel(Corvane::GuiButton::LOOK_NORMAL).GetText();
}

} // namespace

TEST_F(Entities, AnUpgradeStopsAtTheOpenLevelAndOnlyASuccessIsHeard)
{
    Probe probe(5);
    // With the record set to (4, 2), an upgrade from 2 is refused and one from 1 reaches 2, so
    // upgrades stop at 2 here even though the first value is higher.
    probe.GetCostRecord().SetLevels(4, 2);
    probe.SetCurrentUpgrade(2);
    // A refused upgrade leaves the level unchanged and plays no sound, so the "upgrade" sound is
    // heard only on a success.
    EXPECT_FALSE(probe.Upgrade());
    EXPECT_EQ(probe.GetCurrentUpgrade(), 2);
    EXPECT_FALSE(UpgradeHeard());
    probe.SetCurrentUpgrade(1);
    EXPECT_TRUE(probe.Upgrade());
    EXPECT_EQ(probe.GetCurrentUpgrade(), 2);
    EXPECT_TRUE(UpgradeHeard());
    // Init puts the upgrade back to 0.
    probe.Init();
    EXPECT_EQ(probe.GetCurrentUpgrade(), 0);
}

TEST_F(Entities, TheUpgradeButtonShowsTheMaxLevelThePriceOrALockedStep)
{
    auto button = UpgradeButton();
    Probe probe(5);
    probe.GetCostRecord().SetLevels(3, 1);
    Task().SetMoney(100);

    // At the last level the button shows the fixed glyph instead of a price and is disabled,
    // whatever price is passed in.
    probe.SetCurrentUpgrade(3);
    probe.UpdateUpgradeButton(button.get(), 50);
    EXPECT_EQ(Label(*button), u"\u263A");
    EXPECT_TRUE(button->IsDisabled());

    probe.SetCurrentUpgrade(0);
    // A price equal to the money (100 of 100) is enough, and the button stays enabled on frame 0.
    probe.UpdateUpgradeButton(button.get(), 100);
    EXPECT_EQ(Label(*button), u"100");
    EXPECT_FALSE(button->IsDisabled());
    EXPECT_EQ(button->GetAniSprite(Corvane::GuiButton::LOOK_NORMAL)->GetFrame(), 0);
    // Here the label still shows the price, but the button is disabled.
    probe.UpdateUpgradeButton(button.get(), 101); // more than the money
    EXPECT_EQ(Label(*button), u"101");
    EXPECT_TRUE(button->IsDisabled());

    probe.SetCurrentUpgrade(1); // the next level is not open yet
    probe.UpdateUpgradeButton(button.get(), 10);
    EXPECT_EQ(Label(*button), u"");
    EXPECT_TRUE(button->IsDisabled());
    // A step that is not yet open clears the label and switches the sprite to its locked frame.
    EXPECT_EQ(button->GetAniSprite(Corvane::GuiButton::LOOK_NORMAL)->GetFrame(), 1);
    // A null button has to be accepted.
    probe.UpdateUpgradeButton(nullptr, 10);
}

TEST_F(Entities, ACharacterIsSentToTheObjectsCellAndAClickNeedsTheHover)
{
    Probe probe(14);
    probe.SetIJ(6, 3);
    EXPECT_EQ(probe.GetPosition(), Corvane::Vector2(384, 112));
    // With no cell to fill, the call still reports success.
    EXPECT_TRUE(probe.SendPers(nullptr, 50));
    Cell cell;
    EXPECT_TRUE(probe.SendPers(&cell, 1));
    EXPECT_EQ(cell.i, 6u);
    EXPECT_EQ(cell.j, 3u);
    EXPECT_EQ(cell.target, &probe);

    probe.SetHitRect(Corvane::Rect(10, 10, 20, 20));
    // The probe is not registered with the level, so this input alone sets no hover. OnClick then
    // refuses and calls ChangeGui nothing.
    Input(15, 15, false);
    Input(15, 15, true);
    EXPECT_FALSE(probe.OnClick()); // the pointer left it: hover is -1
    EXPECT_EQ(probe.guiChanges, 0);
    // HitTest is what sets the hover. After it, OnClick succeeds, fills the panel once and records
    // click 1.
    EXPECT_TRUE(probe.HitTest(Corvane::Vector2(15, 15)));
    EXPECT_TRUE(probe.OnClick());
    EXPECT_EQ(probe.guiChanges, 1);
    EXPECT_EQ(probe.GetClick(), 1);
}

TEST_F(Entities, TheRecordRoundTripsAndABrokenOneChangesNothing)
{
    Probe saved(26);
    saved.SetCapacity(3);
    ASSERT_TRUE(saved.AddTask(89));
    ASSERT_TRUE(saved.AddTask(126));
    saved.SetCurrentUpgrade(2);
    saved.SetServiceSide(1);
    saved.SetBusy(1);
    saved.SetActive(0);
    SaveWriter writer;
    saved.Save(writer);
    // Byte 1 holds the type (26), bytes 6 and 7 hold the two queued tasks, and byte 8 holds the
    // capacity of 3.
    EXPECT_EQ(writer.GetBytes(), (std::vector<uint8_t>{0, 26, 2, 0, 0, 0, 89, 126, 3, 2, 0, 1, 1}));

    // The side is the level's layout: the object built from it keeps it, whatever the save says.
    Probe loaded(26);
    loaded.SetServiceSide(1);
    SaveReader reader(writer.GetBytes());
    // The object keeps its side from the level layout and takes every other field from the record,
    // so saving it again gives the same bytes.
    loaded.Load(reader);
    EXPECT_TRUE(reader.Finished());
    SaveWriter again;
    loaded.Save(again);
    EXPECT_EQ(again.GetBytes(), writer.GetBytes());
    Probe relaid(26);
    relaid.SetServiceSide(0);
    SaveReader older(writer.GetBytes());
    relaid.Load(older);
    EXPECT_TRUE(older.Finished());
    EXPECT_EQ(relaid.GetServiceSide(), 0);
    EXPECT_EQ(relaid.GetCurrentUpgrade(), 2);

    // Another type (another object's record, told as such), more tasks than room, more room than the icon
    // row, a side no object has, an active flag neither 0 nor 1, a short record.
    const std::vector<uint8_t> good = writer.GetBytes();
    // Each variant copies the good record and changes a single byte.
    auto with = [&good](size_t at, uint8_t value) {
        std::vector<uint8_t> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    // Each variant must fail and leave the fresh probe's defaults untouched: no tasks, capacity 5,
    // side unset and active 1. Load must therefore check the whole record before it assigns
    // anything. Only the changed type counts as meeting another object's record.
    for (const std::vector<uint8_t>& bad : {with(1, 27), with(8, 1), with(8, 6), with(2, 9), with(11, 7), with(0, 7),
                                            std::vector<uint8_t>(good.begin(), good.end() - 1)}) {
        Probe fresh(26);
        SaveReader broken(bad);
        fresh.Load(broken);
        EXPECT_TRUE(broken.Failed());
        EXPECT_EQ(broken.MetOtherObject(), bad == with(1, 27));
        EXPECT_EQ(fresh.GetCount(), 0u);
        EXPECT_EQ(fresh.GetCapacity(), 5);
        EXPECT_EQ(fresh.GetServiceSide(), Entity::kSideUnset);
        EXPECT_EQ(fresh.GetActive(), 1);
    }
}

TEST_F(Entities, ATaskIsQueuedOnlyWithRoomAndMoneyEnough)
{
    Probe probe(5);
    Task().SetMoney(100);
    probe.SetCapacity(1);
    // Task 84 costs 5 (100 becomes 95). The second 84 is refused for lack of room, not money, and
    // is not charged.
    EXPECT_TRUE(probe.AddTask(84)); // 5
    EXPECT_FALSE(probe.AddTask(84));
    EXPECT_EQ(Task().GetMoney(), 95u);
    EXPECT_EQ(probe.GetCount(), 1u);

    probe.SetCapacity(5);
    Task().SetMoney(10);
    // Task 126 costs 15, which is more than the 10 left, so the queue and the money stay as they
    // were.
    EXPECT_FALSE(probe.AddTask(126)); // 15
    EXPECT_EQ(probe.GetCount(), 1u);
    EXPECT_EQ(Task().GetMoney(), 10u);
    // An index past the queue reads as 0, and cancelling there returns false.
    EXPECT_EQ(probe.GetTask(1), 0);
    EXPECT_FALSE(probe.CancelTask(1, true));
}

TEST_F(Entities, CancellingARefundsItFliesFromItsIconAndKeepsTheOrder)
{
    Probe probe(26);
    probe.SetMoneyPos(Corvane::Vector2(300, 200));
    Task().SetMoney(1000);
    for (uint8_t id : {89, 92, 95})
        ASSERT_TRUE(probe.AddTask(id));
    const uint32_t money = Task().GetMoney();
    // Cancelling the middle task (92) refunds 90 and closes the gap, so 89 and 95 keep their
    // order. The panel is filled once and one item flies from (304, 200) reading "90".
    EXPECT_TRUE(probe.CancelTask(1, true));
    EXPECT_EQ(Task().GetMoney(), money + 90);
    EXPECT_EQ(probe.GetCount(), 2u);
    EXPECT_EQ(probe.GetTask(0), 89);
    EXPECT_EQ(probe.GetTask(1), 95);
    EXPECT_EQ(probe.guiChanges, 1);
    ASSERT_EQ(Flying().GetItems().size(), 1u);
    EXPECT_EQ(Flying().GetItems()[0].position, Corvane::Vector2(304, 200));
    EXPECT_EQ(Flying().GetItems()[0].text, "90");
    // A character taking the front task pays nothing back.
    EXPECT_TRUE(probe.CancelTask(0, false));
    EXPECT_EQ(Task().GetMoney(), money + 90);
    EXPECT_EQ(probe.guiChanges, 1);
    EXPECT_EQ(Flying().GetItems().size(), 1u);
}

TEST_F(Entities, AClickOnAnIconCancelsThatOneTaskAndNoneUnderALock)
{
    Probe probe(26);
    probe.SetMoneyPos(Corvane::Vector2(300, 200));
    // Registering puts the probe's queue in the task manager, whose Update checks clicks on the
    // icons.
    probe.Register();
    auto& tasks = *EntityTaskManager::GetSingletonPtr();
    // The queue is emptied with unrefunded cancels before it is refilled, so every case starts
    // from 89, 92, 95.
    auto fill = [&] {
        Task().SetMoney(1000);
        while (probe.GetCount() > 0)
            probe.CancelTask(0, false);
        for (uint8_t id : {89, 92, 95})
            probe.AddTask(id);
    };
    auto clickAt = [&](float x, float y) {
        Input(x, y, false);
        Input(x, y, true);
        tasks.Update(0.0f);
    };
    struct Case {
        float x, y;
        std::vector<uint8_t> left;
    };
    // The edge two icons share belongs to the right-hand one; an icon's bottom edge to none.
    for (const Case& c : {Case{323, 210, {89, 95}}, Case{322.9f, 200, {92, 95}}, Case{300, 222.5f, {92, 95}},
                          Case{345, 223, {89, 92, 95}}, Case{369, 210, {89, 92, 95}}}) {
        fill();
        clickAt(c.x, c.y);
        std::vector<uint8_t> left;
        for (uint8_t n = 0; n < probe.GetCount(); ++n)
            left.push_back(probe.GetTask(n));
        EXPECT_EQ(left, c.left) << c.x << ", " << c.y;
    }
    fill();
    // Each lock on its own must block the cancel.
    for (auto* lock : {&gModalWindow, &gClickBlockGame, &gClickBlockWindow}) {
        *lock = 1;
        clickAt(310, 210);
        *lock = 0;
    }
    EXPECT_EQ(probe.GetCount(), 3u);
    // Held down, the button cancels nothing more.
    clickAt(310, 210);
    Input(310, 210, true);
    tasks.Update(0.0f);
    EXPECT_EQ(probe.GetCount(), 2u);
}

TEST_F(Entities, TheIconRowShowsTheTasksThenFreeThenClosedSlots)
{
    auto& tasks = *EntityTaskManager::GetSingletonPtr();
    Probe probe(26);
    probe.SetMoneyPos(Corvane::Vector2(300.7f, 200));
    probe.SetCapacity(2);
    probe.Register();
    Task().SetMoney(10000);
    ASSERT_TRUE(probe.AddTask(119));
    // Only the probe's row: the farm's own queues leave the list.
    for (const auto& [type, entity] : level->GetEntityManager()->GetEntities())
        tasks.RemoveQueue(entity);
    // The pointer at (0, 0) is over no icon, so no highlight quad is drawn.
    Input(0, 0, false);
    const std::vector<Corvane::Vertex> quads = scene.Capture([&] { tasks.Draw(); });
    // With capacity 2 and one task, five icons are drawn as 4 vertices each. They are the task's
    // frame 37, one free slot (frame 0) and three closed slots (frame 1).
    ASSERT_EQ(quads.size(), 20u);
    const Corvane::AnimatedSprite& icons = *tasks.GetSprite();
    for (size_t n = 0; n < 5; ++n) {
        const Corvane::Vertex* q = &quads[4 * n];
        float x = q[0].x, u = q[0].u, v = q[0].v;
        for (int c = 1; c < 4; ++c)
            x = std::min(x, q[c].x), u = std::min(u, q[c].u), v = std::min(v, q[c].v);
        const uint16_t expected[] = {37, 0, 1, 1, 1};
        const Corvane::Rect frame = icons.GetFrameRect(expected[n]);
        // The money position's 300.7 is drawn at 300, and each slot sits 23 pixels further on.
        EXPECT_FLOAT_EQ(x, float(300 + 23 * n)) << n;
        // Texture coordinates are scaled by 253 × 92 to bring them back to pixels in the icon
        // sheet.
        EXPECT_NEAR(u * 253.0f, frame.left, 0.01f) << n;
        EXPECT_NEAR(v * 92.0f, frame.top, 0.01f) << n;
    }
    // The pointer over a task draws its icon once more, lighter.
    Input(310, 210, false);
    // 24 = 20 + 4: the highlighted icon adds one quad.
    EXPECT_EQ(scene.Capture([&] { tasks.Draw(); }).size(), 24u);

    struct Frame {
        uint8_t id;
        uint16_t frame;
    };
    // Ids without an icon of their own, 0 among them, map to frame 0.
    for (const Frame& f : {Frame{126, 2}, Frame{128, 4}, Frame{84, 5}, Frame{112, 33}, Frame{113, 0}, Frame{115, 34},
                           Frame{117, 36}, Frame{118, 0}, Frame{119, 37}, Frame{124, 42}, Frame{125, 0}, Frame{0, 0}})
        EXPECT_EQ(EntityTaskManager::GetTaskIconFrame(f.id), f.frame) << int(f.id);
    // The sheet has 43 frames, so 42 is the last one a task can use.
    EXPECT_EQ(icons.GetFrameCount(), 43);
}
