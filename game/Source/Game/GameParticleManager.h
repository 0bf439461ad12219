#pragma once
// The game's ready-loaded particle effects. Any game object starts a running copy of one at a screen
// position by naming it; the copies run on one draw queue that the level screen updates and draws above
// the field, and each leaves the queue when it has finished.

#include <cstdint>
#include <memory>

#include "Util/SafeVector.h"
#include "Util/Singleton.h"
#include "Util/Vector2.h"

namespace Corvane {
class ParticleDrawQueue;
class ParticleSystem;
} // namespace Corvane

// The effects by name. A point effect gathers all its emitters at the given point; a placed effect keeps
// the layout of its emitters with the first one at the point.
enum NameParticles : int32_t {
    PARTICLE_PROFESSOR = 0,         // point
    PARTICLE_DELETE_THIEF = 1,      // point
    PARTICLE_BUSH_THIEF = 2,        // point
    PARTICLE_SALE_PERS = 3,         // point
    PARTICLE_SALE_PERS_CHARACTER = 4, // point: a second system of the same file, for the character sale
    PARTICLE_COMPLETE_ONE_GOODS = 5, // placed
    PARTICLE_BAG_BLAST = 6,         // point
    PARTICLE_SHOP_STORE_UPGRADE = 7, // placed
    PARTICLE_WATERWELL_UPGRADE = 8, // placed
    PARTICLE_ROPE_UPGRADE = 9,      // placed
    PARTICLE_STOREHOUSE_UPGRADE = 10, // placed
    PARTICLE_BUILDING_UPGRADE = 11, // placed
    PARTICLE_COUNT = 12,
};

class GameParticleManager : public Corvane::Singleton<GameParticleManager> {
public:
    GameParticleManager();
    ~GameParticleManager() override;

    // Loads every effect from its ".particle" file, in NameParticles order.
    void Load();
    // Starts a copy of the named effect at the position; false (logged) for an unknown effect or one
    // without emitters.
    bool AddParticleToDQ(NameParticles typeParticle, Corvane::Vector2 particlePosition);
    // Starts a copy of the given system where it stands; false (logged) for none.
    bool AddParticleToDQ(Corvane::ParticleSystem* system);

    // Advances the running copies by the timer's frame time (the level's paused time does not stop
    // them); always true.
    bool Update(float dt);
    void Draw();

    uint32_t GetSystemCount() const { return uint32_t(mSystems.size()); }
    // The loaded effect of a type (never drawn itself), or null.
    Corvane::ParticleSystem* GetSystem(int32_t type) const;
    Corvane::ParticleDrawQueue* GetQueue() const { return mQueue.get(); }

private:
    void ReleaseSystems();

    std::unique_ptr<Corvane::ParticleDrawQueue> mQueue;
    Corvane::SafeVector<Corvane::ParticleSystem*> mSystems;
};

CORVANE_DECLARE_ACCESSOR(GameParticleManager)

// Moves an effect rigidly: its first emitter onto the point, the others keeping their distance from the
// first, so that the layout drawn in the effect's file holds wherever it is started.
void PlaceEffectAt(Corvane::ParticleSystem& system, const Corvane::Vector2& point);
