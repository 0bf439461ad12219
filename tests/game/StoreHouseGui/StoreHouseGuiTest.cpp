// The storehouse window over a level: its rows and buttons on both pages, moves and taking back on the
// working copies, the questions asked when a page with pending moves is left, and what confirming moves
// and charges.

#include "../Level/LevelFixture.h"

#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityStorehouse.h"
#include "GUI/StoreHouseGUI.h"
#include "Game/GameTables.h"
#include "Game/TableCost.h"
#include "Gui/GuiElement.h"
#include "Gui/GuiText.h"
#include "Platform/AudioBuffer.h"
#include "Sound/Sound.h"

using namespace LevelFixture;

namespace {

constexpr uint8_t kCarrot = 'T';
constexpr uint8_t kTomato = 'U';
constexpr uint8_t kPotato = 'V';

class StoreWindow : public World {
protected:
    StoreWindow()
    {
        InitGameTables();
        Build(Farm());
        store = dynamic_cast<EntityStorehouse*>(level->GetEntityManager()->GetByType(EntityStorehouse::kType));
        shop = dynamic_cast<EntityShop*>(level->GetEntityManager()->GetByType(EntityShop::kType));
        window.Load();
    }
    ~StoreWindow() override { FreeGameTables(); }

    void Open()
    {
        window.SetEnabled(true);
        window.Update(0.0f);
    }
    Corvane::GuiElement* Button(const std::string& name) { return window.GetWindowGui()->GetByName(name); }
    bool Shown(const std::string& name)
    {
        Corvane::GuiElement* button = Button(name);
        return button && button->IsVisible() && !button->IsDisabled();
    }
    uint32_t InShop(uint8_t code) { return uint32_t(shop->GetCells().CountGoods()[code]); }
    // How many copies of the window's click sound play now (one per channel); stopped after counting.
    int Clicks()
    {
        Corvane::Sound* click = sounds.GetByName("click_button", false);
        int playing = 0;
        for (int c = 0; click && c < click->GetChannelCount(); ++c)
            if (const Corvane::Platform::AudioBuffer* buffer = click->GetChannelBuffer(c); buffer && buffer->IsPlaying())
                ++playing;
        if (click)
            click->Stop();
        return playing;
    }
    uint32_t InStore(uint8_t code) { return uint32_t(store->GetCells().CountGoods()[code]); }

    EntityStorehouse* store = nullptr;
    EntityShop* shop = nullptr;
    StoreHouseGUI window;
};

} // namespace

TEST_F(StoreWindow, TheOpeningClickActsOnlyAfterItsRelease)
{
    store->GetCells().PutItem(kCarrot);
    window.AddLevelGoods(86);
    // Opened on a press (the flag's), still held down over the buy tab: nothing happens until the button has
    // come up.
    Input(700.0f, 50.0f, true);
    Open();
    ASSERT_TRUE(window.IsJustOpened());
    window.Update(0.0f);
    EXPECT_EQ(window.GetPage(), StoreHouseGUI::kSalePage);
    Input(700.0f, 50.0f, false);
    window.Update(0.0f);
    EXPECT_FALSE(window.IsJustOpened());
    Input(700.0f, 50.0f, true);
    window.Update(0.0f);
    EXPECT_EQ(window.GetPage(), StoreHouseGUI::kBuyPage);
    // Opened on a release (the panel button's), nothing is left to wait for: the first press acts.
    Input(700.0f, 50.0f, false);
    Open();
    EXPECT_FALSE(window.IsJustOpened());
    Input(700.0f, 50.0f, true);
    window.Update(0.0f);
    EXPECT_EQ(window.GetPage(), StoreHouseGUI::kBuyPage);
}

