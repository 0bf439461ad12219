/*
 * A helper boy who works for one building: he carries the building's first input from the
 * storehouse to it and brings its product back. Load gives him the plain animations and his
 * building's worker set, and at the building's door a magic effect plays before he goes in.
 * Progress runs through the work flag, the waiting flag, the goods code and the dream frame:
 * EndPathAnimation handles a walk's end, StartAction and UpdateIdle start animations with the work
 * flag set, and EndAnimation reads which animation ended to hand goods in, take the product out or
 * head to the storehouse. Upgrades raise his speed, and Save adds the reminder timer to the
 * walker's record.
 */
#include "Pers/PersRunBoy.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "Entity/EntityBuilding.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/StoreCellManager.h"
#include "Game/GoodsCodes.h"
#include "Log/LogManager.h"
#include "Particle/ParticleSystem.h"
#include "Pers/AnimCorrectionTable.h"
#include "Pers/HelperErrands.h"
#include "Pers/PersAnimatedManager.h"
#include "Util/Random.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

namespace {

constexpr const char* kPlainList = "boy_normal_list.lua";
constexpr const char* kListTable = "ObjList";

struct WorkerKind {
    uint8_t code;
    const char* list;
};

// Building type codes with their worker's animation list; a building not listed gives the boy only
// the plain animations and a log line.
constexpr WorkerKind kWorkers[] = {
    {26, "boy_miller_list.lua"}, {30, "boy_juicer_list.lua"},    {34, "boy_tomat_list.lua"},
    {46, "boy_baker_list.lua"},  {50, "boy_sunflower_list.lua"}, {62, "boy_packer_list.lua"},
};

} // namespace

PersRunBoy::PersRunBoy(uint8_t code) : PersRun(code, kBoy)
{
    LoadWorkerCost();
    SetBaseSpeedFactor(kSpeeds[0]);
}

PersRunBoy::~PersRunBoy()
{
    // Releases the magic effect Load made.
    HelperErrands::DeleteMagic(mMagicParticle);
}

const char* PersRunBoy::WorkerListOf(uint8_t code)
{
    for (const WorkerKind& kind : kWorkers)
        if (kind.code == code)
            return kind.list;
    return nullptr;
}

void PersRunBoy::Load()
{
    mMagicParticle = HelperErrands::CreateMagic();
    // The plain set is added before the worker set, and the correction table reads the worker
    // list's ObjList table; the walker's Load runs only after both sets are added.
    AddPersAnimated(std::make_unique<PersAnimatedManager>(kBoy, kPlainList, &GetPosition()));
    if (const char* worker = WorkerListOf(GetTargetCode())) {
        AddPersAnimated(std::make_unique<PersAnimatedManager>(GetTargetCode(), worker, &GetPosition()));
        if (GetCorrectionTable())
            GetCorrectionTable()->Load(worker, kListTable);
    } else {
        Corvane::LogWrite("PersRunBoy: no building of type %u has a boy", unsigned(GetTargetCode()));
    }
    PersRun::Load();
    SetAnimation("stand", kKeepDirection);
}

void PersRunBoy::SetActive(bool active)
{
    PersRun::SetActive(active);
    if (!active)
        return;
    // Activation puts him back at the first speed tier, whatever an upgrade had raised it to.
    SetBaseSpeedFactor(kSpeeds[0]);
    mNoSoundTimer = 0.0f;
}

bool PersRunBoy::Upgrade()
{
    if (!Pers::Upgrade())
        return false;
    const int16_t level = GetUpgradeLevel();
    // Only upgrade levels 1 and 2 change the speed; other levels keep the current factor.
    if (level >= 1 && level <= 2)
        SetBaseSpeedFactor(kSpeeds[level]);
    return true;
}

std::string PersRunBoy::GetAnimName(const std::string& name)
{
    // Example: "run" stays "run" empty-handed, and becomes "run2" carrying flour for the mill and
    // "run1" with any other goods.
    if (GetGoodsCode() == 0)
        return name;
    return name + (GetTargetCode() == kMill && GetGoodsCode() == kFlour ? "2" : "1");
}

bool PersRunBoy::IsPlaying(const char* name) const
{
    PersAnimatedManager* state = GetPersAnimated();
    return state && state->GetName() == name;
}

bool PersRunBoy::AtDoor(EntityBuilding& building)
{
    Cell door;
    // The cell the building sends walkers to serves as its door.
    building.SendPers(&door, 0);
    int32_t i = 0, j = 0;
    GetIJ(&i, &j);
    return i == int32_t(door.i) && j == int32_t(door.j);
}

bool PersRunBoy::WalkToStorehouse()
{
    EntityStorehouse* store = HelperErrands::Storehouse();
    if (!store)
        return false;
    Cell door;
    store->SendPers(&door, 0);
    return SendTo(&door, 0);
}

void PersRunBoy::EndPathAnimation(int32_t, int32_t)
{
    Entity* target = GetDestination().target;
    if (!target || GetWaiting() == 0) {
        // A walk to no object (a step aside off a cell nobody may stand on) ends his errand: free again,
        // his building sends him on, or he stands there for good and its orders wait.
        SetAnimation("stand", kKeepDirection);
        SetWaiting(0);
        return;
    }
    if (target->GetType() == GetTargetCode()) {
        // The magic at the door comes first; he goes in when it has made him the worker.
        if (IsPlaying("magic"))
            return;
        EntityBuilding* building = HelperErrands::Building(*this);
        // He goes in only when carrying the building's first input; empty-handed or with other
        // goods he just stands at the door.
        if (building && GetGoodsCode() != 0 && GetGoodsCode() == GetBuildingInput(GetTargetCode(), 0)) {
            SetAnimation("in_house", building->GetServiceSide());
            SetWaiting(1);
            building->SetBusy(1);
            SetWorkFlag(1);
        } else {
            SetAnimation("stand", kKeepDirection);
        }
        return;
    }
    // Any other target is handled as the storehouse.
    ArriveAtStorehouse(target);
}

