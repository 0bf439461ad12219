// The customers' portraits: the line-up that repeats, the slide when a customer sets off, and the hint of
// the portrait under the pointer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../Level/LevelFixture.h"
#include "Game/GamePanelPers.h"
#include "Platform/RecordingGraphicsDevice.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Render/Texture.h"
#include "Util/HintItem.h"
#include "Util/HintManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class GamePanelPersTest : public LevelFixture::World {
protected:
    GamePanelPers& Pers() { return *panel.GetPanelPers(); }
    void LineUp(std::initializer_list<uint8_t> codes)
    {
        Pers().ClearQueue();
        for (uint8_t code : codes)
            Pers().AddCustomer(code);
        Pers().Init();
    }
    // One whole slide.
    void Slide()
    {
        Pers().SetSkipFlag();
        Pers().Update(0.3f);
        Pers().Update(0.3f);
    }
    // Frames of the game with the pointer resting at (x, y): the hints' update first, then the portraits'.
    void Rest(float x, float y, int frames)
    {
        for (int n = 0; n < frames; ++n) {
            Input(x, y, false);
            main.GetHintManager()->Update(kFrame);
            Pers().Update(kFrame);
        }
    }
};

TEST_F(GamePanelPersTest, FourCustomersComeRoundAgainAfterFourSlides)
{
    LineUp({139, 140, 141, 142});
    EXPECT_EQ(Pers().GetCurrentCode(), 139);
    for (uint32_t k = 0; k < GamePanelPers::kPortraits; ++k) {
        EXPECT_EQ(Pers().GetPortrait(k).kind, k);
        EXPECT_EQ(Pers().GetPortrait(k).position, GamePanelPers::kSlots[k + 1].position);
    }
    for (uint8_t next : {140, 141, 142, 139}) {
        Slide();
        EXPECT_FALSE(Pers().IsMoving());
        EXPECT_EQ(Pers().GetCurrentCode(), next);
        EXPECT_EQ(Pers().GetPortrait(0).kind, next - 139);
        EXPECT_EQ(Pers().GetPortrait(3).kind, (next - 139 + 3) % 4);
    }
}

TEST_F(GamePanelPersTest, ASlideMovesEveryPortraitOneSlotOnAndFadesTheFrontOne)
{
    LineUp({139, 140, 141, 142, 143, 144, 145, 146, 147});
    Pers().SetSkipFlag();
    Pers().Update(0.25f);
    EXPECT_TRUE(Pers().IsMoving());
    EXPECT_FLOAT_EQ(Pers().GetFade(), 0.5f);
    // Halfway between its slot and the next one toward the front.
    const GamePanelPers::Portrait& front = Pers().GetPortrait(0);
    EXPECT_EQ(front.position, Corvane::Vector2(86, 26));
    EXPECT_FLOAT_EQ(front.scaleX, 1.25f);
    EXPECT_EQ(Pers().GetPortrait(3).position, Corvane::Vector2(4, 46.5f));
    EXPECT_EQ(Pers().GetCurrentCode(), 139); // until the slide ends

    // A second skip during the slide starts nothing: the slide ends once.
    Pers().SetSkipFlag();
    Pers().Update(0.26f);
    EXPECT_FALSE(Pers().IsMoving());
    EXPECT_EQ(Pers().GetStart(), 1u);
    EXPECT_FLOAT_EQ(Pers().GetFade(), 1.0f);
    Pers().Update(0.6f);
    EXPECT_EQ(Pers().GetStart(), 1u);
    EXPECT_EQ(Pers().GetPortrait(3).kind, 4);
}

TEST_F(GamePanelPersTest, TooShortALineUpShowsNoPortraitsAndFailsNothing)
{
    LineUp({139, 140, 141});
    EXPECT_TRUE(Pers().Update(kFrame));
    EXPECT_TRUE(Pers().Update(kFrame));
    Pers().LoadSprite();
    EXPECT_TRUE(scene.Capture([&] { Pers().Draw(); }).empty());
    EXPECT_EQ(asserts.Count(), 0u);
    LineUp({});
    EXPECT_EQ(Pers().GetCurrentCode(), 0);
}

