/*
 * Checks every level of the game against the rules the game relies on, and records each break as a
 * line "file: rule: where: what" instead of stopping at the first one. CheckLevels installs an
 * assert handler so that fatal checks raised while a level loads become failures. It then runs
 * CheckLevel for numbers 1 up to the count. CheckLevel reads the file, fills a FieldGrid from its
 * tiles and object codes, derives a PlacementPlan and WalkingRoutes from that grid, and hands the
 * resulting Level to each Check method in turn. Every level also leaves a Summary (goals, money,
 * medal times, estimated play time, kinds new to the game), which FormatTable prints. The kinds
 * seen so far and the levels that bring new ones carry over from level to level, so levels must be
 * checked in order, with CheckMapSettings last.
 */
#include "LevelTool/LevelChecker.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>

#include "Entity/ColumnLayout.h"
#include "Game/GoodsCodes.h"
#include "Game/LevelTables.h"
#include "Game/TableCost.h"
#include "LevelProgression.h"
#include "LevelTool/LevelSource.h"
#include "LevelTool/LevelVocabulary.h"
#include "LevelTool/PlayEstimate.h"
#include "LevelTool/TileLegend.h"
#include "LevelTool/WalkingRoutes.h"
#include "Pers/PersRunBuyer.h"
#include "Log/ReportAssert.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"

namespace {

using Kind = PlacementPlan::Kind;
using Corvane::IJ;

// Garden object codes form the inclusive range kGardenForSale..kLastGarden, the range IsGardenCode
// tests.
constexpr uint16_t kGardenForSale = 4, kLastGarden = 9;
constexpr uint16_t kFirstBuilding = FieldGrid::kFirstBuildingObject, kLastBuilding = FieldGrid::kLastBuildingObject;
constexpr uint16_t kWell = FieldGrid::kObjectWell;
// Object codes of the two signposts. IsKnownObject accepts every code up to kExit, so 0 and 1
// count as known too.
constexpr uint16_t kEntrance = 2, kExit = 3;
// Ids into the cost table (Record) and into the progression's upgrades. kRopeId is also the rope's
// shop item id in MapSettings.
constexpr uint8_t kRopeId = 1, kGardenId = 5, kGardenerId = 132, kBoyId = 133, kFairyId = 134;
constexpr uint8_t kJuicer = 30;
// The customer byte whose presence the level 8 tutorial requires.
constexpr uint8_t kSleeperByte = 4;
// CheckGoods fails a goods list with more entries than this.
constexpr uint8_t kMaxListedGoods = 12;
// Goods no building makes: a level offers them in the storehouse window or not at all.
constexpr uint8_t kBoughtOnly[] = {113, 114, 118};
// The map titles rope requirements by these levels only.
constexpr uint16_t kRopeLevels[] = {3, 9, 14, 24};
// The tutorial's rope lesson watches this cell.
constexpr int32_t kLessonColumn = 4, kLessonRow = 11;

// Formats a column and row exactly as WalkingRoutes formats its cells, so every message names
// cells the same way.
std::string CellText(int32_t i, int32_t j)
{
    return WalkingRoutes::Text(WalkingRoutes::Cell(i, j));
}

// Gives minutes, a colon and two-digit seconds; for example, 125 gives "2:05". Sixteen characters
// are enough for any 32-bit minute count.
std::string TimeText(uint32_t seconds)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%u:%02u", seconds / 60, seconds % 60);
    return text;
}

// Inclusive range test, shared by the run scan in CheckPieces and by IsKnownObject.
bool IsGardenCode(uint16_t code)
{
    return code >= kGardenForSale && code <= kLastGarden;
}

bool IsBuildingCode(uint16_t code)
{
    return code >= kFirstBuilding && code <= kLastBuilding;
}

// Object codes the level makes something of.
bool IsKnownObject(uint16_t code)
{
    // CheckPieces reports each nonzero cell whose code falls outside this list. The queue range is
    // half-open, so exactly kQueuePlaces codes starting at kFirstQueuePlace are accepted.
    return code <= kExit || IsGardenCode(code) || code == FieldGrid::kObjectStorehouse || code == kWell ||
           code == FieldGrid::kObjectShop || IsBuildingCode(code) || code == PlacementPlan::kWorkerMarker ||
           code == PlacementPlan::kServiceCell ||
           (code >= PlacementPlan::kFirstQueuePlace && code < PlacementPlan::kFirstQueuePlace + PlacementPlan::kQueuePlaces);
}

const char* BuildingName(uint8_t type)
{
    // Used only in messages; any type not listed here prints as "building".
    switch (type) {
    case 26: return "mill";
    case 30: return "juicer";
    case 34: return "tomato press";
    case 38: return "roaster";
    case 42: return "confectionery";
    case 46: return "bakery";
    case 50: return "oil press";
    case 54: return "sandwich bar";
    case 58: return "dough mixer";
    case 62: return "packing house";
    case 66: return "fries kitchen";
    default: return "building";
    }
}

std::string Goods(uint8_t code)
{
    return LevelVocabulary::NameOfGoods(code);
}

// Returns a copy of the cost table's entry for id. CheckMoney reads its step values from it, and
// CheckShopRequirements reads its extra and flag.
CostRecord Record(uint8_t id)
{
    CostRecord record;
    _GetTableCost()->Find(id, &record);
    return record;
}

// The fatal check's own description out of its report.
std::string Description(const std::string& report)
{
    // The description follows this head and runs until the blank line before "File:". A report
    // without the head is returned whole.
    const std::string head = "DeSrciption:\n  ";
    const size_t from = report.find(head);
    if (from == std::string::npos)
        return report;
    const size_t to = report.find("\n\nFile:", from);
    // When no "File:" follows, everything after the head is kept. For example, a report holding
    // the head, "rope too short", a blank line and "File: x" yields "rope too short".
    return report.substr(from + head.size(), to == std::string::npos ? std::string::npos : to - from - head.size());
}

} // namespace

// Holds everything CheckLevel builds for one level and shares with the Check methods. index is
// number minus 1 and is the form the progression and the cost extras take. plan and routes stay
// null when the file fails to read; in that case no Check method runs.
struct LevelChecker::Level {
    uint16_t number = 0;
    uint32_t index = 0;
    LevelFile file;
    FieldGrid field;
    std::unique_ptr<PlacementPlan> plan;
    std::unique_ptr<WalkingRoutes> routes;