void PersRunBoy::ArriveAtStorehouse(Entity* target)
{
    EntityStorehouse* store = HelperErrands::AsStorehouse(target);
    if (store) {
        // Whatever he carries is delivered first. Then, if his building lets him fetch and the
        // storehouse holds its input, he picks one, the building's task 0 is cancelled and he
        // carries it. He ends free either way.
        HelperErrands::Deliver(*this, *store);
        EntityBuilding* building = HelperErrands::Building(*this);
        if (building && HelperErrands::MayFetch(*this, *building)) {
            const uint8_t input = uint8_t(GetBuildingInput(GetTargetCode(), 0));
            if (input != 0 && store->GetCells().HasGoods(input) && HelperErrands::Pick(*store, input)) {
                building->CancelTask(0, false);
                SetGoodsCode(input);
            }
        }
    }
    SetAnimation("stand", kKeepDirection);
    SetWaiting(0);
}

bool PersRunBoy::EndAnimation()
{
    EntityBuilding* building = HelperErrands::Building(*this);
    // Any animation that ends while he is visible, active and at his building's door starts the
    // magic, and nothing else is done for it.
    if (IsVisible() && IsActive() && building && AtDoor(*building)) {
        HelperErrands::StartMagic(*this, mMagicParticle);
        SetAnimation("magic", kKeepDirection);
        SetWorkFlag(1);
        SetWaiting(1);
        return true;
    }
    // Without the work flag, the animation that ended was not one of his work steps, and nothing
    // follows.
    if (GetWorkFlag() == 0)
        return true;
    if (IsPlaying("in_house1")) {
        // in_house1 ending: his goods are handed in, and the building starts work and is no longer
        // busy.
        SetGoodsCode(0);
        if (building) {
            building->StartWork();
            building->SetBusy(0);
        }
        SetWaiting(0);
        SetAnimation("stand", kKeepDirection);
    } else if (IsPlaying("out_house")) {
        // out_house ending: he takes the building's product and walks it to the storehouse, facing
        // the service side.
        if (building)
            building->SetBusy(0);
        SetGoodsCode(GetBuildingProduct(GetTargetCode()));
        WalkToStorehouse();
        SetWaiting(1);
        SetFrameIndexDream(HelperErrands::kDreamNone);
        if (building)
            SetDirection(building->GetServiceSide());
    } else {
        // Any other work step, such as the magic or an idle: with the kDreamFull dream frame and
        // room in the storehouse he walks there; otherwise he stands free.
        EntityStorehouse* store = HelperErrands::Storehouse();
        if (GetFrameIndexDream() == HelperErrands::kDreamFull && store && !store->GetCells().IsFull() &&
            WalkToStorehouse()) {
            SetWaiting(1);
            SetFrameIndexDream(HelperErrands::kDreamNone);
        } else {
            SetAnimation("stand", kKeepDirection);
            SetWaiting(0);
        }
    }
    // Cleared after every branch, so the next ending waits for a new work step.
    SetWorkFlag(0);
    return true;
}

void PersRunBoy::StartAction(uint32_t action)
{
    // Only action 0, which brings him out of the building, is handled.
    if (action != 0)
        return;
    EntityBuilding* building = HelperErrands::Building(*this);
    SetAnimation("out_house", building ? building->GetServiceSide() : kKeepDirection);
    SetWaiting(1);
    if (building)
        building->SetBusy(1);
    SetWorkFlag(1);
}

void PersRunBoy::UpdateIdle(float dt)
{
    SetAnimationTimer(GetAnimationTimer() + dt);
    // Example: once the summed dt passes kIdleStep, he plays idle_p with the kDreamFull dream
    // frame, or else idle1, idle2 or idle3 at random; the work flag sends its end through
    // EndAnimation.
    if (GetAnimationTimer() <= kIdleStep)
        return;
    SetAnimationTimer(0.0f);
    if (GetFrameIndexDream() == HelperErrands::kDreamFull)
        SetAnimation("idle_p", kKeepDirection);
    else
        SetAnimation("idle" + std::to_string(Corvane::Random() % 3 + 1), kKeepDirection);
    SetWorkFlag(1);
    SetWaiting(1);
}

bool PersRunBoy::Update(float dt)
{
    // The reminder sound and the magic advance before the walker's own update.
    HelperErrands::Remind(mNoSoundTimer, dt, kNoSoundPeriod, GetFrameIndexDream(), "boy_no");
    if (mMagicParticle)
        mMagicParticle->Update(dt);
    return PersRun::Update(dt);
}

void PersRunBoy::Draw()
{
    // Carried goods are placed before his body is drawn, the magic is drawn over him, and the
    // building's overlay comes last.
    HelperErrands::PlaceCarriedGoods(*this);
    PersRun::Draw();
    if (mMagicParticle)
        mMagicParticle->Draw();
    HelperErrands::DrawBuildingOver(*this);
}

void PersRunBoy::Save(SaveWriter& writer)
{
    // Skipped, like Load, for a boy with no animated state.
    if (!GetPersAnimated())
        return;
    PersRun::Save(writer);
    writer.F32(mNoSoundTimer);
}

void PersRunBoy::Load(SaveReader& reader)
{
    if (!GetPersAnimated())
        return;
    PersRun::Load(reader);
    // The timer is committed only when it is finite and the whole record was read without failure.
    const float timer = reader.F32();
    if (!std::isfinite(timer))
        reader.Fail();
    if (reader.Failed())
        return;
    mNoSoundTimer = timer;
}