TEST_F(GamePanelPersTest, AtRestThreePortraitsShow)
{
    LineUp({139, 140, 141, 142});
    Pers().LoadSprite();
    const std::vector<Corvane::Vertex> drawn = scene.Capture([&] { Pers().Draw(); });
    ASSERT_EQ(drawn.size(), 16u);
    // The one coming in at the back is drawn without alpha.
    EXPECT_EQ(drawn[12].colour >> 24, 0u);
    EXPECT_EQ(drawn[8].colour >> 24, 0xFFu);

    // The three shown stand clearly apart: no two of their pictures come within four pixels of each other.
    const auto* texels = dynamic_cast<const Corvane::Platform::RecordingTexture*>(
        Corvane::SpriteManager::GetSingletonPtr()->LoadAnimatedSprite("Panel.gui", "PersPanelAnimSprite")->GetTexture()->GetDeviceTexture());
    ASSERT_NE(texels, nullptr);
    std::vector<std::vector<Corvane::Vector2>> shown;
    for (size_t q = 0; q + 3 < drawn.size(); q += 4) {
        if (drawn[q].colour >> 24 == 0)
            continue;
        float left = drawn[q].x, top = drawn[q].y, right = left, bottom = top, u0 = drawn[q].u, v0 = drawn[q].v, u1 = u0, v1 = v0;
        for (size_t k = q; k < q + 4; ++k) {
            left = std::min(left, drawn[k].x), right = std::max(right, drawn[k].x);
            top = std::min(top, drawn[k].y), bottom = std::max(bottom, drawn[k].y);
            u0 = std::min(u0, drawn[k].u), u1 = std::max(u1, drawn[k].u), v0 = std::min(v0, drawn[k].v), v1 = std::max(v1, drawn[k].v);
        }
        const int x0 = int(std::lround(u0 * texels->Width())), x1 = int(std::lround(u1 * texels->Width()));
        const int y0 = int(std::lround(v0 * texels->Height())), y1 = int(std::lround(v1 * texels->Height()));
        std::vector<Corvane::Vector2> opaque;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if ((texels->Texel(x, y) >> 24) >= 128)
                    opaque.emplace_back(left + (x - x0 + 0.5f) * (right - left) / float(x1 - x0),
                                        top + (y - y0 + 0.5f) * (bottom - top) / float(y1 - y0));
        shown.push_back(std::move(opaque));
    }
    ASSERT_EQ(shown.size(), 3u);
    for (size_t a = 0; a < shown.size(); ++a)
        for (size_t b = a + 1; b < shown.size(); ++b) {
            float nearest = 1e9f;
            for (const Corvane::Vector2& p : shown[a])
                for (const Corvane::Vector2& q : shown[b])
                    nearest = std::min(nearest, std::hypot(p.x - q.x, p.y - q.y));
            EXPECT_GE(nearest, 4.0f) << "portraits " << a << " and " << b << " all but touch";
        }
}

TEST_F(GamePanelPersTest, PointingAtAPortraitShowsItsCustomersHint)
{
    HintManager& hints = *main.GetHintManager();
    hints.Load();
    ASSERT_EQ(hints.GetIndexList().size(), 14u);
    LineUp({141, 150, 139, 152});
    const std::string first = hints.GetIndexList()[141 - 139];
    const std::string second = hints.GetIndexList()[150 - 139];

    // Resting on the front portrait keeps asking for its hint, which shows after its delay.
    Rest(86, 52, 125);
    EXPECT_EQ(hints.GetCurrentName(), first);
    EXPECT_EQ(hints.GetByName(first)->GetPoint(), Corvane::Vector2(86 + 18 - 3, 52 + 18 - 3));

    // Moving to the next one hides the first before the second is asked for.
    Input(49, 50, false);
    hints.Update(kFrame);
    EXPECT_EQ(hints.GetCurrentName(), first);
    Pers().Update(kFrame);
    EXPECT_EQ(hints.GetCurrentName(), "");
    EXPECT_FALSE(hints.IsPending(first));
    EXPECT_TRUE(hints.IsPending(second));
    Rest(49, 50, 125);
    EXPECT_EQ(hints.GetCurrentName(), second);

    // The third portrait has its hint too; away from the portraits the hint goes.
    Rest(18, 48, 2);
    EXPECT_TRUE(hints.IsPending(hints.GetIndexList()[139 - 139]));
    Rest(300, 300, 2);
    EXPECT_EQ(hints.GetCurrentName(), "");
    EXPECT_EQ(asserts.Count(), 0u);
}

} // namespace
