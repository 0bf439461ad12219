// End to end on the shipped content: amounts paid on the first level rise over the field as turning coins
// with their amounts beside them, and are gone a moment later.

#include <gtest/gtest.h>

#include "Game/Level.h"
#include "GameDriver.h"
#include "GUI/MoneyAnimation.h"

namespace {

int Channel(uint32_t pixel, int shift)
{
    return int(pixel >> shift & 0xFF);
}

bool Gold(uint32_t p)
{
    return Channel(p, 16) > 200 && Channel(p, 8) > 130 && Channel(p, 16) > Channel(p, 0) + 60;
}

bool White(uint32_t p)
{
    return Channel(p, 16) > 230 && Channel(p, 8) > 230 && Channel(p, 0) > 230;
}

} // namespace

TEST(FlyingMoneyPlayed, PaidAmountsRiseAsTurningCoinsOverTheFieldAndGo)
{
    GameDriver game;
    ASSERT_TRUE(game.StartFirstLevel());
    Level* level = Level::GetSingletonPtr();
    ASSERT_NE(level, nullptr);
    auto* flying = dynamic_cast<MoneyAnimation*>(level->GetByName("MoneyAnimation"));
    ASSERT_NE(flying, nullptr);

    // As a payer does: an amount, and a bonus a fifth of a second behind it in gold.
    flying->Add(Corvane::Vector2(300, 420), "50", 0.0f, Corvane::Colour(1, 1, 1, 1));
    flying->Add(Corvane::Vector2(300, 420), "+25", 0.2f, Corvane::Colour(1.0f, 0.796078f, 0.4f, 1.0f));
    // Right of the shop's counter, over plain hillside: the counter's colours would pass for gold.
    flying->Add(Corvane::Vector2(720, 420), "120", 0.0f, Corvane::Colour(1, 1, 1, 1));
    game.StepFor(0.7f);
    ASSERT_FALSE(game.Screenshot("flying_money").empty());
    // Risen 70 pixels, in the middle of their lives and fully shown: each coin, turned to its third frame
    // (10 frames on of eight, 132 gold pixels where the face shows 248 and the edge 44), and its amount beside
    // it, clear of the coin. The coin's rows only: the first's bonus rises 20 pixels below it.
    for (float x : {300.0f, 720.0f}) {
        EXPECT_GT(game.CountPixels(Corvane::Rect(x, 350, x + 28, 372), Gold), 110) << x;
        EXPECT_EQ(game.CountPixels(Corvane::Rect(x, 350, x + 28, 378), White), 0) << x;
        EXPECT_GT(game.CountPixels(Corvane::Rect(x + 28, 350, x + 100, 372), White), 30) << x;
    }
    // The bonus, 20 pixels below: gold coin and gold amount.
    EXPECT_GT(game.CountPixels(Corvane::Rect(300, 370, 328, 398), Gold), 100);
    EXPECT_GT(game.CountPixels(Corvane::Rect(328, 372, 400, 392), Gold), 30);

    game.StepFor(1.0f);
    EXPECT_TRUE(flying->GetItems().empty());
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}