TEST_F(StoreWindow, MovingGoodsToTheShopEmptiesRowsAndCancellingGivesThemBack)
{
    store->GetCostRecord().SetLevel(1);
    ASSERT_TRUE(store->Upgrade());
    for (uint8_t code : {kCarrot, kTomato, kTomato, kPotato})
        store->GetCells().PutItem(code);
    Open();
    EXPECT_TRUE(Shown("1_one") && Shown("3_all"));
    EXPECT_FALSE(Shown("4_one"));
    EXPECT_TRUE(Button("StoreShop_OK")->IsDisabled());

    // The last carrot goes: its row leaves and the tomatoes move up to row 1.
    window.Press("1_one");
    EXPECT_EQ(window.GetStoreGoods().count(kCarrot), 0u);
    EXPECT_EQ(window.GetStoreGoods().begin()->first, kTomato);
    EXPECT_FALSE(Shown("3_one"));
    // The shop's two open cells: room for one tomato of the two, and then for nothing.
    window.Press("1_all");
    EXPECT_EQ(window.GetSaleValue(), 60u + 75u);
    EXPECT_EQ(window.CountPending(StoreHouseGUI::kSalePage), 2u);
    EXPECT_EQ(window.GetStoreGoods().at(kTomato), 1u);
    window.Update(0.0f);
    EXPECT_FALSE(Shown("1_one"));
    EXPECT_TRUE(Button("1_one")->IsVisible());
    EXPECT_FALSE(Button("StoreShop_OK")->IsDisabled());

    // A pending cell clicked goes back to its row.
    const Corvane::Rect cell = window.CellArea(StoreHouseGUI::kSalePage, 0);
    window.ClickAt(Corvane::Vector2(cell.left + 5.0f, cell.top + 5.0f));
    EXPECT_EQ(window.GetStoreGoods().at(kCarrot), 1u);
    EXPECT_EQ(window.CountPending(StoreHouseGUI::kSalePage), 1u);

    // Leaving the page asks first; taking back returns everything and shows the buy page.
    window.AddLevelGoods(86);
    window.ClickAt(Corvane::Vector2(700.0f, 50.0f));
    EXPECT_EQ(window.GetQuestion(), StoreHouseGUI::kSaleQuestion);
    EXPECT_EQ(window.GetPage(), StoreHouseGUI::kSalePage);
    window.Press("SaleCancel");
    EXPECT_EQ(window.GetQuestion(), StoreHouseGUI::kNoQuestion);
    EXPECT_EQ(window.GetPage(), StoreHouseGUI::kBuyPage);
    EXPECT_EQ(window.GetStoreGoods(), (std::map<uint8_t, uint32_t>{{kCarrot, 1}, {kTomato, 2}, {kPotato, 1}}));
    EXPECT_EQ(InShop(kTomato), 0u);
    EXPECT_EQ(InStore(kTomato), 2u);
}

TEST_F(StoreWindow, ConfirmingTheSaleMovesEveryUnitOnce)
{
    store->GetCells().PutItem(kCarrot);
    store->GetCells().PutItem(kTomato);
    Open();
    window.Press("1_one");
    window.Press("1_one");
    EXPECT_TRUE(window.Commit(StoreHouseGUI::kSalePage));
    EXPECT_EQ(InShop(kCarrot), 1u);
    EXPECT_EQ(InShop(kTomato), 1u);
    EXPECT_TRUE(store->GetCells().IsEmpty());
    EXPECT_EQ(window.CountPending(StoreHouseGUI::kSalePage), 0u);
    EXPECT_TRUE(window.GetStoreGoods().empty());
}

TEST_F(StoreWindow, WithoutLevelGoodsTheBuyPageIsLocked)
{
    store->GetCells().PutItem(kCarrot);
    Open();
    EXPECT_TRUE(window.IsBuyLocked());
    window.ClickAt(Corvane::Vector2(700.0f, 50.0f));
    EXPECT_EQ(window.GetPage(), StoreHouseGUI::kSalePage);
    EXPECT_EQ(window.GetQuestion(), StoreHouseGUI::kNoQuestion);
}