    const LevelFile::Contents& Contents() const { return file.GetContents(); }
    uint16_t Object(int32_t i, int32_t j) const { return field.GetObjectCode(i, j); }
    // Returns pointers into the plan's own placement list, in the plan's order. They stay valid
    // only while plan lives.
    std::vector<const PlacementPlan::Placement*> All(Kind kind) const
    {
        std::vector<const PlacementPlan::Placement*> found;
        for (const PlacementPlan::Placement& p : plan->GetPlacements())
            if (p.kind == kind)
                found.push_back(&p);
        return found;
    }
    // A type of 0 matches any type of the kind. The first match in placement order wins, so the
    // result is nullptr when the kind is absent.
    const PlacementPlan::Placement* One(Kind kind, uint8_t type = 0) const
    {
        for (const PlacementPlan::Placement& p : plan->GetPlacements())
            if (p.kind == kind && (type == 0 || p.type == type))
                return &p;
        return nullptr;
    }
};

LevelChecker::LevelChecker()
{
    // Settings are loaded before the progression is built over them and over the cost table.
    mSettings.Load();
    mProgression = std::make_unique<TestSupport::LevelProgression>(mSettings, *_GetTableCost());
}

LevelChecker::~LevelChecker() = default;

void LevelChecker::Fail(const std::string& rule, const std::string& where, const std::string& what)
{
    // Blames the level file currently being checked (mFile). FailFile is used for failures in
    // other files, such as MapSettings.lua.
    FailFile(mFile, rule, where, what);
}

void LevelChecker::FailFile(const std::string& file, const std::string& rule, const std::string& where, const std::string& what)
{
    mFailures.push_back(file + ": " + rule + ": " + where + ": " + what);
}

// Returns true only if this run added no failure. Failures recorded by earlier calls do not count
// against it.
bool LevelChecker::CheckLevels(uint16_t count)
{
    mLevelCount = count;
    // Any fatal check while a level loads is a failure of that level: the game would stop there.
    Corvane::SetAssertHandler([this](const std::string& report) {
        mFatalChecks.push_back(Description(report));
        return Corvane::ASSERT_OK;
    });
    const size_t before = mFailures.size();
    for (uint16_t number = 1; number <= count; ++number)
        CheckLevel(number);
    CheckMapSettings();
    Corvane::SetAssertHandler({});
    return mFailures.size() == before;
}

void LevelChecker::CheckLevel(uint16_t number)
{
    Level level;
    level.number = number;
    // The zero-based index is what GetUpgrade and a cost record's extra are compared with.
    level.index = uint32_t(number - 1);
    mFile = LevelFile::FileName(number);
    const size_t before = mFailures.size();
    // Cleared so that fatal checks left from the previous level are not blamed on this one.
    mFatalChecks.clear();

    Summary summary;
    summary.level = number;
    // The best time is taken only when gTimeScores has an entry for this number. Otherwise
    // bestTime keeps the Summary's initial value.
    if (const TimeScoreItem* best = number <= gTimeScores.size() ? &gTimeScores[number - 1] : nullptr)
        summary.bestTime = best->minutes * 60 + best->seconds;

    // Fatal checks raised inside Load arrive through the handler into mFatalChecks. Those the file
    // keeps for the level to report are available through GetChecks only after a successful read.
    const bool read = level.file.Load(number);
    // The fatal checks the level raises as it loads: those of the reading, and those the file leaves for
    // the level to report.
    std::vector<std::string> checks = mFatalChecks;
    if (read)
        checks.insert(checks.end(), level.file.GetChecks().begin(), level.file.GetChecks().end());
    for (const std::string& check : checks)
        Fail("loader", "level", "fatal check \"" + check + "\"");
    mFatalChecks.clear();
    // An unread file leaves nothing to build a field from. Its summary carries only the level
    // number and the best time.
    if (!read) {
        Fail("file", "level", level.file.GetError());
        mSummaries.push_back(summary);
        return;
    }
    const LevelFile::Contents& c = level.Contents();
    level.field.SetMode(c.backdrop);
    // Every cell of the grid is copied from the file, so the plan and routes built below see
    // exactly the file's tiles and object codes.
    for (int32_t i = 0; i < FieldGrid::kColumns; ++i)
        for (int32_t j = 0; j < FieldGrid::kRows; ++j) {
            level.field.SetTile(i, j, level.file.GetTile(uint32_t(i), uint32_t(j)));
            level.field.SetObjectCode(i, j, level.file.GetObjectCode(uint32_t(i), uint32_t(j)));
        }
    // Placement problems are reported, but checking goes on with whatever the plan found. Checks
    // that need a complete plan test IsPlayable themselves.
    level.plan = std::make_unique<PlacementPlan>(level.field);
    for (const PlacementPlan::Problem& problem : level.plan->GetProblems())
        Fail("placement", "level", problem.message);
    level.routes = std::make_unique<WalkingRoutes>(c, *level.plan);

    // CheckNewKinds runs last among the checks because it writes the summary's newKinds. Every
    // other check only adds failures.
    CheckHeader(level);
    CheckGoals(level);
    CheckPieces(level);
    CheckDecorations(level);
    CheckTileCodes(level);
    CheckColumns(level);
    CheckGoods(level);
    CheckCustomers(level);
    // Routes need the pieces the placement found; without them the missing piece is failure enough.
    if (level.plan->IsPlayable())
        CheckRoutes(level);
    CheckThieves(level);
    CheckTutorial(level);
    CheckMoney(level);
    CheckShopRequirements(level);
    CheckNewKinds(level, summary);

    std::string goals;
    for (const LevelFile::Goal& goal : level.file.GetGoals())
        goals += (goals.empty() ? "" : ", ") + Goods(goal.type) + " " + std::to_string(goal.amount);
    summary.goals = goals;
    summary.money = c.money;
    summary.gold = uint32_t(c.goldMinutes) * 60 + c.goldSeconds;
    summary.silver = uint32_t(c.silverMinutes) * 60 + c.silverSeconds;
    // The estimate is made only for a playable plan. Each building type gets its upgrade from the
    // progression at this level, and a negative value (nothing required yet) is clamped to 0.
    if (level.plan->IsPlayable()) {
        std::map<uint8_t, uint8_t> upgrades;
        for (const PlacementPlan::Placement& p : level.plan->GetPlacements())
            if (p.kind == Kind::Building)
                upgrades[p.type] = uint8_t(std::max<int32_t>(0, mProgression->GetUpgrade(level.index, p.type)));
        summary.estimate = PlayEstimate(level.file, *level.plan, *level.routes, upgrades).GetSeconds();
    }
    // The level passes when nothing was added since before, including the loader and placement
    // failures above.
    summary.passed = mFailures.size() == before;
    mSummaries.push_back(summary);
}

