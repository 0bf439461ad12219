#pragma once
// A texture drawn over a regular grid of points rather than one quad, so that single points can move
// (waving plants, water, cloth) and texture coordinates can scroll per point. Made from an image with
// explicit grid sizes or from a ".mesh" description table.

#include <cstdint>
#include <memory>
#include <string>

#include "Render/NullSprite.h"

namespace Corvane {

class Mesh : public NullSprite {
public:
    // Points across and down are kept within these bounds, whatever the caller or the data asks for.
    static constexpr uint16_t kMinPoints = 2;
    static constexpr uint16_t kMaxPoints = 256;

    // A grid spanning width x height (less the remainders of the whole-pixel cell sizes).
    Mesh(const std::string& image, uint16_t columns, uint16_t rows, uint16_t width, uint16_t height);
    // From the global table of that name in the Lua file; without one the mesh has no grid and draws nothing.
    Mesh(const std::string& file, const std::string& table);
    // From a description table already at hand.
    explicit Mesh(const LuaObject& table);
    ~Mesh() override;

    // The colour goes into every grid point.
    void SetColour(float r, float g, float b, float a) override;
    void SetColour(const Colour& colour) override;

    // Reads the keys of a mesh description table and builds the grid.
    void LoadFromTable(const LuaObject& table);
    // Lays the points out evenly by the cell size, in opaque white, textured over the source rectangle.
    void BuildGrid();

    // Point access by row and column, or by row-major index; indices outside the grid are ignored and
    // reads then leave their outputs as they were. Positions are relative to the draw position.
    void SetVertexPos(uint16_t row, uint16_t col, float x, float y);
    void SetVertexPosByIndex(uint16_t n, float x, float y);
    void SetVertex(uint16_t row, uint16_t col, float x, float y, float u, float v);
    void GetVertex(uint16_t row, uint16_t col, float* x, float* y, float* u, float* v) const;
    void GetVertexByIndex(uint16_t n, float* x, float* y, float* u, float* v) const;
    void MoveVertexUV(uint16_t row, uint16_t col, float du, float dv);

    using NullSprite::SetSrcRect;
    // Spreads the rectangle's texture coordinates over the grid, optionally mirrored; positions stay.
    void SetSrcRect(int left, int top, int right, int bottom, bool mirrorH, bool mirrorV);
    void SetSrcRectF(const Rect& rect, bool mirrorH, bool mirrorV);

    // The first rows x cols cells (each clamped to the cells there are), one quad each, top-left first.
    void DrawCells(int x, int y, uint16_t cols, uint16_t rows);
    void Draw(int x, int y);
    void DrawAt(const Vector2& position);
    // All cells with another texture for this one draw.
    void DrawWithTexture(Texture* texture, int x, int y);

    bool HasGrid() const { return mGrid != nullptr; }
    uint16_t GetColumns() const { return mColumns; }
    uint16_t GetRows() const { return mRows; }
    float GetCellWidth() const { return mCellWidth; }
    float GetCellHeight() const { return mCellHeight; }

protected:
    // The point at (row, col), or null outside the grid.
    Vertex* Point(uint16_t row, uint16_t col) const;
    Vertex* PointByIndex(uint16_t n) const;

    std::unique_ptr<Vertex[]> mGrid; // row-major, columns x rows
    uint16_t mColumns = kMinPoints;
    uint16_t mRows = kMinPoints;
    float mCellWidth = 0.0f;
    float mCellHeight = 0.0f;
};

} // namespace Corvane
