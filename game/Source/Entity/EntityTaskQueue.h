#pragma once
// The paid orders of a field object (a garden bed, a building, the well): the player's money pays for a
// task when it is queued, a character carries out the front task later, and a task cancelled from its icon
// is paid back. The task manager draws the queue as a row of five icon slots at the queue's icon position.

#include <cstdint>
#include <vector>

#include "Util/SafeVector.h"
#include "Util/Vector2.h"

class Entity;
class SaveReader;
class SaveWriter;

class EntityTaskQueue {
public:
    // No saved queue holds more: the icon row has five slots.
    static constexpr uint8_t kMaxCapacity = 5;

    explicit EntityTaskQueue(Entity* owner);
    virtual ~EntityTaskQueue();

    EntityTaskQueue(const EntityTaskQueue&) = delete;
    EntityTaskQueue& operator=(const EntityTaskQueue&) = delete;

    // The icon row's top-left corner, which is also where refunds fly from: the owner's place for it, moved
    // by the shift the entity manager gives the row to keep it off the neighbours.
    void SetMoneyPos(const Corvane::Vector2& position) { mMoneyPos = position; }
    Corvane::Vector2 GetMoneyPos() const { return mMoneyPos + mRowShift; }
    void SetRowShift(const Corvane::Vector2& shift) { mRowShift = shift; }
    // The slots stand in rows of this many, from the corner: five in one row, or a block where a row
    // finds no room.
    void SetRowColumns(uint8_t columns) { mRowColumns = columns < 1 ? 1 : columns; }
    uint8_t GetRowColumns() const { return mRowColumns; }
    // The top-left corner of slot n, each slot step pixels square.
    Corvane::Vector2 GetSlotCorner(uint32_t n, float step) const
    {
        return GetMoneyPos() + Corvane::Vector2(step * float(n % mRowColumns), step * float(n / mRowColumns));
    }
    // Puts the queue on the task manager's list, so that its icons are drawn and can be clicked.
    void Register();
    bool IsRegistered() const { return mRegistered; }

    void SetCapacity(uint8_t capacity);
    uint8_t GetCapacity() const { return mCapacity; }
    // No room for another task.
    bool IsFull() const { return mTasks.size() >= mCapacity; }

    // Queues the task when there is room and the level's money pays its price; false, and nothing
    // changes, otherwise.
    bool AddTask(uint8_t id);
    // The task at that place, 0 past the last.
    uint8_t GetTask(uint8_t index) const { return index < mTasks.size() ? mTasks[index] : 0; }
    uint32_t GetCount() const { return uint32_t(mTasks.size()); }
    // Removes the task at that place, the later ones moving up. With refund its price is paid back, flies
    // up from its icon and the owner's panel is filled again. False past the last task.
    virtual bool CancelTask(uint8_t index, bool refund);
    // Pays a task's price back, the sum flying up from the icon slot it stood in.
    void PayBack(uint8_t id, uint8_t slot);

    // What a task costs: the low 16 bits of its goods value.
    static uint16_t GetTaskPrice(uint8_t id);

    // The saved queue: the count, the task ids front to back, the capacity.
    struct Record {
        std::vector<uint8_t> tasks;
        uint8_t capacity = kMaxCapacity;
    };
    void Save(SaveWriter& writer) const;
    // A record with more tasks than its capacity, or a capacity the icon row cannot show, fails the reader
    // and changes nothing.
    void Load(SaveReader& reader);
    // Reads a record without applying it (an entity applies it with the rest of its own record): false,
    // the reader failed, when it is broken.
    static bool ReadRecord(SaveReader& reader, Record& out);
    void ApplyRecord(Record record);

private:
    // Once the queue has filled or has room again, the owner's page, when the panel shows it, is filled
    // again: its order buttons grey and open with the room, as they do with the money.
    void ShowRoom(bool wasFull);

    Corvane::SafeVector<uint8_t> mTasks;
    Corvane::Vector2 mMoneyPos;
    Corvane::Vector2 mRowShift;
    bool mRegistered = false;
    uint8_t mRowColumns = kMaxCapacity;
    uint8_t mCapacity = kMaxCapacity;
    Entity* mOwner;
};
