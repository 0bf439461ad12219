// The flying money: when an amount shows and goes, how it fades and turns its coin, and where its coin and
// its text are drawn; and the narrow-to-wide conversion every shown number goes through.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "GUI/MoneyAnimation.h"
#include "GUI/StringToWString.h"
#include "Gui/FontManager.h"
#include "RenderTestSupport.h"

namespace {

const Colour kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Colour kGold(1.0f, 0.796078f, 0.4f, 1.0f);

const MoneyAnimation::Item* Find(const MoneyAnimation& money, const std::string& text)
{
    for (const MoneyAnimation::Item& item : money.GetItems())
        if (item.text == text)
            return &item;
    return nullptr;
}

// A level's flying money over a recording device: an eight-frame coin of 10 x 10 pixels and a font of
// 8 x 12 digits.
class FlyingMoney : public ::testing::Test {
protected:
    FlyingMoney()
    {
        files.Put("coin.png", FlatPng(80, 10, 0xFFFFFFFFu));
        files.Put("glyphs.png", FlatPng(96, 12, 0xFFFFFFFFu));
        std::string glyphs;
        for (int digit = 0; digit < 10; ++digit)
            glyphs += "{" + std::to_string('0' + digit) + ", " + std::to_string(8 * digit) + ", 0, 8, 12}, ";
        files.Put("font02.fnt", "Image = \"glyphs.png\"\nCharList = {" + glyphs + "{43, 80, 0, 8, 12}}\n");
        UseCoin("FramesCols = 8, FramesRows = 1");
    }
    void UseCoin(const std::string& animation)
    {
        files.Put("shop.lua", "MoneyAnimatedSprite = { Image = \"coin.png\", SrcRect = { 0, 0, 80, 10 }, Animation = { " +
                                  animation + " } }\n");
        money.Load();
    }
    std::vector<Vertex> Drawn() { return scene.Capture([this] { money.Draw(); }); }

    TestSupport::AssertRecorder asserts;
    TestFiles files;
    RecordingScene scene;
    SpriteManager sprites;
    FontManager fonts;
    MoneyAnimation money;
};

} // namespace

TEST(MoneyTimings, ADelayedAmountWaitsItsDelayThenLivesOnePointFourSeconds)
{
    MoneyAnimation money; // nothing loaded: the timings need neither coin nor font
    money.Add(Vector2(10, 20), "50", 0.0f, kWhite);
    money.Add(Vector2(10, 20), "+25", 0.2f, kGold);
    // Steps of 1/64 s add up exactly and never land on 0.2, 1.4 or 1.6.
    const float step = 1.0f / 64.0f;
    for (int k = 1; k <= 110; ++k) {
        money.Update(step);
        const float t = float(k) * step;
        SCOPED_TRACE("t = " + std::to_string(t));
        const MoneyAnimation::Item* first = Find(money, "50");
        const MoneyAnimation::Item* bonus = Find(money, "+25");
        ASSERT_EQ(first != nullptr, t < 1.4f);
        ASSERT_EQ(bonus != nullptr, t < 1.6f);
        if (bonus) {
            EXPECT_FLOAT_EQ(bonus->age, t - 0.2f);
            // Held back, it shows nothing; then it fades in.
            EXPECT_EQ(bonus->colour.a == 0.0f, t < 0.2f);
            EXPECT_EQ(bonus->colour.r, kGold.r);
        }
    }
    EXPECT_TRUE(money.GetItems().empty());
}

