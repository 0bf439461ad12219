/*
 * Keeps a private field grid that shows the level as it looks once play starts, and answers route
 * queries on it through FieldGrid::FindPath. The constructor loads the file's tiles and objects,
 * then clears the plan's markers and the thieves' start objects. After that it turns each garden
 * into bed tiles and lays a rope column from each of the plan's rope tables. Static helpers give
 * the cell where the gardener, a building's worker or a customer stands for a placement.
 * ThiefTargets and ClimbedColumns read the finished grid.
 */
#include "LevelTool/WalkingRoutes.h"

#include <algorithm>

#include "Entity/ColumnLayout.h"

namespace {

// A garden's beds take the bed tiles over their front boards when the level starts.
constexpr uint16_t kBedLeft = 97, kBedRight = 98, kBedLeftFront = 113, kBedRightFront = 114;

} // namespace

// i is the column and j the row, as the constructor's loops over kColumns and kRows show.
Corvane::IJ WalkingRoutes::Cell(int32_t i, int32_t j)
{
    Corvane::IJ cell;
    cell.i = i;
    cell.j = j;
    return cell;
}

std::string WalkingRoutes::Text(const Corvane::IJ& cell)
{
    return "cell (" + std::to_string(cell.i) + ", " + std::to_string(cell.j) + ")";
}

WalkingRoutes::WalkingRoutes(const LevelFile::Contents& contents, const PlacementPlan& plan)
{
    mField.SetMode(contents.backdrop);
    for (int32_t i = 0; i < FieldGrid::kColumns; ++i)
        for (int32_t j = 0; j < FieldGrid::kRows; ++j) {
            // Both grids in the file are indexed through LevelFile::Contents::Cell(column, row).
            mField.SetTile(i, j, contents.tiles[LevelFile::Contents::Cell(uint32_t(i), uint32_t(j))]);
            mField.SetObjectCode(i, j, contents.objects[LevelFile::Contents::Cell(uint32_t(i), uint32_t(j))]);
        }
    plan.ClearMarkers(mField);
    for (const LevelFile::ThiefCell& thief : contents.thieves)
        mField.SetObjectCode(thief.bytes[2], thief.bytes[3] + 1, 0);
    for (const PlacementPlan::Placement& p : plan.GetPlacements()) {
        if (p.kind != PlacementPlan::Kind::Garden)
            continue;
        // The beds lose their object codes and show bed tiles; both looks walk alike.
        for (int32_t i : {p.cell.i - 1, p.cell.i}) {
            mField.SetObjectCode(i, p.cell.j, 0);
            mField.SetTile(i, p.cell.j, i == p.cell.i ? kBedRight : kBedLeft);
            mField.SetTile(i, p.cell.j + 1, i == p.cell.i ? kBedRightFront : kBedLeftFront);
        }
    }
    // The rope columns are laid last, over whatever the earlier steps left in those cells.
    for (const Corvane::IJ& top : plan.GetRopeTables())
        ColumnLayout::Lay(mField, top.i, top.j, ColumnLayout::kRope);
}

std::vector<Corvane::IJ> WalkingRoutes::Route(const Corvane::IJ& from, const Corvane::IJ& to)
{
    std::vector<Corvane::IJ> route;
    // The route stays empty when FindPath finds no way, and Connected relies on that.
    mField.FindPath(route, from, to);
    return route;
}

bool WalkingRoutes::Connected(const Corvane::IJ& from, const Corvane::IJ& to)
{
    return !Route(from, to).empty();
}

Corvane::IJ WalkingRoutes::GardenerPlace(const PlacementPlan::Placement& garden)
{
    // When serviceSide is unset, gardens left of column 8 are served from side 0. Side 0 puts the
    // gardener one column right of the garden's cell; side 1 puts him two columns left, just past
    // the left bed. A garden at column 5 with no side set gives (6, j).
    const int8_t side = garden.serviceSide != PlacementPlan::kSideUnset ? garden.serviceSide : garden.cell.i < 8 ? 0 : 1;
    return side == 0 ? Cell(garden.cell.i + 1, garden.cell.j) : Cell(garden.cell.i - 2, garden.cell.j);
}

Corvane::IJ WalkingRoutes::BuildingDoor(const PlacementPlan::Placement& building)
{
    // Buildings split at column 9 instead. A side-0 door is the building's own cell, and a side-1
    // door lies three columns left, so column 10 with no side set gives (7, j).
    const int8_t side = building.serviceSide != PlacementPlan::kSideUnset ? building.serviceSide : building.cell.i < 9 ? 0 : 1;
    return side == 0 ? building.cell : Cell(building.cell.i - 3, building.cell.j);
}

Corvane::IJ WalkingRoutes::Counter(const PlacementPlan::Placement& shop)
{
    return Cell(shop.cell.i + 1, shop.cell.j);
}

std::vector<Corvane::IJ> WalkingRoutes::ThiefTargets(const PlacementPlan& plan) const
{
    std::vector<Corvane::IJ> targets;
    for (const PlacementPlan::Placement& p : plan.GetPlacements()) {
        const int32_t i = p.cell.i, j = p.cell.j;
        switch (p.kind) {
        case PlacementPlan::Kind::Storehouse: {
            // The storehouse splits at column 8: side 1 targets one column left of its cell, and
            // otherwise two columns right.
            const int8_t side = p.serviceSide != PlacementPlan::kSideUnset ? p.serviceSide : i < 8 ? 0 : 1;
            targets.push_back(side == 1 ? Cell(i - 1, j) : Cell(i + 2, j));
            break;
        }
        // Both bed columns are targets.
        case PlacementPlan::Kind::Garden:
            targets.push_back(Cell(i - 1, j));
            targets.push_back(Cell(i, j));
            break;
        case PlacementPlan::Kind::Well:
            targets.push_back(p.cell);
            break;
        case PlacementPlan::Kind::Shop:
            // On each side of the shop, the cell farther out is used when it has a tile (code
            // above 0), and otherwise the nearer one: i - 2 or i - 1 on the left, i + 3 or i + 2
            // on the right.
            targets.push_back(mField.GetTile(i - 2, j) > 0 ? Cell(i - 2, j) : Cell(i - 1, j));
            targets.push_back(mField.GetTile(i + 3, j) > 0 ? Cell(i + 3, j) : Cell(i + 2, j));
            break;
        default:
            break;
        }
    }
    return targets;
}

std::vector<Corvane::IJ> WalkingRoutes::ClimbedColumns(const std::vector<Corvane::IJ>& route) const
{
    std::vector<Corvane::IJ> tops;
    for (size_t k = 1; k < route.size(); ++k) {
        const Corvane::IJ& a = route[k - 1];
        const Corvane::IJ& b = route[k];
        // Only vertical steps count, meaning the same column with a different row.
        if (a.i != b.i || a.j == b.j)
            continue;
        // A climb runs between two cells of one column; the lower one always carries the column's code.
        const Corvane::IJ& lower = a.j > b.j ? a : b;
        // Only steps whose lower cell holds the rope code are recorded; any other column is
        // skipped.
        if (mField.GetObjectCode(lower.i, lower.j) != FieldGrid::kObjectRope)
            continue;
        // FindTop works upward from the lower cell to the column's top row. Each top is kept once,
        // in the order the route first climbs it, so several steps on one rope count once.
        const Corvane::IJ top = Cell(lower.i, ColumnLayout::FindTop(mField, lower.i, lower.j));
        if (std::none_of(tops.begin(), tops.end(), [&](const Corvane::IJ& t) { return t.i == top.i && t.j == top.j; }))
            tops.push_back(top);
    }
    return tops;
}
