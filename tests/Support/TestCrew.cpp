/*
 * Test characters work as a countdown walk followed by a job at the destination. GoTo or SendTo
 * starts the walk, Update counts down the crew's delay, and Arrive settles the character at the
 * destination cell. A gardener walk started by GoTo runs the plant, water or harvest job. A walk
 * started by SendTo lets Work act on whatever the destination targets: a garden, the storehouse or
 * a well. TestCrew hooks the character manager so that every character it creates is a FakePers
 * listed in the roster. FakeBuyer calls the shop counter once.
 */
#include "TestCrew.h"

#include "Entity/EntityGarden.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/EntityWaterWell.h"
#include "Pers/PersManager.h"

namespace {

// The pails of water the gardener may carry, and the units each waters.
constexpr uint8_t kFirstPail = 126;
// The pail codes map to watered units as code minus kFirstPail plus one, so 126 waters one unit
// and 128 waters three.
constexpr uint8_t kLastPail = 128;

} // namespace

// Unlike SendTo, a zero delay arrives inside this call, so the job is already done when it
// returns.
bool FakePers::GoTo(const Cell& cell, uint8_t job)
{
    if (mWalking)
        return false;
    GetDestination() = cell;
    mJob = job;
    // A cleared mSent makes Arrive run the job switch instead of Work.
    mSent = false;
    mWalking = true;
    mLeft = mDelay;
    if (mLeft <= 0.0f)
        Arrive();
    return true;
}

bool FakePers::SendTo(Cell* dest, uint8_t action)
{
    if (mWalking || !dest)
        return false;
    ++mSends;
    GetDestination() = *dest;
    mSkipHarvest = action;
    mSent = true;
    mWalking = true;
    // Even a walk of no time ends in an update: the garden marks him busy after the walk has started.
    mLeft = mDelay;
    return true;
}

bool FakePers::Update(float dt)
{
    if (mWalking) {
        mLeft -= dt;
        // A walk ends once the countdown reaches zero or below, so a zero delay arrives at the
        // first update.
        if (mLeft <= 0.0f)
            Arrive();
    }
    return true;
}

void FakePers::Arrive()
{
    mWalking = false;
    ++mArrivals;
    SetIJ(int32_t(GetDestination().i), int32_t(GetDestination().j));
    if (mSent) {
        // Work returns true only when he has started another walk; otherwise the cleared waiting
        // flag lets IsBusy report him free.
        if (!Work())
            SetWaiting(0);
        return;
    }
    auto* garden = dynamic_cast<EntityGarden*>(GetDestination().target);
    if (!garden || GetType() != kGardener)
        return;
    switch (mJob) {
    case kJobPlant:
        // The front order is cancelled only after a bed took it, so with no empty bed it stays
        // queued.
        if (const uint8_t crop = garden->GetTask(0); crop != 0 && garden->PlantNextEmptyBed(crop) != 0) {
            garden->CancelTask(0, false);
            garden->SowNextBed();
        }
        break;
    case kJobWater:
        if (GetGoodsCode() >= kFirstPail && GetGoodsCode() <= kLastPail && garden->WaterNextBed(uint8_t(GetGoodsCode() - kFirstPail + 1)))
            SetGoodsCode(0);
        break;
    case kJobHarvest: {
        uint8_t units = 0;
        if (const uint8_t crop = garden->GetRipeCropAtCurrentBed(units); crop != 0) {
            garden->HarvestCurrentBed();
            SetGoodsCode(crop);
        }
        break;
    }
    default:
        break;
    }
}

bool FakePers::Work()
{
    Entity* target = GetDestination().target;
    if (!target || GetType() != kGardener)
        return false;
    // His first arrival only hides him, which is his appearance; he does no work then.
    if (IsVisible()) {
        SetVisible(0);
        return false;
    }
    const uint8_t goods = GetGoodsCode();
    if (auto* garden = dynamic_cast<EntityGarden*>(target)) {
        uint8_t units = 0;
        // The checks run in priority order: a pail is poured first, and other carried goods block
        // every other job. Only after those does he harvest, or plant when nothing is ripe.
        if (goods >= kFirstPail && goods <= kLastPail) {
            if (garden->WaterNextBed(uint8_t(goods - kFirstPail + 1)))
                SetGoodsCode(0);
        } else if (goods != 0) {
        } else if (const uint8_t crop = garden->GetRipeCropAtCurrentBed(units); crop != 0 && mSkipHarvest == 0) {
            SetFrameIndexDream(-1);
            garden->HarvestCurrentBed();
            SetGoodsCode(crop);
        } else if (const uint8_t order = garden->GetTask(0); order != 0 && garden->PlantNextEmptyBed(order) != 0) {
            garden->CancelTask(0, false);
            garden->SowNextBed();
        }
        // The skip lasts for one arrival only.
        mSkipHarvest = 0;
        return false;
    }
    if (auto* store = dynamic_cast<EntityStorehouse*>(target)) {
        if (store->GetCells().AddItem(goods))
            SetGoodsCode(0);
        else
            SetFrameIndexDream(7);
        return false;
    }
    if (auto* well = dynamic_cast<EntityWaterWell*>(target)) {
        const uint8_t pail = well->GetTask(0);
        auto* garden = dynamic_cast<EntityGarden*>(GetAttachedObject());
        if (!garden || !well->StartTask(0))
            return false;
        SetGoodsCode(pail);
        well->StopWork();
        // Back to the bed that waits for the water.
        Cell bed;
        garden->SendPers(&bed, 2);
        // SendTo refuses while a walk is under way, so the flag is cleared first. The walk it
        // starts makes Work return true, and Arrive then leaves his waiting flag alone.
        mWalking = false;
        return SendTo(&bed, 0);
    }
    return false;
}

TestCrew::TestCrew(float delay) : mDelay(delay)
{
    // The crew only lists these characters; the character manager owns and deletes them.
    PersManager::SetCreationHook([this](uint8_t code) {
        auto* pers = new FakePers(code, PersManager::TypeOf(code), mDelay);
        mMembers.push_back(pers);
        return pers;
    });
}

TestCrew::~TestCrew()
{
    // Unhooking makes characters created after the crew is gone the game's real ones.
    PersManager::SetCreationHook(nullptr);
}

FakePers* TestCrew::Find(uint8_t type) const
{
    for (FakePers* pers : mMembers)
        if (pers->GetType() == type)
            return pers;
    return nullptr;
}

FakeBuyer::FakeBuyer(uint32_t wanted, int32_t dream) : Pers(139, Pers::kCustomer), mWanted(wanted)
{
    SetFrameIndexDream(dream);
}

void FakeBuyer::Reach(EntityShop* shop, uint8_t place)
{
    mShop = shop;
    mPlace = place;
    mCalled = false;
}

bool FakeBuyer::Update(float)
{
    // Reach clears mCalled, so the counter is called once for each place reached.
    if (mShop && !mCalled && !mShop->IsSelling()) {
        mCalled = true;
        mShop->GoWrenna(mPlace, this);
    }
    return true;
}
