// The panel's buttons each saying what they are. The helpers' page on level 17, which has a gardener, a boy
// and a fairy: reached by its tab as a player would, each button carries its word and its price (or, locked,
// its padlock), the pointer over it brings the hint that names what it does, a building's arrow stands over
// the worker's tab and then over the hire button, and the sale stands away from the places of the other
// page's buttons (pictures: worker_page_*); and the buy and upgrade buttons of level 7's objects, locked and
// then sold by the map's shop (pictures: panel_buttons_*).
#include <gtest/gtest.h>

#include <fstream>

#include "Entity/EntityRope.h"
#include "Entity/EntityShop.h"
#include "Entity/PanelPage.h"
#include "GUI/MapShopGui.h"
#include "GameApplication.h"
#include "Game/GameField.h"
#include "Game/GamePanel.h"
#include "Game/LevelTaskInfo.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Main.h"
#include "Map.h"
#include "PlayByClicks.h"
#include "PlayerClicks.h"
#include "Render/AnimatedSprite.h"
#include "TestSupport.h"
#include "Util/HintManager.h"

using namespace PlayByClicks;

namespace {

constexpr uint8_t kOilPress = 50;
constexpr uint8_t kFriesKitchen = 66;
// The map shop's records of the boy and of the shop's left shelf box.
constexpr uint8_t kBoy = 133;
constexpr uint8_t kLeftShelf = 130;
// The page's second tab, the helper's: where the panel takes its clicks, and a point on it.
constexpr float kWorkerTabLeft = 188.0f, kWorkerTabRight = 360.0f;
constexpr float kWorkerTabX = 274.0f, kWorkerTabY = 655.0f;

bool Bright(uint32_t p)
{
    const Rgb c = Channels(p);
    return c.r > 200 && c.g > 200 && c.b > 180;
}

// The hint arrow's yellow and orange.
bool ArrowPaint(uint32_t p)
{
    const Rgb c = Channels(p);
    return c.r > 230 && c.g > 140 && c.b < 120;
}

bool Inky(uint32_t p)
{
    const Rgb c = Channels(p);
    return c.r < 110 && c.g < 80 && c.b < 60;
}

// The object's page on its tab (0 its own, 1 its helper's), opened by a click on it and, for the helper's,
// one on the tab.
Corvane::GuiContainer* OpenPage(GameDriver& game, Entity& object, float lift, int tab = 1)
{
    const Corvane::Vector2 at = Middle(object.GetHitRect(), lift);
    game.Click(at.x, at.y);
    game.StepFor(0.2f);
    if (tab == 1)
        game.Click(kWorkerTabX, kWorkerTabY);
    game.StepFor(0.3f);
    GamePanel* panel = GamePanel::GetSingletonPtr();
    return panel && panel->GetTarget() == &object ? panel->GetCurrentPanel() : nullptr;
}

// What a shown buy or upgrade button carries: its caption (a price, or the top mark), or, locked until the
// map's shop sells the next level, no caption and its padlock frame (a helper's upgrade 0, the others' 1).
struct Carries {
    bool locked = false;
    uint16_t frame = 0;
};
constexpr Carries kCaption{};
constexpr Carries kLocked{true, 1};
constexpr Carries kHelperLocked{true, 0};

// How much of the padlock of the layout's lock strip (gui/upgradelock.png) the button shows where the layout
// draws it.
float PadlockShown(const GameDriver& game, const Corvane::GuiElement& button)
{
    const Corvane::Rect area = ElementAreaOf(button);
    return game.PictureShown("gui/upgradelock.png", 0, 0, 23, 23, Corvane::Vector2(area.left + 24.0f, area.top + 5.0f));
}

// A shown button in the picture the game shows now: its word drawn above it (dark letters), and its
// caption drawn on it (light letters), or, locked, no caption, off, and the padlock of its frame.
void ExpectWhatItCarries(GameDriver& game, Corvane::GuiElement& element, const std::string& name, const std::string& where,
                         Carries carries = kCaption)
{
    auto* button = dynamic_cast<Corvane::GuiButton*>(&element);
    ASSERT_NE(button, nullptr) << where << ": " << name;
    const Corvane::Rect area = ElementAreaOf(*button);
    game.Capture();
    const Corvane::Rect above(area.left - 10.0f, area.top - 20.0f, area.right + 10.0f, area.top - 2.0f);
    EXPECT_GT(game.CountPixels(above, Inky), 15) << where << ": " << name << " has no word above it";
    if (!carries.locked) {
        EXPECT_GT(game.CountPixels(area, Bright), 25) << where << ": " << name << " shows no caption";
        EXPECT_LT(PadlockShown(game, *button), 0.5f) << where << ": " << name << " shows a padlock";
        return;
    }
    EXPECT_TRUE(button->IsDisabled()) << where << ": " << name;
    EXPECT_TRUE(button->GetLabel(Corvane::GuiButton::LOOK_NORMAL).GetText().empty()) << where << ": " << name;
    EXPECT_EQ(game.CountPixels(area, Bright), 0) << where << ": " << name << " shows a caption";
    ASSERT_NE(button->GetAniSprite(Corvane::GuiButton::LOOK_DISABLED), nullptr) << where << ": " << name;
    EXPECT_EQ(button->GetAniSprite(Corvane::GuiButton::LOOK_DISABLED)->GetFrame(), carries.frame) << where << ": " << name;
    EXPECT_GT(PadlockShown(game, *button), 0.8f) << where << ": " << name << " shows no padlock";
}

// The task buttons of the page that are not open yet: each off, blank, with the padlock where the panel
// draws a closed button's icon. How many there are.
int ExpectLockedTasksShowThePadlock(GameDriver& game, Corvane::GuiContainer& page, const std::string& where)
{
    int locked = 0;
    game.Capture();
    std::vector<const char*> names(std::begin(PlayerClicks::kCropButtons), std::end(PlayerClicks::kCropButtons));
    names.insert(names.end(), std::begin(PlayerClicks::kPailButtons), std::end(PlayerClicks::kPailButtons));
    names.insert(names.end(), std::begin(PlayerClicks::kTaskButtons), std::end(PlayerClicks::kTaskButtons));
    for (const char* name : names) {
        auto* button = dynamic_cast<Corvane::GuiButton*>(page.GetByName(name));
        if (!button || !button->IsVisible() || !button->GetLabel(Corvane::GuiButton::LOOK_NORMAL).GetText().empty())
            continue;
        ++locked;
        EXPECT_TRUE(button->IsDisabled()) << where << ": " << name;
        const Corvane::Rect area = ElementAreaOf(*button);
        EXPECT_GT(game.PictureShown("gui/taskbuttons.png", 0, 0, 23, 23, Corvane::Vector2(area.left + 1.0f, area.top)), 0.8f)
            << where << ": " << name << " shows no padlock";
    }
    return locked;
}

// The same, and its hint once the pointer rests on it.
void ExpectLabelledButton(GameDriver& game, Corvane::GuiContainer& page, const std::string& name,
                          const std::string& hint, const std::string& where, Carries carries = kCaption)
{
    Corvane::GuiElement* button = page.GetByName(name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->IsVisible()) << where << ": " << name;
    const Corvane::Rect area = ElementAreaOf(*button);
    game.MoveMouse(area.left + 6.0f, area.bottom - 6.0f);
    HintManager& hints = *game.GetMain()->GetHintManager();
    EXPECT_TRUE(game.WaitUntil([&] { return hints.IsCurrent(hint); }, 120)) << where << ": " << name << " has no hint";
    game.MoveMouse(5, 300);
    game.StepFor(0.6f);
    ExpectWhatItCarries(game, *button, name, where, carries);
}

} // namespace

