/*
 * Keeps the shelf cells of a shop or storehouse in a row-by-row grid and moves goods through them.
 * Place fills the first free cell, either rising (AddItem) or already shown (PutItem);
 * StartPicking sets a cell sinking; Update advances each phase until a sinking icon empties its
 * cell or a rising one comes to rest. The queries skip cells with negative speed, so goods being
 * taken are counted nowhere, though they are still drawn. Init loads the sprites, and only the
 * instance that loaded them deletes them. Save and Load use a fixed 20-byte record per cell.
 */
#include "Entity/StoreCellManager.h"

#include <cmath>
#include <vector>

#include "Game/GoodsCodes.h"
#include "Log/LogManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/RenderData.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Util/Random.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

namespace {

// No shelf of the game comes near this many places.
constexpr uint32_t kMaxSide = 64;
// Code 1 + buyer 2 + phase 4 + enabled 1 + x 4 + y 4 + speed 4 bytes; Load checks the reader can
// hold count such records before allocating them.
constexpr size_t kCellRecordSize = 20;

} // namespace

StoreCellManager::StoreCellManager()
{
    mCells.SetName("StoreCellManager::mCells");
}

StoreCellManager::~StoreCellManager()
{
    ReleaseSprites();
}

// mOwnsSprites is false, so the copy's destructor leaves the shared door and icon sprites to the
// original.
StoreCellManager::StoreCellManager(const StoreCellManager& other)
    : mCells(other.mCells), mDoor(other.mDoor), mGoods(other.mGoods), mOwnsSprites(false), mColumns(other.mColumns),
      mRows(other.mRows), mAppearTime(other.mAppearTime), mDoorBounce(other.mDoorBounce)
{
}

StoreCellManager& StoreCellManager::operator=(const StoreCellManager& other)
{
    if (this == &other)
        return *this;
    // Frees this instance's own sprites first; the borrowed pointers copied next are never deleted
    // through this instance.
    ReleaseSprites();
    mCells = other.mCells;
    mDoor = other.mDoor;
    mGoods = other.mGoods;
    mOwnsSprites = false;
    mColumns = other.mColumns;
    mRows = other.mRows;
    mAppearTime = other.mAppearTime;
    mDoorBounce = other.mDoorBounce;
    return *this;
}

// Deletes only sprites this instance loaded, and only while the sprite manager exists. It then
// sets ownership back to true so the next Init's loads count as its own.
void StoreCellManager::ReleaseSprites()
{
    Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr();
    if (mOwnsSprites && sprites) {
        sprites->DeleteSprite(mDoor);
        sprites->DeleteSprite(mGoods);
    }
    mDoor = nullptr;
    mGoods = nullptr;
    mOwnsSprites = true;
}

// Releasing first keeps a repeated Init from leaking. Without a sprite manager both pointers stay
// null, and the draw methods then return at once.
void StoreCellManager::Init()
{
    ReleaseSprites();
    Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr();
    if (!sprites)
        return;
    mDoor = sprites->LoadSprite("StoreHouse.lua", "BackDoor");
    mGoods = sprites->LoadAnimatedSprite("shop.lua", "ShopObj");
}

void StoreCellManager::SetSize(uint32_t columns, uint32_t rows)
{
    mColumns = columns;
    mRows = rows;
    // Every cell starts default: enabled, empty, at rest, with no buyer.
    mCells.clear();
    mCells.Elements().resize(size_t(columns) * rows);
}

// Disabled cells are never free, so a grid of only disabled cells, or of no cells, counts as full.
bool StoreCellManager::IsFull() const
{
    for (const StoreCell& cell : mCells)
        if (cell.IsFree())
            return false;
    return true;
}

bool StoreCellManager::IsEmpty() const
{
    for (const StoreCell& cell : mCells)
        if (cell.enabled && cell.HasGoods())
            return false;
    return true;
}

bool StoreCellManager::HasGoods(uint8_t code) const
{
    for (const StoreCell& cell : mCells)
        if (cell.code == code && cell.HasGoods())
            return true;
    return false;
}

