// The map's parts in the running game: a purchase clicked in the upgrade shop, the largest purse in its money
// box, and the two corner boards over the map, kept as pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "GUI/CompeteBoard.h"
#include "Gui/GuiContainer.h"
#include "GUI/MapShopGui.h"
#include "GUI/ProgressBoardList.h"
#include "GUI/WrennaProgressGui.h"
#include "Game/CostRecord.h"
#include "Game/GameInfo.h"
#include "Game/ProfileFiles.h"
#include "Game/TableCost.h"
#include "GameDriver.h"
#include "Gui/GuiText.h"
#include "Main.h"
#include "Map.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

namespace {

bool Brownish(uint32_t c)
{
    const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
    return r > 100 && r > g + 20 && g > b;
}

// A fresh player's level map, and its shop.
void StartAtTheMap(GameDriver& game, Map*& map, MapShopGui*& shop)
{
    ASSERT_TRUE(game.StartToMap());
    map = dynamic_cast<Map*>(Main::GetSingletonPtr()->GetByName("Map"));
    ASSERT_NE(map, nullptr);
    shop = map->GetShop();
    ASSERT_NE(shop, nullptr);
}

} // namespace

TEST(MapPartsPlayed, APurchaseInTheShopAndBothBoardsOverTheMap)
{
    GameDriver game;
    Map* map = nullptr;
    MapShopGui* shop = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartAtTheMap(game, map, shop));

    // Three levels won and 500 to spend: the juicer is for sale at 100.
    GameInfo& info = *GameInfo::GetSingletonPtr();
    info.SetReachedLevel(3);
    info.SetMoney(500);
    map->Init();
    shop->SetEnabled(true);
    game.StepFor(0.2f);
    const uint16_t juicer = 7;
    const MapShopItem& slot = shop->GetItem(juicer);
    ASSERT_EQ(slot.mState, MapShopItem::kAvailable);
    game.Click(slot.mPos.x + 38 + 36, slot.mPos.y + 108 + 18);
    game.StepFor(0.2f);
    EXPECT_EQ(info.GetMoney(), 400);
    EXPECT_EQ(slot.mPoints, 1);
    ASSERT_FALSE(game.Screenshot("map_shop").empty());
    // The shop's own wooden wall covers the map.
    EXPECT_GT(game.CountPixels(Corvane::Rect(0, 0, 40, 700), Brownish), 20000);

    ASSERT_TRUE(game.ClickElement("MAP_SHOP_OK"));
    game.StepFor(0.2f);
    EXPECT_FALSE(shop->IsEnabled());
    EXPECT_EQ(game.CurrentScreen(), GameDriver::kMap);

    // The heroine's bar after three new levels, then the rivals' race.
    ProgressBoardList& boards = map->GetProgressBoards();
    for (int level = 0; level < 3; ++level)
        boards.SetCurrent(ProgressBoardList::kWrennaBoard, true);
    EXPECT_EQ(boards.GetWrennaBoard().GetMoney(), 888u);
    game.StepFor(0.2f);
    ASSERT_FALSE(game.Screenshot("board_wrenna").empty());
    // The first advance puts the last rival ahead of the fourth: the two cross, faded, and trade places. Once
    // the overtaking is over every row stands on its own line, in the order of the race.
    boards.SetCurrent(ProgressBoardList::kCompeteBoard, true);
    CompeteBoard& rivals = boards.GetCompeteBoard();
    game.Step();
    EXPECT_EQ(rivals.GetSwapFirst(), 3);
    ASSERT_TRUE(game.WaitUntil([&] { return rivals.GetSwapFirst() < 0; }, 300));
    game.StepFor(0.2f);
    ASSERT_FALSE(game.Screenshot("board_compete").empty());
    for (size_t i = 1; i < rivals.GetRowCount(); ++i) {
        EXPECT_FLOAT_EQ(rivals.GetRow(i).mPos.y - rivals.GetRow(i - 1).mPos.y, 51.0f) << i;
        EXPECT_EQ(rivals.GetRow(i).mAlpha, 1.0f) << i;
        EXPECT_GE(rivals.GetRow(i - 1).mProgress, rivals.GetRow(i).mProgress) << i;
    }
    EXPECT_GT(game.CountPixels(Corvane::Rect(12, 12, 250, 270), Brownish), 5000);
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}

