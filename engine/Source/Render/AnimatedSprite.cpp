/*
 * Loads an animated sprite from a Lua description, then advances and draws it. LoadFromTable reads
 * the base sprite keys, then the UV scroll speeds, then the "Animation" table (a grid cut from the
 * source rectangle, or an explicit frame list), then at most one key track. Update scrolls the
 * vertices' texture coordinates, moves the frame position, sets the source rectangle to the
 * current frame and advances the track that has keys. AdvanceTrack, DrawAnimated and
 * DrawAnimatedAt pick that track in the same DrawEx, DrawScale, DrawClip order. The frame draws
 * set the source rectangle to the frame asked for, and it stays so until the next Update.
 */
#include "Render/AnimatedSprite.h"

#include <algorithm>
#include <cmath>

#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"
#include "Util/WholeNumber.h"

namespace Corvane {

// A number from data rounded to the nearest whole number and kept within [low, high].
static uint32_t RoundedCount(float value, uint32_t low, uint32_t high)
{
    float rounded = std::floor(value + 0.5f);
    // Rounds half up, so 2.5 gives 3. The negated test also sends NaN to low, and any value at or
    // below low, such as -1 with low 1, gives low.
    if (!(rounded > float(low)))
        return low;
    if (rounded > float(high))
        return high;
    return uint32_t(rounded);
}

// Replaces the track's keys when the description has a list of that name; a track with modes takes its
// "Type" from the list.
template <size_t N>
static void ReadTrack(const LuaObject& table, const char* key, KeyTrack<N>& track, uint8_t* mode)
{
    LuaStackGuard guard(table.GetState());
    LuaObject list = table.GetByName(key);
    if (!list.IsTable())
        return;
    // The track is emptied only when the list exists, so an absent key leaves earlier keys in
    // place.
    track.Clear();
    LuaObject type = list.GetByName("Type");
    // Type is rounded and clamped to 0..255. A non-numeric Type, or a null mode as for DrawScale,
    // leaves the mode as it was.
    if (mode && type.IsNumber())
        *mode = uint8_t(RoundedCount(type.GetNumber(), 0, 255));
    track.AddFromTable(list);
}

AnimatedSprite::AnimatedSprite(const std::string& image) : Sprite(image) {}

AnimatedSprite::AnimatedSprite(const std::string& file, const std::string& table)
{
    ReadDescription(file, table, [this](const LuaObject& description) { LoadFromTable(description); });
}

AnimatedSprite::AnimatedSprite(const LuaObject& table)
{
    LoadFromTable(table);
}

AnimatedSprite::~AnimatedSprite() = default;

void AnimatedSprite::LoadFromTable(const LuaObject& table)
{
    // Track time and rate restart with every load, before any key is read.
    mTrackTime = 0.0f;
    mTrackRate = 1.0f;
    NullSprite::LoadFromTable(table);

    LuaStackGuard guard(table.GetState());
    table.GetByName("MoveUV").GetNumbers2(mScrollU, mScrollV);

    LuaObject animation = table.GetByName("Animation");
    if (animation.IsTable())
        ReadAnimation(animation);

    // One key track only: DrawEx when it has keys, else DrawScale, else DrawClip.
    ReadTrack(table, "DrawEx", mDrawEx, &mTrackMode);
    // Once DrawEx has keys the other two lists are not read at all.
    if (!mDrawEx.IsEmpty())
        return;
    ReadTrack(table, "DrawScale", mDrawScale, nullptr);
    if (!mDrawScale.IsEmpty())
        return;
    ReadTrack(table, "DrawClip", mDrawClip, &mTrackMode);
}

void AnimatedSprite::ReadAnimation(const LuaObject& animation)
{
    uint32_t cols = 1, rows = 1;
    LuaObject loop = animation.GetByName("Loop");
    if (loop.IsNumber())
        mLoop = loop.GetNumber() > 0.0f;
    LuaObject speed = animation.GetByName("Speed");
    if (speed.IsNumber())
        mFrameSpeed = speed.GetNumber();
    LuaObject colsValue = animation.GetByName("FramesCols");
    if (colsValue.IsNumber())
        cols = RoundedCount(colsValue.GetNumber(), 1, 0xFFFF);
    LuaObject rowsValue = animation.GetByName("FramesRows");
    if (rowsValue.IsNumber())
        rows = RoundedCount(rowsValue.GetNumber(), 1, 0xFFFF);
    // Without NumFrames every grid cell is a frame. 0xFFFF * 0xFFFF still fits in 32 bits, so the
    // product cannot wrap before the cap.
    uint32_t count = std::min<uint32_t>(cols * rows, kMaxFrames);
    LuaObject numFrames = animation.GetByName("NumFrames");
    if (numFrames.IsNumber())
        count = RoundedCount(numFrames.GetNumber(), 0, kMaxFrames);
    // The grid is cut from whatever source rectangle the sprite keys set.
    BuildFrameGrid(GetSrcRect(), uint16_t(cols), uint16_t(rows), count);

    LuaObject list = animation.GetByName("FramesList");
    if (list.IsTable()) {
        // A FramesList table replaces the grid frames entirely; an empty list leaves no frames.
        // Entries that are not four numbers are skipped.
        mFrames.clear();
        ForEachTableValue(list, [this](const LuaObject& entry) {
            Rect r;
            if (mFrames.size() < kMaxFrames && entry.GetNumbers4(r.left, r.top, r.right, r.bottom))
                mFrames.push_back(r);
        });
    }
}

void AnimatedSprite::BuildFrameGrid(const Rect& r, uint16_t cols, uint16_t rows, uint32_t count)
{
    cols = std::max<uint16_t>(cols, 1);
    rows = std::max<uint16_t>(rows, 1);
    mGridCols = cols;
    mGridRows = rows;
    // Signed throughout: a source given right to left or bottom to top has frames of negative width or
    // height, which step backwards across the sheet.
    int fw = ToWholePixel(r.right - r.left) / int(cols);
    int fh = ToWholePixel(r.bottom - r.top) / int(rows);
    count = std::min({count, uint32_t(cols) * rows, kMaxFrames});
    mFrames.clear();
    mFrames.reserve(count);
    // Frames run row by row, left to right within a row, until count is reached.
    for (int row = 0; row < rows && mFrames.size() < count; ++row) {
        for (int col = 0; col < cols && mFrames.size() < count; ++col) {
            float left = r.left + float(col * fw);
            float top = r.top + float(row * fh);
            mFrames.emplace_back(left, top, left + float(fw), top + float(fh));
        }
    }
}

void AnimatedSprite::SetFrameGrid(uint16_t cols, uint16_t rows)
{
    // Always the full grid; BuildFrameGrid still caps it at kMaxFrames.
    BuildFrameGrid(GetSrcRect(), cols, rows, uint32_t(std::max<uint16_t>(cols, 1)) * std::max<uint16_t>(rows, 1));
}

const Rect& AnimatedSprite::GetFrameRect(uint16_t n) const
{
    // A shared default rectangle, so the returned reference stays valid for any n.
    static const Rect kNone;
    return n < mFrames.size() ? mFrames[n] : kNone;
}

const Rect* AnimatedSprite::FrameOrLast(uint16_t n) const
{
    if (mFrames.empty())
        return nullptr;
    // For example, n 9 with 4 frames gives frame 3.
    return &mFrames[std::min<size_t>(n, mFrames.size() - 1)];
}

void AnimatedSprite::Update(float dt)
{
    if (mScrollU != 0.0f || mScrollV != 0.0f) {
        float du = dt * mScrollU, dv = dt * mScrollV;
        Vertex* vertices = mRenderData.mVertexData;
        // The offsets add up on every call, so the coordinates keep growing for as long as the
        // scroll runs.
        for (uint32_t k = 0; k < mRenderData.mVertexCount; ++k) {
            vertices[k].u += du;
            vertices[k].v += dv;
        }
    }

    if (!mFrames.empty()) {
        float count = float(mFrames.size());
        // The position is in frames; speed is frames per second.
        mFramePos += mFrameSpeed * dt;
        if (mLoop) {
            // A position exactly at the count is already the first frame again.
            if (mFramePos >= count)
                mFramePos = 0.0f;
        } else if (mFramePos > count - 1.0f) {
            mFramePos = count - 1.0f;
        }
        // Truncates, so 2.7 shows frame 2, and a negative position shows frame 0. The frame is
        // recomputed here on every update, so a value given to SetFrame lasts only until then.
        mFrame = mFramePos > 0.0f ? uint16_t(std::min(mFramePos, count - 1.0f)) : 0;
        NullSprite::SetSrcRect(mFrames[mFrame]);
    }

    AdvanceTrack(dt);
}

void AnimatedSprite::AdvanceTrack(float dt)
{
    if (!mDrawEx.IsEmpty()) {
        // Stop and Repeat map to their rules. Hold, like any other mode, gets None for DrawEx,
        // unlike DrawClip. The last argument is true only in stop mode.
        auto end = mTrackMode == MODE_STOP     ? KeyTrack<7>::EndRule::Stop
                   : mTrackMode == MODE_REPEAT ? KeyTrack<7>::EndRule::Repeat
                                               : KeyTrack<7>::EndRule::None;
        mDrawEx.Advance(dt, mTrackTime, mTrackRate, end, mTrackMode == MODE_STOP);
    } else if (!mDrawScale.IsEmpty()) {
        // The scale track always stops at its end, whatever the mode.
        mDrawScale.Advance(dt, mTrackTime, mTrackRate, KeyTrack<4>::EndRule::Stop, true);
    } else if (!mDrawClip.IsEmpty()) {
        auto end = mTrackMode == MODE_STOP     ? KeyTrack<6>::EndRule::Stop
                   : mTrackMode == MODE_REPEAT ? KeyTrack<6>::EndRule::Repeat
                   : mTrackMode == MODE_HOLD   ? KeyTrack<6>::EndRule::Hold
                                               : KeyTrack<6>::EndRule::None;
        mDrawClip.Advance(dt, mTrackTime, mTrackRate, end, mTrackMode == MODE_STOP);
    }
}

void AnimatedSprite::CopyAnimationFrom(const AnimatedSprite& other)
{
    mRenderData.mBlendMode = other.mRenderData.mBlendMode;
    mRenderData.mFilter = other.mRenderData.mFilter;
    mPosition = other.mPosition;
    // The mirror flags come first so that the texture coordinates of the copied rectangle follow them.
    mMirrorH = other.mMirrorH;
    mMirrorV = other.mMirrorV;
    NullSprite::SetSrcRect(other.mSrcRect);
    mColour = other.mColour;
    // The sprite's own frames stay when the other has none. Grid size, texture and key tracks are
    // not copied.
    if (!other.mFrames.empty())
        mFrames = other.mFrames;
    mScrollU = other.mScrollU;
    mScrollV = other.mScrollV;
    mFrame = other.mFrame;
    mFramePos = other.mFramePos;
    mFrameSpeed = other.mFrameSpeed;
    mLoop = other.mLoop;
}

void AnimatedSprite::DrawFrame(uint16_t n, int x, int y)
{
    const Rect* frame = FrameOrLast(n);
    if (!frame)
        return;
    // The source rectangle is left at frame n, so later plain draws show it too until Update sets
    // it again.
    NullSprite::SetSrcRect(*frame);
    NullSprite::Draw(x, y);
}

void AnimatedSprite::DrawFrameAt(uint16_t n, const Vector2& pos)
{
    DrawFrame(n, ToPixel(pos.x), ToPixel(pos.y));
}

void AnimatedSprite::DrawFrameWithTexture(uint16_t n, const Vector2& pos, Texture* texture)
{
    Texture* own = mRenderData.mTexture;
    // The sprite's texture is swapped in only for this one draw and put back after it.
    mRenderData.mTexture = texture;
    DrawFrameAt(n, pos);
    mRenderData.mTexture = own;
}

void AnimatedSprite::DrawFrameRotated(uint16_t n, float x, float y, float sx, float sy, float angle, float cx,
                                      float cy)
{
    const Rect* frame = FrameOrLast(n);
    if (!frame)
        return;
    NullSprite::SetSrcRect(*frame);
    DrawRotated(x, y, sx, sy, angle, cx, cy);
}

void AnimatedSprite::DrawFrameClipped(uint16_t n, const Rect& clip, float x, float y)
{
    const Rect* frame = FrameOrLast(n);
    if (!frame)
        return;
    // A copy: DrawClipped narrows the rectangle it is given through SetSrcRect.
    Rect source = *frame;
    DrawClipped(source, clip, x, y);
}

void AnimatedSprite::DrawAnimated()
{
    if (!mDrawEx.IsEmpty()) {
        const auto& v = mDrawEx.GetCurrent();
        // The track's first two values give the position; DrawAnimatedAt reads the rest from the
        // same track.
        DrawAnimatedAt(Vector2(v[0], v[1]));
    } else if (!mDrawScale.IsEmpty()) {
        const auto& v = mDrawScale.GetCurrent();
        DrawAnimatedAt(Vector2(v[0], v[1]));
    } else if (!mDrawClip.IsEmpty()) {
        const auto& v = mDrawClip.GetCurrent();
        DrawAnimatedAt(Vector2(v[0], v[1]));
    }
}

void AnimatedSprite::DrawAnimatedAt(const Vector2& pos)
{
    if (!mDrawEx.IsEmpty()) {
        const auto& v = mDrawEx.GetCurrent();
        DrawRotated(pos.x, pos.y, v[2], v[3], v[4], v[5], v[6]);
    } else if (!mDrawScale.IsEmpty()) {
        const auto& v = mDrawScale.GetCurrent();
        // The scale track's w and h are converted to pixels like the position.
        DrawStretched(ToPixel(pos.x), ToPixel(pos.y), ToPixel(v[2]), ToPixel(v[3]));
    } else if (!mDrawClip.IsEmpty()) {
        const auto& v = mDrawClip.GetCurrent();
        DrawClip(Rect(v[2], v[3], v[4], v[5]), pos.x, pos.y);
    }
}

} // namespace Corvane
