#pragma once
// Stand-in characters for tests, made by the character manager through its creation hook while a TestCrew
// lives: they keep the characters' flags and codes, walk nowhere, and arrive where they are sent at once
// or after the crew's delay, doing there what the real ones do. The gardener at his garden: job 1 plants
// the front order in the next empty bed and sows it, job 2 waters the next dry bed with the pail he
// carries (goods 126 to 128: one to three units), job 3 harvests the current bed and carries the crop.

#include <cstdint>
#include <vector>

#include "Entity/Cell.h"
#include "Pers/Pers.h"
#include "Pers/StandPers.h"

class FakePers : public Pers {
public:
    static constexpr uint8_t kJobPlant = 1;
    static constexpr uint8_t kJobWater = 2;
    static constexpr uint8_t kJobHarvest = 3;

    FakePers(uint8_t code, uint8_t type, float delay) : Pers(code, type), mDelay(delay) { StandPers::LoadWorkerCost(*this); }

    // Starts the walk (false, and nothing changes, while one is under way).
    bool GoTo(const Cell& cell, uint8_t job);
    bool IsBusy() const override { return Pers::IsBusy() || mWalking; }
    // The walk's time runs; on arrival the job is done.
    bool Update(float dt) override;

    const Cell& GetDestination() const { return mDestination; }
    uint32_t GetArrivals() const { return mArrivals; }

private:
    void Arrive();

    float mDelay;
    float mLeft = 0.0f;
    bool mWalking = false;
    Cell mDestination;
    uint8_t mJob = 0;
    uint32_t mArrivals = 0;
};

class TestCrew {
public:
    // Walks take delay seconds; 0 arrives at once.
    explicit TestCrew(float delay = 0.0f);
    ~TestCrew();

    TestCrew(const TestCrew&) = delete;
    TestCrew& operator=(const TestCrew&) = delete;

    const std::vector<FakePers*>& GetMembers() const { return mMembers; }
    // The first of that object type, or null.
    FakePers* Find(uint8_t type) const;

private:
    float mDelay;
    std::vector<FakePers*> mMembers; // the character manager's
};
