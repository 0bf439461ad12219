#pragma once
// Every entity of the running level, keyed by object type code: loads, initialises, updates and draws them
// (in three passes of the level's draw list), finds them by type or serial, keeps those that draw a top
// layer, and plays three effects for them: the theft puff, the building-bought dust, the upgrade sparkle.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "Blank.h"
#include "Util/SafeVector.h"

namespace Corvane {
class ParticleDrawQueue;
class ParticleSystem;
} // namespace Corvane
class Entity;

class EntityManager : public Blank {
public:
    using Entities = std::multimap<uint8_t, Entity*>;
    using Range = std::pair<Entities::const_iterator, Entities::const_iterator>;

    // The draw passes the level's draw list gives the manager.
    static constexpr uint16_t kPassBeds = 0;
    static constexpr uint16_t kPassObjects = 1;
    static constexpr uint16_t kPassStorehouse = 2;

    EntityManager();
    // Deletes every entity, in iteration order, and gives the effects back.
    ~EntityManager() override;

    // The effects, then every entity's Load (on the loading thread).
    void Load() override;
    void ListImages(std::vector<std::string>& names) const override;
    // Every entity's Init, then the icon rows laid clear of the other objects (ArrangeIconRows).
    void Init() override;
    // The theft puffs, then every entity by ascending type code; always true.
    bool Update(float eltime) override;
    // Pass 0 the garden beds, pass 1 every entity but the storehouse, pass 2 the storehouse and the puffs.
    void Draw() override;
    // The entities the pass draws, in the order it draws them: visit(entity). With DrawInPass, an entity's
    // picture in a pass can be drawn alone, as the level draws it (what shows of each is measured so).
    template <typename Visit>
    void ForEachInPass(uint16_t pass, Visit&& visit) const
    {
        if (pass == kPassObjects) {
            for (const auto& [type, entity] : mEntities)
                if (type != kStorehouseType)
                    visit(*entity);
        } else {
            for (auto [it, end] = GetRange(pass == kPassBeds ? kGardenBedType : kStorehouseType); it != end; ++it)
                visit(*it->second);
        }
    }
    static void DrawInPass(Entity& entity, uint16_t pass);

    // Takes the entity under the code (after those already there) and stamps it with the next serial.
    void AddEntity(uint8_t type, Entity* entity);
    // The first entity of the code, or null.
    Entity* GetByType(uint8_t type) const;
    Range GetRange(uint8_t type) const { return mEntities.equal_range(type); }
    // The first entity in iteration order with the serial, or null.
    Entity* GetBySerial(uint32_t serial) const;
    const Entities& GetEntities() const { return mEntities; }
    uint32_t GetCount() const { return uint32_t(mEntities.size()); }

    // Moves each icon row, as little as it can, off every other object's hit rectangle: beds, buildings and
    // the well stand close on the field, and a row at its owner's foot would hide a neighbour and take its
    // clicks. A row that finds no free place nearby stays where its owner put it.
    void ArrangeIconRows();

    // An entity with a top layer, drawn by DrawExtra in the order added; not owned.
    void AddDrawable(Entity* entity);
    void DrawExtra();

    // A theft puff at the point, drawn in pass 2.
    void StartStealingPS(float x, float y);
    // The dust of a bought building, on the game's effect queue.
    void AddBuildingUpPS(float x, float y);
    // The upgrade sparkle with its first emitter on the point and the others around it as in its file.
    void AddUpgradePS(float x, float y);

    Corvane::ParticleDrawQueue* GetParticleQueue() const { return mQueue.get(); }
    Corvane::ParticleSystem* GetUpgradeEffect() const { return mUpgrade; }

    // A loaded effect, or null (logged) when its file is missing or there is no particle manager.
    static Corvane::ParticleSystem* CreateEffect(const std::string& file, const std::string& table);

private:
    static constexpr uint8_t kGardenBedType = 5;
    static constexpr uint8_t kStorehouseType = 10;

    Entities mEntities; // owned
    std::unique_ptr<Corvane::ParticleDrawQueue> mQueue;
    Corvane::ParticleSystem* mStealing = nullptr; // the particle manager's until the destructor
    Corvane::ParticleSystem* mBuildingUp = nullptr;
    Corvane::ParticleSystem* mUpgrade = nullptr;
    Corvane::SafeVector<Entity*> mDrawables;
    uint32_t mNextSerial = 0;
};
