#include "Entity/EntityManager.h"

#include "App/TimerManager.h"
#include "Entity/Entity.h"
#include "File/FileSysManager.h"
#include "Game/GameParticleManager.h"
#include "Log/LogManager.h"
#include "Particle/ParticleDrawQueue.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"

namespace {

constexpr uint8_t kGardenBed = 5;
constexpr uint8_t kStorehouse = 10;

} // namespace

EntityManager::EntityManager() : mQueue(std::make_unique<Corvane::ParticleDrawQueue>())
{
    mDrawables.SetName("EntityManager::mDrawables");
}

EntityManager::~EntityManager()
{
    for (auto& [type, entity] : mEntities)
        delete entity;
    mEntities.clear();
    mQueue.reset();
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
}

bool EntityManager::Update(float eltime)
{
    if (mQueue) {
        // The puffs run on the frame's own time, as the game's other effects do.
        const Corvane::TimerManager* timer = Corvane::TimerManager::GetSingletonPtr();
        mQueue->Update(timer ? timer->GetFrameTime() : eltime);
    }
    for (auto& [type, entity] : mEntities)
        entity->Update(eltime);
    return true;
}

void EntityManager::Draw()
{
    const uint16_t pass = GetDrawPass();
    if (pass == kPassBeds) {
        for (auto [it, end] = GetRange(kGardenBed); it != end; ++it) {
            it->second->ResetDrawPass();
            it->second->Draw();
        }
    } else if (pass == kPassObjects) {
        for (auto& [type, entity] : mEntities) {
            if (type == kStorehouse)
                continue;
            entity->NextDrawPass();
            entity->Draw();
        }
    } else {
        for (auto [it, end] = GetRange(kStorehouse); it != end; ++it)
            it->second->Draw();
        if (mQueue)
            mQueue->Draw();
    }
}

void EntityManager::AddEntity(uint8_t type, Entity* entity)
{
    if (!entity)
        return;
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
    for (const auto& [type, entity] : mEntities)
        if (entity->GetSerial() == serial)
            return entity;
    return nullptr;
}

void EntityManager::AddDrawable(Entity* entity)
{
    mDrawables.push_back(entity);
}

void EntityManager::DrawExtra()
{
    for (Entity* entity : mDrawables)
        entity->DrawExtra();
}

void EntityManager::StartStealingPS(float x, float y)
{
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
    if (!mUpgrade) {
        Corvane::LogWrite("! Error in EntityManager::AddUpgradePS");
        return;
    }
    PlaceEffectAt(*mUpgrade, Corvane::Vector2(x, y));
    if (GameParticleManager* effects = GameParticleManager::GetSingletonPtr())
        effects->AddParticleToDQ(mUpgrade);
}