TEST(WorkerPage, TheGardenerTheBoyAndTheFairyEachButtonCarriesItsWordItsPriceAndItsHint)
{
    GameDriver game({.frameTime = 0.05f});
    Level* level = StartLevel(game, 17);
    ASSERT_NE(level, nullptr);
    auto* garden = Find<EntityGarden>(*level);
    auto* press = Find<EntityBuilding>(*level, kOilPress);
    auto* kitchen = Find<EntityBuilding>(*level, kFriesKitchen);
    ASSERT_TRUE(garden && press && kitchen);
    // Money for the kitchen and the helpers, by the developers' money key.
    const LevelTaskInfo& task = *level->GetTaskInfo();
    game.PressKey(kMoneyKey, "m");
    game.PressKey(kMoneyKey, "m");
    ASSERT_GE(task.GetMoney(), 20000u);
    if (kitchen->IsForSale()) {
        game.ClickMiddle(kitchen->GetHitRect());
        ASSERT_TRUE(game.ClickElement("TABBUILDING_BUY"));
        ASSERT_TRUE(game.WaitUntil([&] { return !kitchen->IsUnderConstruction(); }, 200));
    }

    struct Helper {
        const char* name;
        Entity* object;
        float lift;
    };
    for (const Helper& helper : {Helper{"gardener", garden, kAboveBeds}, Helper{"boy", press, 0.0f},
                                 Helper{"fairy", kitchen, 0.0f}}) {
        SCOPED_TRACE(helper.name);
        Pers* worker = helper.object->GetPers();
        ASSERT_NE(worker, nullptr);
        // A building without its worker points its arrow down at (239, 624) on its own page: at the tab
        // that leads to him.
        if (helper.object != garden && !worker->IsActive()) {
            ASSERT_NE(OpenPage(game, *helper.object, helper.lift, 0), nullptr);
            ASSERT_FALSE(game.Screenshot(std::string("worker_page_") + helper.name + "_tab").empty());
            EXPECT_GT(game.CountPixels(Corvane::Rect(219.0f, 500.0f, 259.0f, 624.0f), ArrowPaint), 200);
            EXPECT_EQ(game.CountPixels(Corvane::Rect(219.0f, 626.0f, 259.0f, 634.0f), ArrowPaint), 0);
            EXPECT_TRUE(kWorkerTabLeft < 239.0f && 239.0f < kWorkerTabRight);
        }
        Corvane::GuiContainer* page = OpenPage(game, *helper.object, helper.lift);
        ASSERT_NE(page, nullptr);
        if (!worker->IsActive()) {
            ExpectLabelledButton(game, *page, "CHAR_BUY", "CharBuyHint", helper.name);
            // A building's arrow asks for its worker: it points down at (580, 662), and the hire button stands
            // under that point, its word between them; nowhere else on the page is an arrow.
            if (helper.object != garden) {
                ASSERT_FALSE(game.Screenshot(std::string("worker_page_") + helper.name + "_hire").empty());
                const Corvane::Rect hire = ElementAreaOf(*page->GetByName("CHAR_BUY"));
                EXPECT_TRUE(hire.left + 12.0f < 580.0f && 580.0f < hire.right - 12.0f && hire.top > 662.0f && hire.top < 710.0f)
                    << "the hire button spans " << hire.left << " to " << hire.right << " from " << hire.top;
                EXPECT_GT(game.CountPixels(Corvane::Rect(560.0f, 540.0f, 600.0f, 662.0f), ArrowPaint), 200);
                EXPECT_EQ(game.CountPixels(Corvane::Rect(560.0f, 664.0f, 600.0f, 680.0f), ArrowPaint), 0);
                EXPECT_EQ(game.CountPixels(Corvane::Rect(150.0f, 630.0f, 500.0f, 700.0f), ArrowPaint), 0);
            }
            ASSERT_TRUE(game.ClickElement("CHAR_BUY"));
            game.StepFor(0.3f);
            ASSERT_TRUE(worker->IsActive());
        }
        ASSERT_FALSE(game.Screenshot(std::string("worker_page_") + helper.name).empty());
        EXPECT_FALSE(page->GetByName("CHAR_BUY")->IsVisible());
        // The map's shop has sold no helper's upgrade yet.
        ExpectLabelledButton(game, *page, "CHAR_UPGRADE", "CharUpgradeHint", helper.name, kHelperLocked);
        ExpectLabelledButton(game, *page, "CHAR_SALE", "CharSaleHint", helper.name);
        // The sale pays half the hiring price, and says so.
        auto* sale = dynamic_cast<Corvane::GuiButton*>(page->GetByName("CHAR_SALE"));
        ASSERT_NE(sale, nullptr);
        const uint32_t refund = worker->GetCostRecord().GetStepValue(0) / 2u;
        EXPECT_TRUE(sale->GetLabel(Corvane::GuiButton::LOOK_NORMAL).GetText() == PanelPage::Price(refund));
        // No order button of the other page lies under it.
        for (const char* task : {"GARDEN_TASK1", "GARDEN_TASK5", "BUILDING_TASK1", "BUILDING_TASK3"})
            for (uint16_t other = 0; other < 12; ++other)
                if (Corvane::GuiContainer* p = GamePanel::GetSingletonPtr()->GetPanel(other))
                    if (Corvane::GuiElement* order = p->GetByName(task)) {
                        const Corvane::Rect a = ElementAreaOf(*order), b = ElementAreaOf(*sale);
                        EXPECT_FALSE(a.left < b.right && b.left < a.right) << task << " lies under the sale";
                    }
        game.Click(5, 300);
        game.StepFor(0.3f);
    }
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
}

