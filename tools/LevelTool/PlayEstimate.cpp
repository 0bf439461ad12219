#include "LevelTool/PlayEstimate.h"

#include <algorithm>
#include <cmath>

#include "Game/GameTables.h"
#include "Game/GoodsCodes.h"
#include "Game/TableCost.h"
#include "LevelTool/LevelVocabulary.h"
#include "LevelTool/WalkingRoutes.h"

namespace {

// The timings the estimate rests on. The crop clocks and the production runs are the game's; walking
// speed and the player's own pace are judged from play.
constexpr float kFramesPerSecond = 7.0f;     // crop clocks
constexpr float kWaterDelay = 4.0f / 1.5f;   // growth waits after watering
constexpr float kWalkPerCell = 0.35f;        // a walker crossing one cell (64 pixels)
constexpr float kClimbPerCell = 0.2f;        // a climber passing one row (24 pixels)
constexpr float kAction = 1.5f;              // planting, sowing, watering, harvesting, handing over
constexpr uint32_t kUnitsPerWatering = 2;    // the free pails give one unit, bought ones two or three
constexpr float kRunWork = 100.0f;           // a production run's work, done at 4, 8, 16 a second
constexpr float kRunRamp = 1.0f;
constexpr float kBuying = 4.0f;              // opening the storehouse window, choosing and closing it
constexpr float kCustomerEvery = 5.0f;       // customers are let in at most this often
constexpr float kServe = 7.0f;               // the heroine's trip to the shelves and the throw
constexpr float kFirstLook = 5.0f;           // reading the goals and giving the first orders
constexpr uint8_t kFirstCrop = 84, kLastCrop = 88;
constexpr int kDeepestChain = 8;

bool IsCrop(uint8_t goods)
{
    return goods >= kFirstCrop && goods <= kLastCrop;
}

// The frame the last unit's clock stops at, with the head start the unit's preset takes off it.
float LastFrame(Corvane::Array<float>& steps, uint32_t entry)
{
    return entry < steps.GetUsed() ? steps[entry] : 0.0f;
}

} // namespace

float PlayEstimate::CropGrowth(uint8_t crop, uint32_t units)
{
    units = std::clamp<uint32_t>(units, 1, 3);
    float frames = 0.0f;
    switch (crop) {
    case 84: // each unit a little later than the one before
        for (uint32_t k = 0; k < units; ++k)
            frames = std::max(frames, LastFrame(CropLastStep_T, k) + 2.0f * float(k));
        break;
    case 85:
        frames = LastFrame(CropLastStep_U, units - 1);
        break;
    case 86: // the top layer ripens once the unit has grown past frame 40
        for (uint32_t k = 0; k < units; ++k)
            frames = std::max(frames, 41.0f + 42.0f * float(k) + LastFrame(CropLastStep_V, 3) + 1.0f);
        break;
    case 87:
        frames = LastFrame(CropLastStep_W, 0);
        for (uint32_t k = 0; k < units; ++k)
            frames = std::max(frames, LastFrame(CropLastStep_W, k + 1) + 1.0f);
        break;
    default:
        for (uint32_t k = 0; k < units; ++k)
            frames = std::max(frames, LastFrame(CropLastStep_X, k) + 42.0f * float(k));
        break;
    }
    return kWaterDelay + frames / kFramesPerSecond;
}

float PlayEstimate::Walk(const Corvane::IJ& from, const Corvane::IJ& to) const
{
    const std::vector<Corvane::IJ> route = mRoutes.Route(from, to);
    float seconds = 0.0f;
    for (size_t k = 1; k < route.size(); ++k)
        seconds += route[k].i != route[k - 1].i ? kWalkPerCell : kClimbPerCell;
    return seconds;
}

bool PlayEstimate::Listed(uint8_t goods) const
{
    return std::find(mListed.begin(), mListed.end(), goods) != mListed.end();
}

