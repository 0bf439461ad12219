// The map shop under its tutorial's tip, with the tips on as a new player has them: the shop stands laid
// out and dimmed while the tip shows, holds every click but the tip's, and works once the tip is clicked
// away, so the rope that level 3 needs can be bought and level 3 asked for.
#include <gtest/gtest.h>

#include "GUI/MapShopGui.h"
#include "Game/EducationManager.h"
#include "Game/GameInfo.h"
#include "GameDriver.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiElement.h"
#include "Gui/GuiText.h"
#include "Main.h"
#include "Map.h"
#include "PlayByClicks.h"
#include "Util/HintItem.h"
#include "Util/HintManager.h"

using PlayByClicks::MapAfterTwoLevels;

namespace {

bool Greenish(uint32_t p)
{
    const Rgb c = Channels(p);
    return c.g > 60 && c.g > c.r + 15 && c.g > c.b + 15;
}

// The hint arrow's yellow-to-orange body.
bool ArrowBody(uint32_t p)
{
    const Rgb c = Channels(p);
    return c.r > 235 && c.g > 130 && c.g < 245 && c.b < 125;
}

bool Overlap(const Corvane::Rect& a, const Corvane::Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The shop's shown captions and price buttons, and its money box's texts, by name: what the player reads.
std::vector<std::pair<std::string, Corvane::Rect>> ShopTexts(const Corvane::GuiContainer& gui)
{
    std::vector<std::pair<std::string, Corvane::Rect>> texts;
    for (uint16_t i = 0; i < gui.GetCount(); ++i) {
        Corvane::GuiElement* element = gui.GetByIndex(i);
        auto* text = dynamic_cast<Corvane::GuiText*>(element);
        const std::string& name = element->GetName();
        if (element->IsVisible() && (name.rfind("CAPTION_", 0) == 0 || name.rfind("button", 0) == 0 || name.rfind("MAP_SHOP_MONEY", 0) == 0))
            texts.emplace_back(name, text ? text->GetTextArea() : ElementAreaOf(*element));
    }
    return texts;
}

} // namespace

TEST(MapShopUnderItsTip, TheShopIsLaidOutAndHeldUntilTheTipIsClickedAwayThenTheRopeIsBought)
{
    GameDriver::Options options;
    options.tips = true;
    GameDriver game(options);
    // Levels 1 and 2 won, as the first walk leaves the player: level 3 needs the rope.
    Map* map = MapAfterTwoLevels(game, 300);
    ASSERT_NE(map, nullptr);
    GameInfo& info = *GameInfo::GetSingletonPtr();
    game.StepFor(0.5f);
    game.ClickMiddle(Map::GetLevelPlate(3));
    MapShopGui* shop = map->GetShop();
    ASSERT_TRUE(game.WaitUntil([&] { return shop->IsEnabled(); }, 30));
    HintManager& hints = *game.GetMain()->GetHintManager();
    ASSERT_TRUE(game.WaitUntil([&] { return hints.IsCurrent("_shopEdu_1"); }, 180));
    game.StepFor(0.5f);
    ASSERT_FALSE(game.Screenshot("map_shop_tip").empty());
    // The tip keeps off the money box and off every caption and price.
    const HintItem* tip = hints.GetByName("_shopEdu_1");
    ASSERT_NE(tip, nullptr);
    for (const auto& [name, area] : ShopTexts(*shop->GetGui()))
        EXPECT_FALSE(Overlap(tip->GetClickRect(), area)) << "the tip covers " << name;

    // Every button stands where the layout puts it, drawn, though the shop takes no click yet.
    Corvane::GuiContainer& gui = *shop->GetGui();
    Corvane::GuiElement* ok = gui.GetByName("MAP_SHOP_OK");
    Corvane::GuiElement* ropeButton = gui.GetByName("button20");
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(ropeButton, nullptr);
    EXPECT_EQ(ElementAreaOf(*ok).left, 398.0f);
    EXPECT_EQ(ElementAreaOf(*ok).top, 590.0f);
    EXPECT_EQ(ElementAreaOf(*ropeButton).left, 700.0f);
    EXPECT_GT(game.CountPixels(ElementAreaOf(*ropeButton), Greenish), 200) << "the rope's price button is not drawn";
    EXPECT_GT(game.CountPixels(ElementAreaOf(*ok), Greenish), 1000) << "the OK button is not drawn at its place";
    EXPECT_TRUE(gui.IsDisabled());
    game.ClickMiddle(ElementAreaOf(*ropeButton));
    game.StepFor(0.2f);
    EXPECT_EQ(shop->GetItem(MapShopGui::kRopeSlot).mPoints, 0);

    // The tip, clicked, goes within a second and leaves the shop working.
    game.ClickMiddle(tip->GetClickRect());
    ASSERT_TRUE(game.WaitUntil([&] { return !hints.IsCurrent("_shopEdu_1") && !gui.IsDisabled(); }, 60));
    EXPECT_FALSE(game.GetMain()->GetEducationManager()->IsEventPending());
    game.StepFor(1.0f);
    EXPECT_FALSE(hints.IsCurrent("_shopEdu_1")) << "the tip came back";

    // The arrow over the missing rope's card points at the dot of its icon, (709, 580): all of it stands in
    // the column above that point, its tip reaches the point at the bottom of its bounce, and every caption
    // and price stays readable through the bounce.
    game.MoveMouse(1000.0f, 740.0f);
    const Corvane::Vector2 point(709.0f, 580.0f);
    const Corvane::Vector2 corner = shop->GetItem(MapShopGui::kRopeSlot).mPos;
    // The card but for its dots and star, which share the arrow's colours.
    const Corvane::Rect card(corner.x, corner.y, corner.x + 118.0f, corner.y + 110.0f);
    const Corvane::Rect column(point.x - 20.0f, point.y - 60.0f, point.x + 20.0f, point.y + 1.0f);
    bool tipAtPoint = false;
    for (int look = 0; look < 4; ++look) {
        game.StepFor(0.25f);
        game.Capture();
        const int shown = game.CountPixels(column, ArrowBody);
        EXPECT_GT(shown, 150) << "no arrow over the rope's icon at look " << look;
        EXPECT_EQ(game.CountPixels(card, ArrowBody), shown) << "the arrow strays from its column at look " << look;
        tipAtPoint |= game.CountPixels(Corvane::Rect(point.x - 4.0f, point.y - 6.0f, point.x + 4.0f, point.y + 1.0f), ArrowBody) > 0;
        for (const auto& [name, area] : ShopTexts(gui))
            EXPECT_EQ(game.CountPixels(area, ArrowBody), 0) << "the arrow covers " << name << " at look " << look;
    }
    EXPECT_TRUE(tipAtPoint) << "the arrow's tip stops short of the point";
    ASSERT_FALSE(game.Screenshot("map_shop_arrow").empty());
    game.ClickMiddle(ElementAreaOf(*ropeButton));
    game.StepFor(0.2f);
    EXPECT_EQ(shop->GetItem(MapShopGui::kRopeSlot).mPoints, 1);
    EXPECT_EQ(info.GetMoney(), 300 - 80);
    ASSERT_FALSE(game.Screenshot("map_shop_tip_bought").empty());
    game.ClickMiddle(ElementAreaOf(*ok));
    ASSERT_TRUE(game.WaitUntil([&] { return !shop->IsEnabled(); }, 30));
    EXPECT_EQ(map->GetButton(2).GetState(), MapButton::Open);

    // Opened again with the rope owned, the shop has no tip and takes clicks at once.
    ASSERT_TRUE(game.ClickElement("MAP_SHOP"));
    ASSERT_TRUE(game.WaitUntil([&] { return shop->IsEnabled(); }, 30));
    game.StepFor(1.5f);
    EXPECT_FALSE(hints.IsCurrent("_shopEdu_1"));
    EXPECT_FALSE(gui.IsDisabled());
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}
