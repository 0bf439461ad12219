#pragma once
// The game's mouse cursor: an image shown as a sprite (which the game draws where it wants a cursor of
// its own) and registered with the window as its image cursor, and the choice between that image and the
// system arrow, which the window's cursor message follows. The image is registered again after every
// device reset.

#include <cstdint>
#include <memory>
#include <string>

#include "Util/Singleton.h"
#include "Util/Vector2.h"

namespace Corvane {

class AnimatedSprite;

class CursorManager : public Singleton<CursorManager> {
public:
    CursorManager();
    ~CursorManager() override;

    // Makes the cursor sprite of the image (an earlier one stays with the sprite manager), stores the
    // hotspot and registers the image.
    void SetCursorImage(const std::string& image, const Vector2& hotspot);
    // True for the system arrow, false for the image cursor; the window is asked to choose again at once.
    void SetSystemCursor(bool useSystemCursor);
    // Registers the cursor image with the window, the hotspot truncated to whole pixels; nothing without an
    // image that loaded.
    void ApplyHardwareCursor();
    // The window's cursor message: the arrow is hidden (the image cursor takes its place) while the
    // window is active, the pointer is over the client area and the image cursor is wanted. Returns
    // whether it is hidden.
    bool UpdateSystemCursor(bool active, bool overClientArea);

    // While the game draws the cursor image itself, the window system shows no pointer over the client area,
    // neither the arrow nor the image cursor: else two cursors would show. The window is asked again at once.
    void SetDrawnByGame(bool drawn);
    bool IsDrawnByGame() const { return mDrawnByGame; }

    bool IsSystemCursorHidden() const { return mSystemCursorHidden; }
    bool GetUseSystemCursor() const { return mUseSystemCursor; }
    // A second switch for the image cursor: clear, the arrow is hidden whatever the choice above.
    bool GetDisplay() const { return mDisplay; }
    void SetDisplay(bool display) { mDisplay = display; }
    Vector2 GetHotspot() const { return Vector2(mHotspotX, mHotspotY); }
    // Owned by the sprite manager; null until an image is set.
    AnimatedSprite* GetCursorSprite() const { return mCursorSprite; }

private:
    // Decodes the cursor image file for the window system; false (nothing kept) when it cannot be read.
    bool ReadPixels(const std::string& image);

    bool mSystemCursorHidden = false;
    bool mUseSystemCursor = true;
    bool mDisplay = true;
    bool mDrawnByGame = false;
    float mHotspotX = 0.0f;
    float mHotspotY = 0.0f;
    AnimatedSprite* mCursorSprite = nullptr;
    std::unique_ptr<uint32_t[]> mPixels; // A8R8G8B8, rows top to bottom
    int mPixelWidth = 0;
    int mPixelHeight = 0;
};

CORVANE_DECLARE_ACCESSOR(CursorManager)

} // namespace Corvane
