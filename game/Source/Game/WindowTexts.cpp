/*
 * Applies texts and visibility to named elements of a GUI container and formats numbers as UTF-16
 * text; a null window or an absent name is ignored.
 */
#include "Game/WindowTexts.h"

#include "Gui/GuiContainer.h"
#include "Gui/GuiText.h"

void WindowTexts::SetText(Corvane::GuiContainer* window, const char* element, const std::u16string& text)
{
    // The cast also ignores an element of that name that is not a text element.
    if (auto* label = window ? dynamic_cast<Corvane::GuiText*>(window->GetByName(element)) : nullptr)
        label->SetText(text);
}

void WindowTexts::SetVisible(Corvane::GuiContainer* window, const char* element, bool visible)
{
    if (Corvane::GuiElement* found = window ? window->GetByName(element) : nullptr)
        found->SetVisible(visible);
}

bool WindowTexts::IsVisible(Corvane::GuiContainer* window, const char* element)
{
    const Corvane::GuiElement* found = window ? window->GetByName(element) : nullptr;
    return found && found->IsVisible();
}

std::u16string WindowTexts::Clock(uint32_t minutes, uint32_t seconds)
{
    const auto part = [](uint32_t value) {
        const std::string digits = (value < 10 ? "0" : "") + std::to_string(value);
        // Widening each char works because to_string of an unsigned value yields only ASCII
        // digits; values of 100 and up keep all their digits.
        return std::u16string(digits.begin(), digits.end());
    };
    return part(minutes) + u":" + part(seconds);
}

std::u16string WindowTexts::Number(uint32_t value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}
