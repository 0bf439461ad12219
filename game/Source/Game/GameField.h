#pragma once
// The level's ground in play: the tile and object grids with their walking rules, the field picture cut
// into 64 x 24 tiles, three back-field decoration layers, animated decorations, fading marks of watered
// ground, the two rope-column highlights, and walking routes. The level draws it twice a frame: the ground
// (layers and decorations) first, then the tiles above the objects behind them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Blank.h"
#include "Game/FieldGrid.h"
#include "Game/GridPathFinder.h"
#include "Game/LevelFile.h"
#include "Util/IJ.h"
#include "Util/Vector2.h"

namespace Corvane {
class AnimatedSprite;
class AnimatedMesh;
} // namespace Corvane

class Pers;

class GameField : public Blank, public FieldGrid {
public:
    struct SBackField {
        Corvane::Vector2 position;
        uint16_t code;
    };
    struct WaterMark {
        Corvane::Vector2 position;
        float alpha;
    };
    struct Decoration {
        Corvane::Vector2 position; // the record's, raised by the field's origin
        std::string name;
        uint8_t flag;              // 0 an animated sprite, 1 an animated mesh
        int32_t key;               // 0..2 after that back-field layer, 3 after the last; others never drawn
        size_t animation;          // shared by every decoration of the same name
    };
    // True when a character other than self stands on the cell; the character manager answers it.
    using StandQuery = std::function<bool(int32_t i, int32_t j, const Pers* self)>;

    static constexpr int32_t kCellWidth = 64;
    static constexpr int32_t kCellHeight = 24;
    static constexpr int32_t kOriginY = 40;
    static constexpr uint32_t kLayers = 3;

    GameField();
    ~GameField() override;

    void Load() override {}
    // Clears both rope-column highlights.
    void Init() override;
    // Runs the decorations' animations and fades the watered marks (gone 2 seconds after they were made).
    bool Update(float eltime) override;
    // Pass 0 the ground, later passes the tiles, highlights and watered marks.
    void Draw() override;

    static Corvane::Vector2 CellPosition(int32_t i, int32_t j)
    {
        return Corvane::Vector2(float(kCellWidth * i), float(kOriginY + kCellHeight * j));
    }

    // A record on the layer, and on row 25 a second one row lower, so the bottom edge is covered.
    void AddBackField(uint32_t layer, int32_t i, int32_t j, uint16_t code);
    const std::vector<SBackField>& GetBackField(uint32_t layer) const { return mBackField[layer < kLayers ? layer : 0]; }
    // The field picture "obj<kind + 1>.jpg" and the walking rules of that season; a kind past 3 is 0.
    void LoadBackdrop(uint8_t kind);
    Corvane::AnimatedSprite* GetSheet() const { return mSheet; }
    // Takes its animation from "animbk<mode + 1>.lua" by the record's name, or shares one made already.
    void AddDecoration(const LevelFile::Decoration& record);
    const std::vector<Decoration>& GetDecorations() const { return mDecorations; }

    void AddWaterGround(int32_t i, int32_t j);
    const std::vector<WaterMark>& GetWaterMarks() const { return mDrawWaterGroundList; }
    // A garden bed's outline at (i, j) and (i, j + 1).
    void DrawCellMark(int32_t i, int32_t j);
    // The rope column from (i, j) down, as long as its cells belong to a bought column, in highlighted tiles.
    void DrawLadderHighlight(int32_t i, int32_t j);

    void SetHoverLadder(int32_t i, int32_t j) { mHoverLadder = Cell(i, j); }
    void GetHoverLadder(int32_t& i, int32_t& j) const { i = mHoverLadder.i, j = mHoverLadder.j; }
    void SetSelectedLadder(int32_t i, int32_t j) { mSelectedLadder = Cell(i, j); }
    void GetSelectedLadder(int32_t& i, int32_t& j) const { i = mSelectedLadder.i, j = mSelectedLadder.j; }

    // Routes from one cell to another, both ends included; empty when there is none or an end lies
    // outside the field. The two finders serve different callers and rebuild independently.
    void FindPath(std::vector<Corvane::IJ>& out, const Corvane::IJ& from, const Corvane::IJ& to);
    void FindWalkPath(std::vector<Corvane::IJ>& out, const Corvane::IJ& from, const Corvane::IJ& to);
    // Asks the first finder to rebuild its passability before its next route.
    void SetPathRebuild(uint8_t flag) { mRoute.rebuild = flag; }

    void SetStandQuery(StandQuery query) { mStandQuery = std::move(query); }
    // The nearest column of the row, alternately right and left of column, where a character may stand
    // and nobody but self stands; false when the row has none.
    bool FindFreeCellInRow(uint32_t& column, uint32_t row, const Pers* self) const;

private:
    struct Animation {
        std::string name;
        uint8_t flag;
        Corvane::AnimatedSprite* sprite;
        Corvane::AnimatedMesh* mesh;
    };
    struct RouteFinder {
        GridPathFinder finder;
        uint8_t rebuild = 1;
        uint32_t version = 0;
    };

    // Refills the finder's passability when asked to or when the grids changed; true when it did.
    bool Refresh(RouteFinder& route);
    void Route(RouteFinder& route, std::vector<Corvane::IJ>& out, const Corvane::IJ& from, const Corvane::IJ& to);
    void DrawGround();
    void DrawTiles();
    void DrawDecorations(int32_t key);
    void DrawTile(uint16_t tile, int32_t i, int32_t j);
    void ReleaseDrawables();

    std::vector<SBackField> mBackField[kLayers];
    std::vector<Decoration> mDecorations;
    std::vector<Animation> mAnimations;
    std::vector<WaterMark> mDrawWaterGroundList;
    Corvane::AnimatedSprite* mSheet = nullptr;
    RouteFinder mRoute;
    RouteFinder mWalk;
    Corvane::IJ mHoverLadder = Cell(-1, -1);
    Corvane::IJ mSelectedLadder = Cell(-1, -1);
    StandQuery mStandQuery;
};
