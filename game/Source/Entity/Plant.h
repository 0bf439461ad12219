#pragma once
// One crop bed of a garden: the crop on it, the units still to harvest and a growth clock per unit that
// plays the crop's frame script step by step. A unit is ripe when its clock stands on the last step of its
// stage. The garden owns its two beds, places them, draws them and saves them inside its own record.

#include <array>
#include <cstdint>
#include <vector>

#include "Entity/Entity.h"

namespace Corvane {
class AnimatedSprite;
}

class Plant : public Entity {
public:
    static constexpr uint8_t kEmpty = 0;
    static constexpr uint8_t kCarrot = 'T';
    static constexpr uint8_t kTomato = 'U';
    static constexpr uint8_t kPotato = 'V';
    static constexpr uint8_t kSunflower = 'W';
    static constexpr uint8_t kWheat = 'X';
    static constexpr uint8_t kMaxUnits = 3;
    static constexpr uint32_t kSpriteCount = 15;

    // The state byte: tomato and sunflower grow, stand ripe, then wither; wheat grows in state 4 and
    // plays the cut of unit n - 1 in state n.
    static constexpr uint8_t kGrowing = 0;
    static constexpr uint8_t kRipe = 1;
    static constexpr uint8_t kWithering = 2;
    static constexpr uint8_t kWheatGrowing = 4;

    // Growth runs at this many script steps a second.
    static constexpr float kStepsPerSecond = 7.0f;
    // After a crop is set, growth waits until this has run down (at 1.5 a second, once watered).
    static constexpr float kWaterDelay = 4.0f;
    static constexpr float kWaterRate = 1.5f;
    // The sway clock wraps at this period (seconds); it rocks the tall crops a pixel either way.
    static constexpr float kSwayPeriod = 3.0f;

    Plant();
    ~Plant() override;

    using Entity::Load;
    // The 15 crop sprites and the seeds.
    void Load() override;
    void Init() override {}
    bool Update(float dt) override;
    // The crop, each unit at the frame its clock has reached.
    void Draw() override;
    // The second layer the garden asks for: the seeds fading out before growth starts.
    void DrawSeeds();

    // A bed is drawn and saved by its garden and takes no clicks of its own.
    bool HitTest(const Corvane::Vector2&) override { return false; }
    bool OnClick() override { return false; }
    void ChangeGui() override {}
    void OnGuiEvent() override {}

    // A crop code (0 empties the bed and clears its seed); any other code is refused: logged, and the bed
    // emptied, since the stage tables hold only the five crops.
    void SetType(uint8_t crop) override;
    bool IsRipe() const;
    // Takes one unit; nothing when none is left.
    void Harvest();

    static bool IsCrop(uint8_t code) { return code >= kCarrot && code <= kWheat; }

    uint8_t GetSeed() const { return mSeed; }
    void SetSeed(uint8_t seed) { mSeed = seed; }
    uint8_t GetUnits() const { return mUnits; }
    void SetUnits(uint8_t units) { mUnits = units > kMaxUnits ? kMaxUnits : units; }
    float GetClock(uint32_t unit) const { return unit < kMaxUnits ? mClocks[unit] : 0.0f; }
    float GetSecondClock(uint32_t unit) const { return unit < kMaxUnits ? mSecondClocks[unit] : 0.0f; }
    float GetWaterDelay() const { return mWaterDelay; }
    float GetPickPause() const { return mPickPause; }
    uint8_t GetState() const { return mState; }

    // The entity record with the crop's type, then the bed's own fields. A record with a code that is no
    // crop, more units than a bed holds, a state its crop has not or a clock that is not a number fails the
    // reader; clocks past their stage's end are put back on it.
    void Save(SaveWriter& writer) override;
    void Load(SaveReader& reader) override;

    // The last step of entry k of a crop's stage table; 0 when the table has no such entry.
    static float StageEnd(uint8_t crop, uint32_t k);

private:
    // Runs a clock toward its end, stopping exactly on it: true once it stands there.
    static bool RunTo(float& clock, float end, float steps);
    void Grow(float steps, float dt);
    void DrawUnits(float x, float y);
    void DrawFrame(uint32_t sprite, int32_t frame, float x, float y);

    std::vector<Corvane::AnimatedSprite*> mSprites; // the sprite manager's
    Corvane::AnimatedSprite* mSeeds = nullptr;
    uint8_t mSeed = 0;
    uint8_t mUnits = 0;
    std::array<float, kMaxUnits> mClocks{};
    std::array<float, kMaxUnits> mSecondClocks{};
    float mWaterDelay = 0.0f;
    float mSway = 0.0f;
    float mPickPause = 0.0f;
    uint8_t mState = kGrowing;
};
