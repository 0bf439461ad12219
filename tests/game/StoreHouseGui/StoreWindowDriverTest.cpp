// End to end on level 4, by keys and clicks only: goods put into the storehouse by the goods key, its window
// opened by a click on its flag. Every place the shop's shelves offer is drawn empty, and filled once goods
// are moved there (pending, and again after OK); the closed places show no place; the padlock over the
// locked buy tab leaves its caption clear; and after "All" empties a row under the pointer, the row there
// stays empty rather than the next goods sliding under the pointer, until the pointer leaves the rows.
// Pictures under build/screenshots: store_window_empty_places, store_window_after_all,
// store_window_rows_closed_up, store_window_filled.
// And on level 22, which sells goods, as a fast player presses: the click that opens the window never acts in
// it, and the next press always does (store_window_first_press).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "GUI/GameDialog.h"
#include "GUI/StoreHouseGUI.h"
#include "File/LocaleManager.h"
#include "Game/GoodsCodes.h"
#include "GameDriver.h"
#include "Gui/Font.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiText.h"
#include "Platform/Input.h"
#include "PlayByClicks.h"

using namespace PlayByClicks;

namespace {

constexpr int kStoreWindow = 0;
constexpr uint8_t kCarrot = 84;
constexpr uint8_t kTomato = 85;
// An empty place on a shelf: the cell picture's fourth frame (the window's "ConstWindowShopSprite").
constexpr int kPlaceFrameX = 240, kCell = 80;
// The goods in a filled place and in a row stand this far into their place, and the rows this far apart.
const Corvane::Vector2 kGoodsInPlace(20.0f, 20.0f);
constexpr float kRowIconX = 40.0f, kRowTop = 110.0f, kRowStep = 48.0f;

StoreHouseGUI* OpenWindow(GameDriver& game, EntityStorehouse& store)
{
    game.ClickMiddle(store.GetFlagRect());
    if (!game.WaitForWindow(kStoreWindow))
        return nullptr;
    // It slides in before it takes clicks.
    game.StepFor(0.6f);
    return dynamic_cast<StoreHouseGUI*>(GameDialog::FindGameWindow(kStoreWindow));
}

bool Usable(const StoreCell& cell)
{
    return cell.code != 0 || cell.enabled != 0;
}

// A place is its light outline round a dark recess: the outline tells it from the brown boards over the
// closed rows, the recess from the light paper where a box is missing. The lesser share of the two.
float PlaceShown(const GameDriver& game, const Corvane::Rect& area)
{
    const Corvane::Vector2 at(area.left, area.top);
    const float outline = game.PictureShown("gui/storecells.png", kPlaceFrameX, 0, kCell, kCell, at,
                                            [](const uint8_t* p) { return p[0] > 200 && p[1] > 180; });
    const float recess = game.PictureShown("gui/storecells.png", kPlaceFrameX, 0, kCell, kCell, at,
                                           [](const uint8_t* p) { return p[0] < 150; });
    return std::min(outline, recess);
}

Corvane::Vector2 RowIcon(uint32_t row)
{
    return Corvane::Vector2(kRowIconX, kRowTop + float(row) * kRowStep);
}

// Every place of the shop's shelves on the sale page, as the last capture shows it: usable ones with their
// place picture, or with the goods in them; closed ones without either. Counts the usable places.
int CheckPlaces(const GameDriver& game, const StoreHouseGUI& window, const char* when)
{
    const StoreCellManager& shelves = window.GetShopCopy();
    int usable = 0;
    for (uint32_t n = 0; n < shelves.GetCount(); ++n) {
        const StoreCell& cell = shelves.GetCell(n);
        const Corvane::Rect area = window.CellArea(StoreHouseGUI::kSalePage, n);
        const Corvane::Vector2 goodsAt(area.left + kGoodsInPlace.x, area.top + kGoodsInPlace.y);
        const float place = PlaceShown(game, area);
        if (!Usable(cell)) {
            EXPECT_LT(place, 0.3f) << when << ": closed place " << n << " is drawn as a place";
            continue;
        }
        ++usable;
        if (cell.code == 0) {
            EXPECT_GT(place, 0.8f) << when << ": empty place " << n << " is not drawn";
        } else {
            const float goods = GoodsShown(game, cell.code, goodsAt);
            EXPECT_GT(goods, 0.8f) << when << ": place " << n << " does not show its goods " << int(cell.code);
        }
    }
    return usable;
}

} // namespace

