// The storehouse in a level: its stages and locks, its side, the flag and the house under the pointer,
// upgrades, the cheat key, the flag's swing, theft and its record.

#include "../Level/LevelFixture.h"

#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "Game/GameTables.h"
#include "Log/LogManager.h"
#include "Sound/Sound.h"
#include "Util/Random.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"
#include "WindowManager.h"

using namespace LevelFixture;

namespace {

// The farm's storehouse stands at (64, 424), cell (1, 16); a storehouse in column 7 or 8 (the shop at the left edge)
// otherwise.
AsciiLevel StorehouseAt(int32_t column)
{
    // The two-character storehouse overwrites two '=' cells from the given column: column 7 gives
    // "SS<>===HH=======", still sixteen characters.
    AsciiLevel level;
    std::string row = "SS<>============";
    row.replace(size_t(column), 2, "HH");
    level.Map({row, "=1=2=3=4=5======"}, 16);
    return level;
}

// Each test starts on the farm level; Use rebuilds the level and finds its storehouse again, so a
// test can swap layouts midway.
class Storehouses : public World {
protected:
    Storehouses()
    {
        InitGameTables();
        // The swing is read and driven through static calls, so its state outlives each fixture;
        // resetting it keeps a swing begun in one test out of the next.
        EntityStorehouse::ResetSwing();
        Use(Farm());
    }
    // Pairs with the InitGameTables call in the constructor.
    ~Storehouses() override { FreeGameTables(); }

    // The ASSERT_NE below returns only from this helper, not from the test, so a test calling Use
    // keeps running with a null store.
    void Use(const AsciiLevel& ascii)
    {
        Build(ascii);
        store = dynamic_cast<EntityStorehouse*>(level->GetEntityManager()->GetByType(EntityStorehouse::kType));
        ASSERT_NE(store, nullptr);
    }
    // Indices of the cells holding goods (code not 0), in cell order, so a test sees where goods
    // landed and not just how many.
    std::vector<uint32_t> Filled()
    {
        std::vector<uint32_t> filled;
        for (uint32_t n = 0; n < store->GetCells().GetCount(); ++n)
            if (store->GetCells().GetCell(n).code != 0)
                filled.push_back(n);
        return filled;
    }
    // Key down and key up each get their own input and level update, so the level sees one press,
    // not a held key.
    void PressKeyD()
    {
        Corvane::Platform::InjectKey(EntityStorehouse::kCheatKey, true);
        input.Update();
        level->Update(0.0f);
        Corvane::Platform::InjectKey(EntityStorehouse::kCheatKey, false);
        input.Update();
        level->Update(0.0f);
    }

    EntityStorehouse* store = nullptr;
};

} // namespace

