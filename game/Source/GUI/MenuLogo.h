#pragma once
// The optional logo in the main menu's corner: shown only when both of its pictures ship, lit while the
// mouse is over it, and opening the address of "website.url" when clicked.

#include <cstdint>
#include <string>

#include "Util/Rect.h"
#include "Util/Vector2.h"

namespace Corvane {
class Sprite;
}

class MenuLogo {
public:
    MenuLogo() = default;
    ~MenuLogo();

    MenuLogo(const MenuLogo&) = delete;
    MenuLogo& operator=(const MenuLogo&) = delete;

    // The pictures "logo_na.png" and "logo_a.png"; available only when "fsdata/logo_a.png" and
    // "fsdata/logo_na.png" both open.
    void Load();
    // Hover from the mouse; a release over the available logo opens the link.
    void Update(const Corvane::Vector2& mouse, bool released);
    void Draw();

    // Opens the address the file holds ("URL=" line of a shortcut, or the bare address) when it is a web
    // address; anything else, and a missing file, is logged and opens nothing. True when opened.
    static bool OpenLink(const std::string& file);

    bool IsAvailable() const { return mAvailable != 0; }
    bool IsHovered() const { return mHovered != 0; }
    const Corvane::Rect& GetHitRect() const { return mHitRect; }

private:
    Corvane::Sprite* mNormal = nullptr; // the sprite manager's
    Corvane::Sprite* mHover = nullptr;
    Corvane::Rect mHitRect;
    uint8_t mHovered = 0;
    uint8_t mAvailable = 0;
};