// Scans in index order; a free cell is enabled, not sinking and holds code 0.
bool StoreCellManager::Place(uint8_t code, float phase, float speed)
{
    if (code == 0)
        return false;
    for (StoreCell& cell : mCells) {
        if (!cell.IsFree())
            continue;
        cell.code = code;
        cell.phase = phase;
        cell.speed = speed;
        return true;
    }
    return false;
}

bool StoreCellManager::AddItem(uint8_t code)
{
    return Place(code, 0.0f, 1.0f);
}

// Phase at its end with speed 0 is the resting, fully shown state.
bool StoreCellManager::PutItem(uint8_t code)
{
    return Place(code, mAppearTime, 0.0f);
}

// Does not look at enabled, so it can empty a disabled cell; the buyer is cleared with the goods.
bool StoreCellManager::RemoveItem(uint8_t code)
{
    if (code == 0)
        return false;
    for (StoreCell& cell : mCells) {
        if (cell.code == code && cell.IsAvailable()) {
            cell.Empty();
            return true;
        }
    }
    return false;
}

bool StoreCellManager::StartPicking(uint32_t index, const char* operation)
{
    StoreCell& cell = mCells[index];
    if (cell.IsAtRest())
        cell.phase = mAppearTime;
    cell.speed = -1.0f;
    Corvane::LogTrace("%s() объект будет забран после окончания анимации, %u", operation, index);
    return true;
}

bool StoreCellManager::PickItemAnimatedById(uint8_t code)
{
    if (code == 0) {
        Corvane::LogWrite("PickItemAnimatedById() нельзя забрать пустоту");
        return false;
    }
    for (uint32_t k = 0; k < mCells.size(); ++k)
        if (mCells[k].code == code && mCells[k].IsAvailable())
            return StartPicking(k, "PickItemAnimatedById");
    return false;
}

bool StoreCellManager::PickItemAnimatedByNum(uint32_t index)
{
    const uint32_t size = mColumns * mRows;
    if (index >= size || index >= mCells.size()) {
        Corvane::LogWrite("PickItemAnimatedByNum() Выход за предела массива %u>=%u ", index, size);
        return false;
    }
    if (mCells[index].code == 0) {
        Corvane::LogWrite("PickItemAnimatedById() нельзя забрать пустоту");
        return false;
    }
    // A cell already sinking refuses a second pick.
    if (!mCells[index].IsAvailable())
        return false;
    return StartPicking(index, "PickItemAnimatedByNum");
}

bool StoreCellManager::StealItem(Corvane::Vector2& pos)
{
    // IsEmpty needs an enabled cell with goods, but the draw below is among all cells with goods,
    // disabled ones too.
    if (IsEmpty())
        return false;
    std::vector<StoreCell*> goods;
    for (StoreCell& cell : mCells)
        if (cell.HasGoods())
            goods.push_back(&cell);
    if (goods.empty())
        return false;
    StoreCell& taken = *goods[size_t(Corvane::Random()) % goods.size()];
    // Empty leaves position alone, so pos still gets the place of the stolen goods.
    taken.Empty();
    pos = taken.position;
    return true;
}

std::map<uint8_t, int32_t> StoreCellManager::CountGoods() const
{
    std::map<uint8_t, int32_t> counts;
    for (const StoreCell& cell : mCells)
        if (cell.HasGoods())
            ++counts[cell.code];
    return counts;
}

// With an appear time of 0.5, a rising phase 0.4 plus dt 0.2 gives 0.6, which clamps to 0.5 at
// rest. A sinking phase 0.1 minus 0.2 gives −0.1, which empties the cell. A phase of exactly 0 is
// kept until the next step.
void StoreCellManager::Update(float dt)
{
    for (StoreCell& cell : mCells) {
        if (cell.speed == 0.0f)
            continue;
        cell.phase += dt * cell.speed;
        if (cell.phase < 0.0f) {
            cell.Empty();
        } else if (cell.phase > mAppearTime) {
            cell.speed = 0.0f;
            cell.phase = mAppearTime;
        }
    }
}

