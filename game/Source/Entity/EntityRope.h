#pragma once
// Every vertical connection between the floors of a level: the rope columns, runs of object code 1. A
// column for sale shows a signboard at its top; bought, it becomes a rope and is upgraded to wooden stairs,
// stone stairs and a teleport. What a column is lives wholly in the field's tiles: buying and upgrading
// rewrite them, and the top tile's rope kind is the column's stage. Walking characters mark the columns
// their route climbs, and a marked column for sale shows the hint arrow.

#include <cstdint>
#include <memory>
#include <string>

#include "Entity/Entity.h"
#include "Util/IJ.h"
#include "Util/SafeVector.h"

namespace Corvane {
class AnimatedSprite;
class Font;
class ParticleDrawQueue;
class ParticleSystem;
} // namespace Corvane
class GameField;
class HintArrow;

class EntityRope : public Entity {
public:
    static constexpr uint8_t kType = 1;
    // The signboard stands this far above its column's top cell, and takes the pointer in this box.
    static constexpr float kTableRise = 62.0f;
    static constexpr float kTableWidth = 74.0f;
    static constexpr float kTableHeight = 90.0f;
    // A column's stages: rope, stairs, stairs, teleport (the panel's dots).
    static constexpr uint8_t kStages = 4;

    struct RopeTable {
        float x = 0.0f;
        float y = 0.0f;
        uint8_t marked = 0;
    };

    EntityRope();
    ~EntityRope() override;

    using Entity::Load;
    // The signboard, the font, the stage captions of the panel and the effect.
    void Load() override;
    // Level 0; its place in the level's click order is its first signboard's.
    void Init() override;
    bool Update(float dt) override;
    // The signboards with their prices, the effects, then the hint arrows of the marked ones.
    void Draw() override;
    // A column's stages are its own: the entity's level never changes.
    bool Upgrade() override { return true; }

    void ResetHover() override;
    // Drops the selection and every mark.
    void ResetClick() override;
    void ChangeGui() override;
    // A signboard (its 1-based number becomes the hover state) or a bought column under the point.
    bool HitTest(const Corvane::Vector2& point) override;
    bool OnClick() override;
    // Acts on a panel button by name: false when it is none of the rope's. A purchase not allowed now
    // charges nothing.
    bool PressButton(const std::string& name) override;

    // A signboard for the column whose top cell is at that screen position. A column the signboard could
    // not be bought for (shorter than four cells, or running to the field's last row) is logged and not
    // offered.
    void AddSegment(const Corvane::Vector2& position);
    // Sets the mark of every signboard whose column's top is (i, j).
    void MarkSegmentAt(int32_t i, int32_t j, uint8_t flag);
    bool HasSegmentAt(int32_t i, int32_t j) const;
    const Corvane::SafeVector<RopeTable>& GetTables() const { return mTables; }
    // The column of a signboard: its top cell.
    static Corvane::IJ ColumnOf(const RopeTable& table);
    // The selected column's stage, 0..3 (0 also when none is selected).
    uint8_t GetSelectedStage() const;
    const std::string& GetCaptionKey(uint32_t n) const { return mCaptions[n < 3 ? n : 0]; }

    // The entity record, the signboards, then every column's top and rope kind.
    void Save(SaveWriter& writer) override;
    // Counts that do not fit the bytes left, a column off the field or a kind past 4 fail the reader and
    // change nothing; a column the save bought is laid again unless its signboard still stands.
    void Load(SaveReader& reader) override;

private:
    void BuyColumn(uint32_t table);
    void UpgradeColumn();
    bool Pay(uint32_t price);

    GameField* mField = nullptr;                      // the level's, not owned
    Corvane::SafeVector<RopeTable> mTables;
    Corvane::AnimatedSprite* mSignboard = nullptr;    // the sprite manager's
    Corvane::Font* mFont = nullptr;                   // the font manager's
    std::string mCaptions[3];                         // rope, stairs, teleport
    Corvane::ParticleSystem* mRopeUp = nullptr;       // the particle manager's until the destructor
    std::unique_ptr<Corvane::ParticleDrawQueue> mEffects;
    std::unique_ptr<HintArrow> mHintArrow;
};