// Stage 0 opens three cells: of four carrots, only three land, in cells 0 to 2.
TEST_F(Storehouses, EachStageOpensARowAndLiftsALock)
{
    EXPECT_EQ(store->GetCurrentUpgrade(), 0);
    EXPECT_EQ(store->GetLockedRows(), 3u);
    for (int k = 0; k < 4; ++k)
        store->GetCells().AddItem('T');
    EXPECT_EQ(Filled(), (std::vector<uint32_t>{0, 1, 2}));
    level->Update(0.0f);
    EXPECT_TRUE(store->IsFull());

    store->GetCostRecord().SetLevel(3);
    EXPECT_TRUE(store->Upgrade());
    level->Update(0.0f);
    EXPECT_FALSE(store->IsFull());
    // After one upgrade, three more cells open: three of the four tomatoes land in cells 3 to 5.
    for (int k = 0; k < 4; ++k)
        store->GetCells().AddItem('U');
    EXPECT_EQ(Filled(), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(store->GetLockedRows(), 2u);
    store->Upgrade();
    store->Upgrade();
    EXPECT_EQ(store->GetLockedRows(), 0u);
    // With all three locked rows open, stage 3 is the last; a fourth upgrade fails and leaves it
    // there.
    EXPECT_FALSE(store->Upgrade());
    EXPECT_EQ(store->GetCurrentUpgrade(), 3);
    // Character action 50 is the cell beside the house on its side.
    Cell beside;
    EXPECT_TRUE(store->SendPers(&beside, EntityStorehouse::kActionBeside));
    EXPECT_EQ(beside.i, 3u);
    EXPECT_EQ(beside.j, 16u);
    EXPECT_EQ(beside.target, store);
    // A null cell is accepted too and still answers true.
    EXPECT_TRUE(store->SendPers(nullptr, EntityStorehouse::kActionBeside));
}

TEST_F(Storehouses, TheSideDecidesTheMirrorTheFlagAndTheHitRectangle)
{
    // Column 7 is not mirrored: the flag starts 120 right of the house's x and the hit rectangle
    // at x.
    Use(StorehouseAt(7));
    EXPECT_FALSE(store->IsMirrored());
    float x = store->GetPosition().x;
    EXPECT_EQ(store->GetFlagRect().left, x + 120.0f);
    EXPECT_EQ(store->GetHitRect().left, x);

    // Column 8 is mirrored: the flag spans x - 70 to x + 5, the hit rectangle starts at x + 5, and
    // the cell beside is column 7.
    Use(StorehouseAt(8));
    EXPECT_TRUE(store->IsMirrored());
    x = store->GetPosition().x;
    EXPECT_EQ(store->GetFlagRect().left, x - 70.0f);
    EXPECT_EQ(store->GetFlagRect().right, x + 5.0f);
    EXPECT_EQ(store->GetHitRect().left, x + 5.0f);
    Cell beside;
    store->SendPers(&beside, EntityStorehouse::kActionBeside);
    EXPECT_EQ(beside.i, 7u);
}

TEST_F(Storehouses, TheFlagOpensTheWindowAndTheHouseIsSelected)
{
    const Corvane::Rect flag = store->GetFlagRect();
    Click((flag.left + flag.right) / 2.0f, (flag.top + flag.bottom) / 2.0f);
    EXPECT_EQ(main.GetCurrentWindow(), EntityStorehouse::kWindow);
    EXPECT_EQ(level->GetSelected(), nullptr);
    EXPECT_NE(panel.GetCurrent(), GamePanel::kPageStorehouse);

    main.ShowWindow(WindowManager::kNoWindow);
    // Zeroed so the click at (100, 400), on the house rather than its flag, selects it and opens
    // the panel page instead of the window.
    gModalWindow = gClickBlockGame = gClickBlockWindow = 0;
    Click(100.0f, 400.0f);
    EXPECT_EQ(level->GetSelected(), store);
    EXPECT_EQ(panel.GetCurrent(), GamePanel::kPageStorehouse);
    EXPECT_EQ(panel.GetTarget(), store);
    EXPECT_NE(main.GetCurrentWindow(), EntityStorehouse::kWindow);
}

TEST_F(Storehouses, UpgradesChargeTheirStagesPriceOnlyWhenTheStageIsOpen)
{
    // Before the cost record allows a stage, the button press is still answered true but charges
    // nothing and changes no stage.
    Task().SetMoney(10000);
    EXPECT_TRUE(store->PressButton("STOREHOUSE_UPGRADE"));
    EXPECT_EQ(Task().GetMoney(), 10000u);
    EXPECT_EQ(store->GetCurrentUpgrade(), 0);

    store->GetCostRecord().SetLevel(3);
    uint32_t money = 10000;
    // At cost level 3 the three stages cost 400, 800 and 2000 in turn: 10000 falls to 9600, 8800,
    // then 6800.
    for (uint32_t price : {400u, 800u, 2000u}) {
        store->PressButton("STOREHOUSE_UPGRADE");
        money -= price;
        EXPECT_EQ(Task().GetMoney(), money);
    }
    EXPECT_EQ(store->GetCurrentUpgrade(), 3);
    store->PressButton("STOREHOUSE_UPGRADE");
    EXPECT_EQ(Task().GetMoney(), money);
    // Short of money: nothing changes.
    Use(Farm());
    store->GetCostRecord().SetLevel(3);
    // One short of the first stage's 400.
    Task().SetMoney(399);
    store->PressButton("STOREHOUSE_UPGRADE");
    EXPECT_EQ(store->GetCurrentUpgrade(), 0);
    EXPECT_EQ(Task().GetMoney(), 399u);
    // A button the storehouse does not own is answered false.
    EXPECT_FALSE(store->PressButton("WAT_TASK1"));
}

TEST_F(Storehouses, TheCheatKeyAddsACarrotThenATomatoWhereThereIsRoom)
{
    // The cheat key acts only while this switch is on.
    ASSERT_NE(gCheatSwitch.load(), 0);
    PressKeyD();
    // One press gives a carrot and a tomato; the second press finds only cell 2 free, so only its
    // carrot lands.
    ASSERT_EQ(Filled(), (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(store->GetCells().GetCell(0).code, 'T');
    EXPECT_EQ(store->GetCells().GetCell(1).code, 'U');
    PressKeyD();
    EXPECT_EQ(Filled(), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(store->GetCells().GetCell(2).code, 'T');
}

TEST_F(Storehouses, TheFlagSwingsAtMostOnceASecondAndStopsByItsKind)
{
    // Draws from the effects sequence, the one the swing decision uses.
    const auto Seen = [] { return Corvane::Random(Corvane::RandomSequence::kEffects); };
    // A swing decision waits for more than a second; the random source decides then.
    EntityStorehouse::SwingFlag(1.0f, 24);
    EXPECT_EQ(EntityStorehouse::GetSwingState(), EntityStorehouse::kSwingStill);
    int started = 0;
    for (uint32_t seed = 0; seed < 40; ++seed) {
        EntityStorehouse::ResetSwing();
        Corvane::SeedRandom(seed);
        // Reseeding before each read lets the test predict the swing's two effects draws and the
        // next play draw from the same seed.
        const int first = Seen(), second = Seen();
        Corvane::SeedRandom(seed);
        const int play = Corvane::Random();
        Corvane::SeedRandom(seed);
        EntityStorehouse::SwingFlag(1.01f, 24);
        const int32_t state = EntityStorehouse::GetSwingState();
        // Only seen: the game's play sequence is left as it was.
        EXPECT_EQ(Corvane::Random(), play) << seed;
        // A swing starts only when the first draw is 1 modulo 5, as with 6 or 11; the second
        // draw's parity then picks long (even) or short (odd).
        if (first % 5 != 1) {
            EXPECT_EQ(state, EntityStorehouse::kSwingStill) << seed;
            continue;
        }
        ++started;
        EXPECT_EQ(state, second % 2 == 0 ? EntityStorehouse::kSwingLong : EntityStorehouse::kSwingShort) << seed;
    }
    // Across 40 seeds at least one must start a swing, or the loop proved nothing about the
    // choice.
    EXPECT_GT(started, 0);

    // A short swing ends once past count - 5; a long one (from frame 10) once past the count.
    EntityStorehouse::ResetSwing();
    // Searches for a seed that starts a short swing, then reseeds so SwingFlag draws the same two
    // numbers.
    for (uint32_t seed = 0;; ++seed) {
        Corvane::SeedRandom(seed);
        const int a = Seen(), b = Seen();
        if (a % 5 == 1 && b % 2 == 1) {
            Corvane::SeedRandom(seed);
            break;
        }
    }
    EntityStorehouse::SwingFlag(1.01f, 24);
    ASSERT_EQ(EntityStorehouse::GetSwingState(), EntityStorehouse::kSwingShort);
    int steps = 0;
    // The step cap stops the loop if the swing never ends.
    while (EntityStorehouse::GetSwingState() != EntityStorehouse::kSwingStill && steps < 100) {
        const float before = EntityStorehouse::GetSwingFrame();
        EntityStorehouse::SwingFlag(0.1f, 24);
        ++steps;
        // A short swing ends past 24 - 5 = 19; the frame before the stop plus one 0.1 s step, at
        // most 0.6, must pass 19.
        if (EntityStorehouse::GetSwingState() == EntityStorehouse::kSwingStill)
            EXPECT_GT(before + 0.6f, 19.0f);
        else
            EXPECT_LE(EntityStorehouse::GetSwingFrame(), 19.0f);
    }
    EXPECT_EQ(EntityStorehouse::GetSwingFrame(), 0.0f);
    // Over 20 steps of at most 0.6 frames are needed to climb toward 19.
    EXPECT_GT(steps, 20);
    for (uint32_t seed = 0;; ++seed) {
        Corvane::SeedRandom(seed);
        const int a = Seen(), b = Seen();
        if (a % 5 == 1 && b % 2 == 0) {
            Corvane::SeedRandom(seed);
            break;
        }
    }
    EntityStorehouse::SwingFlag(1.01f, 24);
    ASSERT_EQ(EntityStorehouse::GetSwingState(), EntityStorehouse::kSwingLong);
    // While it swings, no new swing starts, whatever the random source says.
    float last = EntityStorehouse::GetSwingFrame();
    while (EntityStorehouse::GetSwingState() == EntityStorehouse::kSwingLong) {
        last = EntityStorehouse::GetSwingFrame();
        EntityStorehouse::SwingFlag(0.1f, 24);
    }
    // A long swing runs until its frame passes the full count of 24.
    EXPECT_GT(last + 0.6f, 24.0f);
}

TEST_F(Storehouses, TheThiefTakesOneUnitAndNothingFromAnEmptyStore)
{
    // An empty store still accepts the theft start.
    EXPECT_TRUE(store->IsEmpty(0, 0, 0));
    EXPECT_TRUE(store->StartStealing(0, 0, 0));
    store->GetCells().PutItem('T');
    store->GetCells().PutItem('U');
    EXPECT_FALSE(store->IsEmpty(0, 0, 0));
    EXPECT_TRUE(store->StartStealing(0, 0, 0));
    // Of two units, the thief took exactly one.
    EXPECT_EQ(Filled().size(), 1u);
    EXPECT_TRUE(sounds.GetByName("Stealing", false)->IsPlaying());
}

TEST_F(Storehouses, AContinuedStorehouseTakesItsStageFromItsCells)
{
    // Two upgrades open nine cells; the saved record holds only those cells and the potato.
    store->GetCostRecord().SetLevel(3);
    store->Upgrade();
    store->Upgrade();
    store->GetCells().PutItem('V');
    SaveWriter saved;
    level->SaveState(saved);

    Use(Farm());
    SaveReader reader(saved.GetBytes());
    ASSERT_TRUE(level->LoadState(reader));
    // The loaded stage and locks come from the cells: nine open cells mean stage 2 with one row
    // still locked.
    EXPECT_EQ(store->GetCurrentUpgrade(), 2);
    EXPECT_EQ(store->GetLockedRows(), 1u);
    for (int k = 0; k < 12; ++k)
        store->GetCells().AddItem('T');
    // Nine cells fill: the potato plus eight of the twelve carrots.
    EXPECT_EQ(Filled().size(), 9u);
    EXPECT_EQ(store->GetCells().GetCell(0).code, 'V');
}

TEST_F(Storehouses, ARecordOpeningCellsNoStageOpensFailsAndChangesNothing)
{
    // Logging to file, so the failure message can be read back from log.log.
    Corvane::LogManager log(Corvane::LogManager::LOG_FILE);
    // Opening cell 3 alone makes four open cells, which no stage gives (3, 6, 9 or 12).
    store->GetCells().GetCell(3).enabled = 1;
    SaveWriter writer;
    store->Save(writer);

    Use(Farm());
    store->GetCells().PutItem('X');
    SaveReader reader(writer.GetBytes());
    store->Load(reader);
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(store->GetCurrentUpgrade(), 0);
    EXPECT_EQ(store->GetCells().GetCell(0).code, 'X');
    // The failed load leaves the store as it was: the potato cell keeps its 'X' and cell 3 stays
    // closed.
    EXPECT_EQ(store->GetCells().GetCell(3).enabled, 0);
    EXPECT_NE(TestSupport::ReadFile("log.log").find("EntityStorehouse: the saved cells open 4 of 12"), std::string::npos);
}
