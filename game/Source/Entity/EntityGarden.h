#pragma once
// The vegetable garden of a level: one field object holding two crop beds, the queue of crop orders, an
// optional gardener who does the work, five upgrade levels each with its own look, and a buy table while
// the garden is for sale. Its panel has two tabs: the garden (buy, upgrade, order a crop) and the gardener
// (hire, upgrade, sell with a cancellable progress). The gardener calls the bed helpers when he arrives.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Entity/Entity.h"
#include "Game/GamePanel.h"
#include "Log/LogOnChange.h"
#include "Util/AniMeshContainer.h"
#include "Util/SafeVector.h"

namespace Corvane {
class AnimatedSprite;
class Font;
class GuiContainer;
class ParticleSystem;
class Sprite;
} // namespace Corvane
class HintArrow;
class Plant;

class EntityGarden : public Entity {
public:
    static constexpr uint8_t kType = 5;
    static constexpr uint32_t kLevels = 5;
    static constexpr uint32_t kBeds = 2;
    // The panel's pages of the two tabs.
    static constexpr uint16_t kPageGarden = GamePanel::kPageGarden;
    static constexpr uint16_t kPageGardener = GamePanel::kPageGardener;
    // A sale of the gardener takes about 3 seconds.
    static constexpr float kSaleRate = 0.33f;
    // The progress bar of a running sale never shows less than this.
    static constexpr float kSaleMinShown = 0.13f;
    // Where the look's mesh sets start: at rest on their last frame.
    static constexpr float kRestTime = 1200.0f;
    // How often the gardener's next job is looked at.
    static constexpr float kWorkTick = 0.3f;
    // The gardener's action codes (the picture of his thought bubble).
    static constexpr int32_t kActionNone = -1;
    static constexpr int32_t kActionCarry = 0;
    static constexpr int32_t kActionStoreFull = 7;
    static constexpr int32_t kActionNoWater = 8;
    static constexpr int32_t kActionNoWay = 33;

    EntityGarden();
    ~EntityGarden() override;

    using Entity::Load;
    void Load() override;
    void Init() override;
    bool Update(float dt) override;
    void Draw() override;

    // The gardener's job targets, by kind: 0 his place, 1 a bed to plant, 2 a bed without water, 3 a ripe
    // bed, 4 the storehouse for what he carries, 50 any bed with a crop. False when there is no such job;
    // a null dest only asks.
    bool SendPers(Cell* dest, uint8_t kind) override;
    // Every 0.3 s at most, the gardener, when he is free, is given his next job.
    void UpdateTask(float dt);
    // The nearest well with an order, from the cell: true when any well has one; out gets the end of the
    // shortest route with that well, or a well's cell with no entity when no route reaches one.
    bool FindNearestWell(int32_t i, int32_t j, Cell* out);

    // A bed with a crop stands on the cell.
    bool IsEmpty(uint8_t thief, int32_t i, int32_t j) override;
    // The thief takes the crop of the bed on the cell.
    bool StartStealing(uint8_t thief, int32_t i, int32_t j) override;

    void ChangeGui() override;
    // The panel's button pressed this frame, if it is one of the garden's.
    // The hover hint as well.
    bool HitTest(const Corvane::Vector2& point) override;
    bool OnClick() override;
    // Acts on a button by its name: false when the name is none of the garden's. A button whose action
    // is not allowed now (a purchase already made, a level not open, a sale running) does nothing at all:
    // no money, no sound.
    bool PressButton(const std::string& name) override;

    bool IsForSale() const { return mForSale != 0; }
    void SetForSale(uint8_t forSale) { mForSale = forSale ? 1 : 0; }
    bool IsUnderConstruction() const { return mConstruction != 0; }
    float GetSaleProgress() const { return mSaleProgress; }
    uint8_t GetNoGardenerLook() const { return mNoGardenerLook; }

    // The beds, for the gardener (on arrival) and the work order.
    Plant* GetBed(uint32_t index) const;
    // The first bed without a crop gets it; 0 when every bed has one, else the crop.
    uint8_t PlantNextEmptyBed(uint8_t crop);
    // The first bed with a crop and no seed is sown with it.
    Plant* SowNextBed();
    // The first bed with a crop and no units is watered for that many.
    Plant* WaterNextBed(uint8_t units);
    // The crop of the current bed when it has ripe units (written to units), else 0.
    uint8_t GetRipeCropAtCurrentBed(uint8_t& units);
    // One unit of the current bed, when it is ripe.
    void HarvestCurrentBed();
    // Draws the bed on the cell (the gardener standing on it draws it again over himself).
    bool DrawBedAt(int32_t i, int32_t j);
    void SetCurrentBed(uint32_t index) { mCurrentBed = index; }
    uint32_t GetCurrentBed() const { return mCurrentBed; }

    // The entity record, the garden's own fields, the look's working flag, then both beds.
    void Save(SaveWriter& writer) override;
    // A record with a flag that is no flag, a progress off the sale or a bed index past the beds fails
    // the reader.
    void Load(SaveReader& reader) override;

private:
    // The beds' tiles and the mesh sets' parts show the garden with (0) or without (1) a gardener.
    void SetLook(uint8_t noGardener);
    bool HasActiveGardener() const;
    bool Pay(uint32_t price);
    void Buy();
    void UpgradeGarden();
    void OrderCrop(uint8_t crop);
    void BuyGardener();
    void UpgradeGardener();
    void SellGardener();
    void FillGardenPage(Corvane::GuiContainer& page);
    void FillGardenerPage(Corvane::GuiContainer& page);
    AniMeshContainer* CurrentLook() const;
    bool AnyBedGrowing() const;
    void GardenerPlace(Cell* dest);
    void SetBedCell(Cell* dest, const Plant& bed);

    Corvane::SafeVector<AniMeshContainer*> mLooks; // owned, one per upgrade level
    std::unique_ptr<AniMeshContainer> mConstructionLook;
    Corvane::SafeVector<Plant*> mBeds;             // owned
    float mWorkTimer = 0.0f;
    Corvane::LogOnChange mWorkLog; // each tick's choice of the gardener's job
    uint8_t mForSale = 0;
    AniMeshContainer mHireTable;
    Corvane::SafeVector<Corvane::AnimatedSprite*> mLookSprites; // the sprite manager's
    Corvane::Sprite* mBuyTable = nullptr;                        // the sprite manager's
    Corvane::Vector2 mBuyTablePos;
    Corvane::Font* mFont = nullptr;
    float mSaleProgress = -1.0f;
    uint8_t mConstruction = 0;
    std::unique_ptr<HintArrow> mHintArrow;
    Corvane::ParticleSystem* mBuildingUp = nullptr; // the particle manager's until the destructor
    Corvane::ParticleSystem* mUpgradeEffect = nullptr;
    uint8_t mNoGardenerLook = 0;
    uint32_t mCurrentBed = 0;
    uint8_t mWorking = 0; // the current look plays its working animation
};
