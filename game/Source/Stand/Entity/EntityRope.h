#pragma once
// Stand-in for the level's rope: one entity for every rope column of the level, each column's top drawn as
// a labelled box that takes clicks.

#include <vector>

#include "Entity/StandEntity.h"
#include "Game/GameField.h"

class EntityRope : public StandEntity {
public:
    static constexpr uint8_t kType = 1;

    EntityRope()
        : StandEntity(kType, kType, "Rope", Corvane::Rect(0, 0, GameField::kCellWidth, GameField::kCellHeight),
                      Corvane::Colour(0.86f, 0.80f, 0.56f, 1.0f))
    {
    }
    // The top of a rope column, at its cell's screen position.
    void AddSegment(const Corvane::Vector2& position) { mSegments.push_back(position); }
    const std::vector<Corvane::Vector2>& GetSegments() const { return mSegments; }
    // Marks (on 1) or clears the segment at the cell for a walker's shown route.
    void MarkSegmentAt(int32_t i, int32_t j, uint8_t on)
    {
        const Corvane::Vector2 at = GameField::CellPosition(i, j);
        std::erase(mMarked, at);
        if (on)
            mMarked.push_back(at);
    }
    const std::vector<Corvane::Vector2>& GetMarkedSegments() const { return mMarked; }

    // Its place in the level's click order is its first column's.
    void Init() override
    {
        if (GetCurrentUpgrade() == 0)
            Reset();
        if (!mSegments.empty())
            mHitRect = Cell(mSegments.front());
    }
    bool HitTest(const Corvane::Vector2& point) override
    {
        for (const Corvane::Vector2& segment : mSegments) {
            if (Cell(segment).Contains(point.x, point.y)) {
                mHover = 1;
                return true;
            }
        }
        return false;
    }
    void Draw() override
    {
        for (const Corvane::Vector2& segment : mSegments)
            GetBox().Draw(Cell(segment), GetLabel(), mHover >= 0 || mClick >= 0);
    }

private:
    static Corvane::Rect Cell(const Corvane::Vector2& at)
    {
        return Corvane::Rect(at.x, at.y, at.x + float(GameField::kCellWidth), at.y + float(GameField::kCellHeight));
    }

    std::vector<Corvane::Vector2> mSegments;
    std::vector<Corvane::Vector2> mMarked;
};
