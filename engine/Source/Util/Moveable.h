#pragma once
// Moves a point along a polyline of key points at a constant speed: the path of a flying creature, a
// cut-scene mover or a particle emitter. The owner calls Update every frame and places its drawable at
// the point it returns.

#include <cstdint>
#include <string>

#include "Script/LuaObject.h"
#include "Util/SafeVector.h"
#include "Util/Vector2.h"

namespace Corvane {

class Moveable {
public:
    struct KeyFrame {
        Vector2 point;
        // Length of the path from the first key to this one.
        float distance = 0.0f;
    };

    Moveable();
    ~Moveable();

    // Reads the named global table of a Lua file (a missing file is a fatal check).
    void Load(const std::string& file, const std::string& table);
    // "Velocity", "Loop" and one key list: "List2" ({x, y} points, distances measured) or else "List3"
    // ({x, y, d}, d being the length of the segment ending at that key).
    void LoadFromTable(const LuaObject& table);

    void AddKey(const Vector2& point);
    void Clear();
    // Recomputes the distances after points were moved.
    void UpdateDistances();
    // Takes over another path's keys as they are, distances included.
    void CopyPathFrom(const Moveable& other);

    uint32_t GetKeyCount() const { return uint32_t(mKeys.size()); }
    // Point and distance of key i; an index past the keys is a fatal check and reads as zero.
    Vector2 GetValue(uint32_t i) const;
    float GetKey(uint32_t i) const;

    float GetDistance() const { return mDistance; }
    // Puts the mover back to the start of its path.
    void ResetDistance() { mDistance = 0.0f; }
    float GetVelocity() const { return mVelocity; }
    void SetVelocity(float velocity) { mVelocity = velocity; }
    bool GetLoop() const { return mLoop; }
    void SetLoop(bool loop) { mLoop = loop; }

    // Advances by velocity x dt and writes the point reached. False, with out untouched, when there are no
    // keys or a path without loop has reached its end (the distance then stays at the end).
    bool Update(float dt, Vector2* out);

private:
    SafeVector<KeyFrame> mKeys;
    float mDistance = 0.0f;
    float mVelocity = 100.0f;
    bool mLoop = false;
};

} // namespace Corvane
