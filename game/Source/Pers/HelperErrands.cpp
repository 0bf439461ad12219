/*
 * Stateless functions that the helper kinds call on their errands. Building ties a helper to the
 * attached entity whose type equals his code. Deliver and Pick move goods through the storehouse's
 * cells, and Remind paces the complaint sound. The magic puff is made once with CreateMagic, shown
 * on arrival with StartMagic, and freed with DeleteMagic, which nulls the caller's pointer.
 * PlaceCarriedGoods and DrawBuildingOver are drawing steps for each frame.
 */
#include "Pers/HelperErrands.h"

#include <string>

#include "Entity/EntityBuilding.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/StoreCellManager.h"
#include "Game/GoodsCodes.h"
#include "GameSound.h"
#include "Log/LogManager.h"
#include "Log/ReportAssert.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Pers/Pers.h"
#include "Pers/PersAnimatedManager.h"
#include "Util/Skeleton.h"

EntityBuilding* HelperErrands::Building(const Pers& pers)
{
    Entity* attached = pers.GetAttachedObject();
    // The type has to match the helper's code, so an attached entity of another kind gives null
    // even when it is a building.
    if (!attached || attached->GetType() != pers.GetTargetCode())
        return nullptr;
    return dynamic_cast<EntityBuilding*>(attached);
}

EntityStorehouse* HelperErrands::Storehouse()
{
    EntityManager* entities = Pers::LevelEntities();
    // A missing entity manager or a level without a storehouse gives null.
    return dynamic_cast<EntityStorehouse*>(entities ? entities->GetByType(Pers::kStorehouseType) : nullptr);
}

EntityStorehouse* HelperErrands::AsStorehouse(Entity* target)
{
    // The type is checked before the cast. A null target skips the log but still fails the check.
    auto* store = target && target->GetType() == Pers::kStorehouseType ? dynamic_cast<EntityStorehouse*>(target) : nullptr;
    if (!store) {
        if (target)
            Corvane::LogWrite("A helper was sent to an object of type %u", unsigned(target->GetType()));
        CORVANE_CHECK_TAG("Game.exe", false, "Don't ptr to type t");
    }
    return store;
}

bool HelperErrands::Deliver(Pers& pers, EntityStorehouse& store)
{
    // Empty hands hand in nothing, and the thought stays as it was.
    if (pers.GetGoodsCode() == 0)
        return false;
    if (!store.GetCells().AddItem(pers.GetGoodsCode())) {
        // No room: the product stays in the hands until a cell frees.
        pers.SetFrameIndexDream(kDreamFull);
        return false;
    }
    PlayGameSound("adding_goods_to_storehouse");
    pers.SetGoodsCode(0);
    pers.SetFrameIndexDream(kDreamNone);
    return true;
}

bool HelperErrands::MayFetch(const Pers& pers, const EntityBuilding& building)
{
    // All three must hold: no goods in hand, no pending run (kNoOrder), and at least one order
    // queued.
    return pers.GetGoodsCode() == 0 && building.GetRunsLeft() == EntityBuilding::kNoOrder && building.GetCount() > 0;
}

bool HelperErrands::Pick(EntityStorehouse& store, uint8_t goods)
{
    return store.GetCells().PickItemAnimatedById(goods);
}

bool HelperErrands::IsComplaint(int32_t dream)
{
    // For example, 7 and anything from 22 to 32 complain, while -1 (none) and 21 do not.
    return dream == kDreamFull || (dream >= kFirstComplaint && dream <= kLastComplaint);
}

void HelperErrands::Remind(float& timer, float dt, float period, int32_t dream, const char* sound)
{
    timer += dt;
    // Any time past the period resets the timer to 0. With a period of 5, a timer at 4.95 and a dt
    // of 0.1, it becomes 5.05, fires and restarts at 0, so reminders come no closer than one
    // period apart.
    if (timer <= period)
        return;
    timer = 0.0f;
    // The timer runs even while there is no complaint, so the first sound can follow a new
    // complaint soon after it starts.
    if (IsComplaint(dream))
        PlayGameSound(sound);
}

Corvane::ParticleSystem* HelperErrands::CreateMagic()
{
    Corvane::ParticleManager* particles = Corvane::ParticleManager::GetSingletonPtr();
    Corvane::ParticleSystem* magic = particles ? particles->Create("char_magic.particle", "char_magic") : nullptr;
    if (magic)
        magic->SetActive(false);
    return magic;
}

void HelperErrands::DeleteMagic(Corvane::ParticleSystem*& magic)
{
    if (Corvane::ParticleManager* particles = Corvane::ParticleManager::GetSingletonPtr())
        particles->Delete(magic);
    // The pointer is nulled even when there is no particle manager, so the caller never keeps a
    // stale puff.
    magic = nullptr;
}

void HelperErrands::StartMagic(Pers& pers, Corvane::ParticleSystem* magic)
{
    if (magic) {
        const Corvane::Vector2 root = pers.RootPosition();
        // The puff sits kMagicDrop further down along y from the skeleton root.
        magic->SetPosition(Corvane::Vector2(root.x, root.y + kMagicDrop));
        magic->Start();
    }
    // The worker's state, when the kind has one.
    if (pers.GetPersAnimatedCount() > 1)
        pers.SetPersAnimated(1);
    PlayGameSound("pers_magic");
    // The helper is hidden while the puff plays.
    pers.SetVisible(0);
}

void HelperErrands::PlaceCarriedGoods(Pers& pers)
{
    PersAnimatedManager* state = pers.GetPersAnimated();
    Corvane::Skeleton* skeleton = state ? state->GetSkeleton() : nullptr;
    const int32_t bone = pers.GetGoodsBoneIndex();
    // Returns with empty hands, no skeleton, or a goods bone that is -1 or past the skeleton's
    // bones.
    if (pers.GetGoodsCode() == 0 || !skeleton || bone < 0 || bone >= int32_t(skeleton->GetBoneCount()))
        return;
    // The frame is the goods index plus 1, so index 0 uses frame 1. Mirror is 1 only when facing
    // right, and keepPose 0 also sets the angle and the offset.
    pers.PlaceGoodsBone(skeleton->GetBone(uint16_t(bone)), GoodsCodeToIndex(pers.GetGoodsCode()) + 1,
                        pers.GetDirection() == Pers::kRight ? 1 : 0, 0);
}

void HelperErrands::DrawBuildingOver(const Pers& pers)
{
    // Draws nothing when the helper has no building of his own.
    if (EntityBuilding* building = Building(pers))
        if (building->IsBusy())
            building->DrawSpare();
}
