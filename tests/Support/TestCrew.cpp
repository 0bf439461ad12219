#include "TestCrew.h"

#include "Entity/EntityGarden.h"
#include "Pers/PersManager.h"

namespace {

// The pails of water the gardener may carry, and the units each waters.
constexpr uint8_t kFirstPail = 126;
constexpr uint8_t kLastPail = 128;

} // namespace

bool FakePers::GoTo(const Cell& cell, uint8_t job)
{
    if (mWalking)
        return false;
    mDestination = cell;
    mJob = job;
    mWalking = true;
    mLeft = mDelay;
    if (mLeft <= 0.0f)
        Arrive();
    return true;
}

bool FakePers::Update(float dt)
{
    if (mWalking) {
        mLeft -= dt;
        if (mLeft <= 0.0f)
            Arrive();
    }
    return true;
}

void FakePers::Arrive()
{
    mWalking = false;
    ++mArrivals;
    SetIJ(int32_t(mDestination.i), int32_t(mDestination.j));
    auto* garden = dynamic_cast<EntityGarden*>(mDestination.target);
    if (!garden || GetType() != kGardener)
        return;
    switch (mJob) {
    case kJobPlant:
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

TestCrew::TestCrew(float delay) : mDelay(delay)
{
    PersManager::SetCreationHook([this](uint8_t code) {
        auto* pers = new FakePers(code, PersManager::TypeOf(code), mDelay);
        mMembers.push_back(pers);
        return pers;
    });
}

TestCrew::~TestCrew()
{
    PersManager::SetCreationHook(nullptr);
}

FakePers* TestCrew::Find(uint8_t type) const
{
    for (FakePers* pers : mMembers)
        if (pers->GetType() == type)
            return pers;
    return nullptr;
}