void LevelChecker::CheckHeader(const Level& level)
{
    const LevelFile::Contents& c = level.Contents();
    // Backdrop kinds 0 to 3 are the only ones accepted.
    if (c.backdrop > 3)
        Fail("header", "backdrop", "kind " + std::to_string(c.backdrop) + " is none of the four seasons 0..3");
    if (c.goldSeconds >= 60 || c.silverSeconds >= 60)
        Fail("header", "medal times", "seconds run from 0 to 59");
    const uint32_t gold = uint32_t(c.goldMinutes) * 60 + c.goldSeconds;
    const uint32_t silver = uint32_t(c.silverMinutes) * 60 + c.silverSeconds;
    if (gold == 0)
        Fail("header", "gold", "the gold time is 0:00");
    // The silver time must be strictly longer than the gold time. For example, gold 1:30 (90 s)
    // with silver 1:30 fails.
    if (gold >= silver)
        Fail("header", "silver", "the silver time " + TimeText(silver) + " must be longer than the gold time " + TimeText(gold));
}

void LevelChecker::CheckGoals(const Level& level)
{
    const LevelFile::Contents& c = level.Contents();
    uint32_t goals = 0, moneyGoals = 0;
    // Slots with code 0 are empty and skipped, so only filled slots count toward the 1-to-6 rule.
    for (size_t k = 0; k < c.goals.size(); ++k) {
        const LevelFile::GoalSlot& slot = c.goals[k];
        if (slot.code == 0)
            continue;
        ++goals;
        const std::string where = "goal " + std::to_string(k + 1);
        // Codes above kGoodsCodes are rejected. kMoneyGoal itself is accepted and counted below.
        if (slot.code > LevelVocabulary::kGoodsCodes)
            Fail("goals", where, "code " + std::to_string(slot.code) + " is no goods code 1..20");
        if (slot.amount == 0)
            Fail("goals", where, "an amount of 0 is met before the level starts");
        if (slot.code == LevelVocabulary::kMoneyGoal)
            ++moneyGoals;
    }
    if (goals == 0 || goals > LevelFile::kGoalSlots)
        Fail("goals", "level", "a level has 1 to 6 goals, this one " + std::to_string(goals));
    if (moneyGoals > 1)
        Fail("goals", "level", std::to_string(moneyGoals) + " money goals; a level has one at most");
}

void LevelChecker::CheckPieces(const Level& level)
{
    // Cells are collected row by row and left to right within a row. Each code's list is therefore
    // in that order, and onePair depends on this.
    std::map<uint16_t, std::vector<IJ>> cells;
    for (int32_t j = 0; j < FieldGrid::kRows; ++j)
        for (int32_t i = 0; i < FieldGrid::kColumns; ++i)
            if (const uint16_t code = level.Object(i, j))
                cells[code].push_back(WalkingRoutes::Cell(i, j));
    auto exactlyOne = [&](uint16_t code, const std::string& what) {
        // count is tested first so that asking about an absent code does not add an empty entry to
        // cells.
        const size_t n = cells.count(code) ? cells[code].size() : 0;
        if (n != 1)
            Fail("pieces", "level", std::to_string(n) + " cells of code " + std::to_string(code) + " (" + what +
                                        "); a level has exactly one");
    };
    exactlyOne(kEntrance, "the entrance signpost");
    exactlyOne(kExit, "the exit signpost");
    auto onePair = [&](uint16_t code, const std::string& what) {
        const std::vector<IJ>& found = cells[code];
        // found[1] must sit directly right of found[0] in the same row. Given the scan order,
        // (5,7),(6,7) passes, while (5,7),(5,8) or any count other than two fails.
        if (found.size() != 2 || found[0].j != found[1].j || found[1].i != found[0].i + 1)
            Fail("pieces", found.empty() ? "level" : WalkingRoutes::Text(found[0]),
                what + " takes exactly two cells of code " + std::to_string(code) + " side by side; found " +
                    std::to_string(found.size()));
    };
    onePair(FieldGrid::kObjectStorehouse, "the storehouse");
    onePair(FieldGrid::kObjectShop, "the shop");
    // Each of the kQueuePlaces queue codes must appear on exactly one cell.
    for (uint16_t p = 0; p < PlacementPlan::kQueuePlaces; ++p) {
        const uint16_t code = uint16_t(PlacementPlan::kFirstQueuePlace + p);
        exactlyOne(code, "queue place " + std::to_string(p + 1));
    }
    // Customers stand on the marker's cell, or the walkable cell below or above it.
    for (uint16_t p = 0; p < PlacementPlan::kQueuePlaces; ++p)
        for (const IJ& marker : cells[uint16_t(PlacementPlan::kFirstQueuePlace + p)]) {
            const auto& places = level.plan->GetQueuePlaces();
            // A marker the plan turned into no QueuePlace means the plan found no walkable cell
            // for it.
            if (std::none_of(places.begin(), places.end(), [&](const PlacementPlan::QueuePlace& q) {
                    return q.marker.i == marker.i && q.marker.j == marker.j;
                }))
                Fail("pieces", WalkingRoutes::Text(marker), "queue place " + std::to_string(p + 1) +
                                                                " has no walkable cell at, below or above it");
        }
    // A customer waiting on a building's cell or on a signpost stands in front of its picture and takes the
    // presses meant for it.
    for (const PlacementPlan::QueuePlace& place : level.plan->GetQueuePlaces()) {
        const uint16_t code = level.Object(place.cell.i, place.cell.j);
        const bool signpost = code == kEntrance || code == kExit;
        if (signpost || level.field.IsBuildingCell(place.cell.i, place.cell.j))
            Fail("pieces", WalkingRoutes::Text(place.cell),
                "queue place " + std::to_string(level.Object(place.marker.i, place.marker.j) - PlacementPlan::kFirstQueuePlace + 1) +
                    " stands on a cell of object code " + std::to_string(code) + ": its customer would stand in front of the " +
                    (signpost ? "signpost" : "building"));
    }

    // Runs of one row: gardens two cells of one code, buildings four cells of one group.
    for (int32_t j = 0; j < FieldGrid::kRows; ++j) {
        // i jumps to the end of each run, so every run is judged once. Two gardens of the same
        // code side by side form a run of 4 and fail, while a run of 3 fails too.
        for (int32_t i = 0; i < FieldGrid::kColumns;) {
            const uint16_t code = level.Object(i, j);
            int32_t end = i + 1;
            if (IsGardenCode(code)) {
                while (end < FieldGrid::kColumns && level.Object(end, j) == code)
                    ++end;
                if (end - i != 2)
                    Fail("pieces", CellText(i, j), "a garden takes two cells of one code; this run of code " +
                                                       std::to_string(code) + " has " + std::to_string(end - i));
            } else if (IsBuildingCode(code)) {
                // The run takes in any building codes, so two buildings side by side make a run of
                // 8. That run is then checked four cells at a time.
                while (end < FieldGrid::kColumns && IsBuildingCode(level.Object(end, j)))
                    ++end;
                if ((end - i) % 4 != 0)
                    Fail("pieces", CellText(i, j), "a building takes four cells; this run has " + std::to_string(end - i));
                for (int32_t k = i; k + 3 < end; k += 4) {
                    // Cells are grouped by fours from kFirstBuilding. For example, kFirstBuilding
                    // + 4 through + 7 all give group 1, and a cell of + 8 among them is reported.
                    const uint16_t group = uint16_t((level.Object(k, j) - kFirstBuilding) / 4);
                    for (int32_t m = k + 1; m < k + 4; ++m)
                        if (uint16_t((level.Object(m, j) - kFirstBuilding) / 4) != group)
                            Fail("pieces", CellText(m, j), "the four cells of a building belong to one kind");
                }
            } else {
                end = i + 1;
            }
            i = end;
        }
    }

    // Markers: a worker above a garden's or building's own cell, a service cell above or below an end of
    // the storehouse, a garden or a building.
    std::vector<IJ> anchors, ends;
    // The placement cell is the right end of a garden or building and the left end of the
    // storehouse. A building at (10,5) therefore has ends (7,5) and (10,5), and a garden at (4,2)
    // has ends (3,2) and (4,2).
    for (const PlacementPlan::Placement& p : level.plan->GetPlacements()) {
        const int32_t i = p.cell.i, j = p.cell.j;
        if (p.kind == Kind::Garden || p.kind == Kind::Building)
            anchors.push_back(p.cell);
        if (p.kind == Kind::Storehouse)
            ends.insert(ends.end(), {WalkingRoutes::Cell(i, j), WalkingRoutes::Cell(i + 1, j)});
        else if (p.kind == Kind::Garden)
            ends.insert(ends.end(), {WalkingRoutes::Cell(i - 1, j), WalkingRoutes::Cell(i, j)});
        else if (p.kind == Kind::Building)
            ends.insert(ends.end(), {WalkingRoutes::Cell(i - 3, j), WalkingRoutes::Cell(i, j)});
    }
    auto at = [](const std::vector<IJ>& list, int32_t i, int32_t j) {
        return std::any_of(list.begin(), list.end(), [&](const IJ& c) { return c.i == i && c.j == j; });
    };
    // j + 1 is the row below, so the marker must sit directly above the anchor cell itself, not
    // above another cell of the piece.
    for (const IJ& cell : cells[PlacementPlan::kWorkerMarker])
        if (!at(anchors, cell.i, cell.j + 1))
            Fail("pieces", WalkingRoutes::Text(cell), "a worker marker stands only right above a garden's or a building's own cell");
    // A service cell is accepted in the row right above or right below any end collected above.
    for (const IJ& cell : cells[PlacementPlan::kServiceCell])
        if (!at(ends, cell.i, cell.j + 1) && !at(ends, cell.i, cell.j - 1))
            Fail("pieces", WalkingRoutes::Text(cell), "a service cell stands only above or below an end of the storehouse, a garden or a building");
    // Any code not handled above lands here. Codes are reported in code order because cells is
    // ordered by code.
    for (const auto& [code, list] : cells)
        if (!IsKnownObject(code))
            for (const IJ& cell : list)
                Fail("pieces", WalkingRoutes::Text(cell), "object code " + std::to_string(code) + " means nothing to the level");
}

