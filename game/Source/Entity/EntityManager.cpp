/*
 * Keeps every entity of the level in a multimap keyed by type code and owns them as raw pointers.
 * Load, Init and Update walk that map by ascending code, and Draw picks the entities of the
 * current draw pass through ForEachInPass. Init finishes by laying every registered entity's icon
 * row clear of the others' cover rectangles, so each entity's own Init must run first. Three
 * particle effects are created in Load and placed by the Start/Add calls: the theft puff goes into
 * the manager's own queue, drawn after the storehouse, and the other two go to the game's effect
 * queue.
 */
#include "Entity/EntityManager.h"

#include "App/TimerManager.h"
#include "Entity/Entity.h"
#include "Entity/EntityTaskManager.h"
#include "File/FileSysManager.h"
#include "Game/GameParticleManager.h"
#include "Log/LogManager.h"
#include "Particle/ParticleDrawQueue.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"

// The queue exists from construction, before Load runs.
EntityManager::EntityManager() : mQueue(std::make_unique<Corvane::ParticleDrawQueue>())
{
    mDrawables.SetName("EntityManager::mDrawables");
}

EntityManager::~EntityManager()
{
    // The entities are owned, so each one is deleted here. The drawables in mDrawables are not
    // owned and are only cleared.
    for (auto& [type, entity] : mEntities)
        delete entity;
    mEntities.clear();
    mQueue.reset();
    // The effects are given back only while the particle manager still exists. An effect left null
    // by a missing file is skipped.
    if (Corvane::ParticleManager* particles = Corvane::ParticleManager::GetSingletonPtr())
        for (Corvane::ParticleSystem* effect : {mStealing, mBuildingUp, mUpgrade})
            if (effect)
                particles->Delete(effect);
    mDrawables.clear();
}

Corvane::ParticleSystem* EntityManager::CreateEffect(const std::string& file, const std::string& table)
{
    Corvane::ParticleManager* particles = Corvane::ParticleManager::GetSingletonPtr();
    Corvane::FileSysManager* files = Corvane::FileSysManager::GetSingletonPtr();
    // The probe only tests that the file exists. Its contents are not read.
    Corvane::FileData probe;
    // A missing effect file only leaves its effect out.
    if (!particles || !files || !files->FindFileData(file, probe)) {
        Corvane::LogWrite("EntityManager: no effect file %s", file.c_str());
        return nullptr;
    }
    return particles->Create(file, table);
}

void EntityManager::Load()
{
    // The effects are made before any entity loads. A null result leaves that effect out, and
    // every caller checks for it.
    mStealing = CreateEffect("stealing.particle", "stealing");
    mBuildingUp = CreateEffect("BuildingUp.particle", "BuildingUp");
    mUpgrade = CreateEffect("BuildingUpgrade.particle", "BuildingUpgrade");
    for (auto& [type, entity] : mEntities)
        entity->Load();
}

void EntityManager::ListImages(std::vector<std::string>& names) const
{
    for (const auto& [type, entity] : mEntities)
        entity->ListImages(names);
}

void EntityManager::Init()
{
    for (auto& [type, entity] : mEntities)
        entity->Init();
    // The row layout reads each entity's money position, hit rectangle and cover rectangle, so it
    // runs after every Init.
    ArrangeIconRows();
}

