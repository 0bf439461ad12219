#pragma once
// The shop counter: two shelf boxes of goods cells (left and right, 2 x 3 each, a row per box level), the
// shop front and back wall that change with its upgrade, and the heroine behind the counter. Customers
// reach the counter and call GoWrenna; the shop reserves the cells that hold their dream, the heroine walks
// to the side with more of them, takes them, and either hands them over (the sale: money, goals,
// achievements) or blushes. Each end of one of her animations decides her next step.

#include <cstdint>
#include <memory>
#include <string>

#include "Entity/Entity.h"
#include "Entity/StoreCellManager.h"
#include "Util/Rect.h"
#include "Util/Vector2.h"

namespace Corvane {
class AnimatedSprite;
}
class AnimCorrectionTable;
class Pers;
class PersAnimatedManager;

class EntityShop : public Entity {
public:
    static constexpr uint8_t kType = 17;
    static constexpr uint8_t kLeftBoxId = 130;
    static constexpr uint8_t kRightBoxId = 131;
    static constexpr uint32_t kColumns = 4;
    static constexpr uint32_t kRows = 3;
    static constexpr uint16_t kMaxBoxLevel = 2;
    static constexpr uint16_t kMaxShopLevel = 4;
    // The heroine's skeleton set.
    static constexpr int32_t kHeroineSet = 154;
    static constexpr const char* kHeroineFile = "wrennaanilist.lua";
    // No customer place is being served.
    static constexpr uint8_t kNoPlace = 255;
    // The actions by which the customers ask for their cells beside the counter.
    static constexpr uint8_t kActionRight = '4';
    static constexpr uint8_t kActionLeft = '3';
    // The parts the pointer can be over (hover and click ids).
    enum Part : int32_t { kPartShop = 1, kPartLeftBox = 2, kPartRightBox = 3 };
    // The serving states: centre, at a shelf, ending a customer, then the ten idle animations.
    enum State : uint32_t { kCentre = 0, kLeftShelf = 1, kRightShelf = 2, kDrop = 3, kBlush = 4, kIdleFirst = 5, kIdleLast = 14 };
    // Sides as the side choice gives them.
    enum Side : uint8_t { kNoSide = 0, kLeftSide = 1, kRightSide = 2 };
    // The developers' keys while the cheat switch is on: goals met, both boxes robbed, a carrot shelved.
    static constexpr uint32_t kKeyGoals = '9';
    static constexpr uint32_t kKeyRob = '0';
    static constexpr uint32_t kKeyCarrot = 'F';
    // Sales counted toward the achievement for a hundred sales, and its id; the id every counted sale steps.
    static constexpr uint32_t kSalesGoal = 100;
    static constexpr uint32_t kAchievementHundredSales = 13;
    static constexpr uint32_t kAchievementSales = 4;

    EntityShop();
    ~EntityShop() override;

    using Entity::Load;
    void Load() override;
    void Init() override;
    bool Update(float dt) override;
    void Draw() override;
    bool Upgrade() override;
    // side 1 asks about the left columns, any other the right: true when nothing there is for a thief.
    bool IsEmpty(uint8_t side, int32_t i, int32_t j) override;
    bool StartStealing(uint8_t side, int32_t i, int32_t j) override;
    bool SendPers(Cell* dest, uint8_t action) override;

    void ChangeGui() override;
    bool HitTest(const Corvane::Vector2& point) override;
    bool OnClick() override;
    // Acts on a panel button by its name for the part clicked: false when it is not the shop's.
    bool PressButton(const std::string& name) override;

    // The customers' side of the counter.
    uint8_t IsSelling() const { return mSelling; }
    bool HasNoFreeGoodsCell() const;
    void ReleaseBuyerCell(uint16_t place);
    // One step of the heroine's serving cycle: a customer arriving at its place, or (0, null) when one of
    // her animations has ended. A customer calling while another is served is logged and refused.
    void GoWrenna(uint8_t place, Pers* customer);
    bool RecalcStandBuyers(Pers* customer, uint8_t place);
    bool UpdateDreamBuyers(Pers* customer, uint32_t place, bool advance);

