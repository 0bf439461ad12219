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
    queues.erase(std::remove(queues.begin(), queues.end(), queue), queues.end());
}

uint16_t EntityTaskManager::GetTaskIconFrame(uint8_t id)
{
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
    if (!input || !input->IsMouseClicked() || gModalWindow || gClickBlockGame || gClickBlockWindow)
        return true;
    const Corvane::Vector2 mouse = input->GetMousePos();
    for (EntityTaskQueue* queue : mQueues) {
        const Corvane::Vector2 at = queue->GetMoneyPos();
        for (uint32_t n = 0; n < queue->GetCount(); ++n) {
            // Half-open, so that a click on the edge two icons share belongs to one of them only.
            const float left = at.x + float(kSlotStep * int32_t(n));
            if (mouse.x >= left && mouse.x < left + float(kSlotStep) && mouse.y >= at.y &&
                mouse.y < at.y + float(kSlotStep)) {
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
        const Corvane::Vector2 at = queue->GetMoneyPos();
        auto slotX = [&at](uint32_t n) { return int(at.x + float(kSlotStep * int32_t(n))); };
        const int y = int(at.y);
        const uint32_t count = queue->GetCount();
        for (uint32_t n = 0; n < count; ++n) {
            const uint16_t frame = GetTaskIconFrame(queue->GetTask(uint8_t(n)));
            mSprite->DrawFrame(frame, slotX(n), y);
            const float left = at.x + float(kSlotStep * int32_t(n));
            if (mouse.x >= left && mouse.x <= left + float(kSlotStep - 1) && mouse.y >= at.y &&
                mouse.y <= at.y + float(kSlotStep)) {
                mSprite->SetBlendMode(2);
                mSprite->SetColour(1.0f, 1.0f, 1.0f, 0.5f);
                mSprite->DrawFrame(frame, slotX(n), y);
                mSprite->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
                mSprite->SetBlendMode(0);
            }
        }
        // Free and closed slots fill the row of five; queued tasks are drawn whatever their number.
        for (uint32_t n = count; n < std::min<uint32_t>(queue->GetCapacity(), kSlots); ++n)
            mSprite->DrawFrame(kFreeSlot, slotX(n), y);
        for (uint32_t n = queue->GetCapacity(); n < kSlots; ++n)
            mSprite->DrawFrame(kClosedSlot, slotX(n), y);
    }
}
