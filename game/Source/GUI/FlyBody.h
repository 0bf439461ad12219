#pragma once
// One creature of a flock: it flies with a sideways wobble from one point of its path to a random other,
// glides down onto it, perches for a while and takes off again; a perched one flees early when the mouse
// touches it. Each path point carries a depth factor that scales the creature on its way.

#include <cstdint>

#include "Util/SafeVector.h"
#include "Util/Vector2.h"
#include "Util/Vector3.h"

namespace Corvane {
class AnimatedSprite;
class LuaObject;
} // namespace Corvane

class FlyingCreatureList;

class FlyBody {
public:
    enum State : uint32_t { kFlying = 0, kLanding = 1, kPerched = 2, kTakingOff = 3 };

    explicit FlyBody(FlyingCreatureList& owner);
    ~FlyBody();

    FlyBody(const FlyBody&) = delete;
    FlyBody& operator=(const FlyBody&) = delete;

    // The sprite, the flight values (each spread once at random) and the frame lists; false when the
    // sprite has no frames (the frame lists are then not read).
    bool LoadData(const Corvane::LuaObject& table);
    // Every entry of "List2" of three numbers x, y, depth.
    void LoadPath(const Corvane::LuaObject& table);
    // False for a point whose x and y the path already has.
    bool AddPathPoint(const Corvane::Vector3& point);
    // Aims at a random other point (reset: from the first point, placed there); false with an empty path.
    bool NextTarget(bool reset);
    // False with an empty path.
    bool Update(float dt);
    void Draw();

    void SetBaseScale(float scale) { mBaseScale = scale; }
    float GetScale() const { return mScale; }
    uint32_t GetState() const { return mState; }
    uint16_t GetFrom() const { return mFrom; }
    uint16_t GetTo() const { return mTo; }
    uint16_t GetFrame() const { return mFrame; }
    const Corvane::Vector2& GetPosition() const { return mPosition; }
    float GetStateTime() const { return mStateTime; }
    float GetStateDuration() const { return mStateDuration; }
    const Corvane::SafeVector<Corvane::Vector3>& GetPath() const { return mPath; }
    Corvane::AnimatedSprite* GetSprite() const { return mSprite; }
    float GetSpeed() const { return mSpeed; }
    float GetFlightFrequency() const { return mFlightFrequency; }

private:
    void EndState();
    bool MouseTouches() const;
    void PlaceAt(float t);

    FlyingCreatureList& mOwner;
    Corvane::AnimatedSprite* mSprite = nullptr; // the sprite manager's
    float mBaseScale = 1.0f;
    float mScale = 1.0f;
    uint32_t mStyle = 0;
    Corvane::SafeVector<Corvane::Vector3> mPath;
    Corvane::SafeVector<uint16_t> mFrames[4]; // fly, landing, sit, take-off, by state
    uint16_t mFrame = 0;
    uint32_t mState = kFlying;
    uint16_t mFrom = 0;
    uint16_t mTo = 0;
    float mStateTime = 0.0f;
    float mStateDuration = 0.0f;
    Corvane::Vector2 mPosition;
    float mLandingHeight = 20.0f;
    float mSpeed = 30.0f;
    float mAmplitude = 20.0f;
    float mFlightFrequency = 2.0f;
    float mBaseFrequency = 2.0f;
};