void LevelChecker::CheckDecorations(const Level& level)
{
    const LevelFile::Contents& c = level.Contents();
    // The script is chosen by backdrop kind plus one; for example, kind 0 reads animbk1.lua. Each
    // decoration's name must be a table in it.
    const std::string script = "animbk" + std::to_string(level.file.GetBackdropKind() + 1) + ".lua";
    Corvane::LuaScript lua;
    lua.LoadFile(script);
    for (size_t k = 0; k < c.decorations.size(); ++k) {
        const LevelFile::Decoration& d = c.decorations[k];
        const std::string where = "decoration " + std::to_string(k + 1) + " (" + d.name + ")";
        // The guard restores the Lua stack after each lookup, so the loop does not grow the stack
        // by one value per decoration.
        Corvane::LuaStackGuard guard(lua.GetState());
        if (!lua.GetScriptGlobal(d.name).IsTable())
            Fail("pieces", where, script + " has no table " + d.name);
        if (d.key < 0 || d.key > 3)
            Fail("pieces", where, "key " + std::to_string(d.key) + " is never drawn; keys run from 0 to 3");
        if (const std::string fault = LevelSource::DecorationPlaceFault(d.x, d.y); !fault.empty())
            Fail("pieces", where, fault);
    }
}

void LevelChecker::CheckTileCodes(const Level& level)
{
    const LevelFile::Contents& c = level.Contents();
    // The main tiles, the spare grid and every layer are all held to the same code limit. Messages
    // name the grid so that the cell can be found.
    std::vector<std::pair<std::string, const LevelFile::Grid*>> grids = {{"tiles", &c.tiles}, {"spare", &c.spare}};
    for (size_t layer = 0; layer < c.layers.size(); ++layer)
        grids.push_back({"layer " + std::to_string(layer), &c.layers[layer]});
    for (const auto& [name, grid] : grids)
        for (uint32_t j = 0; j < LevelFile::kRows; ++j)
            for (uint32_t i = 0; i < LevelFile::kColumns; ++i)
                if (const uint16_t code = (*grid)[LevelFile::Contents::Cell(i, j)]; code > TileLegend::kLastTileCode)
                    Fail("tiles", name + " " + CellText(int32_t(i), int32_t(j)), TileLegend::TileCodeFault(code));
}

