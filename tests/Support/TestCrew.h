#pragma once
// Simple characters for tests, made by the character manager through its creation hook while a TestCrew
// lives: they keep the characters' flags and codes, walk nowhere, and arrive where they are sent at once
// or after the crew's delay, doing there what the real ones do. The gardener at his garden: job 1 plants
// the front order in the next empty bed and sows it, job 2 waters the next dry bed with the pail he
// carries (goods 126 to 128: one to three units), job 3 harvests the current bed and carries the crop.
// Sent by his garden (SendTo), he arrives at the next update at the earliest and does what the target
// asks: his first arrival is his appearance; at the garden he waters with a pail he carries, else harvests
// a ripe bed (unless sent to plant), else plants the front order; at a well he takes the first pail and
// goes on to the bed that waits for it; at the storehouse he stores what he carries, or thinks of the
// full store (7) and keeps it.
// A building's worker (a boy or a fairy), sent by his building: his first arrival is his appearance; at the
// storehouse he stores what he carries, then, while his building has no run and an order waits, takes its
// inputs (a fairy both) and the order; at the door with the first input he goes in and the building
// starts its run; told the product is ready he comes out with it and walks to the storehouse. A fairy's
// landing asks her building to steer her at its next update.

#include <cstdint>
#include <vector>

#include "Entity/Cell.h"
#include "Entity/ShopCustomer.h"
#include "Pers/Pers.h"

class EntityShop;

class FakePers : public Pers {
public:
    static constexpr uint8_t kJobPlant = 1;
    static constexpr uint8_t kJobWater = 2;
    static constexpr uint8_t kJobHarvest = 3;

    FakePers(uint8_t code, uint8_t type, float delay) : Pers(code, type), mDelay(delay) { LoadWorkerCost(); }
    // The character manager deletes its characters with the level: the crew's roster forgets them then.
    ~FakePers() override;
    void SetRoster(std::vector<FakePers*>* roster) { mRoster = roster; }

    // Starts the walk (false, and nothing changes, while one is under way).
    bool GoTo(const Cell& cell, uint8_t job);
    bool SendTo(Cell* dest, uint8_t action) override;
    void StartAction(uint32_t code) override;
    void UpdateIdle(float) override { ++mIdleSteps; }
    uint32_t GetIdleSteps() const { return mIdleSteps; }
    uint32_t GetSends() const { return mSends; }
    // Busy while his garden's flag is set or a walk is under way, as the gardener is.
    bool IsBusy() const override { return GetWaiting() != 0 || mWalking; }
    // Never drawn, he takes no clicks: the click goes to the object under him.
    bool HitTest(const Corvane::Vector2&) override { return false; }
    // The walk's time runs; on arrival the job is done.
    bool Update(float dt) override;

    uint32_t GetArrivals() const { return mArrivals; }

private:
    void Arrive();
    // What the gardener does where his garden sent him; true when he walks on.
    bool Work();
    // What a building's worker does where his building sent him; true when he walks on.
    bool Help();

    float mDelay;
    float mLeft = 0.0f;
    bool mWalking = false;
    uint8_t mJob = 0;
    uint32_t mArrivals = 0;
    uint32_t mIdleSteps = 0;
    uint32_t mSends = 0;
    uint8_t mSkipHarvest = 0;
    bool mSent = false; // the walk is one his garden asked for
    std::vector<FakePers*>* mRoster = nullptr;
};

// A customer for the shop's counter: it wants a number of units of its dream (or lets the shop choose,
// -1), calls the counter once it has reached its place there and the heroine is free, and counts the
// times the counter was done with it. The test owns it.
class FakeBuyer : public Pers, public ShopCustomer {
public:
    FakeBuyer(uint32_t wanted, int32_t dream = -1);

    uint32_t GetWantedCount() const override { return mWanted; }
    void FinishBuying() override { ++mFinished; }
    uint32_t GetFinished() const { return mFinished; }
    // At its place of the counter from now on.
    void Reach(EntityShop* shop, uint8_t place);
    // Calls the counter when it is at it, has not called yet and the heroine serves nobody.
    bool Update(float dt) override;

private:
    uint32_t mWanted;
    uint32_t mFinished = 0;
    EntityShop* mShop = nullptr;
    uint8_t mPlace = 0;
    bool mCalled = false;
};

class TestCrew {
public:
    // Customers are the crew's too (let in, they stand where they came in and never buy), or are the
    // game's own, who walk to the counter, buy and leave.
    enum Customers { kTestCustomers, kRealCustomers };

    // Walks take delay seconds; 0 arrives at once.
    explicit TestCrew(float delay = 0.0f, Customers customers = kTestCustomers);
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
