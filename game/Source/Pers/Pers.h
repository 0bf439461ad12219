#pragma once
// The base of every character on the level field (customers, helper boys, the gardener, fairies, the
// thief): a clickable, saved object that owns its animation states and draws its skeleton, its selection
// mark, its thought bubble, the route it was sent on and its upgrade sparkle. It knows its cell, where it
// was sent, the workplace it serves, the goods it carries and its upgrade level; the kinds override the
// virtual operations below, which keep this order.

#include <cstdint>
#include <memory>
#include <string>

#include "Entity/Cell.h"
#include "Game/ClickableObject.h"
#include "Game/CostRecord.h"
#include "Game/SaveableObject.h"
#include "Util/SafeVector.h"
#include "Util/Vector2.h"

namespace Corvane {
class AnimatedSprite;
class Bone;
class ParticleSystem;
class Sprite;
} // namespace Corvane
class AnimCorrectionTable;
class Entity;
class EntityManager;
class PersAnimatedManager;

class Pers : public ClickableObject, public SaveableObject {
public:
    // Object type codes of the characters.
    static constexpr uint8_t kGardener = 132;
    static constexpr uint8_t kBoy = 133;
    static constexpr uint8_t kFairy = 134;
    static constexpr uint8_t kCustomer = 135;
    static constexpr uint8_t kThief = 136;
    // The professor among the customers, whose bubble hides while he shows his monster.
    static constexpr uint8_t kProfessor = 145;
    // SetAnimation's mode that keeps the direction.
    static constexpr uint8_t kKeepDirection = 200;
    // Directions: moving or facing left (the skeleton as drawn), right (mirrored), up, down.
    enum Direction : uint8_t { kLeft = 0, kRight = 1, kUp = 2, kDown = 3 };
    // The storehouse, whose surroundings hide the bubble, and how far around it.
    static constexpr uint8_t kStorehouseType = 10;
    static constexpr float kBubbleClearance = 50.0f;
    // The selection mark's picture area.
    static constexpr int kMarkWidth = 78;
    static constexpr int kMarkHeight = 45;

    // code: what the character manager was asked to make (a building's, a customer's kind); type: the
    // character's object type code.
    Pers(uint8_t code, uint8_t type);

    // ClickableObject's operations.
    // The workplace's panel and buttons, when there is a workplace.
    void ChangeGui() override;
    void OnGuiEvent() override;
    // The hit rectangle around the skeleton's root (32 to each side, 64 above, 32 below), then the test.
    bool HitTest(const Corvane::Vector2& point) override;
    // A click taken shows the route and selects the workplace, whose panel it fills.
    bool OnClick() override;

    ~Pers() override;
    // The pictures, effects and offsets; the kind fills the state list and then calls this. A character
    // without states has nothing to load (logged).
    virtual void Load();
    virtual void Init() {}
    virtual void ShowPath() {}
    // In play or out: clicks, visibility and activity follow; goods and bubble go; coming into play starts
    // at the first state and upgrade level 0.
    virtual void SetActive(bool active);
    // One level up within the levels bought: false, and nothing else, past them; otherwise the sound
    // "upgrade" and the sparkle, and true.
    virtual bool Upgrade();
    virtual void SetIJ(int32_t i, int32_t j);
    virtual void GetIJ(int32_t* i, int32_t* j);
    virtual bool IsBusy() const { return false; }
    virtual void SetFrameIndexDream(int32_t frame) { mDreamFrame = frame; }
    virtual int32_t GetFrameIndexDream() { return mDreamFrame; }
    // The name as played: with "1" appended while goods are carried.
    virtual std::string GetAnimName(const std::string& name);
    // Plays the name (through GetAnimName) in the current state; mode 0 to 3 sets the direction first,
    // kKeepDirection keeps it. The animation timer restarts when the animation changes.
    virtual void SetAnimation(const std::string& name, uint8_t mode);
    virtual bool SendTo(Cell* dest, uint8_t action) { return true; }
    // Sent to work on the cell he already stands on (and marked busy by the sender): the arrival now, as
    // a walk there would have ended. False when nothing arrived (on his way, or a kind that does not walk).
    virtual bool ArriveHere() { return false; }
    virtual void StartAction(uint32_t action) {}
    virtual void UpdateIdle(float dt) {}
    virtual bool EndAnimation() { return true; }
    // The route effects, the sparkle and the animation (dt times the speed factor); EndAnimation's result
    // when a cycle ended, else true.
    virtual bool Update(float dt);
    // The thought bubble over the head, on an arc that follows the character across the screen; none near
    // the storehouse, and none while the professor shows his monster.
    virtual void DrawExtra();
    // The skeleton, the selection mark while hovered or clicked, the route effects and the sparkle.
    virtual void Draw();

    // Nothing when there is no current state; a record another character wrote, or one with an index, a
    // direction or a number no character has, fails the reader and changes nothing.
    void Save(SaveWriter& writer) override;
    void Load(SaveReader& reader) override;

    // The state of that index becomes current; an index past the list is a fatal check.
    void SetPersAnimated(uint16_t index);
    PersAnimatedManager* GetPersAnimated() const { return mCurrent; }
    // Appends a state (the kinds' Load).
    void AddPersAnimated(std::unique_ptr<PersAnimatedManager> state);
    size_t GetPersAnimatedCount() const { return mStates.size(); }
    void SetDirection(uint8_t mode);
    uint8_t GetDirection() const { return mDirection; }

