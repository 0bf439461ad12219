#pragma once
// The gardener: a walker who works for one garden. The garden decides where he goes; he decides what he
// does on arrival (plant, harvest, store, fetch water, water), when the bed, the well and the storehouse
// change while an animation plays, what he holds in his hand and how he is drawn over the bed he works.

#include <cstdint>

#include "Pers/PersRun.h"

namespace Corvane {
class ParticleSystem;
} // namespace Corvane
class EntityGarden;

class PersRunGardener : public PersRun {
public:
    // The work step whose timed effect is pending.
    static constexpr uint8_t kStepNone = 0;
    static constexpr uint8_t kStepPlant = 1;
    static constexpr uint8_t kStepGetWater = 2;
    static constexpr uint8_t kStepSetWater = 3;
    static constexpr uint8_t kStepHarvest = 4;
    // An idle with goods in hand was chosen: no step, only a marker.
    static constexpr uint8_t kStepIdleGoods = 122;
    // The pails a well hands out: one, two or three units of water.
    static constexpr uint8_t kFirstPail = 126;
    static constexpr uint8_t kLastPail = 128;
    // Speeds by upgrade level.
    static constexpr float kSpeed = 2.4f;
    static constexpr float kSpeedLevel1 = 3.5f;
    static constexpr float kSpeedLevel2 = 4.0f;
    static constexpr float kFullWater = 7.0f;
    static constexpr float kComplainInterval = 11.0f;
    static constexpr float kIdleDelay = 0.025f;
    // Bytes the gardener adds to the walker's record.
    static constexpr uint32_t kRecordTail = 20;

    // One row of the harvest table: the animation, the frame that shows the crop in his hand and the key
    // after which the crop leaves the bed.
    struct Harvest {
        const char* animation;
        uint16_t frame;
        uint32_t takeKey;
    };
    // By the crop's letter and the bed's remaining units; an unknown crop is taken for wheat.
    static Harvest HarvestOf(uint8_t crop, uint8_t units);

    explicit PersRunGardener(uint8_t code);
    ~PersRunGardener() override;

    bool OnClick() override;
    // The appearance effect, the gardener's set, the walker's load, the hat bones, standing.
    void Load() override;
    // Work fields cleared, speed back to the hired gardener's.
    void SetActive(bool active) override;
    bool Upgrade() override;
    // The action is kept: 1 makes the next arrival at the garden plant even over a ripe crop.
    bool SendTo(Cell* dest, uint8_t action) override;
    // While the garden has nothing for him: an idle that fits what he thinks of and carries.
    void UpdateIdle(float dt) override;
    bool EndAnimation() override;
    bool Update(float dt) override;
    void Draw() override;
    void EndPathAnimation(int32_t i, int32_t j) override;

    // The walker's record, then the work fields. A step, a water level or a float no gardener has fails
    // the reader and changes none of them.
    void Save(SaveWriter& writer) override;
    void Load(SaveReader& reader) override;

    uint8_t GetStep() const { return mAction; }
    uint32_t GetTakeKey() const { return mTakeKey; }
    uint16_t GetCropFrame() const { return mCropFrame; }
    uint8_t GetCropCode() const { return mCropCode; }
    float GetWaterLevel() const { return mWaterLevel; }
    uint8_t GetDrawSplit() const { return mDrawSplit; }
    uint8_t GetRedrawBed() const { return mRedrawBed; }
    uint8_t GetIdleChosen() const { return mIdleChosen; }
    uint8_t GetSkipHarvest() const { return mSkipHarvest; }
    float GetComplainTimer() const { return mComplainTimer; }
    Corvane::ParticleSystem* GetMagic() const { return mMagicPS; }
    int32_t GetHatBone(uint32_t index) const { return index == 0 ? mHat01Bone : mHat02Bone; }
    // The frame the hand's bone was given by the last Draw (-1 before any).
    int32_t GetDrawnGoodsFrame() const { return mDrawnGoodsFrame; }
    // The key of the animation playing, 0 without one.
    uint32_t CurrentKey() const;
    // Name of the animation playing, without the carrying "1".
    bool IsPlaying(const char* name) const;

    using PersRun::Load;

private:
    EntityGarden* Garden() const;
    // The timed effect of the pending step once its key is passed; force applies it whatever the key
    // (an animation that ended before its key was seen still does its work, once).
    void ApplyStep(float dt, bool force);
    void ArriveAtGarden(EntityGarden& garden);
    void ArriveAtStorehouse();
    void ArriveAtWell(Entity& well);
    // The goods bone's frame and pose for this frame.
    void PlaceHand();
    // The skeleton bone by bone, the bed and the cell mark drawn again right after the hand.
    void DrawSplit();

    uint8_t mAction = kStepNone;
    uint32_t mTakeKey = 0;
    uint16_t mCropFrame = 0;
    uint8_t mCropCode = 0;
    float mWaterLevel = 0.0f;
    Corvane::ParticleSystem* mMagicPS = nullptr; // the particle manager's until the destructor
    int32_t mHat01Bone = -1;
    int32_t mHat02Bone = -1;
    uint8_t mDrawSplit = 0;
    uint8_t mRedrawBed = 0;
    uint8_t mIdleChosen = 0;
    uint8_t mSkipHarvest = 0;
    float mComplainTimer = 0.0f;
    int32_t mDrawnGoodsFrame = -1;
};
