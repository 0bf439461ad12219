// End to end on the shipped levels with the real helpers: on level 4 the juicer and its boy, on level 17
// the fries kitchen and its fairy, each bought and ordered by clicks, run three errands and the products
// land in the storehouse (pictures under build/screenshots: helpers_boy, helpers_fairy_flight).

#include <gtest/gtest.h>

#include "Entity/EntityBuilding.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/StoreCellManager.h"
#include "Game/Game.h"
#include "Game/GoodsCodes.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GameDriver.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersFairy.h"
#include "Pers/PersRunBoy.h"

namespace {

Level* StartLevel(GameDriver& game, uint16_t number)
{
    if (!game.StartFirstLevel() || !Game::GetSingletonPtr())
        return nullptr;
    Game::GetSingletonPtr()->StartLevel(number);
    game.StepFor(0.5f);
    return Level::GetSingletonPtr();
}

Corvane::Vector2 Middle(const Corvane::Rect& r)
{
    return Corvane::Vector2((r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f);
}

int32_t Stored(EntityStorehouse& store, uint8_t goods)
{
    const auto counts = store.GetCells().CountGoods();
    const auto found = counts.find(goods);
    return found == counts.end() ? 0 : found->second;
}

// Buys the building (when for sale) and its helper by clicks on its panel; the helper bought.
Pers* BuyWithHelper(GameDriver& game, EntityBuilding& building)
{
    const Corvane::Vector2 at = Middle(building.GetHitRect());
    if (building.IsForSale()) {
        game.Click(at.x, at.y);
        if (!game.ClickElement("TABBUILDING_BUY"))
            return nullptr;
        if (!game.WaitUntil([&] { return !building.IsUnderConstruction(); }, 200))
            return nullptr;
    }
    building.SetSelectState(3);
    game.Click(at.x, at.y);
    if (!game.ClickElement("CHAR_BUY"))
        return nullptr;
    return building.GetPers();
}

// Three orders, one at a time, each with its inputs put into the storehouse: true once each product is
// stored (it is taken out again, as a sale would, so that the shelves keep room). The first errand under
// way is pictured.
bool RunThreeErrands(GameDriver& game, EntityBuilding& building, EntityStorehouse& store, const char* picture)
{
    const uint8_t type = building.GetType();
    const uint8_t product = GetBuildingProduct(type);
    bool pictured = false;
    for (int32_t k = 1; k <= 3; ++k) {
        const int32_t before = Stored(store, product);
        // A boy's building names its one input twice.
        const uint8_t first = uint8_t(GetBuildingInput(type, 0)), second = uint8_t(GetBuildingInput(type, 1));
        if (!store.GetCells().AddItem(first) || (second != first && !store.GetCells().AddItem(second)))
            return false;
        building.SetSelectState(0);
        const Corvane::Vector2 at = Middle(building.GetHitRect());
        game.Click(at.x, at.y);
        if (!game.ClickElement("BUILDING_TASK1"))
            return false;
        const bool stored = game.WaitUntil([&] {
            if (!pictured && building.GetPers()->GetGoodsCode() != 0 && building.GetPers()->IsBusy()) {
                game.StepFor(0.4f);
                pictured = !game.Screenshot(picture).empty();
            }
            return Stored(store, product) > before;
        }, 2400);
        if (!stored)
            return false;
        store.GetCells().RemoveItem(product);
    }
    return pictured;
}

} // namespace

TEST(HelpersPlayed, TheBoyBoughtByClicksPressesThreeJuices)
{
    GameDriver::Options options;
    options.frameTime = 0.05f;
    GameDriver game(options);
    Level* level = StartLevel(game, 4);
    ASSERT_NE(level, nullptr);
    auto* juicer = dynamic_cast<EntityBuilding*>(level->GetEntityManager()->GetByType(30));
    auto* store = dynamic_cast<EntityStorehouse*>(level->GetEntityManager()->GetByType(EntityBuilding::kStorehouse));
    ASSERT_TRUE(juicer && store);
    level->GetTaskInfo()->SetMoney(5000);
    Pers* boy = BuyWithHelper(game, *juicer);
    ASSERT_TRUE(boy && boy->IsActive());
    ASSERT_NE(dynamic_cast<PersRunBoy*>(boy), nullptr);
    // He walks to his building and becomes its worker there.
    ASSERT_TRUE(game.WaitUntil([&] { return boy->IsVisible() == 0; }, 800));
    EXPECT_EQ(boy->GetPersAnimated() ? boy->GetPersAnimated()->GetId() : 0, 30);
    EXPECT_TRUE(RunThreeErrands(game, *juicer, *store, "helpers_boy"));
    EXPECT_EQ(boy->GetGoodsCode(), 0);
    EXPECT_EQ(game.Asserts().Count(), 0u);
}

TEST(HelpersPlayed, TheFairyBoughtByClicksFriesThreeTimes)
{
    GameDriver::Options options;
    options.frameTime = 0.05f;
    GameDriver game(options);
    Level* level = StartLevel(game, 17);
    ASSERT_NE(level, nullptr);
    EntityBuilding* kitchen = nullptr;
    for (uint8_t type : {38, 42, 54, 58, 66})
        if (!kitchen)
            kitchen = dynamic_cast<EntityBuilding*>(level->GetEntityManager()->GetByType(type));
    auto* store = dynamic_cast<EntityStorehouse*>(level->GetEntityManager()->GetByType(EntityBuilding::kStorehouse));
    ASSERT_TRUE(kitchen && store);
    level->GetTaskInfo()->SetMoney(20000);
    Pers* fairy = BuyWithHelper(game, *kitchen);
    ASSERT_TRUE(fairy && fairy->IsActive());
    ASSERT_NE(dynamic_cast<PersFairy*>(fairy), nullptr);
    ASSERT_TRUE(game.WaitUntil([&] { return fairy->IsVisible() == 0; }, 800));
    EXPECT_TRUE(RunThreeErrands(game, *kitchen, *store, "helpers_fairy_flight"));
    EXPECT_EQ(fairy->GetGoodsCode(), 0);
    EXPECT_EQ(game.Asserts().Count(), 0u);
}
