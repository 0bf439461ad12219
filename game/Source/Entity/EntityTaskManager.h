#pragma once
// The level part that shows every registered task queue as a row of five icons (queued tasks, free slots,
// closed slots) and lets the player cancel a queued task, for a refund, by clicking its icon.

#include <cstdint>

#include "Blank.h"
#include "Util/SafeVector.h"
#include "Util/Singleton.h"

namespace Corvane {
class AnimatedSprite;
}
class EntityTaskQueue;

class EntityTaskManager : public Blank, public Corvane::Singleton<EntityTaskManager> {
public:
    static constexpr int32_t kSlotStep = 23;
    static constexpr uint32_t kSlots = 5;
    static constexpr uint16_t kFreeSlot = 0;
    static constexpr uint16_t kClosedSlot = 1;

    EntityTaskManager();
    ~EntityTaskManager() override;

    // The icons "BuildingTaskList" of "GuiBuilding.lua" (on the loading thread).
    void Load() override;
    void Init() override {}
    // In the frame the button goes down, while no lock is set, cancels the one task whose icon is under
    // the pointer. Always true.
    bool Update(float eltime) override;
    void Draw() override;

    void AddQueue(EntityTaskQueue* queue);
    // Nothing when the queue is not listed.
    void RemoveQueue(EntityTaskQueue* queue);
    uint32_t GetQueueCount() const { return uint32_t(mQueues.size()); }

    // The icon frame of a task id: the well's three tasks, the goods codes with a picture, else a free slot.
    static uint16_t GetTaskIconFrame(uint8_t id);
    Corvane::AnimatedSprite* GetSprite() const { return mSprite; }

private:
    Corvane::SafeVector<EntityTaskQueue*> mQueues; // not owned
    Corvane::AnimatedSprite* mSprite = nullptr;    // the sprite manager's until the destructor
};

CORVANE_DECLARE_ACCESSOR(EntityTaskManager)
