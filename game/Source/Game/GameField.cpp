/*
 * Adds drawing, decorations, watered marks and routes to the field grids it inherits. Sprites come
 * from the sprite manager as raw pointers and go back to it in ReleaseDrawables. Decorations hold
 * indexes into a shared animation list and are kept in key order, so drawing finds each key's run
 * by binary search. Two route caches refill their passability from IsPassable only when asked to
 * or when the grid version has moved.
 */
#include "Game/GameField.h"

#include <algorithm>
#include <cmath>

#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "Render/AnimatedMesh.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"

namespace {

// Decorations draw this far above their stored position: the field's origin and the picture's foot.
constexpr float kDecorationLift = 65.0f;
constexpr uint16_t kWaterFrame = 99;
constexpr uint16_t kMarkFrame = 97;
constexpr uint16_t kMarkFootFrame = 113;
constexpr int32_t kLastDrawnKey = 3;

} // namespace

GameField::GameField() = default;

GameField::~GameField()
{
    ReleaseDrawables();
}

void GameField::ReleaseDrawables()
{
    Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr();
    if (sprites) {
        sprites->DeleteSprite(mSheet);
        for (Animation& animation : mAnimations) {
            sprites->DeleteSprite(animation.sprite);
            sprites->DeleteSprite(animation.mesh);
        }
    }
    mSheet = nullptr;
    // Decorations are cleared along with the animations because their indexes point into that
    // list.
    mAnimations.clear();
    mDecorations.clear();
}

void GameField::Init()
{
    mHoverLadder = Cell(-1, -1);
    mSelectedLadder = Cell(-1, -1);
}

void GameField::AddBackField(uint32_t layer, int32_t i, int32_t j, uint16_t code)
{
    if (layer >= kLayers || code == 0)
        return;
    mBackField[layer].push_back(SBackField{CellPosition(i, j), code});
    // Example: (3, 25) lies at y 640 and gets a twin at y 664, one row past the last.
    if (j == kRows - 1)
        mBackField[layer].push_back(SBackField{CellPosition(i, kRows), code});
}

void GameField::LoadBackdrop(uint8_t kind)
{
    // The mode is set first, so the season's walking rules hold even when the picture fails to
    // load.
    SetMode(kind);
    Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr();
    if (!sprites)
        return;
    sprites->DeleteSprite(mSheet);
    // Example: kind 2 gives "obj3.jpg", while kind 7 counts as 0 and gives "obj1.jpg".
    const std::string name = "obj" + std::to_string(GetMode() + 1) + ".jpg";
    mSheet = sprites->CreateAnimatedSprite(name);
    if (!mSheet->GetTexture()) {
        // The image loader has logged the missing picture; without it the tiles are simply not drawn.
        Corvane::LogWrite("GameField: no field picture %s, the tiles stay undrawn", name.c_str());
        sprites->DeleteSprite(mSheet);
        mSheet = nullptr;
        return;
    }
    // Frame rows are the picture's whole 24-pixel rows, at least one: a 500-pixel picture gives 20
    // rows.
    const uint16_t rows = uint16_t(std::max(1.0f, std::floor(mSheet->GetImageHeight() / float(kCellHeight))));
    mSheet->SetFrameGrid(16, rows);
}