void LevelChecker::CheckColumns(const Level& level)
{
    const FieldGrid& f = level.field;
    for (int32_t i = 0; i < FieldGrid::kColumns; ++i) {
        for (int32_t top = 0; top < FieldGrid::kRows; ++top) {
            // A column starts at a rope cell whose upper neighbour is not rope, so each column is
            // checked once, from its top.
            if (f.GetObjectCode(i, top) != FieldGrid::kObjectRope || (top > 0 && f.GetObjectCode(i, top - 1) == FieldGrid::kObjectRope))
                continue;
            // bottom is the row just after the column: cells = bottom - top, the last cell is
            // bottom - 1 and the foot lies at bottom. For example, top 3 and bottom 8 give 5
            // cells, last cell 7 and foot 8.
            const int32_t bottom = ColumnLayout::FindBottom(f, i, top);
            const std::string where = CellText(i, top);
            const int32_t cells = bottom - top;
            if (cells < ColumnLayout::kMinCells) {
                Fail("columns", where, "a column of " + std::to_string(cells) + " cells; a column needs at least 4");
                // The checks below assume a column of valid length, so a short column reports only
                // this.
                continue;
            }
            // The foot occupies row bottom, which must still lie inside the field.
            if (bottom >= FieldGrid::kRows) {
                Fail("columns", where, "the column runs to the last row; its foot would lie outside the field");
                continue;
            }
            if (ColumnLayout::KindOf(f, i, top) == ColumnLayout::kForSale) {
                if (f.GetTile(i, top) != ColumnLayout::kForSaleTop)
                    Fail("columns", where, "the tiles are none of the four stages, nor a column for sale (top tile " +
                                               std::to_string(f.GetTile(i, top)) + ", not 66)");
                // Only the inner cells top + 1 to bottom - 2 must be unwalkable; the top and last
                // cells are left free.
                for (int32_t j = top + 1; j < bottom - 1; ++j)
                    if (f.GetWalkType(i, j) != FieldGrid::kWalkNone)
                        Fail("columns", CellText(i, j), "a column for sale is walkable only at its top and last cells");
            }
            const int32_t last = bottom - 1;
            // The last cell needs a floor to its left or to its right.
            if (f.GetWalkType(i - 1, last) != FieldGrid::kWalkFloor && f.GetWalkType(i + 1, last) != FieldGrid::kWalkFloor)
                Fail("columns", CellText(i, last), "the column's last cell lies on no floor");
            if (f.GetWalkType(i, bottom) != FieldGrid::kWalkNone)
                Fail("columns", CellText(i, bottom), "the column's foot would cover a walkable tile");
            // A plain ladder has rope kind 0; one of those directly above the top is flagged.
            if (top > 0 && f.GetWalkType(i, top - 1) == FieldGrid::kWalkLadder && f.GetRopeKind(i, top - 1) == 0)
                Fail("columns", CellText(i, top - 1), "a plain ladder right above a column's top would be taken for its top");
        }
    }
}

void LevelChecker::CheckRoutes(Level& level)
{
    WalkingRoutes& routes = *level.routes;
    const PlacementPlan::Placement* entrance = level.One(Kind::Signpost, kEntrance);
    const PlacementPlan::Placement* exit = level.One(Kind::Signpost, kExit);
    const PlacementPlan::Placement* shop = level.One(Kind::Shop);
    const PlacementPlan::Placement* store = level.One(Kind::Storehouse);
    // CheckPieces already reports any missing piece, so routes are not checked without all four.
    if (!entrance || !exit || !shop || !store)
        return;

    // The customers' way: in at the entrance, to the last queue place, up the queue, to the counter, out.
    std::vector<std::pair<IJ, std::string>> stops = {{entrance->cell, "the entrance"}};
    const auto& queue = level.plan->GetQueuePlaces();
    // Queue places are visited back to front. With three places the stops are: entrance, place 3,
    // place 2, place 1, counter, exit.
    for (size_t k = queue.size(); k-- > 0;)
        stops.push_back({queue[k].cell, "queue place " + std::to_string(k + 1)});
    stops.push_back({WalkingRoutes::Counter(*shop), "the counter"});
    stops.push_back({exit->cell, "the exit"});
    std::vector<IJ> way;
    for (size_t k = 1; k < stops.size(); ++k) {
        const std::vector<IJ> route = routes.Route(stops[k - 1].first, stops[k].first);
        // A missing leg is reported and adds nothing to way, and the next leg still starts from
        // the stop it failed to reach.
        if (route.empty())
            Fail("reachability", WalkingRoutes::Text(stops[k].first),
                "customers find no way from " + stops[k - 1].second + " (" + WalkingRoutes::Text(stops[k - 1].first) +
                    ") to " + stops[k].second);
        way.insert(way.end(), route.begin(), route.end());
        // Only the first leg, from the entrance to the back of the queue, is where pausing
        // customers pick their stop.
        if (k == 1)
            CheckCustomerStops(level, route, stops[1].second);
    }
    // Climbs are judged over the whole joined way, all legs together.
    CheckCustomerClimbs(level, way);

    auto both = [&](const IJ& a, const IJ& b, const std::string& who, const std::string& what) {
        // Connected is asked in both directions, since a way there does not prove a way back.
        if (!routes.Connected(a, b) || !routes.Connected(b, a))
            Fail("reachability", WalkingRoutes::Text(a), who + " finds no way to and from " + what + " at " + WalkingRoutes::Text(b));
    };
    const std::vector<const PlacementPlan::Placement*> wells = level.All(Kind::Well);
    for (const PlacementPlan::Placement* garden : level.All(Kind::Garden)) {
        // A gardener must reach both beds (the cell left of the garden's cell and the cell
        // itself), every well and the storehouse. Building workers are checked only from door to
        // storehouse.
        const IJ place = WalkingRoutes::GardenerPlace(*garden);
        const std::string who = "the gardener of the garden at " + WalkingRoutes::Text(garden->cell);
        both(place, WalkingRoutes::Cell(garden->cell.i - 1, garden->cell.j), who, "the left bed");
        both(place, garden->cell, who, "the right bed");
        for (const PlacementPlan::Placement* well : wells)
            both(place, well->cell, who, "the well");
        both(place, store->cell, who, "the storehouse");
    }
    for (const PlacementPlan::Placement* building : level.All(Kind::Building))
        both(WalkingRoutes::BuildingDoor(*building), store->cell,
            "the worker of the " + std::string(BuildingName(building->type)) + " at " + WalkingRoutes::Text(building->cell),
            "the storehouse");
}

void LevelChecker::CheckCustomerStops(const Level& level, const std::vector<IJ>& route, const std::string& back)
{
    // Those who pause on their way in pick a cell where the way runs straight along a row; a way without
    // one (an entrance beside the back of the queue) takes their pause from them.
    if (route.empty() || !PersRunBuyer::StopCandidates(route).empty())
        return;
    std::string kinds;
    std::set<uint8_t> named;
    // Bytes are offset by kCustomerBase for PersRunBuyer. named keeps each kind to one mention
    // even when several customers share it.
    for (const uint8_t byte : level.Contents().customers)
        if (PersRunBuyer::StopsOnTheWay(uint8_t(byte + LevelFile::kCustomerBase)) && named.insert(byte).second)
            kinds += (kinds.empty() ? "" : ", ") + LevelVocabulary::CustomerName(byte);
    if (!kinds.empty())
        Fail("customers", WalkingRoutes::Text(route.front()),
            "the way from the entrance to " + back + " (" + WalkingRoutes::Text(route.back()) +
                ") runs straight along no row, and those who pause on their way in (" + kinds + ") never pause");
}