void EntityManager::ArrangeIconRows()
{
    constexpr float kStep = float(EntityTaskManager::kSlotStep);
    constexpr uint32_t kSlots = EntityTaskManager::kSlots;
    // The playing area above the panel, below the top bar.
    const Corvane::Rect field(0.0f, 40.0f, 1024.0f, 678.0f);
    auto overlaps = [](const Corvane::Rect& a, const Corvane::Rect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    for (auto& [type, owner] : mEntities) {
        if (!owner->IsRegistered())
            continue;
        // The row is reset first, so a row that fits nowhere keeps its owner's place and a full
        // single row.
        owner->SetRowShift(Corvane::Vector2(0.0f, 0.0f));
        owner->SetRowColumns(uint8_t(kSlots));
        const Corvane::Vector2 home = owner->GetMoneyPos();
        auto free = [&](const Corvane::Vector2& shift, uint32_t columns) {
            // The height is ceil(kSlots / columns) rows of kStep. For example, if kSlots were 5
            // with 2 columns, (5 + 1) / 2 = 3 rows.
            const float w = kStep * float(columns), h = kStep * float((kSlots + columns - 1) / columns);
            const Corvane::Rect block(home.x + shift.x, home.y + shift.y, home.x + shift.x + w, home.y + shift.y + h);
            // A block must lie wholly inside the field. Touching an edge is allowed.
            if (block.left < field.left || block.right > field.right || block.top < field.top || block.bottom > field.bottom)
                return false;
            for (auto& [otherType, other] : mEntities) {
                const Corvane::Rect cover = other->GetCoverRect();
                // An entity with an empty cover rectangle blocks nothing. The owner's own cover is
                // skipped, which lets the row rise over its owner.
                if (other != owner && cover.right > cover.left && overlaps(block, cover))
                    return false;
            }
            return true;
        };
        // A row at the foot first, sliding sideways and then rising over the owner itself up to just above
        // it; where no row fits, a block of two columns (and then one), which fits between close neighbours.
        const float reach = home.y - owner->GetHitRect().top + kStep * float(kSlots);
        bool placed = false;
        // Wider layouts are tried first. For each one, a smaller rise beats a smaller slide, and
        // left is tried before right, in 4-pixel steps. The first free spot wins.
        for (uint32_t columns : {kSlots, 2u, 1u})
            for (float rise = 0.0f; rise <= reach && !placed; rise += 4.0f)
                for (float slide = 0.0f; slide <= 96.0f && !placed; slide += 4.0f)
                    for (float sign : {-1.0f, 1.0f})
                        if (!placed && free(Corvane::Vector2(sign * slide, -rise), columns)) {
                            owner->SetRowShift(Corvane::Vector2(sign * slide, -rise));
                            owner->SetRowColumns(uint8_t(columns));
                            placed = true;
                        }
    }
}

bool EntityManager::Update(float eltime)
{
    if (mQueue) {
        // The puffs run on the frame's own time, as the game's other effects do.
        const Corvane::TimerManager* timer = Corvane::TimerManager::GetSingletonPtr();
        // The queue runs on the timer's frame time whenever a TimerManager exists. The entities
        // always get eltime.
        mQueue->Update(timer ? timer->GetFrameTime() : eltime);
    }
    for (auto& [type, entity] : mEntities)
        entity->Update(eltime);
    return true;
}

void EntityManager::Draw()
{
    // The pass comes from the level's draw list: 0 beds, 1 objects, 2 storehouse.
    const uint16_t pass = GetDrawPass();
    ForEachInPass(pass, [pass](Entity& entity) { DrawInPass(entity, pass); });
    // The theft puffs are drawn in every pass from 2 up, after the storehouse.
    if (pass >= kPassStorehouse && mQueue)
        mQueue->Draw();
}

void EntityManager::DrawInPass(Entity& entity, uint16_t pass)
{
    // A garden draws its beds in the first pass and what stands on them in the second; the others look at
    // no pass of their own.
    if (pass == kPassBeds)
        entity.ResetDrawPass();
    else if (pass == kPassObjects)
        entity.NextDrawPass();
    entity.Draw();
}

void EntityManager::AddEntity(uint8_t type, Entity* entity)
{
    if (!entity)
        return;
    // Serials count up from 0 and are never reused. A null entity takes no serial.
    entity->SetSerial(mNextSerial++);
    // A multimap inserts after the entries of an equal key, so each code keeps the order of arrival.
    mEntities.emplace(type, entity);
}

Entity* EntityManager::GetByType(uint8_t type) const
{
    auto found = mEntities.find(type);
    return found == mEntities.end() ? nullptr : found->second;
}

Entity* EntityManager::GetBySerial(uint32_t serial) const
{
    // This is a linear scan, so the cost grows with the entity count.
    for (const auto& [type, entity] : mEntities)
        if (entity->GetSerial() == serial)
            return entity;
    return nullptr;
}

void EntityManager::AddDrawable(Entity* entity)
{
    // There is no duplicate check: an entity added twice draws its top layer twice.
    mDrawables.push_back(entity);
}

void EntityManager::DrawExtra()
{
    for (Entity* entity : mDrawables)
        entity->DrawExtra();
}

void EntityManager::StartStealingPS(float x, float y)
{
    // There is a single puff system, so each call moves it to the new point and adds it to the
    // queue again.
    if (mStealing)
        mStealing->SetPosition(Corvane::Vector2(x, y));
    if (mQueue && mStealing)
        mQueue->Add(mStealing);
}

void EntityManager::AddBuildingUpPS(float x, float y)
{
    if (mBuildingUp)
        mBuildingUp->SetPosition(Corvane::Vector2(x - 196.0f, y + 20.0f));
    if (GameParticleManager* effects = GameParticleManager::GetSingletonPtr())
        effects->AddParticleToDQ(mBuildingUp);
}

void EntityManager::AddUpgradePS(float x, float y)
{
    // Without the effect, the call is logged and nothing is queued.
    if (!mUpgrade) {
        Corvane::LogWrite("! Error in EntityManager::AddUpgradePS");
        return;
    }
    PlaceEffectAt(*mUpgrade, Corvane::Vector2(x, y));
    if (GameParticleManager* effects = GameParticleManager::GetSingletonPtr())
        effects->AddParticleToDQ(mUpgrade);
}