// The last purchase in the shop wins its reward, whose pop-up opens over the shop: while it is up the
// shop's buttons take no click (the driver fails any frame where an element takes clicks unseen), and
// once its OK is clicked the shop takes clicks again and closes by its own OK.
TEST(MapPartsPlayed, TheRewardForTheLastPurchaseHoldsTheShopUnderItsPopUp)
{
    GameDriver game;
    Map* map = nullptr;
    MapShopGui* shop = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartAtTheMap(game, map, shop));
    // A player near the end who has bought every step but the rope's last one.
    TableCost::GetSingletonPtr()->ForEach([](uint8_t id, CostRecord& record) {
        record.SetFlag(1);
        record.SetLevel(id == 1 ? uint16_t(record.GetMaxLevel() - 1) : record.GetMaxLevel());
    });
    GameInfo& info = *GameInfo::GetSingletonPtr();
    info.SetReachedLevel(65);
    info.SetMoney(100000);
    map->Init();
    game.StepFor(0.2f);
    ASSERT_TRUE(game.ClickElement("MAP_SHOP"));
    game.StepFor(0.5f);
    ASSERT_TRUE(shop->IsEnabled());
    const uint16_t rope = 20;
    const MapShopItem& slot = shop->GetItem(rope);
    ASSERT_EQ(slot.mState, MapShopItem::kPartlyBought) << "its last step for sale";
    const int32_t before = info.GetMoney();
    game.Click(slot.mPos.x + 38 + 36, slot.mPos.y + 108 + 18);
    ASSERT_TRUE(game.WaitForWindow(7)) << "the reward's pop-up";
    EXPECT_LT(info.GetMoney(), before);
    // The pop-up fades in and takes its OK once settled.
    game.StepFor(4.0f);
    EXPECT_TRUE(shop->GetGui()->IsDisabled());
    ASSERT_FALSE(game.Screenshot("map_shop_reward").empty());
    ASSERT_TRUE(game.ClickElement("REWARD_OK_BUTTON"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    game.StepFor(0.2f);
    EXPECT_FALSE(shop->GetGui()->IsDisabled());
    ASSERT_TRUE(game.ClickElement("MAP_SHOP_OK"));
    game.StepFor(0.2f);
    EXPECT_FALSE(shop->IsEnabled());
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}

// The largest purse a player can hold (a signed 32-bit count, which the winnings fill up to its top and no
// further), as her progress file gives it to the next start: the shop writes it whole on the board of its
// money box, above the OK button, and nothing of it past the board's frame (the box of
// map/shopbackground.png, from 356 to 656). That sum and smaller ones, of other lengths, stand on the board's
// middle: what is drawn of them, not their measure with the space after the last digit.
TEST(MapPartsPlayed, TheLargestPurseStandsInsideTheShopsMoneyBox)
{
    GameDriver game;
    ASSERT_TRUE(game.StartToMap());
    const std::string path = game.DataHome() + "/brambleton/Save0_5.dat";
    // The digits are white, and nothing else is between the neighbouring cards (351 and 662) above the OK.
    const auto white = [](uint32_t p) {
        const Rgb c = Channels(p);
        return c.r > 230 && c.g > 230 && c.b > 230;
    };
    for (const int32_t sum : {std::numeric_limits<int32_t>::max(), 7, 1064, 50321}) {
        ASSERT_EQ(game.Quit(), 0);
        SaveReader reader;
        ProfileFiles::Progress progress;
        ASSERT_EQ(reader.Open(path), SaveReader::OpenResult::Ok);
        ASSERT_EQ(ProfileFiles::ReadProgress(reader, progress), ProfileFiles::Verdict::Good);
        progress.reachedLevel = 66;
        progress.money = sum;
        SaveWriter writer;
        ProfileFiles::WriteProgress(writer, progress);
        ASSERT_TRUE(writer.Commit(path));

        ASSERT_TRUE(game.Start() && game.SkipSplash() && game.WaitForScreen(GameDriver::kMainMenu));
        ASSERT_TRUE(game.ClickElement("MAINMENU_PLAY"));
        ASSERT_TRUE(game.WaitForScreen(GameDriver::kMap));
        ASSERT_TRUE(game.ClickElement("MAP_SHOP"));
        game.StepFor(0.5f);
        const std::string digits = std::to_string(sum);
        ASSERT_FALSE(game.Screenshot("map_shop_purse_" + digits).empty());
        auto* money = dynamic_cast<Corvane::GuiText*>(game.FindElement("MAP_SHOP_MONEY"));
        ASSERT_NE(money, nullptr);
        EXPECT_EQ(money->GetText(), std::u16string(digits.begin(), digits.end()));
        EXPECT_GT(game.CountPixels(Corvane::Rect(358, 505, 655, 588), white), 100 * int(digits.size())) << sum;
        EXPECT_EQ(game.CountPixels(Corvane::Rect(340, 505, 358, 588), white), 0) << sum << " past the box's left edge";
        EXPECT_EQ(game.CountPixels(Corvane::Rect(655, 505, 662, 588), white), 0) << sum << " past the box's right edge";
        int left = 662, right = 340;
        for (int x = 340; x < 662; ++x)
            for (int y = 532; y < 588; ++y)
                if (white(game.GamePixel(float(x), float(y)))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        EXPECT_NEAR((left + right) / 2.0, 506.0, 1.5) << sum << " drawn from " << left << " to " << right;
    }
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}
