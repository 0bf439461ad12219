#pragma once
// The flying helper of one production building: she flies curved paths instead of walking the grid,
// fetches the building's two inputs from the storehouse at once, enters the building at a turn of her
// hover, brings the product out and delivers it to the storehouse. The building decides each errand; she
// carries out a step when her flight or her animation ends. While not flying she hovers up and down, and
// her wings flap from a sprite of their own at her "body" bone. Her code is the building's type.

#include <cstdint>
#include <string>

#include "Pers/Pers.h"
#include "Util/SafeVector.h"
#include "Util/Vector2.h"

namespace Corvane {
class AnimatedSprite;
class ParticleSystem;
} // namespace Corvane
class EntityBuilding;

class PersFairy : public Pers {
public:
    // Flight speed in pixels a second: bought, and by upgrade level.
    static constexpr float kIdleSpeed = 35.0f;
    static constexpr float kSpeeds[3] = {90.0f, 130.0f, 200.0f};
    // The curve's parameter speeds an upgrade sets for the flight under way.
    static constexpr float kUpgradeFlySpeeds[3] = {0.0f, 0.329442f, 0.530734f};
    // A flight bulges sideways: more when it heads downwards.
    static constexpr float kBulge = 150.0f;
    static constexpr float kSteepBulge = 250.0f;
    // Flights shorter than this arrive at once.
    static constexpr float kShortestFlight = 0.5f;
    // Her resting point lies this far from the cell's corner.
    static constexpr float kRestX = 32.0f;
    static constexpr float kRestY = -32.0f;
    // Hovering: the height of the swing and the phase speed, faster while a door turn waits.
    static constexpr float kHoverHeight = 10.0f;
    static constexpr float kDoorHoverRate = 4.0f;
    static constexpr float kWingRate = 10.0f;
    static constexpr float kWingFrames = 2.5f;
    static constexpr float kWingAngle = 0.4f;
    static constexpr float kWingOffset = 30.0f;
    static constexpr float kIdleStep = 0.025f;
    static constexpr float kNoSoundPeriod = 10.0f;
    // Set into the building's steering timer on arrival, so that it steers her at its next update.
    static constexpr float kSteerNow = 21335.0f;
    static constexpr uint32_t kFlyPointCount = 4;

    enum DoorState : uint32_t { kDoorNone = 0, kDoorEnter = 1, kDoorLeave = 2 };

    explicit PersFairy(uint8_t code);
    ~PersFairy() override;

    // The kind's animation list and wing sprite of a building type; null for a type no fairy works at.
    static const char* ListOf(uint8_t code);
    static const char* WingsOf(uint8_t code);
    // The last key of the door animation's window during which the building is marked busy: N - 2.
    static int32_t DoorWindowEnd(uint8_t code, bool entering);

    using Pers::Load;
    void Load() override;
    void SetActive(bool active) override;
    bool Upgrade() override;
    // Places her at rest over the cell; this counts as an arrival.
    void SetIJ(int32_t i, int32_t j) override;
    void GetIJ(int32_t* i, int32_t* j) override;
    bool IsBusy() const override { return GetWaiting() != 0 || mFlying != 0; }
    // Carrying: "1" with one goods, "2" with both inputs.
    std::string GetAnimName(const std::string& name) override;
    // Flies a curve to the cell; mode 1 bulges the other way. Sent where she is bound already she starts
    // nothing (false for mode 2); resting at the storehouse she takes her arrival there again.
    bool SendTo(Cell* dest, uint8_t mode) override;
    // 0: the product is ready; she comes out at her next hover turn.
    void StartAction(uint32_t action) override;
    void UpdateIdle(float dt) override;
    bool EndAnimation() override;
    bool Update(float dt) override;
    // Wings, body, her building over her while it is busy, the puff.
    void Draw() override;

    // The character's record, then the flight, the door turn and the flags, then the curve's four points.
    // A number that is no number, a door state no fairy has or another count of points fails the reader.
    void Save(SaveWriter& writer) override;
    void Load(SaveReader& reader) override;

    const Corvane::SafeVector<Corvane::Vector2>& GetFlyPoints() const { return mFlyPoints; }
    float GetFlyTime() const { return mFlyTime; }
    float GetFlySpeed() const { return mFlySpeed; }
    bool IsFlying() const { return mFlying != 0; }
    const Corvane::Vector2& GetAnchor() const { return mAnchor; }
    uint32_t GetDoorState() const { return mDoorState; }
    bool HasTwoInputs() const { return mTwoInputs != 0; }
    bool HasIdlePose() const { return mIdlePose != 0; }
    float GetNoSoundTimer() const { return mNoSoundTimer; }
    float GetWingFrame() const { return mWingFrame; }
    int32_t GetWingBone() const { return mWingBone; }
    Corvane::ParticleSystem* GetMagicParticle() const { return mMagicParticle; }

    // The curve's point at t.
    static Corvane::Vector2 Bezier(const Corvane::Vector2* points, float t);

private:
    bool IsPlaying(const char* name) const;
    void Arrive();
    void ArriveAtStorehouse(Entity* target);
    // The flight's end is due at her next update, where she is.
    void ArriveAtNextUpdate();
    void Fly(float dt);
    void Hover(float dt);
    void ApplyDoorWindow();

    Corvane::SafeVector<Corvane::Vector2> mFlyPoints;
    float mFlyTime = 0.0f;
    float mFlySpeed = 0.0f;
    uint8_t mFlying = 0;
    Corvane::Vector2 mAnchor;
    Corvane::ParticleSystem* mMagicParticle = nullptr;
    Corvane::SafeVector<Corvane::AnimatedSprite*> mWings; // owned, one per state (null without the sprite)
    float mWingFrame = 0.0f;
    int32_t mWingBone = -1;
    uint32_t mDoorState = kDoorNone;
    uint8_t mTwoInputs = 0;
    uint8_t mIdlePose = 0;
    float mNoSoundTimer = 0.0f;
};