void StoreCellManager::DrawDoors(uint32_t firstColumn, uint32_t lastColumn)
{
    if (!mDoor)
        return;
    mDoor->SetBlendMode(Corvane::RenderData::BLEND_ALPHA);
    for (uint32_t n = 0; n < mCells.size(); ++n) {
        const StoreCell& cell = mCells[n];
        const uint32_t column = mColumns ? n % mColumns : 0;
        if (!cell.enabled || column < firstColumn || column > lastColumn)
            continue;
        if (cell.IsAtRest()) {
            mDoor->DrawRotated(cell.position.x, cell.position.y, 1.0f, 1.0f, 0.0f, 0.0f, 20.0f);
            continue;
        }
        // A triangle from 0 up to the bounce and back over the animation.
        float k = mAppearTime != 0.0f ? cell.phase * (mDoorBounce * 2.0f) / mAppearTime : 0.0f;
        if (k > mDoorBounce)
            k = mDoorBounce * 2.0f - k;
        mDoor->DrawRotated(cell.position.x, cell.position.y - 20.0f * k, 1.0f, 1.0f - k, 0.2f * k, 0.0f, 20.0f);
    }
}

void StoreCellManager::DrawGoods(const Corvane::Rect& clip)
{
    if (!mGoods)
        return;
    for (const StoreCell& cell : mCells) {
        // Icons are drawn for disabled and sinking cells as well; codes without an icon index are
        // skipped.
        const uint32_t frame = GoodsCodeToIndex(cell.code);
        if (cell.code == 0 || frame == kNoGoodsIndex)
            continue;
        const float x = cell.position.x - 20.0f;
        const float y = cell.position.y + 25.0f;
        const Corvane::Rect area(x + clip.left, y + clip.top, x + clip.right, y + clip.bottom);
        float rise = 20.0f;
        if (!cell.IsAtRest())
            rise = mAppearTime != 0.0f ? cell.phase / mAppearTime * 20.0f : 0.0f;
        mGoods->DrawFrameClipped(uint16_t(frame), area, x, y - rise);
    }
}

void StoreCellManager::Save(SaveWriter& writer) const
{
    writer.U32(mColumns);
    writer.U32(mRows);
    writer.U32(uint32_t(mCells.size()));
    for (const StoreCell& cell : mCells) {
        writer.U8(cell.code);
        writer.U16(cell.buyer);
        writer.F32(cell.phase);
        writer.U8(cell.enabled);
        writer.F32(cell.position.x);
        writer.F32(cell.position.y);
        writer.F32(cell.speed);
    }
}

// Cells are read into a temporary vector and replace the grid only when every one passes, so a bad
// record leaves the cells untouched. A side limit of 64 keeps columns times rows at most 4096, so
// the product cannot overflow.
void StoreCellManager::Load(SaveReader& reader)
{
    const uint32_t columns = reader.U32();
    const uint32_t rows = reader.U32();
    const uint32_t count = reader.U32();
    // The owner's shop and storehouse index the places of their own grid: a record of another grid would
    // leave them reading places that are not there.
    if (reader.Failed() || columns != mColumns || rows != mRows || columns > kMaxSide || rows > kMaxSide ||
        count != columns * rows || !reader.CanHold(count, kCellRecordSize)) {
        reader.Fail();
        return;
    }
    std::vector<StoreCell> cells(count);
    for (StoreCell& cell : cells) {
        cell.code = reader.U8();
        cell.buyer = reader.U16();
        cell.phase = reader.F32();
        cell.enabled = reader.Flag() ? 1 : 0;
        cell.position.x = reader.F32();
        cell.position.y = reader.F32();
        cell.speed = reader.F32();
        const bool known = cell.code == 0 || GoodsCodeToIndex(cell.code) != kNoGoodsIndex;
        const bool phase = std::isfinite(cell.phase) && cell.phase >= 0.0f && cell.phase <= mAppearTime;
        const bool speed = cell.speed == 0.0f || cell.speed == 1.0f || cell.speed == -1.0f;
        const bool place = std::isfinite(cell.position.x) && std::isfinite(cell.position.y);
        // Reading goes on after a failure; the check after the loop discards the whole batch.
        if (!known || !phase || !speed || !place)
            reader.Fail();
    }
    if (reader.Failed())
        return;
    mCells.Elements() = std::move(cells);
}