void GameField::AddDecoration(const LevelFile::Decoration& record)
{
    // Example: a record at y 200 is stored at y 160 and, with the lift, drawn at y 95.
    const Corvane::Vector2 position(record.x, record.y - float(kOriginY));
    // A decoration whose name was added before reuses that animation instead of loading it again,
    // and the search ends at the first match.
    for (const Decoration& existing : mDecorations) {
        if (existing.name != record.name)
            continue;
        // The shared animation keeps the kind it was made as, whatever this record's flag says.
        mDecorations.push_back(Decoration{position, record.name, mAnimations[existing.animation].flag, record.key,
            existing.animation});
        std::stable_sort(mDecorations.begin(), mDecorations.end(),
            [](const Decoration& a, const Decoration& b) { return a.key < b.key; });
        return;
    }

    Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr();
    if (!sprites)
        return;
    const std::string script = "animbk" + std::to_string(GetMode() + 1) + ".lua";
    Corvane::FileData probe;
    Corvane::FileSysManager* files = Corvane::FileSysManager::GetSingletonPtr();
    // The script is probed before loading; without it the record is dropped and logged.
    if (!files || !files->FindFileData(script, probe)) {
        Corvane::LogWrite("GameField: no decoration script %s for %s", script.c_str(), record.name.c_str());
        return;
    }
    // Flag 1 makes a looping mesh; any other flag makes a sprite, stored as 0.
    Animation animation{record.name, record.flag == 1 ? uint8_t(1) : uint8_t(0), nullptr, nullptr};
    Corvane::NullSprite* made = nullptr;
    if (animation.flag == 1) {
        made = animation.mesh = sprites->LoadAnimatedMesh(script, record.name);
        animation.mesh->SetLoop(true);
    } else {
        made = animation.sprite = sprites->LoadAnimatedSprite(script, record.name);
    }
    // An animation with no picture is deleted and nothing is recorded, so a later record of the
    // same name tries loading again.
    if (!made->GetTexture()) {
        Corvane::LogWrite("GameField: %s has no decoration %s with a picture", script.c_str(), record.name.c_str());
        sprites->DeleteSprite(made);
        return;
    }
    mAnimations.push_back(animation);
    // The index stays valid because animations are only appended until ReleaseDrawables clears
    // both lists.
    mDecorations.push_back(Decoration{position, record.name, animation.flag, record.key, mAnimations.size() - 1});
    // Kept in key order after every addition, so that drawing can take runs of equal keys.
    std::stable_sort(mDecorations.begin(), mDecorations.end(),
        [](const Decoration& a, const Decoration& b) { return a.key < b.key; });
}

void GameField::AddWaterGround(int32_t i, int32_t j)
{
    mDrawWaterGroundList.push_back(WaterMark{CellPosition(i, j), 1.0f});
}

bool GameField::Update(float eltime)
{
    // Each animation once, however many decorations share it.
    for (Animation& animation : mAnimations) {
        if (animation.sprite)
            animation.sprite->Update(eltime);
        if (animation.mesh)
            animation.mesh->Update(eltime);
    }
    for (auto it = mDrawWaterGroundList.begin(); it != mDrawWaterGroundList.end();) {
        // Alpha drops by 0.5 a second from 1, so a mark lasts 2 seconds: a 0.1-second frame leaves
        // 0.95.
        if (it->alpha > 0.0f)
            it->alpha = std::max(0.0f, it->alpha - eltime * 0.5f);
        if (it->alpha <= 0.0f) {
            Corvane::LogTrace(" i=mDrawWaterGroundList.erase(i); ");
            it = mDrawWaterGroundList.erase(it);
        } else {
            ++it;
        }
    }
    return true;
}

void GameField::Draw()
{
    if (GetDrawPass() == 0)
        DrawGround();
    else
        DrawTiles();
}

void GameField::DrawGround()
{
    for (uint32_t layer = 0; layer < kLayers; ++layer) {
        // Each layer's tiles go first, then the decorations whose key equals the layer index, so
        // these sit above that layer and below the next. Decorations draw even without the sheet.
        if (mSheet)
            for (const SBackField& back : mBackField[layer])
                mSheet->DrawFrame(uint16_t(back.code - 1), int(std::lround(back.position.x)), int(std::lround(back.position.y)));
        DrawDecorations(int32_t(layer));
    }
    DrawDecorations(kLastDrawnKey);
}

void GameField::DrawDecorations(int32_t key)
{
    // The binary search relies on AddDecoration keeping the list sorted by key.
    auto first = std::lower_bound(mDecorations.begin(), mDecorations.end(), key,
        [](const Decoration& d, int32_t k) { return d.key < k; });
    for (auto it = first; it != mDecorations.end() && it->key == key; ++it) {
        const Animation& animation = mAnimations[it->animation];
        const Corvane::Vector2 at(it->position.x, it->position.y - kDecorationLift);
        if (animation.mesh) {
            animation.mesh->DrawAt(at);
        } else if (animation.sprite) {
            if (animation.sprite->GetFrameCount() > 0)
                animation.sprite->DrawFrameAt(animation.sprite->GetFrame(), at);
            else
                animation.sprite->DrawAt(at);
        }
    }
}

void GameField::DrawTile(uint16_t tile, int32_t i, int32_t j)
{
    // Tile codes are 1-based, so frame 0 is tile 1; callers check mSheet first.
    mSheet->DrawFrame(uint16_t(tile - 1), kCellWidth * i, kOriginY + kCellHeight * j);
}