TEST(StoreWindowPlayed, ShelfPlacesShowEmptyAndFilledTheLockKeepsClearOfItsCaptionAndRowsStayUnderThePointer)
{
    GameDriver game;
    const JuicerLevel four = StartJuicerLevel(game);
    ASSERT_TRUE(four.store);
    EntityStorehouse& store = *four.store;
    // Two carrots and a tomato fill the storehouse's three cells.
    game.PressKey(kGoodsKey, "d");
    game.PressKey(kGoodsKey, "d");
    ASSERT_EQ(Stored(store, kCarrot), 2);
    ASSERT_EQ(Stored(store, kTomato), 1);

    StoreHouseGUI* window = OpenWindow(game, store);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetPage(), StoreHouseGUI::kSalePage);
    ASSERT_EQ(window->RowGoods(0), kCarrot);
    ASSERT_EQ(window->RowGoods(1), kTomato);
    game.MoveMouse(300.0f, 660.0f);
    game.Step(2);
    ASSERT_FALSE(game.Screenshot("store_window_empty_places").empty());

    // Every usable place is drawn, empty; the closed rows show none.
    const int usable = CheckPlaces(game, *window, "on opening");
    EXPECT_GE(usable, 2);
    EXPECT_EQ(window->GetShopCopy().GetCount(), 12u);

    // The level sells nothing: the buy tab is locked, and its padlock lies clear of the tab's caption.
    {
        ASSERT_TRUE(window->IsBuyLocked());
        // Where the padlock's gold shows on the locked tab.
        float padlockLeft = 1024.0f, padlockRight = 0.0f;
        int gold = 0;
        for (float x = StoreHouseGUI::kBuyTab.left; x < StoreHouseGUI::kBuyTab.right; x += 1.0f)
            for (float y = StoreHouseGUI::kBuyTab.top; y < StoreHouseGUI::kBuyTab.bottom; y += 1.0f) {
                const Rgb c = Channels(game.GamePixel(x, y));
                if (c.r > 170 && c.g > 130 && c.g < 190 && c.b < 90) {
                    ++gold;
                    padlockLeft = std::min(padlockLeft, x);
                    padlockRight = std::max(padlockRight, x + 1.0f);
                }
            }
        EXPECT_GT(gold, 300) << "no padlock over the locked tab";
        for (const char* name : {"TitleShop", "TitleStorehouse"}) {
            auto* title = dynamic_cast<Corvane::GuiText*>(window->GetWindowGui()->GetByName(name));
            ASSERT_TRUE(title && title->GetFont()) << name;
            const Corvane::Rect& tab = title->GetRelativeTextArea();
            std::u16string caption = title->GetText();
            if (caption.empty())
                Corvane::LocaleManager::GetSingletonPtr()->GetStringForDrawing(title->GetCaption(), caption);
            const float width = title->GetFont()->GetTextSize(caption, title->GetSizeW(), title->GetSizeH(),
                                                              title->GetSRatio(), title->GetHRatio()).x;
            ASSERT_GT(width, 40.0f) << name;
            const float middle = (tab.left + tab.right) / 2.0f;
            const float left = middle - width / 2.0f, right = middle + width / 2.0f;
            std::printf("%s: caption %.0f to %.0f, padlock %.0f to %.0f\n", name, left, right, padlockLeft, padlockRight);
            EXPECT_TRUE(right <= padlockLeft || left >= padlockRight) << name << " lies under the padlock";
        }
    }

    // "All" of the carrots, with the pointer left on the button: both places fill; the carrots' row stays
    // under the pointer, empty, and the tomato stays in the row below it.
    ASSERT_TRUE(game.ClickElement("1_all"));
    game.Step(2);
    EXPECT_EQ(window->CountPending(StoreHouseGUI::kSalePage), 2u);
    EXPECT_EQ(window->RowGoods(0), 0);
    EXPECT_EQ(window->RowGoods(1), kTomato);
    ASSERT_FALSE(game.Screenshot("store_window_after_all").empty());
    EXPECT_EQ(CheckPlaces(game, *window, "after All"), usable);
    EXPECT_LT(GoodsShown(game, kTomato, RowIcon(0)), 0.3f) << "the tomato slid under the pointer";
    EXPECT_LT(GoodsShown(game, kCarrot, RowIcon(0)), 0.3f) << "the emptied row still shows its carrots";
    EXPECT_GT(GoodsShown(game, kTomato, RowIcon(1)), 0.8f);
    Corvane::GuiElement* one = window->GetWindowGui()->GetByName("1_one");
    ASSERT_NE(one, nullptr);
    EXPECT_FALSE(one->IsVisible());

    // The pointer off the rows: they close up.
    game.MoveMouse(300.0f, 660.0f);
    game.Step(2);
    EXPECT_EQ(window->RowGoods(0), kTomato);
    ASSERT_FALSE(game.Screenshot("store_window_rows_closed_up").empty());
    EXPECT_GT(GoodsShown(game, kTomato, RowIcon(0)), 0.8f);

    // OK puts them on the shelves; opened again, the places show the carrots, settled.
    ASSERT_TRUE(game.ClickElement("StoreShop_OK"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    ASSERT_NE(four.level->GetEntityManager()->GetByType(17), nullptr);
    EXPECT_EQ(Stored(store, kCarrot), 0);
    window = OpenWindow(game, store);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->CountPending(StoreHouseGUI::kSalePage), 0u);
    game.MoveMouse(300.0f, 660.0f);
    game.Step(2);
    ASSERT_FALSE(game.Screenshot("store_window_filled").empty());
    uint32_t carrots = 0;
    for (uint32_t n = 0; n < window->GetShopCopy().GetCount(); ++n)
        carrots += window->GetShopCopy().GetCell(n).code == kCarrot;
    EXPECT_EQ(carrots, 2u);
    EXPECT_EQ(CheckPlaces(game, *window, "reopened"), usable);
    ASSERT_TRUE(game.ClickElement("StoreShop_Cancel"));
    EXPECT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    EXPECT_EQ(game.Asserts().Count(), 0u);
}

