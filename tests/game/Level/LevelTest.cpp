// Building a level from its file: the parts in their order and the draw list, every object of the farm
// made, placed and registered, the level's record filled, the loading screen's progress, and levels that
// cannot be played leaving nothing behind.

#include "LevelFixture.h"

#include <map>
#include <algorithm>

#include "Entity/BuyersArrow.h"
#include "Entity/EntityBuilding.h"
#include "Entity/EntityGarden.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityRope.h"
#include "Entity/EntityTaskManager.h"
#include "Game/EducationManager.h"
#include "Game/GameField.h"
#include "Game/GameInfo.h"
#include "Game/GamePanelPers.h"
#include "Game/SaveLoadManager.h"
#include "GUI/StoreHouseGUI.h"
#include "Pers/Pers.h"
#include "Pers/PersThiefManager.h"
#include "WindowManager.h"

using namespace LevelFixture;

namespace {

class LevelBuild : public World {
protected:
    std::vector<std::string> ChildNames()
    {
        std::vector<std::string> names;
        for (uint16_t k = 0; k < level->Count(); ++k)
            for (const char* name : {"Background", "EntityTaskManager", "GameField", "EntityManager", "PersManager",
                                     "MoneyAnimation", "ThiefBagList"})
                if (level->GetByName(name) == level->GetByIndex(k))
                    names.push_back(name);
        return names;
    }
    std::vector<uint8_t> Types()
    {
        std::vector<uint8_t> types;
        for (const auto& [type, entity] : level->GetEntityManager()->GetEntities())
            types.push_back(type);
        return types;
    }
};

} // namespace