void GameField::DrawTiles()
{
    if (!mSheet)
        return;
    for (int32_t i = 0; i < kColumns; ++i)
        for (int32_t j = 0; j < kRows; ++j)
            if (uint16_t tile = GetTile(i, j))
                DrawTile(tile, i, j);
    // Highlights come after all tiles so they cover the column's normal tiles.
    DrawLadderHighlight(mHoverLadder.i, mHoverLadder.j);
    DrawLadderHighlight(mSelectedLadder.i, mSelectedLadder.j);
    for (const WaterMark& mark : mDrawWaterGroundList) {
        mSheet->SetColour(1.0f, 1.0f, 1.0f, mark.alpha);
        mSheet->DrawFrameAt(kWaterFrame, mark.position);
    }
    // Back to opaque, since the marks' alpha stays on the shared sheet for its next draws.
    mSheet->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
}

void GameField::DrawCellMark(int32_t i, int32_t j)
{
    if (!mSheet)
        return;
    mSheet->DrawFrame(kMarkFrame, kCellWidth * i, kOriginY + kCellHeight * j);
    mSheet->DrawFrame(kMarkFootFrame, kCellWidth * i, kOriginY + kCellHeight * (j + 1));
}

void GameField::DrawLadderHighlight(int32_t i, int32_t j)
{
    if (i < 0 || !mSheet)
        return;
    // Cells outside the field read tile 0 and rope kind 0, so the walk stops at the bottom row at
    // the latest. Example: nonzero kinds on rows 10..13 and 0 on row 14 draw four tiles.
    for (int32_t row = j; GetRopeKind(i, row) != 0; ++row)
        DrawTile(HighlightOf(GetTile(i, row)), i, row);
}

bool GameField::Refresh(RouteFinder& route)
{
    // Both caches start with rebuild set, so the first route always fills them.
    if (!route.rebuild && route.version == GetVersion())
        return false;
    for (int32_t i = 0; i < kColumns; ++i)
        for (int32_t j = 0; j < kRows; ++j)
            route.finder.SetCell(uint32_t(i), uint32_t(j), IsPassable(i, j) ? 1 : 0);
    route.rebuild = 0;
    route.version = GetVersion();
    return true;
}

void GameField::Route(RouteFinder& route, std::vector<Corvane::IJ>& out, const Corvane::IJ& from, const Corvane::IJ& to)
{
    out.clear();
    if (!IsInside(from.i, from.j) || !IsInside(to.i, to.j))
        return;
    route.finder.SetStartGoal(uint32_t(from.i), uint32_t(from.j), uint32_t(to.i), uint32_t(to.j));
    if (route.finder.Search())
        out = route.finder.GetResultPath();
}

void GameField::FindPath(std::vector<Corvane::IJ>& out, const Corvane::IJ& from, const Corvane::IJ& to)
{
    // This cache also rebuilds when SetPathRebuild asked for it; the walk cache rebuilds only on a
    // changed version.
    Refresh(mRoute);
    Route(mRoute, out, from, to);
}

void GameField::FindWalkPath(std::vector<Corvane::IJ>& out, const Corvane::IJ& from, const Corvane::IJ& to)
{
    if (Refresh(mWalk))
        Corvane::LogTrace("ffff");
    Route(mWalk, out, from, to);
}

bool GameField::FindFreeCellInRow(uint32_t& column, uint32_t row, const Pers* self) const
{
    auto open = [&](int32_t i) {
        if (i < 0 || i >= kColumns || !IsStandable(i, int32_t(row)))
            return false;
        return !mStandQuery || !mStandQuery(i, int32_t(row), self);
    };
    // A column past the field starts at 16, which lies off the field, so the first column that can
    // match is 15, at k = 1.
    const int32_t start = column < uint32_t(kColumns) ? int32_t(column) : kColumns;
    for (int32_t k = 0; k <= kRows; ++k) {
        // Right comes before left at each distance, and k = 0 tries the start twice. Example: from
        // 5, with 5 and 6 taken and 4 free, k = 1 tries 6, then 4, and returns 4.
        for (int32_t i : {start + k, start - k}) {
            if (open(i)) {
                column = uint32_t(i);
                return true;
            }
        }
    }
    return false;
}
