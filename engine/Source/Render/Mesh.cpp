/*
 * Implements a grid sprite: a row-major array of columns × rows vertices that replaces the single
 * quad of NullSprite for drawing. BuildGrid lays the points out from the cell size and the source
 * rectangle. SetSrcRect then rewrites only their texture coordinates, and the per-point setters
 * change single points through the bounds-checked Point and PointByIndex. Drawing copies each
 * cell's four corners into the inherited four-vertex quad, offsets them and submits them, one cell
 * at a time. Point counts go through ClampPoints wherever they are set, so they stay within 2 to
 * 256.
 */
#include "Render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "Render/RenderSystem.h"
#include "Script/LuaObject.h"
#include "Script/LuaStackGuard.h"

namespace Corvane {

namespace {

uint16_t ClampPoints(int count)
{
    // For example, 0 becomes 2 and 1000 becomes 256; the minimum of 2 keeps the divisions by count
    // − 1 away from zero.
    return uint16_t(std::clamp(count, int(Mesh::kMinPoints), int(Mesh::kMaxPoints)));
}

// A point count from data, rounded to the nearest whole number; nothing sensible (NaN) gives the least.
uint16_t PointsFromData(float count)
{
    // The negated test also catches NaN, which fails every comparison.
    if (!(count >= float(Mesh::kMinPoints)))
        return Mesh::kMinPoints;
    // min runs before lround, so a huge float cannot overflow the conversion; 2.5 rounds to 3 and
    // 300 becomes 256.
    return ClampPoints(int(std::lround(std::min(count, float(Mesh::kMaxPoints)))));
}

} // namespace

Mesh::Mesh(const std::string& image, uint16_t columns, uint16_t rows, uint16_t width, uint16_t height)
{
    mColumns = ClampPoints(columns);
    mRows = ClampPoints(rows);
    LoadImage(image);
    // Whole pixels, so that the points of an unmoved grid sit on pixel edges.
    mCellWidth = float(width / (mColumns - 1));
    mCellHeight = float(height / (mRows - 1));
    BuildGrid();
}

Mesh::Mesh(const std::string& file, const std::string& table)
{
    // When the table is absent the lambda never runs, mGrid stays null and every draw returns
    // early.
    ReadDescription(file, table, [this](const LuaObject& description) { LoadFromTable(description); });
}

Mesh::Mesh(const LuaObject& table)
{
    LoadFromTable(table);
}

Mesh::~Mesh() = default;

Vertex* Mesh::Point(uint16_t row, uint16_t col) const
{
    if (!mGrid || row >= mRows || col >= mColumns)
        return nullptr;
    // Row-major: with 3 columns, row 1, column 2 is entry 5.
    return &mGrid[size_t(row) * mColumns + col];
}

Vertex* Mesh::PointByIndex(uint16_t n) const
{
    if (!mGrid || size_t(n) >= size_t(mColumns) * mRows)
        return nullptr;
    return &mGrid[n];
}

void Mesh::BuildGrid()
{
    // Clamped again, because LoadFromTable and subclasses write mColumns and mRows directly.
    mColumns = ClampPoints(mColumns);
    mRows = ClampPoints(mRows);
    mGrid = std::make_unique<Vertex[]>(size_t(mColumns) * mRows);
    float sw = mSrcRect.right - mSrcRect.left;
    float sh = mSrcRect.bottom - mSrcRect.top;
    // A zero-width or zero-height source rectangle would divide by zero, so it divides by 1
    // instead.
    if (sw == 0.0f)
        sw = 1.0f;
    if (sh == 0.0f)
        sh = 1.0f;
    for (uint16_t j = 0; j < mRows; ++j) {
        for (uint16_t i = 0; i < mColumns; ++i) {
            const float x = mCellWidth * float(i);
            const float y = mCellHeight * float(j);
            // Every rebuild makes all points opaque white, so a colour set before the grid exists
            // is not kept in the points.
            mGrid[size_t(j) * mColumns + i] =
                Vertex{x, y, 0.5f, 0xFFFFFFFF, (mSrcRect.left + x) / sw, (mSrcRect.top + y) / sh};
        }
    }
}

void Mesh::SetColour(float r, float g, float b, float a)
{
    SetColour(Colour(r, g, b, a));
}

void Mesh::SetColour(const Colour& colour)
{
    mColour = colour;
    // The colour is stored even without a grid, but BuildGrid later writes white over the points.
    if (!mGrid)
        return;
    const uint32_t packed = colour.GetARGB();
    const size_t count = size_t(mColumns) * mRows;
    for (size_t i = 0; i < count; ++i)
        mGrid[i].colour = packed;
}

void Mesh::SetVertexPos(uint16_t row, uint16_t col, float x, float y)
{
    if (Vertex* p = Point(row, col)) {
        p->x = x;
        p->y = y;
    }
}

void Mesh::SetVertexPosByIndex(uint16_t n, float x, float y)
{
    if (Vertex* p = PointByIndex(n)) {
        p->x = x;
        p->y = y;
    }
}

void Mesh::SetVertex(uint16_t row, uint16_t col, float x, float y, float u, float v)
{
    if (Vertex* p = Point(row, col))
        *p = Vertex{x, y, p->z, p->colour, u, v};
}

static void ReadPoint(const Vertex* p, float* x, float* y, float* u, float* v)
{
    // An out-of-range point writes nothing, and a null output pointer skips just that value.
    if (!p)
        return;
    if (x)
        *x = p->x;
    if (y)
        *y = p->y;
    if (u)
        *u = p->u;
    if (v)
        *v = p->v;
}

void Mesh::GetVertex(uint16_t row, uint16_t col, float* x, float* y, float* u, float* v) const
{
    ReadPoint(Point(row, col), x, y, u, v);
}

void Mesh::GetVertexByIndex(uint16_t n, float* x, float* y, float* u, float* v) const
{
    ReadPoint(PointByIndex(n), x, y, u, v);
}

void Mesh::MoveVertexUV(uint16_t row, uint16_t col, float du, float dv)
{
    if (Vertex* p = Point(row, col)) {
        p->u += du;
        p->v += dv;
    }
}

void Mesh::SetSrcRect(int left, int top, int right, int bottom, bool mirrorH, bool mirrorV)
{
    if (!mGrid)
        return;
    mSrcRect = Rect(float(left), float(top), float(right), float(bottom));
    // The rectangle is spread over count − 1 steps: left 0, right 64 and 3 columns give du 32, so
    // the columns read pixels 0, 32 and 64.
    const float du = float(right - left) / float(mColumns - 1);
    const float dv = float(bottom - top) / float(mRows - 1);
    const float width = float(mImageWidth);
    const float height = float(mImageHeight);
    for (uint16_t j = 0; j < mRows; ++j) {
        // Mirroring reverses the index, so the same row takes the rectangle's bottom edge first;
        // mImageHeight and mImageWidth are never 0.
        const int rj = mirrorV ? mRows - 1 - j : j;
        const float v = (float(rj) * dv + float(top)) / height;
        Vertex* row = &mGrid[size_t(j) * mColumns];
        for (uint16_t i = 0; i < mColumns; ++i) {
            const int ci = mirrorH ? mColumns - 1 - i : i;
            row[i].u = (float(ci) * du + float(left)) / width;
            row[i].v = v;
        }
    }
}

void Mesh::SetSrcRectF(const Rect& rect, bool mirrorH, bool mirrorV)
{
    SetSrcRect(ToPixel(rect.left), ToPixel(rect.top), ToPixel(rect.right), ToPixel(rect.bottom), mirrorH, mirrorV);
}

void Mesh::DrawCells(int x, int y, uint16_t cols, uint16_t rows)
{
    if (!mGrid)
        return;
    RenderSystem* render = _GetRenderSystem();
    if (!render)
        return;
    // Clamped to the cells there are; Draw passes exactly that count.
    cols = std::min<uint16_t>(cols, uint16_t(mColumns - 1));
    rows = std::min<uint16_t>(rows, uint16_t(mRows - 1));
    const float dx = float(x), dy = float(y);
    // The inherited quad holds four vertices and is reused, so each cell is submitted before the
    // next overwrites it.
    Vertex* quad = mRenderData.mVertexData;
    for (uint16_t j = 0; j < rows; ++j) {
        const Vertex* top = &mGrid[size_t(j) * mColumns];
        const Vertex* bottom = top + mColumns;
        for (uint16_t i = 0; i < cols; ++i) {
            // The order is top-left, top-right, bottom-right, bottom-left of the cell.
            quad[0] = top[i];
            quad[1] = top[i + 1];
            quad[2] = bottom[i + 1];
            quad[3] = bottom[i];
            for (int k = 0; k < 4; ++k) {
                quad[k].x += dx;
                quad[k].y += dy;
            }
            render->Draw(&mRenderData);
        }
    }
}

void Mesh::Draw(int x, int y)
{
    DrawCells(x, y, uint16_t(mColumns - 1), uint16_t(mRows - 1));
}

void Mesh::DrawAt(const Vector2& position)
{
    Draw(ToPixel(position.x), ToPixel(position.y));
}

void Mesh::DrawWithTexture(Texture* texture, int x, int y)
{
    Texture* own = mRenderData.mTexture;
    // The texture is swapped only for this draw and no use is taken, so the sprite's own texture
    // and its use count are untouched afterwards.
    mRenderData.mTexture = texture;
    Draw(x, y);
    mRenderData.mTexture = own;
}

void Mesh::LoadFromTable(const LuaObject& table)
{
    LuaStackGuard guard(table.GetState());
    LuaObject image = table.GetByName("Image");
    if (image.IsString())
        LoadImage(image.GetString());

    float a = 0.0f, b = 0.0f;
    LuaObject pos = table.GetByName("Pos");
    if (pos.IsTable() && pos.GetNumbers2(a, b))
        mPosition = Vector2(a, b);

    // Reset first, so a table without NumsCell gives a 2 × 2 grid even on a reused mesh.
    mColumns = mRows = kMinPoints;
    LuaObject cells = table.GetByName("NumsCell");
    if (cells.IsTable()) {
        LuaObject across = cells.GetByIndex(1);
        LuaObject down = cells.GetByIndex(2);
        mColumns = across.IsNumber() ? PointsFromData(across.GetNumber()) : kMinPoints;
        mRows = down.IsNumber() ? PointsFromData(down.GetNumber()) : kMinPoints;
    }

    LuaObject size = table.GetByName("MeshSize");
    if (size.IsTable() && size.GetNumbers2(a, b)) {
        // MeshSize is the whole size, shared out over the point counts.
        mCellWidth = a / float(mColumns);
        mCellHeight = b / float(mRows);
    }

    // The grid must exist before SrcRect, because SetSrcRect returns at once without one and
    // rewrites only texture coordinates.
    BuildGrid();

    LuaObject src = table.GetByName("SrcRect");
    if (src.IsTable()) {
        // A missing or non-numeric edge counts as 0.
        int edges[4] = {0, 0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            LuaObject edge = src.GetByIndex(i + 1);
            if (edge.IsNumber())
                edges[i] = ToPixel(edge.GetNumber());
        }
        SetSrcRect(edges[0], edges[1], edges[2], edges[3], false, false);
    }
}

} // namespace Corvane