TEST_F(LevelBuild, MakesThePartsInOrderAndDrawsTheLayersBetweenThem)
{
    std::vector<float> progress;
    Level::SetProgressObserver([&progress](float p) { progress.push_back(p); });
    Build(Farm());
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Background", "EntityTaskManager", "GameField", "EntityManager",
                                                      "PersManager", "MoneyAnimation", "ThiefBagList"}));
    // The loading screen: 0, 0.02, k / 7 after the k-th of the seven parts (the last fills the bar), then 1.
    ASSERT_EQ(progress.size(), 10u);
    EXPECT_EQ(progress[0], 0.0f);
    EXPECT_EQ(progress[1], 0.02f);
    for (int k = 1; k <= 7; ++k)
        EXPECT_NEAR(progress[size_t(k) + 1], float(k) / 7.0f, 1e-6f) << k;
    EXPECT_EQ(progress[9], 1.0f);

    // Each part draws a pass of its own each time it stands in the list.
    std::vector<std::string> journal;
    auto* beds = level->GetEntityManager();
    beds->AddEntity(5, new Probe(5, "bed", &journal));
    beds->AddEntity(10, new Probe(10, "store", &journal));
    scene.Capture([&] { level->Draw(); });
    EXPECT_EQ(journal, (std::vector<std::string>{"draw bed 0", "draw bed 1", "draw store 0"}));
    EXPECT_EQ(level->GetEntityManager()->GetDrawPass(), 3);
    EXPECT_EQ(level->GetGameField()->GetDrawPass(), 2);
    EXPECT_EQ(level->GetPersManager()->GetDrawPass(), 3);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(LevelBuild, MakesEveryObjectOfTheFileWhereItStands)
{
    AsciiLevel farm = Farm();
    farm.Contents().backdrop = 2;
    farm.Contents().money = 320;
    farm.Contents().goals[2] = LevelFile::GoalSlot{20, 900}; // money comes first
    farm.Contents().goals[4] = LevelFile::GoalSlot{0, 7};    // an empty slot, whatever its amount
    farm.Contents().goods = {3, 0, 14};
    farm.Contents().customers = {1, 2, 0, 2, 3, 4, 5, 6, 7, 8};
    farm.Contents().thieves = {{{0, 40, 4, 5}}};
    // The characters are made through the manager, in the file's order: the thief, the customers, then each
    // object's worker as the object is placed.
    std::vector<uint8_t> made;
    PersManager::SetCreationHook([&made](uint8_t code) {
        made.push_back(code);
        return nullptr;
    });
    Build(farm);
    EXPECT_EQ(made, (std::vector<uint8_t>{136, 139, 140, 140, 141, 142, 143, 144, 145, 146, 5, 26}));

    // The record: kind, money, goals sorted, customers once each, portraits in file order.
    EXPECT_EQ(Task().GetLevelNumber(), 5);
    EXPECT_EQ(Task().GetLevelKind(), 2u);
    EXPECT_EQ(Task().GetMoney(), 320u);
    ASSERT_EQ(Task().GetGoalCount(), 2u);
    EXPECT_EQ(Task().GetGoal(0)->type, LevelTaskInfo::kMoneyGoal);
    EXPECT_EQ(Task().GetGoal(1)->type, 84);
    EXPECT_EQ(panel.GetGoalCount(), 2u);
    EXPECT_EQ(Task().GetCustomerKindCount(), 8u);
    EXPECT_EQ(panel.GetPanelPers()->GetQueue(), (std::vector<uint32_t>{0, 1, 1, 2, 3, 4, 5, 6, 7}));
    auto* store = dynamic_cast<StoreHouseGUI*>(main.GetWindowManager()->GetWindow(0));
    EXPECT_EQ(store->GetLevelGoods(), (std::map<uint8_t, uint32_t>{{86, 1}, {113, 1}}));

    // The entities by ascending type: rope, signposts, garden, storehouse, well, shop, mill, thief's place.
    EXPECT_EQ(Types(), (std::vector<uint8_t>{1, 2, 3, 5, 10, 14, 17, 26, 155}));
    EntityManager& entities = *level->GetEntityManager();
    int32_t i = 0, j = 0;
    entities.GetByType(5)->GetIJ(i, j);
    EXPECT_EQ(std::make_pair(i, j), std::make_pair(3, 8)); // the garden at its right cell
    entities.GetByType(26)->GetIJ(i, j);
    EXPECT_EQ(std::make_pair(i, j), std::make_pair(12, 8));
    entities.GetByType(17)->GetIJ(i, j);
    EXPECT_EQ(std::make_pair(i, j), std::make_pair(5, 16)); // the shop at its left cell
    EXPECT_EQ(dynamic_cast<EntityRope*>(entities.GetByType(1))->GetTables().size(), 1u);
    EXPECT_EQ(entities.GetByType(2)->GetPosition().x, 832.0f);

    // Clickables: everything but the signposts and the thief's place; workers attached and at work.
    const auto& clickables = level->GetClickables();
    for (uint8_t type : {1, 5, 10, 14, 17, 26})
        EXPECT_EQ(std::count(clickables.begin(), clickables.end(), entities.GetByType(type)), 1) << int(type);
    for (uint8_t type : {2, 3, 155})
        EXPECT_EQ(std::count(clickables.begin(), clickables.end(), entities.GetByType(type)), 0) << int(type);
    Pers* gardener = entities.GetByType(5)->GetPers();
    ASSERT_NE(gardener, nullptr);
    EXPECT_EQ(gardener->GetType(), Pers::kGardener);
    EXPECT_EQ(gardener->GetAttachedObject(), entities.GetByType(5));
    EXPECT_TRUE(gardener->IsActive());
    EXPECT_EQ(entities.GetByType(26)->GetPers()->GetType(), Pers::kBoy);
    // The worker markers and the queue places are gone from the grid once used; the queue is full.
    GameField& field = *level->GetGameField();
    EXPECT_EQ(field.GetObjectCode(3, 7), 0);
    EXPECT_EQ(field.GetObjectCode(1, 20), 0);
    EXPECT_EQ(level->GetPersManager()->GetBuyersQueCount(), 5u);

    // One thief, off the field until his time; his start place is an entity with nothing to steal, and
    // the cell below it is cleared.
    PersThiefManager& thieves = *level->GetPersManager()->GetThiefManager();
    EXPECT_EQ(thieves.GetThiefCount(), 1u);
    entities.GetByType(155)->GetIJ(i, j);
    EXPECT_EQ(std::make_pair(i, j), std::make_pair(4, 5));
    EXPECT_EQ(thieves.GetStarts().front().minutes, 0);
    EXPECT_EQ(thieves.GetStarts().front().seconds, 40);
    // Targets: the garden, the storehouse, the well, the shop's two sides and the thief's own place.
    EXPECT_EQ(thieves.GetShelves().size(), 6u);
    const Pers* thief = level->GetPersManager()->GetCharacters().front().get();
    EXPECT_EQ(thief->GetType(), Pers::kThief);
    EXPECT_FALSE(thief->IsActive());
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(LevelBuild, AShortLineUpIsReportedAndTheLevelGoesOn)
{
    AsciiLevel farm = Farm();
    farm.Contents().customers = {1, 2, 3, 4, 5, 6, 7, 8};
    Build(farm);
    EXPECT_TRUE(asserts.Saw("Нужно добавить 9 покупателей"));
    EXPECT_EQ(panel.GetPanelPers()->GetQueue().size(), 8u);
}

TEST_F(LevelBuild, ALevelThatCannotBePlayedLeavesNothingBuilt)
{
    AsciiLevel noStorehouse = Farm();
    noStorehouse.Map({".====SS==W===<>="}, 16);
    AsciiLevel shortQueue = Farm();
    shortQueue.Map({"=1=2=3=4========"}, 20);
    for (const AsciiLevel& broken : {noStorehouse, shortQueue}) {
        level.reset();
        const std::vector<uint8_t> bytes = broken.Bytes();
        TestSupport::WriteFile(std::string(kFolder) + "/lev07.lev", std::string(bytes.begin(), bytes.end()));
        level = std::make_unique<Level>();
        EXPECT_FALSE(level->LoadLevel(7));
        EXPECT_EQ(level->Count(), 0u);
        EXPECT_TRUE(level->GetClickables().empty());
        EXPECT_EQ(level->GetSaveRegistry()->GetCount(), 1u); // the record only
        EXPECT_EQ(PersManager::GetSingletonPtr(), nullptr);
        EXPECT_EQ(EntityTaskManager::GetSingletonPtr(), nullptr);
    }
    // A level whose file is missing is refused likewise.
    level = std::make_unique<Level>();
    const size_t checks = asserts.Count();
    EXPECT_FALSE(level->LoadLevel(99));
    EXPECT_EQ(level->Count(), 0u);
    EXPECT_EQ(asserts.Count(), checks); // a broken install: logged, the level refused, no fatal check
}

TEST_F(LevelBuild, ALevelPlayedForTheFirstTimeStartsItsTutorial)
{
    GameInfo& info = *GameInfo::GetSingletonPtr();
    EducationManager& tutorial = *main.GetEducationManager();
    struct Case {
        uint16_t level;
        uint16_t reached;
        std::string script;
    };
    for (const Case& c : {Case{8, 7, "Education8.lua"}, Case{8, 8, ""}, Case{21, 20, "Education21.lua"}, Case{5, 4, ""}}) {
        tutorial.Start("Education1.lua", 0, true);
        info.SetReachedLevel(c.reached);
        Build(Farm(), c.level);
        EXPECT_EQ(tutorial.GetScript(), c.script) << c.level << " after " << c.reached;
    }
}
