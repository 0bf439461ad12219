/*
 * Owns every effect it loads as a unique pointer. Create appends and lends out a raw pointer, and
 * Delete destroys by address.
 */
#include "Particle/ParticleManager.h"

#include "Particle/ParticleSystem.h"

namespace Corvane {

CORVANE_DEFINE_ACCESSOR(ParticleManager)

ParticleManager::ParticleManager() = default;

ParticleManager::~ParticleManager()
{
    mSystems.clear();
}

ParticleSystem* ParticleManager::Create(const std::string& file, const std::string& table)
{
    mSystems.push_back(std::make_unique<ParticleSystem>(file, table));
    return mSystems.back().get();
}

bool ParticleManager::Delete(ParticleSystem* system)
{
    // Linear search by address. Erasing destroys the system, so the caller's pointer dangles
    // afterwards.
    for (auto it = mSystems.begin(); it != mSystems.end(); ++it) {
        if (it->get() == system) {
            mSystems.erase(it);
            return true;
        }
    }
    return false;
}

} // namespace Corvane
