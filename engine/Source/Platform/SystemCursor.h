#pragma once
// The window system's pointer over the client area: the ordinary arrow, or an image cursor the program
// registered in its place, or none; and where the pointer is, in the terms of the cursor message.

#include <cstdint>

namespace Corvane::Platform {

// True: the arrow. False: the registered image cursor, or no pointer at all when none is registered.
void ShowSystemCursor(bool visible);

// No pointer at all over the client area (the program draws one itself); ShowSystemCursor brings one back.
void HidePointer();

// Registers an image of 32-bit A8R8G8B8 pixels, rows top to bottom, as the window's image cursor with its
// hotspot, replacing an earlier one. False when the window system cannot make colour cursors (the
// offscreen driver) or the image is unusable; nothing is registered then.
bool SetColourCursor(const uint32_t* argb, int width, int height, int hotX, int hotY);
// Frees the registered image cursor (the arrow takes its place where it was shown).
void ReleaseColourCursor();

// kHitClient while the pointer is over the window's client area, else kHitNowhere.
int64_t PointerHitTest();

} // namespace Corvane::Platform