void LevelChecker::CheckCustomerClimbs(Level& level, const std::vector<IJ>& route)
{
    // A for-sale column is climbed as a rope once bought; the map shop's rope level by now says how far
    // any column can be upgraded in the level.
    const int32_t ropeLevel = mProgression->GetUpgrade(level.index, kRopeId);
    const std::vector<IJ> columns = level.routes->ClimbedColumns(route);
    const std::vector<uint8_t>& customers = level.Contents().customers;
    for (const IJ& top : columns) {
        const uint8_t now = std::max(ColumnLayout::KindOf(level.field, top.i, top.j), ColumnLayout::kRope);
        // reachable is at least the column's current kind (never below kRope), and at least
        // ropeLevel + 1 when a rope level is set. For example, a rope level of 1 makes it at least
        // 2.
        const uint8_t reachable = uint8_t(std::max<int32_t>(now, ropeLevel >= 0 ? ropeLevel + 1 : 0));
        for (size_t k = 0; k < customers.size(); ++k) {
            const uint8_t dislike = LevelVocabulary::ClimbingDislike(customers[k]);
            // A dislike of 0 means the customer minds no column. Otherwise the column must reach
            // past the dislike: reachable 2 passes a dislike of 1 and fails a dislike of 2.
            if (dislike == 0 || reachable > dislike)
                continue;
            // Failures are reported per column and per customer, so one customer can appear once
            // for each column on the way.
            Fail("customers", "customer " + std::to_string(k + 1) + " (" + LevelVocabulary::CustomerName(customers[k]) + ")",
                "the column at " + WalkingRoutes::Text(top) + " on the customers' way reaches only kind " +
                    std::to_string(reachable) + " at this level's rope level; this customer dislikes kinds 1 to " +
                    std::to_string(dislike));
        }
    }
}

void LevelChecker::CheckGoods(const Level& level)
{
    std::set<uint8_t> made, listed;
    for (const PlacementPlan::Placement& p : level.plan->GetPlacements()) {
        if (p.kind == Kind::Garden)
            for (uint8_t crop = 84; crop <= 88; ++crop)
                made.insert(crop);
        else if (p.kind == Kind::Building)
            made.insert(GetBuildingProduct(p.type));
    }
    const std::vector<uint8_t>& goods = level.Contents().goods;
    for (size_t k = 0; k < goods.size(); ++k) {
        // Entries are translated into the numbering that building products and inputs use, so
        // listed and made can be compared directly.
        if (goods[k] >= 1 && goods[k] < LevelVocabulary::kMoneyGoal)
            listed.insert(LevelFile::TranslateCode(goods[k]));
        else
            Fail("goods", "goods entry " + std::to_string(k + 1), "code " + std::to_string(goods[k]) + " is no goods code 1..19");
    }
    if (goods.size() > kMaxListedGoods)
        Fail("goods", "goods list", std::to_string(goods.size()) + " entries; the storehouse window offers 12 at most");

    auto obtainable = [&](uint8_t code, const std::string& where, const std::string& what) {
        // A listed goods is always obtainable. A bought-only goods that is not listed fails even
        // if something is recorded as making it.
        if (listed.count(code))
            return;
        const bool boughtOnly = std::find(std::begin(kBoughtOnly), std::end(kBoughtOnly), code) != std::end(kBoughtOnly);
        if (boughtOnly)
            Fail("goods", where, what + ": " + Goods(code) + " are only bought, and the goods list does not offer them");
        else if (!made.count(code))
            Fail("goods", where, what + ": nothing on the level makes " + Goods(code) + " and the goods list does not offer it");
    };
    const auto& goals = level.Contents().goals;
    for (size_t k = 0; k < goals.size(); ++k) {
        // Empty slots and money goals are skipped here; money is judged by CheckMoney. Goal codes
        // are translated first, like the goods list.
        if (goals[k].code == 0 || goals[k].code >= LevelVocabulary::kMoneyGoal)
            continue;
        const uint8_t code = LevelFile::TranslateCode(goals[k].code);
        obtainable(code, "goal " + std::to_string(k + 1), "the goal wants " + Goods(code));
    }
    for (const PlacementPlan::Placement& p : level.plan->GetPlacements()) {
        if (p.kind != Kind::Building)
            continue;
        // Both inputs of every building are checked, whether the building is bought or for sale.
        for (uint8_t which : {0, 1}) {
            const uint8_t input = uint8_t(GetBuildingInput(p.type, which));
            obtainable(input, WalkingRoutes::Text(p.cell), "the " + std::string(BuildingName(p.type)) + " takes " + Goods(input));
        }
    }
}

void LevelChecker::CheckCustomers(const Level& level)
{
    const std::vector<uint8_t>& customers = level.Contents().customers;
    // Fewer than kMinCustomers entries fail.
    if (customers.size() < LevelFile::kMinCustomers)
        Fail("customers", "level", std::to_string(customers.size()) + " customers; a level needs 9 or more");
    for (size_t k = 0; k < customers.size(); ++k)
        if (customers[k] < 1 || customers[k] > LevelVocabulary::kCustomerBytes)
            Fail("customers", "customer " + std::to_string(k + 1), "byte " + std::to_string(customers[k]) + " names no customer 1..14");
}

void LevelChecker::CheckThieves(Level& level)
{
    const LevelFile::Contents& c = level.Contents();
    const uint32_t silver = uint32_t(c.silverMinutes) * 60 + c.silverSeconds;
    const std::vector<IJ> targets = level.routes->ThiefTargets(*level.plan);
    for (size_t k = 0; k < c.thieves.size(); ++k) {
        // Bytes 0 and 1 are the start minute and second; bytes 2 and 3 are the start column and
        // row.
        const auto& b = c.thieves[k].bytes;
        const std::string where = "thief " + std::to_string(k + 1);
        const IJ start = WalkingRoutes::Cell(b[2], b[3]);
        if (!FieldGrid::IsInside(start.i, start.j)) {
            Fail("thieves", where, "the start " + WalkingRoutes::Text(start) + " lies outside the field");
            // A start outside the field makes every later test meaningless, so it is skipped.
            continue;
        }
        const bool bush = std::any_of(c.decorations.begin(), c.decorations.end(), [&](const LevelFile::Decoration& d) {
            // Decoration positions are turned into cells the same way LevelSource places them, so
            // the comparison works in cells.
            const IJ cell = LevelSource::DecorationCell(d.x, d.y);
            return d.name == "Bush" && cell.i == start.i && cell.j == start.j;
        });
        if (!bush)
            Fail("thieves", WalkingRoutes::Text(start), "no bush stands on the thief's start");
        if (level.Object(start.i, start.j + 1) != 0)
            Fail("thieves", CellText(start.i, start.j + 1), "the level clears the cell below a thief's start, and object code " +
                                                                 std::to_string(level.Object(start.i, start.j + 1)) + " stands there");
        // The start time must be strictly earlier than the silver time. For example, a start of
        // 1:30 (90 s) against a silver time of 1:30 fails.
        if (uint32_t(b[0]) * 60 + b[1] >= silver)
            Fail("thieves", where, "starts at " + TimeText(uint32_t(b[0]) * 60 + b[1]) + ", not within the silver time " + TimeText(silver));
        // Reachability is tested only for a playable plan, since targets and routes rest on the
        // complete placement.
        if (level.plan->IsPlayable() &&
            std::none_of(targets.begin(), targets.end(), [&](const IJ& t) { return level.routes->Connected(start, t); }))
            Fail("thieves", WalkingRoutes::Text(start), "the thief finds no way to anything he could steal from");
    }
}

