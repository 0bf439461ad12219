// The panel's buttons each saying what they are. The helpers' page on level 17, which has a gardener, a boy
// and a fairy: reached by its tab as a player would, each button carries its word and its price, the pointer
// over it brings the hint that names what it does, and the sale stands away from the places of the other
// page's buttons (pictures: worker_page_*); and the buy and upgrade buttons of level 7's objects.
#include <gtest/gtest.h>

#include "Entity/EntityRope.h"
#include "Entity/EntityShop.h"
#include "Entity/PanelPage.h"
#include "Game/GameField.h"
#include "Game/GamePanel.h"
#include "Game/LevelTaskInfo.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Main.h"
#include "PlayByClicks.h"
#include "PlayerClicks.h"
#include "Util/HintManager.h"

using namespace PlayByClicks;

namespace {

constexpr uint8_t kOilPress = 50;
constexpr uint8_t kFriesKitchen = 66;
// The page's second tab, the helper's.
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

// The helper's page of the object, opened by a click on it and one on the tab.
Corvane::GuiContainer* OpenWorkerPage(GameDriver& game, Entity& object, float lift)
{
    const Corvane::Vector2 at = Middle(object.GetHitRect(), lift);
    game.Click(at.x, at.y);
    game.StepFor(0.2f);
    game.Click(kWorkerTabX, kWorkerTabY);
    game.StepFor(0.3f);
    GamePanel* panel = GamePanel::GetSingletonPtr();
    return panel && panel->GetTarget() == &object ? panel->GetCurrentPanel() : nullptr;
}

// A shown button: its caption drawn on it (light letters on the button) and its word drawn above it (dark
// letters), in the picture the game shows now.
void ExpectCaptionAndWord(GameDriver& game, Corvane::GuiElement& button, const std::string& name, const std::string& where)
{
    const Corvane::Rect area = ElementAreaOf(button);
    game.Capture();
    EXPECT_GT(game.CountPixels(area, Bright), 25) << where << ": " << name << " shows no caption";
    const Corvane::Rect above(area.left - 10.0f, area.top - 20.0f, area.right + 10.0f, area.top - 2.0f);
    EXPECT_GT(game.CountPixels(above, Inky), 15) << where << ": " << name << " has no word above it";
}

// The same, and its hint once the pointer rests on it.
void ExpectLabelledButton(GameDriver& game, Corvane::GuiContainer& page, const std::string& name,
                          const std::string& hint, const std::string& where)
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
    ExpectCaptionAndWord(game, *button, name, where);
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
        Corvane::GuiContainer* page = OpenWorkerPage(game, *helper.object, helper.lift);
        ASSERT_NE(page, nullptr);
        Pers* worker = helper.object->GetPers();
        ASSERT_NE(worker, nullptr);
        if (!worker->IsActive()) {
            ExpectLabelledButton(game, *page, "CHAR_BUY", "CharBuyHint", helper.name);
            // A building's arrow asks for its worker: over the hire button, not over empty ground.
            if (helper.object != garden) {
                ASSERT_FALSE(game.Screenshot(std::string("worker_page_") + helper.name + "_hire").empty());
                const Corvane::Rect hire = ElementAreaOf(*page->GetByName("CHAR_BUY"));
                const float x = (hire.left + hire.right) / 2.0f;
                EXPECT_GT(game.CountPixels(Corvane::Rect(x - 20.0f, 540.0f, x + 20.0f, 625.0f), ArrowPaint), 200);
                EXPECT_EQ(game.CountPixels(Corvane::Rect(560.0f, 540.0f, 600.0f, 625.0f), ArrowPaint), 0);
            }
            ASSERT_TRUE(game.ClickElement("CHAR_BUY"));
            game.StepFor(0.3f);
            ASSERT_TRUE(worker->IsActive());
        }
        ASSERT_FALSE(game.Screenshot(std::string("worker_page_") + helper.name).empty());
        EXPECT_FALSE(page->GetByName("CHAR_BUY")->IsVisible());
        ExpectLabelledButton(game, *page, "CHAR_UPGRADE", "CharUpgradeHint", helper.name);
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

// Level 7 as it starts, every object's page opened by a click: each buy or upgrade button that shows says
// what it is by the word above it and carries a caption, the price or, for a level the map's shop has not
// sold yet, where to get it. Pictures: panel_buttons_<object>.
TEST(WorkerPage, OnLevelSevenEveryBuyAndUpgradeButtonCarriesItsWordAndItsCaption)
{
    GameDriver game({.frameTime = 0.05f});
    Level* level = StartLevel(game, 7);
    ASSERT_NE(level, nullptr);
    PlayerClicks clicks(game);
    const uint32_t money = level->GetTaskInfo()->GetMoney();
    struct Object {
        const char* name;
        Entity* entity;
        const char* upgrade;
    };
    for (const Object& object : {Object{"garden", Find<EntityGarden>(*level), "GARDEN_UPGRADE"},
                                 Object{"juicer", Find<EntityBuilding>(*level, 30), "BUILDING_UPGRADE"},
                                 Object{"rope", Find<EntityRope>(*level), "ROPE_UPGRADE"},
                                 Object{"shop", Find<EntityShop>(*level), "SHOP_UPGRADE"},
                                 Object{"storehouse", Find<EntityStorehouse>(*level), "STOREHOUSE_UPGRADE"},
                                 Object{"well", Find<EntityWaterWell>(*level), "WAT_UPGRADE"}}) {
        SCOPED_TRACE(object.name);
        ASSERT_NE(object.entity, nullptr);
        if (std::string(object.name) == "rope") {
            // A rope's page opens on a click on a laid column: the middle of the first one.
            std::vector<Corvane::Vector2> column;
            for (int32_t i = 0; i < 16 && column.empty(); ++i)
                for (int32_t j = 0; j < 26; ++j)
                    if (level->GetGameField()->GetObjectCode(i, j) == FieldGrid::kObjectRope)
                        column.push_back(GameField::CellPosition(i, j) + Corvane::Vector2(32.0f, 12.0f));
            ASSERT_FALSE(column.empty());
            game.Click(column[column.size() / 2].x, column[column.size() / 2].y);
        } else {
            // Pressed with the money short: the click opens the page and buys nothing.
            clicks.Press(*object.entity, 0, object.upgrade);
        }
        game.MoveMouse(5, 300);
        game.StepFor(0.6f);
        Corvane::GuiContainer* page = GamePanel::GetSingletonPtr()->GetCurrentPanel();
        ASSERT_NE(page, nullptr);
        ASSERT_FALSE(game.Screenshot(std::string("panel_buttons_") + object.name).empty());
        int shown = 0;
        for (const char* name : {"TABGARDEN_BUY", "GARDEN_UPGRADE", "TABBUILDING_BUY", "BUILDING_UPGRADE", "TABROPE_BUY",
                                 "ROPE_UPGRADE", "SHOP_UPGRADE", "STOREHOUSE_UPGRADE", "WAT_UPGRADE"})
            if (Corvane::GuiElement* button = page->GetByName(name); button && button->IsVisible()) {
                ExpectCaptionAndWord(game, *button, name, object.name);
                ++shown;
            }
        EXPECT_EQ(shown, 1);
        clicks.ClickAway();
        game.StepFor(0.3f);
    }
    EXPECT_EQ(level->GetTaskInfo()->GetMoney(), money);
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
}
