#pragma once
// The level's flying amounts: money earned or paid back rises from where it came as a turning coin with the
// amount beside it, fading in and out, and is gone 1.4 seconds after it starts. A delay holds an amount back
// first, so that two amounts paid at once rise one after the other.

#include <cstdint>
#include <string>
#include <vector>

#include "Blank.h"
#include "Util/Colour.h"
#include "Util/Vector2.h"

namespace Corvane {
class AnimatedSprite;
class Font;
}

class MoneyAnimation : public Blank {
public:
    static constexpr float kLifetime = 1.4f;
    // Pixels an amount rises per second.
    static constexpr float kRise = 100.0f;
    static constexpr float kCoinFramesPerSecond = 15.0f;
    // The share of the life spent fading in, and again fading out.
    static constexpr float kFadeEdge = 0.3f;

    struct Item {
        Corvane::Vector2 position; // the coin's top-left where it starts
        std::string text;
        std::u16string wideText; // the text as the font draws it
        float age = 0.0f;        // seconds since it started; negative while held back
        uint16_t frame = 0;      // the coin's frame
        Corvane::Colour colour;  // the text's colour, its alpha the fade
    };

    MoneyAnimation();
    ~MoneyAnimation() override;

    // The coin "MoneyAnimatedSprite" of "shop.lua" and the font "font02.fnt".
    void Load() override;
    void Init() override {}
    // Ages every amount, turns its coin and fades it; removes those past their life. Always true.
    bool Update(float eltime) override;
    void Draw() override;

    void Add(const Corvane::Vector2& position, const std::string& text, float delay, const Corvane::Colour& colour);
    const std::vector<Item>& GetItems() const { return mItems; }

    // The fade at an age: rising over the first 0.3 of the life, 1 in the middle, falling over the last 0.3.
    static float FadeAt(float age);

private:
    std::vector<Item> mItems;
    Corvane::AnimatedSprite* mCoin = nullptr; // made by the sprite manager, given back with this
    Corvane::Font* mFont = nullptr;           // the font manager's
};
