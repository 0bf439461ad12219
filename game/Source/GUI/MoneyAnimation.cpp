#include "GUI/MoneyAnimation.h"

#include <algorithm>
#include <cmath>

#include "GUI/StringToWString.h"
#include "Gui/Alignment.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"

namespace {

// The layout of the amount beside its coin: a column 25 pixels wide and 50 high, the text centred at its top.
constexpr float kTextWidth = 25.0f;
constexpr float kTextHeight = 50.0f;
constexpr uint32_t kTextFlags = Corvane::ALIGN_HCENTER | Corvane::ALIGN_TOP;
constexpr float kSpacingRatio = 0.9f;
constexpr float kHeightRatio = 0.7f;

} // namespace

MoneyAnimation::MoneyAnimation() = default;

MoneyAnimation::~MoneyAnimation()
{
    // A level's coin goes with its level: each level makes its own.
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr())
        sprites->DeleteSprite(mCoin);
}

void MoneyAnimation::Load()
{
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr()) {
        sprites->DeleteSprite(mCoin);
        mCoin = sprites->LoadAnimatedSprite("shop.lua", "MoneyAnimatedSprite");
    }
    if (Corvane::FontManager* fonts = Corvane::FontManager::GetSingletonPtr())
        mFont = fonts->GetFont("font02.fnt");
}

float MoneyAnimation::FadeAt(float age)
{
    const float r = age / kLifetime;
    if (!(r > 0.0f))
        return 0.0f;
    if (r < kFadeEdge)
        return r / kFadeEdge;
    if (r > 1.0f - kFadeEdge)
        return std::max(0.0f, (1.0f - r) / kFadeEdge);
    return 1.0f;
}

void MoneyAnimation::Add(const Corvane::Vector2& position, const std::string& text, float delay,
                         const Corvane::Colour& colour)
{
    Item item{position, text, StringToWString(text), -delay, 0, colour};
    // Faded out until its first update, so that an amount added after this frame's update does not flash.
    item.colour.a = FadeAt(item.age);
    mItems.push_back(std::move(item));
}

bool MoneyAnimation::Update(float eltime)
{
    const uint16_t frames = mCoin ? mCoin->GetFrameCount() : 0;
    for (Item& item : mItems) {
        item.age += eltime;
        // Held back, or past its life and removed below.
        if (!(item.age >= 0.0f && item.age <= kLifetime))
            continue;
        if (frames > 0)
            item.frame = uint16_t(uint32_t(item.age * kCoinFramesPerSecond) % frames);
        item.colour.a = FadeAt(item.age);
    }
    // Also an age that is no number: it would never end.
    std::erase_if(mItems, [](const Item& item) { return !(item.age <= kLifetime); });
    return true;
}

void MoneyAnimation::Draw()
{
    for (const Item& item : mItems) {
        if (!(item.age >= 0.0f))
            continue;
        const Corvane::Vector2 at(item.position.x, item.position.y - kRise * item.age);
        float coinWidth = 0.0f;
        if (mCoin) {
            const Corvane::Rect& source = mCoin->GetFrameRect(item.frame);
            coinWidth = source.Width();
            mCoin->SetColour(1.0f, 1.0f, 1.0f, item.colour.a);
            mCoin->DrawFrameAt(item.frame, at);
        }
        if (mFont)
            mFont->DrawText(Corvane::Rect(at.x + coinWidth, at.y, at.x + coinWidth + kTextWidth, at.y + kTextHeight),
                            item.wideText, kTextFlags, item.colour, 1.0f, 1.0f, kSpacingRatio, kHeightRatio);
    }
    if (mCoin)
        mCoin->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
}