    // Puts the carried goods into the hand for the current animation and the goods picture: scale, angle
    // and offset from the correction record, the position from the parent's, the offset turned by the
    // parent's angle. Only the scale and the frame with keepPose. Nothing without a record.
    void PlaceGoodsBone(Corvane::Bone* bone, uint32_t frame, uint8_t mirror, uint8_t keepPose);
    AnimCorrectionTable* GetCorrectionTable() const { return mCorrections.get(); }

    int16_t GetUpgradeLevel() const { return int16_t(mUpgradeLevel); }
    // The price of the next level, at most the record's last.
    int16_t GetUpgradePrice() const;
    CostRecord& GetCostRecord() { return mCost; }
    const CostRecord& GetCostRecord() const { return mCost; }
    // The workers (gardener, boys, fairies) are hired and upgraded at the prices of their type's cost record
    // (the hire price is step 0); other kinds keep an empty record.
    void LoadWorkerCost();
    void SetVisible(uint8_t visible) { mVisible = visible; }
    uint8_t IsVisible() const { return mVisible; }
    bool IsActive() const { return mIsActive != 0; }
    void SetWaiting(uint8_t waiting) { mWaiting = waiting; }
    uint8_t GetWaiting() const { return mWaiting; }
    uint8_t GetGoodsCode() const { return mGoodsCode; }
    void SetGoodsCode(uint8_t code) { mGoodsCode = code; }
    uint8_t GetTargetCode() const { return mCode; }
    uint32_t GetId() const { return mId; }
    void SetId(uint32_t id) { mId = id; }
    uint32_t GetSerial() const { return mSerial; }
    void SetSerial(uint32_t serial) { mSerial = serial; }
    uint16_t GetObjBuyCount() const { return mBuyCount; }
    void SetObjBuyCount(uint16_t count) { mBuyCount = count; }
    int32_t GetGoodsBoneIndex() const { return mGoodsBone; }
    Corvane::Vector2& GetPosition() { return mPosition; }
    const Corvane::Vector2& GetPosition() const { return mPosition; }
    void SetAttachedObject(Entity* entity) { mAttached = entity; }
    Entity* GetAttachedObject() const { return mAttached; }
    Cell& GetDestination() { return mDestination; }
    float GetSpeedFactor() const { return mSpeed; }
    void SetSpeedFactor(float speed) { mSpeed = speed; }
    float GetBaseSpeedFactor() const { return mBaseSpeed; }
    void SetBaseSpeedFactor(float speed) { mBaseSpeed = speed; }
    float GetAnimationTimer() const { return mAnimationTimer; }
    void SetAnimationTimer(float seconds) { mAnimationTimer = seconds; }
    // Its workplace was clicked: the selection mark shows until the next click on the field.
    void MarkSelected() { mClick = 1; }
    uint8_t GetClicked() const { return mClicked; }
    void SetClicked(uint8_t clicked) { mClicked = clicked; }
    const Corvane::Vector2& GetHeadOffset() const { return mHeadOffset; }
    const Corvane::Vector2& GetBubblePosition() const { return mBubblePosition; }
    uint8_t IsBubbleHidden() const { return mBubbleHidden; }
    Corvane::ParticleSystem* GetPathParticle(uint32_t index) const;
    Corvane::ParticleSystem* GetUpgradeParticle() const { return mUpgradeParticle; }
    Corvane::AnimatedSprite* GetDreamSprite() const { return mDreamSprite; }

    // The effects and pictures every character uses.
    static constexpr const char* kMarkPicture = "mark.png";
    static constexpr const char* kDreamFile = "CharDream.lua";
    static constexpr const char* kDreamTable = "CharDream";

    // The level's entities, found by the part's name as every character finds them; null without.
    static EntityManager* LevelEntities();
    // The root's position: the skeleton's when there is one, else the character's.
    Corvane::Vector2 RootPosition() const;

protected:
    // What Draw shows besides the skeleton: the selection mark, the route effects and the sparkle (for
    // kinds that draw their skeleton themselves).
    void DrawMarks();
    // A finite number the current skeleton's file sets as a global; false, value untouched, otherwise.
    bool ReadSkeletonGlobal(const char* name, float& value) const;

private:
    CostRecord mCost;
    PersAnimatedManager* mCurrent = nullptr;
    Corvane::SafeVector<PersAnimatedManager*> mStates; // owned
    uint16_t mCurrentIndex = 0;
    uint16_t mUpgradeLevel = 0;
    Corvane::Vector2 mPosition;
    Entity* mAttached = nullptr; // not owned
    Cell mDestination;           // its target not owned
    uint8_t mDirection = kLeft;
    uint8_t mIsActive = 0;
    Corvane::Sprite* mMark = nullptr;
    Corvane::AnimatedSprite* mDreamSprite = nullptr;
    int32_t mDreamFrame = -1;
    uint8_t mWaiting = 0;
    int32_t mGoodsBone = -1;
    uint8_t mGoodsCode = 0;
    float mSpeed = 1.0f;
    float mBaseSpeed = 1.0f;
    uint8_t mVisible = 1;
    float mAnimationTimer = 0.0f;
    Corvane::SafeVector<Corvane::ParticleSystem*> mPathParticles; // 0 "char_path", 1 "char_endpath"
    uint16_t mBuyCount = 0;
    uint8_t mCode = 0;
    std::unique_ptr<AnimCorrectionTable> mCorrections;
    uint8_t mClicked = 0;
    Corvane::Vector2 mHeadOffset{0.0f, -40.0f};
    Corvane::Vector2 mBubblePosition;
    Corvane::ParticleSystem* mUpgradeParticle = nullptr;
    uint32_t mId = 0;
    uint8_t mBubbleHidden = 0;
    uint32_t mSerial = 0;
};
