/*
 * Turns a copy of a level's object grid into a plan in two passes, both run by the constructor. A
 * row-by-row scan turns object codes into placements and rope columns, and then the queue places
 * are searched in code order. Both passes clear the marker cells they use in the working copy and
 * record them, so ClearMarkers can clear the same cells in the caller's grid. Missing or wrong
 * objects are collected as problems, each marked as refusing play or not.
 */
#include "Game/PlacementPlan.h"

#include "Log/ReportAssert.h"

namespace {

constexpr uint16_t kRopeTile = 66;
constexpr uint16_t kFirstBuildingCode = FieldGrid::kFirstBuildingObject;
constexpr uint16_t kLastBuildingCode = FieldGrid::kLastBuildingObject;
constexpr uint16_t kGardenForSale = 4;
constexpr uint16_t kLastGardenCode = 9;
constexpr uint16_t kWell = FieldGrid::kObjectWell;
constexpr uint16_t kFirstSignpost = 2;
constexpr uint16_t kSecondSignpost = 3;

} // namespace

PlacementPlan::PlacementPlan(const FieldGrid& field) : mField(field)
{
    // Scan must run first, because the queue search reads the grid as the scan left it. The
    // missing-object problems are added after both passes, so they follow any problem the passes
    // raised.
    Scan();
    FindQueuePlaces();
    if (!mHasSignpost[0] || !mHasSignpost[1])
        mProblems.push_back(Problem{"На уровне не хватает указателей с покупателями", true});
    if (!mHasStorehouse)
        mProblems.push_back(Problem{"На уровне не хватает склада", true});
    if (!mHasShop)
        mProblems.push_back(Problem{"На уровне не хватает магазина", true});
}

void PlacementPlan::Scan()
{
    for (int32_t j = 0; j < FieldGrid::kRows; ++j)
        for (int32_t i = 0; i < FieldGrid::kColumns; ++i)
            PlaceAt(i, j);
}

void PlacementPlan::PlaceAt(int32_t i, int32_t j)
{
    const uint16_t c = mField.GetObjectCode(i, j);

    // The top of a rope column for sale: a plain ladder over the column's first rope cell.
    if (mField.GetObjectCode(i, j + 1) == FieldGrid::kObjectRope && mField.GetWalkType(i, j) == FieldGrid::kWalkLadder &&
        mField.GetRopeKind(i, j) == 0) {
        // The cell is taken as a rope top whatever its own code, and the return below skips every
        // other check. A wrong tile is reported but does not refuse the level.
        if (mField.GetTile(i, j) != kRopeTile)
            mProblems.push_back(Problem{"Веревка - не тот тайл", false});
        mRopeTables.push_back(FieldGrid::Cell(i, j));
        return;
    }

    if (c == FieldGrid::kObjectStorehouse && !mHasStorehouse) {
        mHasStorehouse = true;
        AddPlacement(Kind::Storehouse, uint8_t(FieldGrid::kObjectStorehouse), i, j, 0, false);
        // A service cell above or below column i gives side 1, and one beside i + 1 gives side 0.
        mPlacements.back().serviceSide = ServiceSide(i, i + 1, j, 1);
        return;
    }

    // A garden bed is its right-hand cell: a cell whose left neighbour has the same code.
    if (c >= kGardenForSale && c <= kLastGardenCode && mField.GetObjectCode(i - 1, j) == c) {
        const bool forSale = c == kGardenForSale;
        // Code 4 is the bed for sale at level 0, and codes 5 to 9 are owned beds of level 0 to 4.
        AddPlacement(Kind::Garden, 5, i, j, forSale ? 0 : uint8_t(c - 5), forSale);
        mPlacements.back().serviceSide = ServiceSide(i, i - 1, j, 0);
        mPlacements.back().hasWorker = true;
        mPlacements.back().workerActive = TakeWorkerMarker(i, j);
        return;
    }

    // Buildings are counted over the whole scan: every fourth building cell makes one, typed by its own code.
    if (c >= kFirstBuildingCode && c <= kLastBuildingCode) {
        // The counter runs across every building cell met in scan order, of any code. The fourth,
        // eighth and so on each make a placement at their own cell, with the service side looked
        // for there and three columns to the left.
        if (++mBuildingCells < 4)
            return;
        mBuildingCells = 0;
        // Codes map in groups of four: with c - kFirstBuildingCode = 5, type = 26 + 4 * 1 = 30 and
        // the level is c - 30. A code one below its group's type is for sale at level 0.
        const uint8_t type = uint8_t(26 + 4 * ((c - kFirstBuildingCode) / 4));
        const bool forSale = c == type - 1;
        AddPlacement(Kind::Building, type, i, j, forSale ? 0 : uint8_t(c - type), forSale);
        mPlacements.back().serviceSide = ServiceSide(i, i - 3, j, 0);
        mPlacements.back().hasWorker = true;
        mPlacements.back().workerActive = TakeWorkerMarker(i, j);
        return;
    }

    if (c == kWell) {
        AddPlacement(Kind::Well, uint8_t(kWell), i, j, 0, false);
        return;
    }

    // Only the first shop is placed. It is found at its right cell and made at its left cell, i -
    // 1.
    if (c == FieldGrid::kObjectShop && mField.GetObjectCode(i - 1, j) == FieldGrid::kObjectShop && !mHasShop) {
        mHasShop = true;
        AddPlacement(Kind::Shop, uint8_t(FieldGrid::kObjectShop), i - 1, j, 0, false);
        return;
    }

    if ((c == kFirstSignpost || c == kSecondSignpost) && !mHasSignpost[c - kFirstSignpost]) {
        mHasSignpost[c - kFirstSignpost] = true;
        AddPlacement(Kind::Signpost, uint8_t(c), i, j, 0, false);
    }
}

