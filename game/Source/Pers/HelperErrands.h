#pragma once
// What a building's helpers (the boys who walk and the fairies who fly) share on their errands: their
// building and the storehouse, handing a product in, the pick of an input, the complaint reminder, the
// magic puff that makes a newcomer the building's own, the goods in the hand and the building drawn over
// a helper who is inside it.

#include <cstdint>

namespace Corvane {
class ParticleSystem;
}
class Entity;
class EntityBuilding;
class EntityStorehouse;
class Pers;

class HelperErrands {
public:
    // The thoughts a helper shows: none, and the storehouse cannot take or give what he needs.
    static constexpr int32_t kDreamNone = -1;
    static constexpr int32_t kDreamFull = 7;
    // Thoughts other code sets that count as complaints too.
    static constexpr int32_t kFirstComplaint = 22;
    static constexpr int32_t kLastComplaint = 32;
    // The puff rises from a little below the skeleton's root.
    static constexpr float kMagicDrop = 30.0f;

    // The helper's building (the attached object of his own kind), or null.
    static EntityBuilding* Building(const Pers& pers);
    // The level's storehouse, or null.
    static EntityStorehouse* Storehouse();
    // The storehouse a helper was sent to: any other kind of target there is a fatal check (null).
    static EntityStorehouse* AsStorehouse(Entity* target);
    // Hands the carried goods in: the sound, empty hands and no thought; with no room the goods stay and
    // the helper thinks of the full storehouse. False when nothing was handed in.
    static bool Deliver(Pers& pers, EntityStorehouse& store);
    // The building has no run of its own pending and an order queued: its first order is taken into work.
    static bool MayFetch(const Pers& pers, const EntityBuilding& building);
    // Picks the goods from the storehouse's cells, flying to the helper.
    static bool Pick(EntityStorehouse& store, uint8_t goods);

    static bool IsComplaint(int32_t dream);
    // Adds dt to the timer; past the period it starts again and the sound plays when the helper complains.
    static void Remind(float& timer, float dt, float period, int32_t dream, const char* sound);

    // The puff ("char_magic"), made inactive; null without the effect.
    static Corvane::ParticleSystem* CreateMagic();
    static void DeleteMagic(Corvane::ParticleSystem*& magic);
    // The puff at the helper, the worker's state and the sound: the arrival's magic.
    static void StartMagic(Pers& pers, Corvane::ParticleSystem* magic);

    // Puts the carried goods' picture into the hand for the current frame.
    static void PlaceCarriedGoods(Pers& pers);
    // The building's front over a helper who is inside it.
    static void DrawBuildingOver(const Pers& pers);
};