TEST(MoneyTimings, AnAmountFadesInOverItsFirstTenthsIsWholeInTheMiddleAndFadesOut)
{
    MoneyAnimation money;
    money.Add(Vector2(0, 0), "7", 0.0f, kWhite);
    // Until its first update it is not seen: an amount added late in a frame does not flash.
    EXPECT_EQ(money.GetItems()[0].colour.a, 0.0f);
    money.Update(0.21f);
    EXPECT_NEAR(money.GetItems()[0].colour.a, 0.5f, 1e-5f);
    money.Update(0.49f);
    EXPECT_NEAR(money.GetItems()[0].colour.a, 1.0f, 1e-6f);
    money.Update(0.49f);
    EXPECT_NEAR(money.GetItems()[0].colour.a, 0.5f, 1e-5f);
    EXPECT_EQ(MoneyAnimation::FadeAt(0.5f), 1.0f);
    EXPECT_EQ(MoneyAnimation::FadeAt(1.4f), 0.0f);
    EXPECT_EQ(MoneyAnimation::FadeAt(-0.3f), 0.0f);
    EXPECT_EQ(MoneyAnimation::FadeAt(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST_F(FlyingMoney, TheCoinTurnsFifteenFramesASecondRoundItsFrames)
{
    money.Add(Vector2(0, 0), "1", 0.0f, kWhite);
    money.Update(0.5f);
    EXPECT_EQ(money.GetItems()[0].frame, 7); // frame 7.5 of eight
    money.Update(0.1f);
    EXPECT_EQ(money.GetItems()[0].frame, 1); // 9 round to 1
}

TEST_F(FlyingMoney, TheCoinRisesAHundredPixelsASecondWithItsAmountBesideIt)
{
    money.Add(Vector2(100, 300), "50", 0.0f, kGold);
    money.Add(Vector2(400, 100), "8", 0.79f, kWhite);
    money.Update(0.5f);
    const std::vector<Vertex> vertices = Drawn();
    // The held amount is not drawn: one coin and two glyphs.
    ASSERT_EQ(vertices.size(), 12u);
    const std::vector<Vertex> coin(vertices.begin(), vertices.begin() + 4);
    EXPECT_EQ(Positions(coin), (std::vector<XY>{{100, 260}, {110, 260}, {110, 250}, {100, 250}}));
    EXPECT_EQ(Uvs(coin), (std::vector<XY>{{0.875f, 1}, {1, 1}, {1, 0}, {0.875f, 0}})); // frame 7
    for (const Vertex& v : coin)
        EXPECT_EQ(v.colour, 0xFFFFFFFFu);
    // The text in the column right of the coin, from its top, centred across it, in the amount's colour.
    for (size_t i = 4; i < vertices.size(); ++i) {
        EXPECT_EQ(vertices[i].colour, kGold.GetARGB()) << i;
        EXPECT_GE(vertices[i].y, 250.0f) << i;
        EXPECT_LE(vertices[i].y, 262.0f) << i;
    }
    // Glyphs advance by 0.9 of their width.
    EXPECT_EQ(vertices[7].x, std::floor(110.0f + (25.0f - 2 * 7.2f) / 2.0f));
    EXPECT_EQ(vertices[11].x, std::floor(110.0f + (25.0f - 2 * 7.2f) / 2.0f + 7.2f));

    // The second, 0.21 s after its delay, half faded in, coin and text alike.
    money.Update(0.5f);
    const std::vector<Vertex> fading = Drawn();
    ASSERT_EQ(fading.size(), 20u);
    EXPECT_EQ(fading[15].x, 400.0f);
    EXPECT_NEAR(fading[15].y, 79.0f, 1e-3f);
    for (size_t i = 12; i < fading.size(); ++i)
        EXPECT_NEAR(Alpha(fading[i].colour), 128, 1) << i;
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(FlyingMoney, ACoinWithoutFramesDrawsOnlyTheAmountAndTimeThatIsNoNumberEndsIt)
{
    UseCoin("NumFrames = 0");
    money.Add(Vector2(100, 300), "5", 0.0f, kWhite);
    money.Update(0.5f);
    EXPECT_EQ(money.GetItems()[0].frame, 0);
    const std::vector<Vertex> vertices = Drawn();
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_EQ(vertices[3].x, std::floor(100.0f + (25.0f - 7.2f) / 2.0f)); // no coin width before it

    money.Update(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(money.GetItems().empty());
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST(StringToWString, ConvertsTheWholeTextAsUtf8)
{
    EXPECT_EQ(StringToWString(""), u"");
    EXPECT_EQ(StringToWString("+25"), u"+25");
    EXPECT_EQ(StringToWString("\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82, 50"), u"\u041f\u0440\u0438\u0432\u0435\u0442, 50");
    EXPECT_EQ(StringToWString(std::string("1\0" "2", 3)), std::u16string(u"1\0" u"2", 3));
    EXPECT_EQ(StringToWString("9\xff"), u"9\ufffd");
}
