/*
 * Keeps a list of amounts. Each one ages by the frame time, is dropped once older than kLifetime,
 * and is drawn rising from its start position while its age is not negative.
 */
#include "GUI/MoneyAnimation.h"

#include <algorithm>

#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Util/StringConvert.h"

void MoneyAnimation::Load()
{
    if (Corvane::FontManager* fonts = Corvane::FontManager::GetSingletonPtr())
        mFont = fonts->GetFont("font01.fnt");
}

void MoneyAnimation::Add(const Corvane::Vector2& position, const std::string& text, float delay,
                         const Corvane::Colour& colour)
{
    // A delay of 0.5 starts the age at -0.5, so the amount appears after half a second and is
    // removed 1.9 seconds after it was added.
    mItems.push_back(Item{position, text, -delay, colour});
}

bool MoneyAnimation::Update(float eltime)
{
    for (Item& item : mItems)
        item.age += eltime;
    std::erase_if(mItems, [](const Item& item) { return item.age > kLifetime; });
    return true;
}

void MoneyAnimation::Draw()
{
    if (!mFont)
        return;
    for (const Item& item : mItems) {
        if (item.age < 0.0f)
            continue;
        std::u16string text;
        Corvane::Utf8ToUtf16(item.text, text);
        mFont->DrawString(Corvane::Vector2(item.position.x, item.position.y - kRise * item.age), text, 1.0f,
                          item.colour);
    }
}
