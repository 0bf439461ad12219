/*
 * Holds one entity's queued task ids up to a capacity, charging each task's price when it is added
 * and paying it back when the player cancels it. The queue registers with the task manager, which
 * draws it and passes it clicks. It refills its owner's panel when the queue changes between full
 * and not full. Save writes the count, the ids and the capacity. Load reads them into a separate
 * record and applies it only when the whole read succeeded.
 */
#include "Entity/EntityTaskQueue.h"

#include "Entity/Entity.h"
#include "Entity/EntityTaskManager.h"
#include "Game/GamePanel.h"
#include "Game/TableCost.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GUI/MoneyAnimation.h"
#include "Util/Colour.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"
#include "Util/StringConvert.h"

EntityTaskQueue::EntityTaskQueue(Entity* owner) : mOwner(owner)
{
    mTasks.SetName("EntityTaskQueue::mTasks");
}

EntityTaskQueue::~EntityTaskQueue()
{
    // The level's parts go in no set order: a manager still standing must not keep a dead queue.
    if (EntityTaskManager* manager = EntityTaskManager::GetSingletonPtr())
        manager->RemoveQueue(this);
}

void EntityTaskQueue::Register()
{
    if (EntityTaskManager* manager = _GetEntityTaskManager()) {
        manager->AddQueue(this);
        mRegistered = true;
    }
}

uint16_t EntityTaskQueue::GetTaskPrice(uint8_t id)
{
    // Only the low 16 bits of the goods value make up the price.
    return uint16_t(GetGoodsValue(id) & 0xFFFFu);
}

void EntityTaskQueue::SetCapacity(uint8_t capacity)
{
    // Keeping the fullness from before the change lets ShowRoom refresh only when the change flips
    // it.
    const bool wasFull = IsFull();
    mCapacity = capacity;
    ShowRoom(wasFull);
}

bool EntityTaskQueue::AddTask(uint8_t id)
{
    // A full queue charges nothing. Money is taken before the id goes in, so a refused charge adds
    // no task.
    if (IsFull())
        return false;
    LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    if (!task || !task->ChangeMoney(-int32_t(GetTaskPrice(id))))
        return false;
    mTasks.push_back(id);
    ShowRoom(false);
    return true;
}

bool EntityTaskQueue::CancelTask(uint8_t index, bool refund)
{
    // An index past the last task returns false and changes nothing.
    if (index >= mTasks.size())
        return false;
    const bool wasFull = IsFull();
    const uint8_t id = mTasks[index];
    mTasks.erase(mTasks.begin() + index);
    if (!refund) {
        // A character took the task: no one pressed anything, and the page must still show the room.
        ShowRoom(wasFull);
        return true;
    }
    // With a refund, the owner's panel is refilled whether or not the panel shows that owner.
    PayBack(id, index);
    // Filled after the task has gone, so that the panel shows the queue as it now stands.
    if (mOwner)
        mOwner->ChangeGui();
    return true;
}

void EntityTaskQueue::ShowRoom(bool wasFull)
{
    // Does nothing when fullness did not change or there is no owner. The panel is refilled only
    // while it targets the owner.
    if (IsFull() == wasFull || !mOwner)
        return;
    const GamePanel* panel = GamePanel::GetSingletonPtr();
    if (panel && panel->GetTarget() == mOwner)
        mOwner->ChangeGui();
}

void EntityTaskQueue::PayBack(uint8_t id, uint8_t slot)
{
    const uint16_t price = GetTaskPrice(id);
    if (LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr())
        task->ChangeMoney(int32_t(price));
    Level* level = Level::GetSingletonPtr();
    // The money figure starts 20 to the left of the slot's corner, with slots laid out 24 apart.
    if (auto* flying = level ? dynamic_cast<MoneyAnimation*>(level->GetByName("MoneyAnimation")) : nullptr)
        flying->Add(GetSlotCorner(slot, 24.0f) - Corvane::Vector2(20.0f, 0.0f),
                    Corvane::ToString(unsigned(price)), 0.0f, Corvane::Colour(1.0f, 1.0f, 1.0f, 1.0f));
}

void EntityTaskQueue::Save(SaveWriter& writer) const
{
    writer.U32(uint32_t(mTasks.size()));
    for (uint8_t id : mTasks)
        writer.U8(id);
    writer.U8(mCapacity);
}

void EntityTaskQueue::Load(SaveReader& reader)
{
    Record record;
    // A failed read leaves the tasks and capacity as they were.
    if (ReadRecord(reader, record))
        ApplyRecord(std::move(record));
}

bool EntityTaskQueue::ReadRecord(SaveReader& reader, Record& out)
{
    const uint32_t count = reader.U32();
    // The count is checked before any ids are allocated, so a bad count cannot size the vector.
    if (count > kMaxCapacity) {
        reader.Fail();
        return false;
    }
    out.tasks.assign(count, 0);
    for (uint8_t& id : out.tasks)
        id = reader.U8();
    out.capacity = reader.U8();
    // A count of 3 with a capacity of 2 fails the reader.
    if (out.capacity > kMaxCapacity || count > out.capacity)
        reader.Fail();
    return !reader.Failed();
}

void EntityTaskQueue::ApplyRecord(Record record)
{
    // The panel is not refreshed here.
    mTasks.Elements() = std::move(record.tasks);
    mCapacity = record.capacity;
}
