#pragma once
// A sprite with three independent motions advanced by one update per frame: scrolling texture
// coordinates, a frame animation over a list of source rectangles, and one key track that moves,
// scales, rotates or clips the drawn quad over time.

#include <cstdint>
#include <string>
#include <vector>

#include "Render/KeyTrack.h"
#include "Render/Sprite.h"
#include "Script/LuaObject.h"
#include "Util/Rect.h"
#include "Util/Vector2.h"

namespace Corvane {

class Texture;

class AnimatedSprite : public Sprite {
public:
    // "empty" gives a sprite without texture.
    explicit AnimatedSprite(const std::string& image);
    // Reads the named global table of a Lua file (a missing file is a fatal check).
    AnimatedSprite(const std::string& file, const std::string& table);
    explicit AnimatedSprite(const LuaObject& table);
    ~AnimatedSprite() override;

    // The sprite keys, then "MoveUV", "Animation" and one key track ("DrawEx", else "DrawScale", else
    // "DrawClip").
    void LoadFromTable(const LuaObject& table);
    // dt in seconds.
    void Update(float dt);

    uint16_t GetFrameCount() const { return uint16_t(mFrames.size()); }
    // Frame n; past the list an all-zero rectangle.
    const Rect& GetFrameRect(uint16_t n) const;
    uint16_t GetFrame() const { return mFrame; }
    // The frame the frame draws of the owner show; the animation's own position is left as it is.
    void SetFrame(uint16_t frame) { mFrame = frame; }
    bool GetLoop() const { return mLoop; }
    float GetFrameSpeed() const { return mFrameSpeed; }
    // Cuts the current source rectangle into cols x rows frames.
    void SetFrameGrid(uint16_t cols, uint16_t rows);
    // Takes over another sprite's look and animation state; the texture and key tracks stay.
    void CopyAnimationFrom(const AnimatedSprite& other);

    // Frame draws do nothing without frames and show the last frame for n past the list.
    void DrawFrame(uint16_t n, int x, int y);
    void DrawFrameAt(uint16_t n, const Vector2& pos);
    void DrawFrameWithTexture(uint16_t n, const Vector2& pos, Texture* texture);
    void DrawFrameRotated(uint16_t n, float x, float y, float sx, float sy, float angle, float cx, float cy);
    void DrawFrameClipped(uint16_t n, const Rect& clip, float x, float y);
    // Draws with the current values of the running key track; nothing without keys.
    void DrawAnimated();
    void DrawAnimatedAt(const Vector2& pos);

private:
    enum TrackMode : uint8_t { MODE_STOP = 0, MODE_REPEAT = 1, MODE_HOLD = 2 };
    // The current frame list is the largest a u16 frame index can reach.
    static constexpr uint32_t kMaxFrames = 0xFFFF;

    void BuildFrameGrid(const Rect& r, uint16_t cols, uint16_t rows, uint32_t count);
    void ReadAnimation(const LuaObject& animation);
    void AdvanceTrack(float dt);
    // Frame n clamped to the list; null when there are no frames.
    const Rect* FrameOrLast(uint16_t n) const;

    float mTrackTime = 0.0f;
    float mTrackRate = 1.0f;
    KeyTrack<7> mDrawEx;    // x, y, sx, sy, angle, cx, cy
    KeyTrack<4> mDrawScale; // x, y, w, h
    KeyTrack<6> mDrawClip;  // x, y, left, top, right, bottom
    uint8_t mTrackMode = MODE_STOP;
    std::vector<Rect> mFrames;
    float mScrollU = 0.0f;
    float mScrollV = 0.0f;
    uint16_t mFrame = 0;
    float mFramePos = 0.0f;
    float mFrameSpeed = 1.0f;
    bool mLoop = false;
    uint16_t mGridCols = 1;
    uint16_t mGridRows = 1;
};

} // namespace Corvane
