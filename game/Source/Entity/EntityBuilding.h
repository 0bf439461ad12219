#pragma once
// A production building of a level (a mill, a juicer, a bakery...): it may stand for sale as a signboard,
// is built up through three stages, takes production orders into its queue and is worked by one worker,
// a boy or a fairy, whom it steers every 0.3 s: to the storehouse for the inputs, back to its door, inside
// while it works, and out again with the product. Its panel has two tabs: the building (buy, upgrade,
// order) and its worker (buy, upgrade, sell with a cancellable progress).

#include <cstdint>
#include <memory>
#include <string>

#include "Entity/BuildingStruct.h"
#include "Entity/Entity.h"
#include "Log/LogOnChange.h"
#include "Util/AniMeshContainer.h"
#include "Util/Rect.h"
#include "Util/SafeVector.h"

namespace Corvane {
class AnimatedSprite;
class Font;
class GuiContainer;
class ParticleSystem;
} // namespace Corvane
class HintArrow;

class EntityBuilding : public Entity {
public:
    // What tells the eleven kinds apart.
    struct Kind {
        uint8_t type;          // the object type code, the group's base code of the level file
        const char* name;      // names the data files
        const char* display;   // names the hints
        uint16_t index;        // 1..11, the signboard's frame
        uint8_t taskBase;      // the first of the three production task ids
        int32_t description;   // the panel's description at level 0
        int32_t dream;         // the worker's thought while the inputs are not in store
        float upgradeX[2];     // the upgrade effect's x offset by service side
    };

    static constexpr uint32_t kStages = 3;
    static constexpr uint8_t kTasks = 3;
    // A run: the ramp takes a second, then 100 units of work at 4, 8 or 16 a second by level.
    static constexpr float kWorkUnits = 100.0f;
    // The door opens to phase 4 and closes to 0 at 8 a second.
    static constexpr float kDoorOpen = 4.0f;
    static constexpr float kDoorRate = 8.0f;
    // The worker is steered this often; a landing fairy sets the timer high so he is steered at once.
    static constexpr float kSteerTick = 0.3f;
    // A sale of the worker takes about 3 seconds.
    static constexpr float kSaleRate = 0.33f;
    static constexpr float kSaleMinShown = 0.13f;
    static constexpr float kNoSale = -1.0f;
    // Where a mesh set stands at rest: the end of its animation.
    static constexpr float kRestTime = 1200.0f;
    static constexpr int32_t kNoOrder = -1;
    static constexpr int32_t kDreamNone = -1;
    static constexpr int32_t kDreamNoWay = 33;
    static constexpr uint8_t kStorehouse = 10;

    // The kind of a type code, or null.
    static const Kind* FindKind(uint8_t type);
    // The data name of a kind, "Rope" for type 1; another code is logged and named by the log line.
    static std::string NameOf(uint8_t type);

    explicit EntityBuilding(uint8_t type);
    ~EntityBuilding() override;

    using Entity::Load;
    // The pictures, the stages from the kind's files, the sign table and the effect.
    void Load() override;
    // The pictures of the kind's stage sets.
    void ListImages(std::vector<std::string>& names) const override;
    // The start of a level or a loaded save: the capacity by level, the hit rectangle and mirroring by
    // the service side, every set at rest, the door closed, the worker at the door.
    void Init() override;
    bool Update(float dt) override;
    // The signboard while for sale; else the back layer (and the front one unless the worker is inside),
    // the door, and the sign table while no worker is bought.
    void Draw() override;
    // The hint arrow at the panel while the building wants a worker.
    void DrawExtra() override;
    // The front layer and the work display: the worker inside draws it again over himself.
    void DrawSpare() override;
    void SetCurrentUpgrade(uint16_t level) override;
    // Mode 0: where the worker stands at the door. Mode 1: the storehouse, when an order waits, the door
    // is open, no run is active, the worker's hands are empty and the inputs he fetches are in store.
    bool SendPers(Cell* dest, uint8_t mode) override;
    // A task taken into production becomes the active order: runs left = its id less the kind's first.
    bool CancelTask(uint8_t index, bool refund) override;
    // The worker is inside with the inputs: the run starts and the door closes.
    void StartWork();
    // The upgrade effect's offset from the building for the kind, the side and (the oil press) the new level.
    Corvane::Vector2 GetOffsetForUpgradePS(uint16_t level) const;

    void ChangeGui() override;
    // The hover hint as well.
    bool HitTest(const Corvane::Vector2& point) override;
    bool OnClick() override;
    // Acts on a panel button by name: false when it is none of the building's. A button whose action is
    // not allowed now charges nothing and plays nothing.
    bool PressButton(const std::string& name) override;