// A fast player's press: the pointer arrives a frame before the button goes down, and it comes up a frame
// later (the driver's click). From the storehouse's panel button the window opens on that button's release,
// from its flag on the press.
TEST(StoreWindowPlayed, TheClickThatOpensItNeverActsInItAndTheNextPressAlwaysDoes)
{
    GameDriver game({.drawEvery = 0});
    ASSERT_TRUE(StartAsWinnerBefore(game, 22));
    auto* window = dynamic_cast<StoreHouseGUI*>(GameDialog::FindGameWindow(kStoreWindow));
    ASSERT_TRUE(window && !window->IsBuyLocked());
    auto pressTab = [&](const Corvane::Rect& tab, uint8_t page, const std::string& opened) {
        game.ClickMiddle(tab);
        EXPECT_EQ(window->GetPage(), page) << "the press on a tab, opened " << opened;
    };
    auto cancel = [&] { return game.ClickElement("StoreShop_Cancel") && game.WaitForWindow(GameDriver::kNoWindow); };
    for (const char* road : {"first play", "after a restart"}) {
        SCOPED_TRACE(road);
        EntityStorehouse* store = Find<EntityStorehouse>();
        ASSERT_NE(store, nullptr);
        game.PressKey(kGoodsKey, "d");
        for (const char* time : {"from the panel button", "from the panel button again"}) {
            game.ClickMiddle(store->GetHitRect());
            ASSERT_TRUE(game.ClickElement("STOREHOUSE_SHOP") && game.WaitForWindow(kStoreWindow));
            game.StepFor(0.25f);
            pressTab(StoreHouseGUI::kBuyTab, StoreHouseGUI::kBuyPage, time);
            game.Screenshot("store_window_first_press");
            pressTab(StoreHouseGUI::kSaleTab, StoreHouseGUI::kSalePage, time);
            ASSERT_TRUE(cancel());
        }
        // The opening press on the flag, held while the window slides in, dragged onto the first row's button
        // and let go there, moves nothing.
        const Corvane::Rect& flag = store->GetFlagRect();
        game.MoveMouse((flag.left + flag.right) / 2.0f, (flag.top + flag.bottom) / 2.0f);
        Corvane::Platform::InjectMouseButton(0, true);
        ASSERT_TRUE(game.WaitForWindow(kStoreWindow, 2));
        game.StepFor(0.6f);
        const Corvane::Rect one = ElementAreaOf(*window->GetWindowGui()->GetByName("1_one"));
        game.MoveMouse((one.left + one.right) / 2.0f, (one.top + one.bottom) / 2.0f);
        Corvane::Platform::InjectMouseButton(0, false);
        game.Step(2);
        EXPECT_EQ(window->CountPending(StoreHouseGUI::kSalePage), 0u) << "the opening click acted in the window";
        pressTab(StoreHouseGUI::kBuyTab, StoreHouseGUI::kBuyPage, "from the flag");
        ASSERT_TRUE(cancel());
        // The game menu, opened from its panel button, takes its first press too.
        if (road == std::string("first play")) {
            ASSERT_TRUE(RestartLevel(game));
        }
    }
    EXPECT_EQ(game.Asserts().Count(), 0u);
}