void PlayEstimate::AddDemand(uint8_t goods, uint32_t units, int depth)
{
    mDemand[goods] += units;
    if (IsCrop(goods))
        mCropDemand += units;
    if (depth >= kDeepestChain || Listed(goods))
        return;
    for (const PlacementPlan::Placement& p : mPlan.GetPlacements()) {
        if (p.kind != PlacementPlan::Kind::Building || GetBuildingProduct(p.type) != goods)
            continue;
        const uint8_t first = uint8_t(GetBuildingInput(p.type, 0)), second = uint8_t(GetBuildingInput(p.type, 1));
        AddDemand(first, units, depth + 1);
        if (second != first)
            AddDemand(second, units, depth + 1);
        return;
    }
}

PlayEstimate::Times PlayEstimate::Ready(uint8_t goods, int depth)
{
    if (auto known = mReady.find(goods); known != mReady.end())
        return known->second;
    const uint32_t demand = std::max<uint32_t>(1, mDemand.count(goods) ? mDemand.at(goods) : 0);
    Times best;
    auto take = [&](Times t) {
        if (t.all > 0.0f && (best.all == 0.0f || t.all < best.all))
            best = t;
    };
    if (Listed(goods))
        take({kBuying, kBuying});
    if (IsCrop(goods) && mGardens > 0) {
        // The gardens work through every crop the level needs, this one among them.
        const float first = mGardenFirst + CropGrowth(goods, kUnitsPerWatering);
        take({first, first + float(std::max<uint32_t>(mCropDemand, demand) - 1) * mGardenPerUnit / float(mGardens)});
    }

    uint32_t makers = 0;
    float run = 0.0f, fetch = 0.0f;
    uint8_t inputs[2] = {0, 0};
    for (const PlacementPlan::Placement& p : mPlan.GetPlacements()) {
        if (p.kind != PlacementPlan::Kind::Building || GetBuildingProduct(p.type) != goods)
            continue;
        ++makers;
        const auto upgrade = mUpgrades.find(p.type);
        const uint8_t reached = std::max<uint8_t>(p.level, upgrade != mUpgrades.end() ? upgrade->second : 0);
        const float speed = 4.0f * float(1u << std::min<uint8_t>(reached, 2));
        run = std::max(run, kRunRamp + kRunWork / speed);
        fetch = std::max(fetch, 2.0f * Walk(WalkingRoutes::BuildingDoor(p), mStorehouse) + kAction);
        inputs[0] = uint8_t(GetBuildingInput(p.type, 0));
        inputs[1] = uint8_t(GetBuildingInput(p.type, 1));
    }
    if (makers > 0 && depth < kDeepestChain) {
        // The worker fetches the inputs for each run from the storehouse; the last run waits for the last
        // inputs, the first for the first ones.
        float inputsFirst = 0.0f, inputsAll = 0.0f;
        bool made = true;
        for (uint8_t input : inputs) {
            const Times t = Ready(input, depth + 1);
            made = made && t.all > 0.0f;
            inputsFirst = std::max(inputsFirst, t.first);
            inputsAll = std::max(inputsAll, t.all);
        }
        if (made) {
            const float first = inputsFirst + fetch + run;
            take({first, std::max(inputsAll + fetch + run, inputsFirst + float(demand) * (fetch + run) / float(makers))});
        }
    }
    mReady[goods] = best;
    return best;
}

float PlayEstimate::ReadyUnits(uint8_t goods, uint32_t units)
{
    const Times t = Ready(goods, 0);
    const uint32_t demand = mDemand.count(goods) ? mDemand.at(goods) : 1;
    if (demand <= 1 || t.all <= t.first)
        return t.all;
    return t.first + (t.all - t.first) * float(std::min(units, demand) - 1) / float(demand - 1);
}

