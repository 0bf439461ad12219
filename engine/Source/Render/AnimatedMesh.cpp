#include "Render/AnimatedMesh.h"

#include "Log/LogManager.h"
#include "Script/LuaObject.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"

namespace Corvane {

AnimatedMesh::AnimatedMesh(const std::string& file, const std::string& table) : Mesh(file, table)
{
    // Without a description there is no grid to move, and the missing file was reported already.
    if (HasGrid())
        ReadDescription(file, table, [this](const LuaObject& description) { ReadAnimation(description); });
}

AnimatedMesh::AnimatedMesh(const LuaObject& table) : Mesh(table)
{
    if (HasGrid())
        ReadAnimation(table);
}

AnimatedMesh::~AnimatedMesh() = default;

// One "FramesList" entry: {time, x0, y0, x1, y1, ...}. A frame without a time of its own is reached
// together with the one before it.
static AnimatedMesh::Frame ReadFrame(const LuaObject& entry, size_t points, float previousTime)
{
    LuaStackGuard guard(entry.GetState());
    AnimatedMesh::Frame frame;
    LuaObject time = entry.GetByIndex(1);
    frame.mTime = time.IsNumber() ? time.GetNumber() : previousTime;
    frame.mOffsets.reserve(points);
    // Pairs from [2], [3] on; [0] and [1] only pair up in a table that has a [0].
    for (size_t v = 0; v <= points; ++v) {
        LuaStackGuard pairGuard(entry.GetState());
        LuaObject x = entry.GetByIndex(int(2 * v));
        LuaObject y = entry.GetByIndex(int(2 * v + 1));
        if (x.IsNumber() && y.IsNumber())
            frame.mOffsets.emplace_back(x.GetNumber(), y.GetNumber());
    }
    if (frame.mOffsets.size() != points)
        LogWrite("ERROR cr=%i,s=%f", int(points), double(frame.mOffsets.size()));
    return frame;
}

void AnimatedMesh::ReadAnimation(const LuaObject& table)
{
    LuaStackGuard guard(table.GetState());
    LuaObject framesList = table.GetByName("Animation").GetByName("FramesList");
    if (!framesList.IsTable())
        return;
    mFrames.clear();
    const size_t points = GetPointCount();
    ForEachTableValue(framesList, [&](const LuaObject& entry) {
        if (entry.IsTable())
            mFrames.push_back(ReadFrame(entry, points, mFrames.empty() ? 0.0f : mFrames.back().mTime));
    });
}

size_t AnimatedMesh::FindCurrent() const
{
    size_t current = 0;
    for (size_t i = 0; i < mFrames.size(); ++i) {
        if (mFrames[i].mTime <= mTime)
            current = i;
    }
    return current;
}

bool AnimatedMesh::Update(float dt)
{
    if (mFrames.empty())
        return true;
    mTime += dt;
    size_t current = FindCurrent();
    size_t next = current + 1 < mFrames.size() ? current + 1 : current;
    if (next == current && mLoop) {
        // Once only: when the last frame is reached at time 0 or before, it is current again after the
        // restart, and the points simply stay there.
        mTime = 0.0f;
        current = FindCurrent();
        next = current + 1 < mFrames.size() ? current + 1 : current;
    }
    const bool going = next != current || mLoop;

    const Frame& from = mFrames[current];
    const Frame& to = mFrames[next];
    const size_t points = GetPointCount();
    // A frame with too few (or too many) points moves nothing rather than reading past its offsets.
    if (!mGrid || to.mOffsets.size() != points || from.mOffsets.size() < points)
        return true;

    float duration = to.mTime - from.mTime;
    if (duration == 0.0f)
        duration = 1.0f;
    const float t = (mTime - from.mTime) / duration;
    for (size_t i = 0; i < points; ++i) {
        const Vector2& a = from.mOffsets[i];
        const Vector2& b = to.mOffsets[i];
        mGrid[i].x = a.x + t * (b.x - a.x);
        mGrid[i].y = a.y + t * (b.y - a.y);
    }
    return going;
}

} // namespace Corvane
