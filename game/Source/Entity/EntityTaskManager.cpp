/*
 * Shows every registered task queue as a row of icons, and cancels a queued task with a refund
 * when its icon is clicked. Queues add and remove themselves, and the manager does not own them.
 * Draw draws nothing until Load has fetched the sprite. Update only reads the pointer on a click,
 * while Draw also lights the icon under the pointer.
 */
#include "Entity/EntityTaskManager.h"

#include <algorithm>

#include "App/InputManager.h"
#include "Entity/EntityTaskQueue.h"
#include "GameGlobals.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"

CORVANE_DEFINE_ACCESSOR_TAG(EntityTaskManager, "Game.exe")

EntityTaskManager::EntityTaskManager()
{
    mQueues.SetName("EntityTaskManager::mQueues");
}

EntityTaskManager::~EntityTaskManager()
{
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr())
        sprites->DeleteSprite(mSprite);
    mSprite = nullptr;
    mQueues.clear();
}

void EntityTaskManager::Load()
{
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr()) {
        // A repeated Load gives back the old sprite before fetching a new one.
        sprites->DeleteSprite(mSprite);
        mSprite = sprites->LoadAnimatedSprite("GuiBuilding.lua", "BuildingTaskList");
    }
}

void EntityTaskManager::AddQueue(EntityTaskQueue* queue)
{
    mQueues.push_back(queue);
}

void EntityTaskManager::RemoveQueue(EntityTaskQueue* queue)
{
    auto& queues = mQueues.Elements();
    // Erase-remove drops every copy of the pointer.
    queues.erase(std::remove(queues.begin(), queues.end(), queue), queues.end());
}

uint16_t EntityTaskManager::GetTaskIconFrame(uint8_t id)
{
    // Ids map to frames 2 to 42 in one unbroken run after the free and closed frames 0 and 1. For
    // example, 126 gives 2, 84 gives 5, 112 gives 33, 115 gives 34, 119 gives 37 and 124 gives 42.
    // Ids 113, 114, 118 and 125, and any id outside these ranges, get the free frame.
    if (id >= 126 && id <= 128)
        return uint16_t(id - 124);
    if (id >= 84 && id <= 112)
        return uint16_t(id - 79);
    if (id >= 115 && id <= 117)
        return uint16_t(id - 81);
    if (id >= 119 && id <= 124)
        return uint16_t(id - 82);
    return kFreeSlot;
}

bool EntityTaskManager::Update(float)
{
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    // With no click, a modal window or either click lock set, the queues are left untouched.
    if (!input || !input->IsMouseClicked() || gModalWindow || gClickBlockGame || gClickBlockWindow)
        return true;
    const Corvane::Vector2 mouse = input->GetMousePos();
    for (EntityTaskQueue* queue : mQueues) {
        for (uint32_t n = 0; n < queue->GetCount(); ++n) {
            // Half-open, so that a click on the edge two icons share belongs to one of them only.
            const Corvane::Vector2 at = queue->GetSlotCorner(n, float(kSlotStep));
            if (mouse.x >= at.x && mouse.x < at.x + float(kSlotStep) && mouse.y >= at.y &&
                mouse.y < at.y + float(kSlotStep)) {
                // Only the first icon hit is cancelled. Returning here stops the scan over a queue
                // that has just changed.
                queue->CancelTask(uint8_t(n), true);
                return true;
            }
        }
    }
    return true;
}

void EntityTaskManager::Draw()
{
    if (!mSprite)
        return;
    const Corvane::InputManager* input = Corvane::InputManager::GetSingletonPtr();
    const Corvane::Vector2 mouse = input ? input->GetMousePos() : Corvane::Vector2(-1.0f, -1.0f);
    for (EntityTaskQueue* queue : mQueues) {
        auto slot = [queue](uint32_t n) { return queue->GetSlotCorner(n, float(kSlotStep)); };
        auto draw = [&](uint16_t frame, uint32_t n) { mSprite->DrawFrame(frame, int(slot(n).x), int(slot(n).y)); };
        const uint32_t count = queue->GetCount();
        for (uint32_t n = 0; n < count; ++n) {
            const uint16_t frame = GetTaskIconFrame(queue->GetTask(uint8_t(n)));
            draw(frame, n);
            const Corvane::Vector2 at = slot(n);
            if (mouse.x >= at.x && mouse.x <= at.x + float(kSlotStep - 1) && mouse.y >= at.y &&
                mouse.y <= at.y + float(kSlotStep)) {
                // The hovered icon is drawn a second time in blend mode 2 at half alpha. The
                // defaults are then restored for the next icon.
                mSprite->SetBlendMode(2);
                mSprite->SetColour(1.0f, 1.0f, 1.0f, 0.5f);
                draw(frame, n);
                mSprite->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
                mSprite->SetBlendMode(0);
            }
        }
        // Free and closed slots fill the row of five; queued tasks are drawn whatever their number.
        for (uint32_t n = count; n < std::min<uint32_t>(queue->GetCapacity(), kSlots); ++n)
            draw(kFreeSlot, n);
        // With capacity 3 and one task, slot 0 shows the task, slots 1 and 2 are free, and slots 3
        // and 4 are closed.
        for (uint32_t n = queue->GetCapacity(); n < kSlots; ++n)
            draw(kClosedSlot, n);
    }
}
