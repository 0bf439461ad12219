#pragma once
// Stand-in for the level's flying amounts: each amount of money earned or paid back rises from where it
// came, written in the body font, and goes 1.4 seconds after it starts (a delay holds it back first).

#include <string>
#include <vector>

#include "Blank.h"
#include "Util/Colour.h"
#include "Util/Vector2.h"

namespace Corvane {
class Font;
}

class MoneyAnimation : public Blank {
public:
    static constexpr float kLifetime = 1.4f;
    // Pixels an amount rises per second.
    static constexpr float kRise = 100.0f;

    struct Item {
        Corvane::Vector2 position;
        std::string text;
        float age; // negative while held back
        Corvane::Colour colour;
    };

    void Load() override;
    void Init() override {}
    bool Update(float eltime) override;
    void Draw() override;

    void Add(const Corvane::Vector2& position, const std::string& text, float delay, const Corvane::Colour& colour);
    const std::vector<Item>& GetItems() const { return mItems; }

private:
    std::vector<Item> mItems;
    Corvane::Font* mFont = nullptr; // the font manager's
};