    // One level up for a box (false at its highest level, nothing changed).
    bool UpgradeBox(bool right);
    bool HasRightBox() const;
    uint16_t GetBoxLevel(bool right) const { return right ? mRightLevel : mLeftLevel; }
    CostRecord& GetBoxRecord(bool right) { return right ? mRightRecord : mLeftRecord; }
    StoreCellManager& GetCells() { return mCells; }
    const StoreCellManager& GetCells() const { return mCells; }
    PersAnimatedManager* GetHeroine() const { return mHeroine.get(); }
    const Corvane::Vector2& GetHeroinePoint() const { return mHeroinePoint; }
    uint32_t GetState() const { return mState; }
    uint32_t GetTakenCount() const { return mTaken; }
    uint8_t GetPlace() const { return mPlace; }
    Pers* GetServed() const { return mServed; }
    uint8_t GetGoodsHeld() const { return mGoodsHeld; }
    float GetSpeedFactor() const { return mSpeedFactor; }
    int32_t GetCarryBone() const { return mCarryBone; }
    uint32_t GetDreamStart() const { return mDreamStart; }
    const Corvane::Vector2& GetShopOffset(uint16_t level) const { return mShopOffsets[level <= kMaxShopLevel ? level : 0]; }
    // The frames the last Draw showed the part at: -1 when it was not drawn.
    int32_t GetDrawnFoundation() const { return mDrawnFoundation; }

    // The heroine's animation speed at a shop level: 1.0, then 1.4, 1.6, 1.8 and 2.0.
    static float SpeedFactorOf(uint16_t level);

    void Save(SaveWriter& writer) override;
    // The shop's level follows from the saved speed factor; a factor no level has, a box level above 2, a
    // state past the idle animations or goods in hand without an icon fail the reader and change nothing.
    void Load(SaveReader& reader) override;

private:
    void EnableCells();
    bool IsRightBoxPoint(const Corvane::Vector2& point) const;
    uint32_t CountReserved(uint8_t place, uint8_t side) const;
    uint8_t ChooseSide(uint8_t place) const;
    uint32_t TakeGoods(uint8_t place, uint8_t side);
    bool StealSide(uint8_t side, Corvane::Vector2& where);
    void BookSale();
    void FinishCustomer();
    void CentreStep();
    void DrawHeroine();
    void DrawBoxLocks(bool right, bool lit);

    StoreCellManager mCells;
    Corvane::AnimatedSprite* mShop = nullptr; // the sprite manager's
    Corvane::AnimatedSprite* mBack = nullptr;
    Corvane::AnimatedSprite* mBox = nullptr;
    Corvane::AnimatedSprite* mLockDoor = nullptr;
    Corvane::AnimatedSprite* mFoundation = nullptr;
    Corvane::Vector2 mShopOffsets[kMaxShopLevel + 1];
    Corvane::Vector2 mBackOffsets[kMaxShopLevel + 1];
    Corvane::Vector2 mLeftBoxOffset;
    Corvane::Vector2 mRightBoxOffset;
    CostRecord mLeftRecord;
    CostRecord mRightRecord;
    uint16_t mLeftLevel = 0;
    uint16_t mRightLevel = 0;
    std::unique_ptr<AnimCorrectionTable> mCorrections;
    std::unique_ptr<PersAnimatedManager> mHeroine;
    Corvane::Vector2 mHeroinePoint;
    uint32_t mState = kIdleFirst;
    uint32_t mTaken = 0;
    uint8_t mPlace = kNoPlace;
    Pers* mServed = nullptr; // the character manager's
    uint8_t mSelling = 0;
    uint8_t mGoodsHeld = 0;
    int32_t mCarryBone = -1;
    float mSpeedFactor = 1.0f;
    uint32_t mDreamStart = 0;
    int32_t mDrawnFoundation = -1;
};
