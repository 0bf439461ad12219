// The loot bags: thrown up, unhoverable while rising, landing on the floor below, paying 75 while falling
// and 50 once landed, collected together when they overlap, gone after their rest or below the field, and
// kept whole by the level save.

#include "../Level/LevelFixture.h"

#include "Game/GameTables.h"
#include "GUI/AchievementRecord.h"
#include "GUI/AchievementSystem.h"
#include "GUI/MoneyAnimation.h"
#include "Pers/ThiefBag.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

using namespace LevelFixture;

namespace {

// Column 5 holds nothing from row 9 down to the shop's floor on row 16, whose top is at 424.
const Corvane::Vector2 kThrow(360.0f, 300.0f);
constexpr float kLandedY = 424.0f - 46.0f;

class Bags : public World {
protected:
    Bags()
    {
        // The level screen fills the frame tables the bags play.
        InitGameTables();
        main.GetAchievementSystem()->LoadData();
        Build(Farm());
        bags = dynamic_cast<ThiefBag*>(level->GetByName("ThiefBagList"));
        flying = dynamic_cast<MoneyAnimation*>(level->GetByName("MoneyAnimation"));
    }
    ~Bags() override { FreeGameTables(); }
    const ThiefBagItem& Bag(size_t n = 0) { return *std::next(bags->GetBags().begin(), long(n)); }
    // Runs the bags alone in small steps.
    void Run(float seconds)
    {
        for (; seconds > 1e-6f; seconds -= 0.01f)
            bags->Update(std::min(seconds, 0.01f));
    }
    // Clicks the middle of the first bag's hit area.
    void ClickBag() { Click(Bag().mPos.x + 30.0f, Bag().mPos.y + 40.0f); }
    uint32_t Progress(uint32_t id) { return main.GetAchievementSystem()->GetAchievement(id)->GetProgress(); }
    std::vector<uint8_t> Saved()
    {
        SaveWriter writer;
        bags->Save(writer);
        return writer.GetBytes();
    }

    ThiefBag* bags = nullptr;
    MoneyAnimation* flying = nullptr;
};

} // namespace

TEST_F(Bags, AThrownBagRisesUnhoverableThenLandsOnTheFloorBelow)
{
    bags->AddBag(kThrow);
    EXPECT_EQ(Bag().mPos.x, 330.0f);
    EXPECT_EQ(Bag().mPos.y, 270.0f);
    EXPECT_EQ(Bag().mSpeedY, -420.0f);

    // Rising for 420/900 s: the pointer over it hovers nothing and a click pays nothing.
    const uint32_t money = Task().GetMoney();
    Run(0.45f);
    Point(Bag().mPos.x + 30.0f, Bag().mPos.y + 40.0f);
    EXPECT_EQ(Bag().mHovered, 0);
    ClickBag();
    EXPECT_EQ(bags->GetBags().size(), 1u);
    EXPECT_EQ(Task().GetMoney(), money);
    Run(0.03f);
    Point(Bag().mPos.x + 30.0f, Bag().mPos.y + 40.0f);
    EXPECT_EQ(Bag().mHovered, 1);
    // Its corners: the top 22 rows of the picture are no part of it.
    Point(Bag().mPos.x + 30.0f, Bag().mPos.y + 20.0f);
    EXPECT_EQ(Bag().mHovered, 0);

    Run(2.0f);
    EXPECT_TRUE(Bag().IsLanded());
    EXPECT_EQ(Bag().mPos.y, kLandedY);
    EXPECT_EQ(Bag().mPos.x, 330.0f);
}

TEST_F(Bags, AFallingBagPaysSeventyFiveAndALandedOneFifty)
{
    bags->AddBag(kThrow);
    Run(0.6f);
    ASSERT_FALSE(Bag().IsLanded());
    const uint32_t money = Task().GetMoney();
    ClickBag();
    EXPECT_TRUE(bags->GetBags().empty());
    EXPECT_EQ(Task().GetMoney(), money + 75);
    EXPECT_EQ(Progress(11), 1u);
    ASSERT_EQ(flying->GetItems().size(), 2u);
    EXPECT_EQ(flying->GetItems()[0].text, "50");
    EXPECT_FLOAT_EQ(flying->GetItems()[0].age, 0.0f);
    EXPECT_EQ(flying->GetItems()[1].text, "+25");
    EXPECT_FLOAT_EQ(flying->GetItems()[1].age, -0.2f);
    EXPECT_FLOAT_EQ(flying->GetItems()[1].colour.g, 0.796078f);
    EXPECT_FLOAT_EQ(flying->GetItems()[1].colour.b, 0.4f);

    bags->AddBag(kThrow);
    Run(2.0f);
    ASSERT_TRUE(Bag().IsLanded());
    const size_t shown = flying->GetItems().size();
    ClickBag();
    EXPECT_EQ(Task().GetMoney(), money + 75 + 50);
    EXPECT_EQ(Progress(11), 1u);
    EXPECT_EQ(flying->GetItems().size(), shown + 1);
    EXPECT_EQ(flying->GetItems().back().text, "50");
}