    // Steers the worker when the poll timer passes the tick.
    void UpdateWorker(float dt);

    bool IsForSale() const { return mForSale != 0; }
    void SetForSale(uint8_t forSale) { mForSale = forSale ? 1 : 0; }
    bool IsAtPhase4() const { return mDoorPhase == kDoorOpen; }
    bool IsUnderConstruction() const { return mConstruction != 0; }
    const Kind* GetKind() const { return mKind; }
    int32_t GetRunsLeft() const { return mRunsLeft; }
    float GetWorkRamp() const { return mWorkRamp; }
    float GetWorkRemaining() const { return mWorkRemaining; }
    float GetDoorPhase() const { return mDoorPhase; }
    float GetSaleTimer() const { return mSaleTimer; }
    float GetPersTimer() const { return mPersTimer; }
    void SetPersTimer(float timer) { mPersTimer = timer; }
    // The stage of a level (null past the three), the construction set and the sign table.
    BuildingStruct* GetStage(uint32_t level) const;
    AniMeshContainer* GetConstructionSet() const { return mConstructionSet.get(); }
    AniMeshContainer& GetSignTable() { return mSignTable; }
    const Corvane::Rect& GetHitRectOffsets() const { return mHitOffsets; }
    // Where the signboard of a building for sale stands, with its price inside.
    Corvane::Rect GetSignboardArea() const;
    // Where the door of the building's stage stands, and the board asking for a worker while it has none:
    // beside the door on the building's outer side, so that it hides neither the door nor who comes to it.
    Corvane::Rect GetDoorArea() const;
    Corvane::Rect GetHireBoardArea() const;
    // The worker page's sale pays this: half the worker's price, rounded down.
    uint32_t GetWorkerRefund() const;

    // The entity record, then the building's own fields and its sets' time and loop flag.
    void Save(SaveWriter& writer) override;
    // A flag that is no flag, a number that is not finite or off its range, or a level past the stages
    // fails the reader and changes nothing.
    void Load(SaveReader& reader) override;

private:
    bool HasActiveWorker() const;
    BuildingStruct* CurrentStage() const { return GetStage(GetCurrentUpgrade()); }
    void LoadDescription();
    bool Pay(uint32_t price);
    void Buy();
    void UpgradeBuilding();
    void OrderTask(uint8_t k);
    void BuyWorker();
    void UpgradeWorker();
    void StartSale();
    void CompleteSale();
    void EndUnstartedOrder(const Pers& worker);
    void UpdateSale(float dt);
    void UpdateWork(float dt);
    void Animate(float dt);
    void FillBuildingPage(Corvane::GuiContainer& page);
    void FillWorkerPage(Corvane::GuiContainer& page);
    bool WorkerAtDoor() const;
    void DrawSet(AniMeshContainer& set, bool lit, int32_t first, int32_t end);
    int DrawX() const;

    const Kind* mKind = nullptr;
    Corvane::Rect mHitOffsets;                       // left, top, right, bottom from the position
    std::unique_ptr<AniMeshContainer> mConstructionSet;
    Corvane::SafeVector<BuildingStruct*> mStages;    // owned, one per level
    Corvane::AnimatedSprite* mProgress = nullptr;    // the sprite manager's, as every sprite here
    Corvane::AnimatedSprite* mProgressFill = nullptr;
    Corvane::AnimatedSprite* mTaskIcons = nullptr;
    Corvane::Vector2 mProgressPos;
    Corvane::Rect mProgressBox;
    float mWorkRamp = 0.0f;
    float mRampRate = 0.0f;
    float mWorkRemaining = 0.0f;
    uint8_t mForSale = 0;
    float mDoorPhase = 0.0f;
    float mDoorRate = -kDoorRate;
    Corvane::Font* mFont = nullptr;                  // the font manager's
    Corvane::AnimatedSprite* mSignboard = nullptr;
    float mPersTimer = 0.0f;
    Corvane::LogOnChange mSteerLog; // each tick's steering of the worker
    uint8_t mConstruction = 0;
    Corvane::ParticleSystem* mCompleted = nullptr;   // the particle manager's until the destructor
    float mSaleTimer = kNoSale;
    AniMeshContainer mSignTable;
    Corvane::SafeVector<Corvane::AnimatedSprite*> mWorking;
    float mAnimationTime = 0.0f;
    std::unique_ptr<HintArrow> mHintArrow;
    int32_t mRunsLeft = kNoOrder;
    uint8_t mMirrored = 0; // the sets have been turned for service side 1
};