void PlacementPlan::AddPlacement(Kind kind, uint8_t type, int32_t i, int32_t j, uint8_t level, bool forSale)
{
    mPlacements.push_back(Placement{kind, type, FieldGrid::Cell(i, j), level, forSale, kSideUnset, false, false});
}

int8_t PlacementPlan::ServiceSide(int32_t r, int32_t l, int32_t j, int8_t first) const
{
    // A column counts as serviced when the cell above or below it in row j carries kServiceCell. r
    // is tried before l.
    auto serviceNextTo = [this, j](int32_t i) {
        return mField.GetObjectCode(i, j + 1) == kServiceCell || mField.GetObjectCode(i, j - 1) == kServiceCell;
    };
    if (serviceNextTo(r))
        return first;
    if (serviceNextTo(l))
        return int8_t(1 - first);
    return kSideUnset;
}

bool PlacementPlan::TakeWorkerMarker(int32_t i, int32_t j)
{
    // The marker is the cell directly above the entity's own cell.
    if (mField.GetObjectCode(i, j - 1) != kWorkerMarker)
        return false;
    Clear(i, j - 1);
    return true;
}

void PlacementPlan::FindQueuePlaces()
{
    // The codes are searched in order over the whole grid, and that order gives the queue its
    // order. Every cell carrying a code adds a place, so one code on two cells adds two.
    for (uint16_t p = 0; p < kQueuePlaces; ++p) {
        const uint16_t code = uint16_t(kFirstQueuePlace + p);
        for (int32_t j = 0; j < FieldGrid::kRows; ++j) {
            for (int32_t i = 0; i < FieldGrid::kColumns; ++i) {
                if (mField.GetObjectCode(i, j) != code)
                    continue;
                Clear(i, j);
                // Customers stand on the marker's row if it is walkable, else on row j + 1, else
                // on row j - 1. Clear comes first, so a marker with no walkable cell is still
                // cleared but gives no place.
                for (int32_t row : {j, j + 1, j - 1}) {
                    if (mField.GetWalkType(i, row) != FieldGrid::kWalkNone) {
                        mQueue.push_back(QueuePlace{FieldGrid::Cell(i, j), FieldGrid::Cell(i, row)});
                        break;
                    }
                }
            }
        }
    }
    if (mQueue.size() < kQueuePlaces)
        mProblems.push_back(Problem{"Очередь для покупателей не полная", true});
}

void PlacementPlan::Clear(int32_t i, int32_t j)
{
    mField.SetObjectCode(i, j, 0);
    mCleared.push_back(FieldGrid::Cell(i, j));
}

bool PlacementPlan::IsPlayable() const
{
    for (const Problem& problem : mProblems)
        if (problem.refuses)
            return false;
    return true;
}

bool PlacementPlan::ReportProblems() const
{
    for (const Problem& problem : mProblems)
        CORVANE_CHECK_TAG("Game.exe", false, problem.message);
    return IsPlayable();
}

void PlacementPlan::ClearMarkers(FieldGrid& field) const
{
    // mField is the plan's own copy, so this is where the caller's grid gets cleared.
    for (const Corvane::IJ& cell : mCleared)
        field.SetObjectCode(cell.i, cell.j, 0);
}