void LevelChecker::CheckTutorial(const Level& level)
{
    const LevelFile::Contents& c = level.Contents();
    auto lesson = [&](bool met, const std::string& what) {
        if (!met)
            Fail("tutorial", "level", "the tutorial of level " + std::to_string(level.number) + " needs " + what);
    };
    const bool well = level.One(Kind::Well) != nullptr;
    const std::vector<const PlacementPlan::Placement*> gardens = level.All(Kind::Garden);
    // Only levels 1, 2, 3, 4, 8 and 21 carry a tutorial requirement; every other number passes.
    switch (level.number) {
    case 1:
        lesson(std::any_of(gardens.begin(), gardens.end(), [](auto* g) { return !g->forSale && g->workerActive; }),
            "a bought garden whose gardener is at work");
        lesson(well, "a well");
        break;
    case 2:
        lesson(std::any_of(gardens.begin(), gardens.end(), [](auto* g) { return g->forSale && !g->workerActive; }),
            "a garden for sale, its gardener not hired");
        lesson(well, "a well");
        break;
    case 3: {
        bool through = false;
        // A rope table passes when it lies in kLessonColumn and spans kLessonRow. For example, top
        // row 8 with bottom 13 covers rows 8 to 12 and passes.
        for (const IJ& top : level.plan->GetRopeTables())
            through = through || (top.i == kLessonColumn && top.j <= kLessonRow &&
                                  ColumnLayout::FindBottom(level.field, top.i, top.j) > kLessonRow);
        lesson(through, "a rope column for sale through " + CellText(kLessonColumn, kLessonRow));
        lesson(!c.thieves.empty(), "a thief");
        break;
    }
    case 4: {
        const PlacementPlan::Placement* juicer = level.One(Kind::Building, kJuicer);
        lesson(juicer && juicer->forSale, "a juicer for sale");
        break;
    }
    case 8:
        lesson(std::count(c.customers.begin(), c.customers.end(), kSleeperByte) > 0, "sleepers among the customers");
        break;
    case 21:
        lesson(!c.goods.empty(), "goods to buy in the storehouse window");
        break;
    default:
        break;
    }
}

void LevelChecker::CheckMoney(const Level& level)
{
    const LevelFile::Contents& c = level.Contents();
    const std::vector<uint8_t>& listed = level.file.GetGoods();
    // What must be paid before the first unit of the goods exists, by the cheapest way the level offers:
    // buying it, or each step of its making (the maker for sale, its worker, the order, its inputs).
    std::function<uint64_t(uint8_t, int)> first = [&](uint8_t goods, int depth) -> uint64_t {
        uint64_t best = UINT64_MAX;
        if (std::find(listed.begin(), listed.end(), goods) != listed.end())
            best = GetGoodsPriceHigh(goods);
        // Stopping past depth 8 bounds the recursion, even when inputs lead back to the goods
        // being asked about.
        if (depth > 8)
            return best;
        for (const PlacementPlan::Placement& p : level.plan->GetPlacements()) {
            uint64_t cost = UINT64_MAX;
            if (p.kind == Kind::Garden && goods >= 84 && goods <= 88) {
                // Adds the garden's price when it is for sale, the gardener's price when not yet
                // at work, and the goods value. A bought garden with its gardener active costs
                // only the value.
                cost = (p.forSale ? Record(kGardenId).GetStepValue(0) : 0) +
                       (p.workerActive ? 0 : Record(kGardenerId).GetStepValue(0)) + GetGoodsValue(goods);
            } else if (p.kind == Kind::Building && GetBuildingProduct(p.type) == goods) {
                // Group 1 buildings are worked by the boy and all others by the fairy, matching
                // CheckShopRequirements and KindsOf.
                const uint8_t worker = GetBuildingGroup(p.type) == 1 ? kBoyId : kFairyId;
                cost = (p.forSale ? Record(p.type).GetStepValue(0) : 0) + (p.workerActive ? 0 : Record(worker).GetStepValue(0)) +
                       GetGoodsValue(goods);
                const uint8_t a = uint8_t(GetBuildingInput(p.type, 0)), b = uint8_t(GetBuildingInput(p.type, 1));
                // Two equal inputs are counted once. An input with no way makes this building's
                // way impossible, and the loop stops there.
                for (uint8_t input : a == b ? std::vector<uint8_t>{a} : std::vector<uint8_t>{a, b}) {
                    const uint64_t in = first(input, depth + 1);
                    cost = in == UINT64_MAX ? UINT64_MAX : cost + in;
                    if (cost == UINT64_MAX)
                        break;
                }
            }
            best = std::min(best, cost);
        }
        return best;
    };
    for (const LevelFile::Goal& goal : level.file.GetGoals()) {
        uint64_t need = UINT64_MAX;
        // A money goal takes the cheapest start among every goods with a positive price, from 84
        // up to kMoneyGoal - 1.
        if (goal.type == LevelFile::kMoneyGoal) {
            // Money comes from selling anything: the cheapest start of all the level's goods.
            for (uint8_t goods = 84; goods < LevelFile::kMoneyGoal; ++goods)
                if (GetGoodsPrice(goods) > 0)
                    need = std::min(need, first(goods, 0));
        } else {
            need = first(goal.type, 0);
        }
        // An impossible goal (UINT64_MAX) is not reported here, since CheckGoods reports goods
        // nothing provides.
        if (need != UINT64_MAX && need > c.money)
            Fail("money", "goal " + Goods(goal.type), "starting with " + std::to_string(c.money) +
                                                         " cannot pay the " + std::to_string(need) + " its first unit takes");
    }
}

