#pragma once
// A mesh whose grid points move over time: key frames give a position for every point, and the points
// are placed between the two key frames around the play time. Flags, swaying plants and cloth use it.

#include <cstdint>
#include <string>
#include <vector>

#include "Render/Mesh.h"
#include "Util/Vector2.h"

namespace Corvane {

class AnimatedMesh : public Mesh {
public:
    struct Frame {
        std::vector<Vector2> mOffsets; // one per grid point, row-major
        float mTime = 0.0f;            // seconds from the start of the animation
    };

    // The mesh of the description table, then its "Animation" part ("FramesList").
    AnimatedMesh(const std::string& file, const std::string& table);
    // From a description table already at hand: one file holding several meshes is then read once.
    explicit AnimatedMesh(const LuaObject& table);
    ~AnimatedMesh() override;

    std::vector<Frame>& GetFrames() { return mFrames; }
    void SetTime(float seconds) { mTime = seconds; }
    float GetTime() const { return mTime; }
    void SetLoop(bool loop) { mLoop = loop; }

    // Advances the play time and places the points; false once the last key frame is current and the
    // mesh does not loop (the points then stand at the last frame's positions).
    bool Update(float dt);

private:
    void ReadAnimation(const LuaObject& table);
    // The last frame reached at the play time (0 when none is).
    size_t FindCurrent() const;
    size_t GetPointCount() const { return size_t(mColumns) * mRows; }

    std::vector<Frame> mFrames;
    float mTime = 0.0f;
    bool mLoop = false;
};

} // namespace Corvane
