/*
 * Keeps running copies of loaded effects. Add makes a copy the caller can place, Update destroys
 * the finished copies and advances the rest, and Draw shows the remaining copies at no offset.
 */
#include "Particle/ParticleDrawQueue.h"

#include "App/TimerManager.h"
#include "Particle/ParticleSystem.h"

namespace Corvane {

ParticleDrawQueue::ParticleDrawQueue() = default;

ParticleDrawQueue::~ParticleDrawQueue() = default;

ParticleSystem* ParticleDrawQueue::Add(const ParticleSystem* source)
{
    if (!source)
        return nullptr;
    // The copy runs, not the template, so each call makes another independent effect from the same
    // source.
    mSystems.push_back(source->MakeRunningCopy());
    return mSystems.back().get();
}

void ParticleDrawQueue::Update()
{
    TimerManager* timer = _GetTimerManager();
    Update(timer ? timer->GetFrameTime() : 0.0f);
}

void ParticleDrawQueue::Update(float dt)
{
    // Compacts in place: kept counts survivors and each one moves down over freed slots, so draw
    // order is kept. An inactive copy is destroyed before it is advanced.
    size_t kept = 0;
    for (size_t k = 0; k < mSystems.size(); ++k) {
        if (!mSystems[k]->IsActive()) {
            mSystems[k].reset();
            continue;
        }
        mSystems[k]->Update(dt);
        if (kept != k)
            mSystems[kept] = std::move(mSystems[k]);
        ++kept;
    }
    mSystems.resize(kept);
}

void ParticleDrawQueue::Draw()
{
    for (auto& system : mSystems)
        system->Draw();
}

} // namespace Corvane