TEST_F(StoreWindow, BuyingIsBoundByMoneyAndRoomAndChargesWhatWasPlaced)
{
    window.AddLevelGoods(86);
    const uint32_t price = GetGoodsPriceHigh(86);
    Task().SetMoney(2 * price + 10);
    Open();
    window.SetPage(StoreHouseGUI::kBuyPage);
    EXPECT_TRUE(Shown("1_one"));
    EXPECT_FALSE(Shown("1_all"));
    // Three free cells, money for two: the row's button turns off after two picks.
    window.Press("1_one");
    EXPECT_TRUE(Shown("1_one"));
    window.Press("1_one");
    EXPECT_FALSE(Shown("1_one"));
    EXPECT_EQ(window.GetBuyingCost(), 2 * price);
    EXPECT_EQ(Task().GetMoney(), 2 * price + 10);

    // Only one cell is left when confirming: one unit is bought and paid, the other stays pending.
    store->GetCells().PutItem(kCarrot);
    store->GetCells().PutItem(kCarrot);
    EXPECT_FALSE(window.Commit(StoreHouseGUI::kBuyPage));
    EXPECT_EQ(Task().GetMoney(), price + 10);
    EXPECT_EQ(InStore(86), 1u);
    EXPECT_EQ(window.CountPending(StoreHouseGUI::kBuyPage), 1u);

    // Leaving the page asks; buying them charges once more, for what fits.
    store->GetCells().RemoveItem(kCarrot);
    window.ClickAt(Corvane::Vector2(200.0f, 50.0f));
    EXPECT_EQ(window.GetQuestion(), StoreHouseGUI::kBuyQuestion);
    window.Press("BuyOK");
    EXPECT_EQ(window.GetPage(), StoreHouseGUI::kSalePage);
    EXPECT_EQ(Task().GetMoney(), 10u);
    EXPECT_EQ(InStore(86), 2u);
    EXPECT_EQ(window.GetBuyingCost(), 0u);
}

TEST_F(StoreWindow, EachTabShowsItsWordsAndEveryAnswerClicksOnce)
{
    store->GetCells().PutItem(kCarrot);
    window.AddLevelGoods(86);
    Open();
    Clicks();
    auto* shopTitle = dynamic_cast<Corvane::GuiText*>(Button("TitleShop"));
    auto* storeTitle = dynamic_cast<Corvane::GuiText*>(Button("TitleStorehouse"));
    ASSERT_TRUE(shopTitle && storeTitle);
    for (Corvane::GuiText* title : {shopTitle, storeTitle}) {
        EXPECT_FALSE(title->GetCaption().empty());
        EXPECT_GT(title->GetRelativeTextArea().Width(), 400.0f);
    }
    EXPECT_TRUE(StoreHouseGUI::kSaleTab.Contains(shopTitle->GetRelativeTextArea().left + 1, 20));
    EXPECT_TRUE(StoreHouseGUI::kBuyTab.Contains(storeTitle->GetRelativeTextArea().left + 1, 20));

    // The tab already shown: one click and the page stays.
    window.ClickAt(Corvane::Vector2(200.0f, 50.0f));
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(window.GetPage(), StoreHouseGUI::kSalePage);
    // The other tab with a move pending asks first; either answer clicks once and shows the other page.
    window.Press("1_one");
    Clicks();
    window.ClickAt(Corvane::Vector2(700.0f, 50.0f));
    ASSERT_EQ(window.GetQuestion(), StoreHouseGUI::kSaleQuestion);
    Clicks();
    window.Press("SaleCancel");
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(window.GetPage(), StoreHouseGUI::kBuyPage);
    window.ClickAt(Corvane::Vector2(700.0f, 50.0f));
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(window.GetPage(), StoreHouseGUI::kBuyPage);
    window.ClickAt(Corvane::Vector2(200.0f, 50.0f));
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(window.GetPage(), StoreHouseGUI::kSalePage);
    window.Press("1_one");
    window.ClickAt(Corvane::Vector2(700.0f, 50.0f));
    ASSERT_EQ(window.GetQuestion(), StoreHouseGUI::kSaleQuestion);
    Clicks();
    window.Press("SaleOK");
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(InShop(kCarrot), 1u);
}