PlayEstimate::PlayEstimate(const LevelFile& level, const PlacementPlan& plan, WalkingRoutes& routes,
    const std::map<uint8_t, uint8_t>& upgrades)
    : mPlan(plan), mRoutes(routes), mUpgrades(upgrades)
{
    mListed = level.GetGoods();
    const PlacementPlan::Placement* shop = nullptr;
    const PlacementPlan::Placement* entrance = nullptr;
    std::vector<Corvane::IJ> wells;
    for (const PlacementPlan::Placement& p : plan.GetPlacements()) {
        if (p.kind == PlacementPlan::Kind::Storehouse)
            mStorehouse = p.cell;
        else if (p.kind == PlacementPlan::Kind::Shop)
            shop = &p;
        else if (p.kind == PlacementPlan::Kind::Signpost && p.type == 2)
            entrance = &p;
        else if (p.kind == PlacementPlan::Kind::Well)
            wells.push_back(p.cell);
    }

    // The gardener's round for one crop: to the bed, plant and sow; to the nearest well and back; harvest
    // and carry each unit to the storehouse.
    float first = 0.0f, perUnit = 0.0f;
    for (const PlacementPlan::Placement& p : plan.GetPlacements()) {
        if (p.kind != PlacementPlan::Kind::Garden)
            continue;
        ++mGardens;
        const Corvane::IJ bed = WalkingRoutes::Cell(p.cell.i - 1, p.cell.j);
        float well = 0.0f;
        for (const Corvane::IJ& w : wells)
            if (const float walk = Walk(bed, w); walk > 0.0f && (well == 0.0f || walk < well))
                well = walk;
        const float plant = Walk(WalkingRoutes::GardenerPlace(p), bed) + 2.0f * kAction;
        const float water = 2.0f * well + kAction;
        const float carry = 2.0f * Walk(bed, mStorehouse) + kAction;
        first += plant + water + carry;
        perUnit += (plant + water) / float(kUnitsPerWatering) + carry;
    }
    if (mGardens > 0) {
        mGardenFirst = first / float(mGardens);
        mGardenPerUnit = perUnit / float(mGardens);
    }

    // What must be sold: the goods goals, and for a money goal enough of the dearest goods the level can
    // make on top of what the goods goals bring in.
    uint64_t sold = 0, earned = 0;
    uint32_t moneyGoal = 0;
    for (const LevelFile::Goal& goal : level.GetGoals()) {
        if (goal.type == LevelFile::kMoneyGoal) {
            moneyGoal = goal.amount;
            continue;
        }
        AddDemand(goal.type, goal.amount, 0);
        sold += goal.amount;
        earned += uint64_t(GetGoodsPrice(goal.type)) * goal.amount;
    }
    std::vector<std::pair<uint8_t, uint32_t>> goals;
    for (const LevelFile::Goal& goal : level.GetGoals())
        if (goal.type != LevelFile::kMoneyGoal)
            goals.push_back({goal.type, goal.amount});
    if (moneyGoal > level.GetContents().money + earned) {
        uint8_t dearest = 0;
        for (uint8_t goods = kFirstCrop; goods < LevelFile::kMoneyGoal; ++goods)
            if (GetGoodsPrice(goods) > GetGoodsPrice(dearest) && Ready(goods, 0).all > 0.0f)
                dearest = goods;
        if (dearest != 0) {
            const uint64_t missing = moneyGoal - level.GetContents().money - earned;
            const uint32_t units = uint32_t((missing + GetGoodsPrice(dearest) - 1) / GetGoodsPrice(dearest));
            AddDemand(dearest, units, 0);
            goals.push_back({dearest, units});
            sold += units;
        }
    }

    // Demand is known only now: the times of every goods are worked out afresh.
    mReady.clear();
    float end = 0.0f, firstSale = 0.0f;
    for (const auto& [goods, units] : goals) {
        end = std::max(end, ReadyUnits(goods, units) + kBuying + kServe);
        const float one = Ready(goods, 0).first;
        firstSale = firstSale == 0.0f ? one : std::min(firstSale, one);
    }
    // Customers: each wants a few goods; they come at most every 5 seconds and are served one at a time.
    float wanted = 0.0f;
    for (uint8_t byte : level.GetContents().customers)
        wanted += float(LevelVocabulary::WantedGoods(byte));
    wanted = std::max(1.0f, wanted / float(std::max<size_t>(level.GetContents().customers.size(), 1)));
    const float customers = std::ceil(float(sold) / wanted);
    float arrival = 0.0f;
    if (shop && entrance)
        arrival = Walk(entrance->cell, WalkingRoutes::Counter(*shop));
    end = std::max(end, firstSale + kBuying + arrival + customers * std::max(kCustomerEvery, kServe));
    mSeconds = uint32_t(std::lround(kFirstLook + end));
}