// Level 7 for a player who owns what levels 1 to 7 ask of the map's shop, started from the map: every
// object's page opened by a click, each buy or upgrade button that shows says what it is by the word above
// it; it carries its price, or, for a level the map's shop has not sold yet, it is off, blank and shows its
// padlock. The level left for the map, the shop sells the next level of the garden, the juicer, its boy, the
// shop's shelf box and the rope, bought by clicks with the player's money; the level gone on with, each of
// them shows its price. The rope's page writes which it showed to the log. Pictures: panel_buttons_<object>,
// panel_buttons_<object>_sold.
TEST(WorkerPage, OnLevelSevenALockedUpgradeIsBlankUnderItsWordTillTheMapShopSellsItsLevel)
{
    // The rope's page says which it shows in a trace line.
    const TestSupport::ScopedVariable tracing(GameApplication::kTraceVariable, "1");
    GameDriver game({.frameTime = 0.05f});
    Map* map = MapAfterLevels(game, 7, 2000);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(OwnWhatTheLevelsAsk(*map, 7));
    map->Init();
    ASSERT_TRUE(game.StartLevelFromMap(7));

    struct Object {
        const char* name;
        uint8_t id; // its map shop record
        const char* upgrade;
        int tab;
        Carries locked; // how it starts
        bool sold;      // the map's shop sells it its next level
    };
    const Object objects[] = {
        {"garden", EntityGarden::kType, "GARDEN_UPGRADE", 0, kLocked, true},
        {"juicer", kJuicer, "BUILDING_UPGRADE", 0, kLocked, true},
        {"boy", kBoy, "CHAR_UPGRADE", 1, kHelperLocked, true},
        {"shelf", kLeftShelf, "SHOP_UPGRADE", 0, kLocked, true},
        {"rope", EntityRope::kType, "ROPE_UPGRADE", 0, kLocked, true},
        {"shop", EntityShop::kType, "SHOP_UPGRADE", 0, kLocked, false},
        {"storehouse", EntityStorehouse::kType, "STOREHOUSE_UPGRADE", 0, kLocked, false},
        {"well", EntityWaterWell::kType, "WAT_UPGRADE", 0, kLocked, false},
    };
    // The object's page opened by clicks; the price its upgrade button asks when open.
    const auto open = [&](const Object& object, uint32_t* price) -> Corvane::GuiContainer* {
        Level& level = *Level::GetSingletonPtr();
        const std::string name = object.name;
        if (name == "rope") {
            // A rope's page opens on a click on a laid column: the middle of the first one.
            auto* rope = Find<EntityRope>(level);
            std::vector<Corvane::Vector2> column;
            for (int32_t i = 0; i < 16 && column.empty(); ++i)
                for (int32_t j = 0; j < 26; ++j)
                    if (level.GetGameField()->GetObjectCode(i, j) == FieldGrid::kObjectRope)
                        column.push_back(GameField::CellPosition(i, j) + Corvane::Vector2(32.0f, 12.0f));
            if (column.empty())
                return nullptr;
            game.Click(column[column.size() / 2].x, column[column.size() / 2].y);
            game.StepFor(0.3f);
            *price = rope->GetCostRecord().GetStepValue(uint16_t(rope->GetSelectedStage() + 1));
        } else if (name == "shelf") {
            // The left shelf box, by a click on it where the rope in front of it leaves it free.
            auto* shop = Find<EntityShop>(level);
            for (const Corvane::Vector2& offset : {Corvane::Vector2(-56.0f, -55.0f), Corvane::Vector2(-90.0f, -100.0f),
                                                   Corvane::Vector2(-22.0f, -100.0f), Corvane::Vector2(-90.0f, 0.0f)}) {
                const Corvane::Vector2 at = shop->GetPosition() + offset;
                game.Click(at.x, at.y);
                game.StepFor(0.3f);
                if (GamePanel::GetSingletonPtr()->GetCurrent() == GamePanel::kPageShopStore)
                    break;
            }
            *price = shop->GetBoxRecord(false).GetStepValue(shop->GetBoxLevel(false));
        } else {
            Entity* entity = level.GetEntityManager()->GetByType(name == "boy" ? kJuicer : object.id);
            if (!entity)
                return nullptr;
            Corvane::GuiContainer* page = OpenPage(game, *entity, name == "garden" ? kAboveBeds : 0.0f, object.tab);
            if (!page)
                return nullptr;
            *price = name == "boy" ? uint32_t(entity->GetPers()->GetUpgradePrice())
                                   : entity->GetCostRecord().GetStepValue(uint16_t(entity->GetCurrentUpgrade() + 1));
        }
        game.MoveMouse(5, 300);
        game.StepFor(0.6f);
        return GamePanel::GetSingletonPtr()->GetCurrentPanel();
    };

    // The boy hired by his button, with the level's money.
    auto* juicer = Find<EntityBuilding>(*Level::GetSingletonPtr(), kJuicer);
    ASSERT_TRUE(juicer && juicer->GetPers());
    PlayerClicks clicks(game);
    if (!juicer->GetPers()->IsActive()) {
        ASSERT_TRUE(clicks.Press(*juicer, 1, "CHAR_BUY"));
    }
    ASSERT_TRUE(game.WaitUntil([&] { return juicer->GetPers()->IsActive(); }, 40));
    // The juicer raised by its button to the level the map's shop has sold, with money by the developers' key.
    game.PressKey(kMoneyKey, "m");
    ASSERT_TRUE(clicks.Press(*juicer, 0, "BUILDING_UPGRADE"));
    ASSERT_EQ(juicer->GetCurrentUpgrade(), juicer->GetCostRecord().GetLevel());
    clicks.ClickAway();
    const uint32_t money = Money();
    for (const Object& object : objects) {
        SCOPED_TRACE(object.name);
        uint32_t price = 0;
        Corvane::GuiContainer* page = open(object, &price);
        ASSERT_NE(page, nullptr);
        ASSERT_FALSE(game.Screenshot(std::string("panel_buttons_") + object.name).empty());
        int shown = 0;
        for (const char* name : {"TABGARDEN_BUY", "GARDEN_UPGRADE", "TABBUILDING_BUY", "BUILDING_UPGRADE", "TABROPE_BUY",
                                 "ROPE_UPGRADE", "SHOP_UPGRADE", "STOREHOUSE_UPGRADE", "WAT_UPGRADE", "CHAR_UPGRADE"})
            if (Corvane::GuiElement* button = page->GetByName(name); button && button->IsVisible()) {
                ExpectWhatItCarries(game, *button, name, object.name, name == std::string(object.upgrade) ? object.locked : kCaption);
                ++shown;
            }
        EXPECT_EQ(shown, 1);
        // The well's page has its second and third pail locked, the juicer's its third order.
        const int tasks = ExpectLockedTasksShowThePadlock(game, *page, object.name);
        if (object.name == std::string("well")) {
            EXPECT_EQ(tasks, 2);
        } else if (object.name == std::string("juicer")) {
            EXPECT_EQ(tasks, 1);
        }
        clicks.ClickAway();
        game.StepFor(0.3f);
    }
    EXPECT_EQ(Money(), money);

    // Left for the map, the level is kept; the map's shop sells each locked object its next level.
    ASSERT_TRUE(LeaveToMap(game));
    MapShopGui& shop = *map->GetShop();
    ASSERT_TRUE(game.ClickElement("MAP_SHOP"));
    ASSERT_TRUE(game.WaitUntil([&] { return shop.IsEnabled() && !shop.GetGui()->IsDisabled(); }, 60));
    for (const Object& object : objects) {
        if (!object.sold)
            continue;
        SCOPED_TRACE(object.name);
        const uint16_t before = ShopLevel(object.id);
        ASSERT_TRUE(game.ClickElement("button" + std::to_string(MapShopGui::GetSlotOfObject(object.id))));
        game.StepFor(0.3f);
        EXPECT_EQ(ShopLevel(object.id), before + 1u);
    }
    ASSERT_TRUE(game.ClickElement("MAP_SHOP_OK"));
    ASSERT_TRUE(game.WaitUntil([&] { return !shop.IsEnabled(); }, 60));

    // Gone on with, the level shows each its price.
    ASSERT_TRUE(ContinueFromMap(game, 7));
    for (const Object& object : objects) {
        if (!object.sold)
            continue;
        SCOPED_TRACE(object.name);
        uint32_t price = 0;
        Corvane::GuiContainer* page = open(object, &price);
        ASSERT_NE(page, nullptr);
        ASSERT_FALSE(game.Screenshot(std::string("panel_buttons_") + object.name + "_sold").empty());
        auto* button = dynamic_cast<Corvane::GuiButton*>(page->GetByName(object.upgrade));
        ASSERT_TRUE(button && button->IsVisible());
        ExpectWhatItCarries(game, *button, object.upgrade, object.name);
        EXPECT_TRUE(button->GetLabel(Corvane::GuiButton::LOOK_NORMAL).GetText() == PanelPage::Price(price));
        EXPECT_EQ(button->IsDisabled(), price > Money());
        EXPECT_EQ(button->GetAniSprite(Corvane::GuiButton::LOOK_NORMAL)->GetFrame(), object.tab == 1 ? 1 : 0);
        clicks.ClickAway();
        game.StepFor(0.3f);
    }

    // The rope's page said in the traced log which it showed: locked, then with its price.
    std::ifstream log(game.DataHome() + "/brambleton/brambleton.log");
    int locked = 0, sold = 0;
    for (std::string line; std::getline(log, line);) {
        locked += line.find("EntityRope::ChangeGui() = 0") != std::string::npos;
        sold += line.find("EntityRope::ChangeGui() = 1") != std::string::npos;
    }
    EXPECT_GE(locked, 1);
    EXPECT_GE(sold, 1);
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
}
