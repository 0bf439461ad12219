#pragma once
// The grid of goods cells of the shop and the storehouse: goods go into free cells with a rising icon and
// leave with a sinking one, the thief takes one at random, the owner's panels count what is in store, and
// the cells are drawn (icons and the storehouse's doors) and saved with the level. The owner sets the
// grid's size and the cells' places and forwards its update, drawing and record.

#include <cstdint>
#include <map>

#include "Entity/StoreCell.h"
#include "Util/Rect.h"
#include "Util/SafeVector.h"

namespace Corvane {
class AnimatedSprite;
class Sprite;
} // namespace Corvane
class SaveReader;
class SaveWriter;

class StoreCellManager {
public:
    // How far a door tips while its goods rise or sink.
    static constexpr float kDoorBounce = 0.25f;

    StoreCellManager();
    ~StoreCellManager();
    // A copy (the storehouse window previews a trade on one) has the cells and their name, and draws with
    // the original's sprites, which stay the original's.
    StoreCellManager(const StoreCellManager& other);
    StoreCellManager& operator=(const StoreCellManager& other);

    // The door ("BackDoor" of "StoreHouse.lua") and goods icons ("ShopObj" of "shop.lua"); the owner's Load
    // calls it.
    void Init();
    // columns x rows empty cells, row by row, in place of any before.
    void SetSize(uint32_t columns, uint32_t rows);
    uint32_t GetColumns() const { return mColumns; }
    uint32_t GetRows() const { return mRows; }
    uint32_t GetCount() const { return uint32_t(mCells.size()); }
    StoreCell& GetCell(uint32_t index) { return mCells[index]; }
    const StoreCell& GetCell(uint32_t index) const { return mCells[index]; }

    // No enabled place is there to put goods in.
    bool IsFull() const;
    // No enabled place holds goods anyone can have.
    bool IsEmpty() const;
    // Some place, enabled or not, holds the goods for anyone to have.
    bool HasGoods(uint8_t code) const;
    // The first free place takes the goods, its icon rising; false for code 0 or no free place.
    bool AddItem(uint8_t code);
    // As AddItem, the icon shown at once.
    bool PutItem(uint8_t code);
    // The first place with the goods for anyone is emptied at once; false for code 0 or none.
    bool RemoveItem(uint8_t code);
    // The goods start sinking out of the first such place and are gone when the icon is down; meanwhile
    // nobody can have them.
    bool PickItemAnimatedById(uint8_t code);
    bool PickItemAnimatedByNum(uint32_t index);
    // The thief takes one unit of what anyone could have, chosen by the engine's random source: pos gets
    // its place.
    bool StealItem(Corvane::Vector2& pos);
    // The units of each goods kind that anyone can have.
    std::map<uint8_t, int32_t> CountGoods() const;

    void Update(float dt);
    // The doors of the enabled places (of the columns given: the shop draws each box's own).
    void DrawDoors(uint32_t firstColumn = 0, uint32_t lastColumn = UINT32_MAX);
    // Every icon, clipped to clip moved under its place, so that an icon rises out of the clip's lower edge.
    void DrawGoods(const Corvane::Rect& clip);

    // The columns, the rows, the count, then each cell (20 bytes).
    void Save(SaveWriter& writer) const;
    // A record for another grid than this one, or with a cell no shelf can hold (goods without an icon, a
    // phase off the animation, an unknown speed), fails the reader and changes nothing.
    void Load(SaveReader& reader);

private:
    bool Place(uint8_t code, float phase, float speed);
    bool StartPicking(uint32_t index, const char* operation);
    void ReleaseSprites();

    Corvane::SafeVector<StoreCell> mCells;
    Corvane::Sprite* mDoor = nullptr;
    Corvane::AnimatedSprite* mGoods = nullptr;
    bool mOwnsSprites = true;
    uint32_t mColumns = 0;
    uint32_t mRows = 0;
    float mAppearTime = StoreCell::kAppearTime;
    float mDoorBounce = kDoorBounce;
};