TEST_F(Bags, OneClickCollectsEveryHoveredBag)
{
    bags->AddBag(kThrow);
    bags->AddBag(kThrow + Corvane::Vector2(20.0f, 0.0f));
    bags->AddBag(Corvane::Vector2(900.0f, 300.0f));
    Run(2.0f);
    const uint32_t money = Task().GetMoney();
    Click(365.0f, kLandedY + 40.0f);
    EXPECT_EQ(Task().GetMoney(), money + 100);
    ASSERT_EQ(bags->GetBags().size(), 1u);
    EXPECT_EQ(Bag().mPos.x, 870.0f);
}

TEST_F(Bags, AnUncollectedBagBlinksAndGoesAfterItsRestAndOneWithoutFloorBelowTheField)
{
    bags->AddBag(kThrow);
    Run(1.2f);
    ASSERT_TRUE(Bag().IsLanded());
    // The bursting sequence plays at 20 frames a second and stops on its last entry.
    Run(0.7f);
    EXPECT_EQ(Bag().mFrame, 12.0f);
    const float rested = Bag().mTimer;
    Run(4.9f - rested);
    ASSERT_EQ(bags->GetBags().size(), 1u);
    EXPECT_GT(Bag().mTimer, 3.0f);
    // Whole for its first three seconds of rest, then blinking: gone and back again, over and over.
    EXPECT_EQ(ThiefBag::AlphaAt(0.0f), 1.0f);
    EXPECT_EQ(ThiefBag::AlphaAt(2.99f), 1.0f);
    int gone = 0, back = 0;
    for (float t = 3.0f; t < 5.0f; t += 0.01f) {
        const float alpha = ThiefBag::AlphaAt(t);
        gone += alpha < 0.1f && back == gone;
        back += alpha > 0.9f && back < gone;
    }
    EXPECT_GE(back, 5);
    const uint32_t money = Task().GetMoney();
    Run(0.2f);
    EXPECT_TRUE(bags->GetBags().empty());
    EXPECT_EQ(Task().GetMoney(), money);

    // Below row 25 there is no floor: the bag falls out of sight and is dropped.
    bags->AddBag(Corvane::Vector2(360.0f, 740.0f));
    Run(0.8f);
    ASSERT_EQ(bags->GetBags().size(), 1u);
    Run(1.0f);
    EXPECT_TRUE(bags->GetBags().empty());
}

TEST_F(Bags, TheSaveKeepsBagsInFlightBurstingAndRestingWithTheirHover)
{
    bags->AddBag(kThrow);
    Run(2.0f);
    bags->AddBag(kThrow + Corvane::Vector2(200.0f, 0.0f));
    Run(1.2f);
    bags->AddBag(kThrow + Corvane::Vector2(400.0f, 0.0f));
    Run(0.5f);
    // Resting, bursting, falling.
    ASSERT_GT(Bag(0).mTimer, 0.0f);
    ASSERT_TRUE(Bag(1).IsLanded() && Bag(1).mFrame > 0.0f && Bag(1).mFrame < 12.0f);
    ASSERT_FALSE(Bag(2).IsLanded());
    Point(Bag(2).mPos.x + 30.0f, Bag(2).mPos.y + 40.0f);
    ASSERT_EQ(Bag(2).mHovered, 1);
    const std::vector<uint8_t> bytes = Saved();
    EXPECT_EQ(bytes.size(), 4u + 3 * 21);

    ThiefBag copy;
    SaveReader reader(bytes);
    copy.Load(reader);
    ASSERT_TRUE(reader.Finished());
    SaveWriter again;
    copy.Save(again);
    EXPECT_EQ(again.GetBytes(), bytes);
    EXPECT_EQ(copy.GetBags().back().mHovered, 1);
    EXPECT_EQ(copy.GetBags().front().mHovered, 0);

    // A damaged record changes nothing.
    std::vector<uint8_t> broken = bytes;
    broken[4 + 21 + 1 + 3] = 0x7f; // the speed's top byte with every exponent bit: not a number
    broken[4 + 21 + 1 + 2] = 0xc0;
    SaveReader bad(broken);
    copy.Load(bad);
    EXPECT_TRUE(bad.Failed());
    EXPECT_EQ(copy.GetBags().size(), 3u);
    std::vector<uint8_t> many = {200, 0, 0, 0};
    many.resize(4 + 200 * 21);
    SaveReader tooMany(many);
    copy.Load(tooMany);
    EXPECT_TRUE(tooMany.Failed());
}
