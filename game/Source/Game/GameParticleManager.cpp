/*
 * Keeps one loaded particle system per NameParticles value and starts effects by handing those
 * systems to a single draw queue. Load deletes any earlier set, then asks the particle manager to
 * create every system listed in kEffects, in table order. AddParticleToDQ finds a system by type
 * and refuses one that is missing or has no emitters. It then moves the system, whole for point
 * effects or rigidly for placed ones, and queues it; Update and Draw only forward to the queue.
 */
#include "Game/GameParticleManager.h"

#include "Log/LogManager.h"
#include "Particle/BaseParticleSystem.h"
#include "Particle/ParticleDrawQueue.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"

using namespace Corvane;

CORVANE_DEFINE_ACCESSOR_TAG(GameParticleManager, "Game.exe")

namespace {

// One effect: the file and table passed to Create, and whether PlaceEffectAt moves it rather than
// SetPosition.
struct EffectSource {
    const char* table;
    const char* file;
    bool placed;
};

// Indexed by the NameParticles value, so entries must keep the enum's order; entries 3 and 4 name
// the same file and table, yet Load creates a separate system for each.
const EffectSource kEffects[PARTICLE_COUNT] = {
    {"Professor", "Professor.particle", false},
    {"DeleteThiefPS", "DeleteThiefPS.particle", false},
    {"BushThief", "BushThief.particle", false},
    {"SalePersPS", "SalePersPS.particle", false},
    {"SalePersPS", "SalePersPS.particle", false},
    {"CompleteOneGoodsPS", "CompleteOneGoodsPS.particle", true},
    {"bagblast", "bagblast.particle", false},
    {"ShopStoreUpgrade", "ShopStoreUpgrade.particle", true},
    {"WaterwellUpgrade", "WaterwellUpgrade.particle", true},
    {"RopeUpgrade", "RopeUpgrade.particle", true},
    {"StorehouseUpgrade", "StorehouseUpgrade.particle", true},
    {"BuildingUpgrade", "BuildingUpgrade.particle", true},
};

const char* const kBadEffect =
    "! Error in GameParticleManager::AddParticleToDQ(NameParticles typeParticle, Vector2 particlePosition)";

} // namespace

GameParticleManager::GameParticleManager() : mQueue(std::make_unique<ParticleDrawQueue>()) {}

GameParticleManager::~GameParticleManager()
{
    mQueue.reset();
    ReleaseSystems();
}

void GameParticleManager::ReleaseSystems()
{
    // If the particle manager is already gone, the pointers are dropped without being deleted.
    ParticleManager* particles = ParticleManager::GetSingletonPtr();
    for (ParticleSystem* system : mSystems)
        if (particles)
            particles->Delete(system);
    mSystems.clear();
}

void GameParticleManager::Load()
{
    // Loading again replaces the effects instead of keeping a second set nobody can reach.
    ReleaseSystems();
    ParticleManager* particles = _GetParticleManager();
    if (!particles)
        return;
    // A null from Create still takes its slot, which keeps indexes in step with NameParticles;
    // AddParticleToDQ then refuses that type.
    for (const EffectSource& effect : kEffects)
        mSystems.push_back(particles->Create(effect.file, effect.table));
}

ParticleSystem* GameParticleManager::GetSystem(int32_t type) const
{
    // Negative types and types past the loaded count answer null, so before Load, or with no
    // particle manager, every type does.
    return type >= 0 && uint32_t(type) < mSystems.size() ? mSystems[uint32_t(type)] : nullptr;
}

bool GameParticleManager::AddParticleToDQ(NameParticles typeParticle, Vector2 particlePosition)
{
    const int32_t type = typeParticle;
    ParticleSystem* system = GetSystem(type);
    // An effect whose file or table is missing loads without emitters: there is nothing to start. Its file
    // was warned of once as it loaded; each start asked for since is commentary.
    if (!system || system->GetBaseCount() == 0) {
        LogTrace("%s", kBadEffect);
        return false;
    }
    if (!kEffects[type].placed) {
        system->SetPosition(particlePosition);
    } else {
        PlaceEffectAt(*system, particlePosition);
    }
    if (mQueue)
        mQueue->Add(system);
    return true;
}

void PlaceEffectAt(ParticleSystem& system, const Vector2& point)
{
    if (system.GetBaseCount() == 0)
        return;
    // Read once before the loop, so moving emitter 0 onto the point does not shift the reference
    // for the others. Example: emitters at (100, 50) and (130, 40) started at (10, 10) end at (10,
    // 10) and (40, 0).
    const Vector2 first = system.GetBaseParticleSystem(0)->GetPosition();
    for (uint32_t i = 0; i < system.GetBaseCount(); ++i) {
        BaseParticleSystem* emitter = system.GetBaseParticleSystem(i);
        emitter->SetPosition(point + (emitter->GetPosition() - first));
    }
}

// The system is queued where it stands, with no lookup by type and no repositioning.
bool GameParticleManager::AddParticleToDQ(ParticleSystem* system)
{
    if (!system) {
        LogWrite("! Error in GameParticleManager::AddParticleToDQ");
        return false;
    }
    if (mQueue)
        mQueue->Add(system);
    return true;
}

// The argument is ignored, because the queue's Update takes none.
bool GameParticleManager::Update(float)
{
    if (mQueue)
        mQueue->Update();
    return true;
}

void GameParticleManager::Draw()
{
    if (mQueue)
        mQueue->Draw();
}