void LevelChecker::CheckShopRequirements(const Level& level)
{
    // Objects that must first be bought in the map shop: rope columns for sale and the buildings.
    auto required = [&](uint8_t id, const std::string& where, const std::string& what) {
        const CostRecord record = Record(id);
        // extra is the first level index at which the item is offered. An extra of 4 means level 5
        // on, so level 3 (index 2) fails.
        if (record.GetExtra() > level.index)
            Fail("map settings", where, what + " is offered from level " + std::to_string(record.GetExtra() + 1) + " on");
        // A flag of 0 with no required upgrade up to this level means the player cannot have
        // bought it yet.
        if (record.GetFlag() == 0 && mProgression->GetUpgrade(level.index, id) < 0)
            Fail("map settings", where, what + " must be bought in the map shop, and no level up to this one requires it");
    };
    for (const IJ& top : level.plan->GetRopeTables())
        required(kRopeId, WalkingRoutes::Text(top), "the rope of a column for sale");
    for (const PlacementPlan::Placement& p : level.plan->GetPlacements()) {
        if (p.kind != Kind::Building)
            continue;
        required(p.type, WalkingRoutes::Text(p.cell), std::string("the ") + BuildingName(p.type));
        const bool boy = GetBuildingGroup(p.type) == 1;
        required(boy ? kBoyId : kFairyId, WalkingRoutes::Text(p.cell), boy ? "the helper boy" : "the fairy");
    }
}

std::set<std::string> LevelChecker::KindsOf(const LevelFile& level, const PlacementPlan& plan)
{
    std::set<std::string> kinds;
    // Customer bytes without a name are left out. Buildings add "boy" or "fairy" by their group.
    for (uint8_t byte : level.GetContents().customers)
        if (const std::string name = LevelVocabulary::CustomerName(byte); !name.empty())
            kinds.insert(name);
    for (const PlacementPlan::Placement& p : plan.GetPlacements())
        if (p.kind == Kind::Building)
            kinds.insert(GetBuildingGroup(p.type) == 1 ? "boy" : "fairy");
    return kinds;
}

void LevelChecker::CheckNewKinds(const Level& level, Summary& summary)
{
    std::vector<std::string> fresh;
    // mKnownKinds grows across levels in the order they are checked, so level 1 introduces all its
    // kinds freely.
    for (const std::string& kind : KindsOf(level.file, *level.plan))
        if (mKnownKinds.insert(kind).second)
            fresh.push_back(kind);
    for (const std::string& kind : fresh)
        summary.newKinds += (summary.newKinds.empty() ? "" : ", ") + kind;
    // Recorded levels are the ones CheckMapSettings compares against the newCharacter tables.
    if (!fresh.empty() && level.number >= 2)
        mLevelsWithNewKinds.push_back(level.number);
    if (fresh.size() > 1 && level.number >= 2)
        Fail("new kinds", "level", std::to_string(fresh.size()) + " kinds new to the game (" + summary.newKinds +
                                       "); from level 2 on a level brings one at most");
}

void LevelChecker::CheckMapSettings()
{
    const std::string file = "MapSettings.lua";
    if (mSettings.GetCount() != kLevelCount)
        FailFile(file, "map settings", "levels", std::to_string(mSettings.GetCount()) + " entries for the game's 67 levels");
    for (const std::string& problem : mProgression->GetProblems())
        FailFile(file, "map settings", problem.substr(0, problem.find(':')), problem.substr(problem.find(':') + 2));
    for (uint32_t index = 0; index < mSettings.GetCount(); ++index)
        for (const auto& [id, upgrade] : mSettings.GetLevel(index).shopItems)
            if (id == kRopeId && std::find(std::begin(kRopeLevels), std::end(kRopeLevels), index + 1) == std::end(kRopeLevels))
                FailFile(file, "map settings", "level " + std::to_string(index + 1),
                    "a rope requirement; the map titles rope requirements at levels 3, 9, 14 and 24 only");

    // The dialog that shows a new kind reads "newCharacter" tables beside the levels: once there are
    // any, they stand exactly where the levels bring new kinds.
    std::vector<uint16_t> dialogs;
    Corvane::LuaScript::ReadTable(file, "MapSettings", [&](const Corvane::LuaObject& list) {
        // Lua indices start at 1 and equal level numbers. Reading stops at the first nil, and
        // level 1 is never recorded, matching CheckNewKinds.
        for (int k = 1;; ++k) {
            Corvane::LuaStackGuard guard(list.GetState());
            Corvane::LuaObject entry = list.GetByIndex(k);
            if (entry.IsNil())
                break;
            if (entry.IsTable() && entry.GetByName("newCharacter").IsTable() && k >= 2)
                dialogs.push_back(uint16_t(k));
        }
    });
    // The comparison runs in both directions, but only for levels this run checked and only once
    // any table exists.
    if (!dialogs.empty()) {
        for (uint16_t number : mLevelsWithNewKinds)
            if (number <= mLevelCount && std::find(dialogs.begin(), dialogs.end(), number) == dialogs.end())
                FailFile(file, "new kinds", "level " + std::to_string(number), "the level brings a new kind and has no newCharacter table");
        for (uint16_t number : dialogs)
            if (number <= mLevelCount && std::find(mLevelsWithNewKinds.begin(), mLevelsWithNewKinds.end(), number) == mLevelsWithNewKinds.end())
                FailFile(file, "new kinds", "level " + std::to_string(number), "a newCharacter table, but the level brings no new kind");
    }
}

std::string LevelChecker::FormatTable() const
{
    // The goals column is as wide as the longest goals text, and at least the 5 characters of its
    // header.
    size_t width = 5;
    for (const Summary& s : mSummaries)
        width = std::max(width, s.goals.size());
    std::ostringstream out;
    char line[512];
    std::snprintf(line, sizeof(line), "%-5s %-*s %7s %5s %6s %8s %5s  %s\n", "level", int(width), "goals", "money", "gold",
        "silver", "estimate", "best", "new kinds");
    out << line;
    for (const Summary& s : mSummaries) {
        // Rows of failing levels end in "(fails)".
        std::snprintf(line, sizeof(line), "%5u %-*s %7u %5s %6s %8s %5s  %s%s\n", unsigned(s.level), int(width),
            s.goals.c_str(), s.money, TimeText(s.gold).c_str(), TimeText(s.silver).c_str(), TimeText(s.estimate).c_str(),
            TimeText(s.bestTime).c_str(), s.newKinds.c_str(), s.passed ? "" : "  (fails)");
        out << line;
    }
    return out.str();
}
