/*
 * Moves a walker over the level field's grid and keeps its route. Cell and screen position convert
 * through SetIJ and GetIJ, which the other methods use to learn where the walker stands. SendTo
 * asks the field for a route into mPath, and each Update drops the cell reached and picks the run,
 * climb or teleport animation toward the next, calling EndPathAnimation when the route runs out.
 * CheckArrival and ArriveHere end a walk that needed no route, ShowPath lays the spark trail along
 * a fresh route to the destination, and Save and Load carry the flags and both routes.
 */
#include "Pers/PersRun.h"

#include <cmath>

#include "Entity/Entity.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityRope.h"
#include "Game/GameField.h"
#include "Game/Level.h"
#include "Log/LogManager.h"
#include "Particle/BaseParticleSystem.h"
#include "Particle/ParticleSystem.h"
#include "Pers/PersManager.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

using Corvane::IJ;
using Corvane::Vector2;

namespace {

// Where a walker's screen x stands to the right of its cell's corner.
constexpr float kStandX = 35.0f;

bool Same(const IJ& a, int32_t i, int32_t j)
{
    return a.i == i && a.j == j;
}

// Keeps a non-finite cell ratio away from the integer cast: NaN or infinity read as 0, anything
// else is clamped to ±1e6 and truncated toward zero, so 2.7 gives 2 and -0.4 gives 0.
int32_t Truncated(float value)
{
    return std::isfinite(value) ? int32_t(std::fmax(-1.0e6f, std::fmin(value, 1.0e6f))) : 0;
}

void WritePath(SaveWriter& writer, const std::vector<IJ>& path)
{
    writer.U32(uint32_t(path.size()));
    for (const IJ& cell : path) {
        writer.I32(cell.i);
        writer.I32(cell.j);
    }
}

// Reads a route written by WritePath. A count over kMaxPathCells, or more cells than the reader's
// remaining bytes hold at 8 bytes each, fails the reader and yields an empty route before anything
// is allocated. A cell off the field fails it too, but the remaining cells are still read.
std::vector<IJ> ReadPath(SaveReader& reader)
{
    const uint32_t count = reader.U32();
    std::vector<IJ> path;
    if (count > PersRun::kMaxPathCells || !reader.CanHold(count, 8)) {
        reader.Fail();
        return path;
    }
    path.resize(count);
    for (IJ& cell : path) {
        cell.i = reader.I32();
        cell.j = reader.I32();
        if (!FieldGrid::IsInside(cell.i, cell.j))
            reader.Fail();
    }
    return path;
}

} // namespace

PersRun::PersRun(uint8_t code, uint8_t type) : Pers(code, type)
{
    SetBaseSpeedFactor(kWalkerSpeed);
}

PersRun::~PersRun()
{
    Corvane::LogTrace("PersRun::~PersRun()");
}

// Looks the field up by name on every call; null when no level is loaded or the named object is
// not a GameField.
GameField* PersRun::Field()
{
    Level* level = Level::GetSingletonPtr();
    return level ? dynamic_cast<GameField*>(level->GetByName("GameField")) : nullptr;
}

void PersRun::Load()
{
    Pers::Load();
    mOffsetUp = kDefaultOffsetUp;
    ReadSkeletonGlobal("OffsetUp", mOffsetUp);
}

void PersRun::SetActive(bool active)
{
    Pers::SetActive(active);
    mArrived = 0;
    mWorkFlag = 0;
    SetAnimation("stand", kKeepDirection);
    SetWaiting(0);
    mPath.clear();
    mDisplayPath.clear();
}

void PersRun::SetIJ(int32_t i, int32_t j)
{
    const Vector2 corner = GameField::CellPosition(i, j);
    GetPosition() = Vector2(corner.x + kStandX, corner.y - mOffsetUp);
}

// Adds back the OffsetUp lift that SetIJ subtracts, so j is measured from the cell's corner rather
// than from the raised feet; either pointer may be null to skip that axis.
void PersRun::GetIJ(int32_t* i, int32_t* j)
{
    const Vector2 origin = GameField::CellPosition(0, 0);
    const Vector2& at = GetPosition();
    if (i)
        *i = Truncated((at.x - origin.x) / float(GameField::kCellWidth));
    if (j)
        *j = Truncated((at.y + mOffsetUp - origin.y) / float(GameField::kCellHeight));
}

bool PersRun::SendTo(Cell* dest, uint8_t action)
{
    if (!dest)
        return false;
    // The destination is recorded before any check, so even a failed route leaves it as the last
    // one asked for, and ShowPath draws toward it.
    GetDestination() = *dest;
    int32_t ci = 0, cj = 0;
    GetIJ(&ci, &cj);
    const int32_t di = int32_t(dest->i), dj = int32_t(dest->j);
    mPath.clear();
    if (ci == di && cj == dj) {
        // Already there: no walk, so no arrival. A sender who wants work done where he stands makes the
        // arrival itself (ArriveHere); one who sends him to rest there lets him idle.
        if (!CheckArrival()) {
            // The route was just cleared, so CheckArrival is false here only when he is still
            // waiting and has not arrived; the wait is dropped so he idles.
            SetAnimation("stand", kKeepDirection);
            SetWaiting(0);
        }
        return true;
    }
    GameField* field = Field();
    if (field)
        field->FindPath(mPath, FieldGrid::Cell(ci, cj), FieldGrid::Cell(di, dj));
    // An empty route means the field found no way or there is no field: he stands and the sender
    // gets false.
    if (mPath.empty()) {
        SetAnimation("stand", kKeepDirection);
        SetWaiting(0);
        return false;
    }
    // Example: a route ending at column 4 whose second-to-last cell is in column 5 comes from the
    // right; its last cell is dropped so he stops in column 5 beside the storehouse.
    if (GetType() != kThief && dest->target && dest->target->GetType() == kStorehouseType && mPath.size() > 1 &&
        di < mPath[mPath.size() - 2].i)
        mPath.pop_back();
    // A new walk clears arrival so that CheckArrival works again when he comes to rest.
    mArrived = 0;
    // mPath[1] is compared with his column to face him at once; for a one-cell route or a first
    // step up or down, the facing is left to Update.
    if (mPath.size() > 1) {
        if (mPath[1].i < ci)
            SetAnimation("run", kLeft);
        else if (mPath[1].i > ci)
            SetAnimation("run", kRight);
    }
    return true;
}

bool PersRun::ArriveHere()
{
    if (!mPath.empty())
        return false;
    int32_t i = 0, j = 0;
    GetIJ(&i, &j);
    EndPathAnimation(i, j);
    return true;
}

bool PersRun::CheckArrival()
{
    // While busy or already arrived, it only reports the flag.
    if (IsBusy() || mArrived)
        return mArrived != 0;
    int32_t i = 0, j = 0;
    GetIJ(&i, &j);
    GameField* field = Field();
    if (field && !field->IsStandable(i, j)) {
        uint32_t column = uint32_t(i);
        // j >= 0 guards the cast to unsigned. FindFreeCellInRow may move column to a free cell of
        // row j; an unchanged column means he stays. The step aside has no target object.
        if (j >= 0 && field->FindFreeCellInRow(column, uint32_t(j), this) && int32_t(column) != i) {
            Cell aside;
            aside.Set(column, uint32_t(j), nullptr);
            SendTo(&aside, 0);
        }
    }
    // Set after SendTo, overriding the reset SendTo made, so the step aside is not triggered again
    // when he comes to rest there.
    mArrived = 1;
    return true;
}

bool PersRun::Update(float dt)
{
    const bool result = Pers::Update(dt);
    // Nothing advances while the base update fails, no route remains, or the route is paused.
    if (!result || mPath.empty() || mPathPaused)
        return result;
    int32_t i = 0, j = 0;
    GetIJ(&i, &j);
    // The front cell is the one being walked to; once he stands in it, it is dropped, and an
    // emptied route ends the walk at that cell.
    if (Same(mPath.front(), i, j)) {
        mPath.erase(mPath.begin());
        if (mPath.empty()) {
            EndPathAnimation(i, j);
            return result;
        }
    }
    const IJ next = mPath.front();
    // Horizontal moves are chosen first. Example: at (3,5) with next cell (3,4) he plays moveup,
    // which SetAnimation turns into the connection's climb.
    if (i < next.i)
        SetAnimation("run", kRight);
    else if (next.i < i)
        SetAnimation("run", kLeft);
    else if (next.j < j)
        SetAnimation("moveup", kUp);
    else if (next.j > j)
        SetAnimation("movedown", kDown);
    else
        SetAnimation("stand", kKeepDirection);
    return result;
}

void PersRun::SetAnimation(const std::string& name, uint8_t mode)
{
    // Every call starts from the base speed, so a climb's factor ends with the next animation.
    // Example: base 2.4 on a rope (kind 1) gives 2.4 × 0.8 = 1.92.
    SetSpeedFactor(GetBaseSpeedFactor());
    const bool up = name == "moveup";
    if (!up && name != "movedown") {
        Pers::SetAnimation(name, mode);
        return;
    }
    GameField* field = Field();
    if (!field)
        return;
    int32_t i = 0, j = 0;
    GetIJ(&i, &j);
    // Going up, the connection read is the one in the row above (j - 1); going down, the one in
    // his own row.
    const uint8_t kind = field->GetRopeKind(i, up ? j - 1 : j);
    SetDirection(kLeft);
    SetDirection(mode);
    const char* rope = up ? "moveup_rope" : "movedown_rope";
    const char* ladder = up ? "moveup_ladder" : "movedown_ladder";
    const float base = GetBaseSpeedFactor();
    switch (kind) {
    case 1:
        Pers::SetAnimation(rope, kKeepDirection);
        SetSpeedFactor(base * kRopeSpeed);
        break;
    case 2: {
        // The fat gentleman and the princess climb a ladder as they climb a rope.
        const bool asRope = GetTargetCode() == 147 || GetTargetCode() == 148;
        Pers::SetAnimation(asRope ? rope : ladder, kKeepDirection);
        SetSpeedFactor(base * kLadderSpeed);
        break;
    }
    case 3:
        Pers::SetAnimation(ladder, kKeepDirection);
        SetSpeedFactor(base * kFastLadderSpeed);
        break;
    case 4:
        Teleport(i, j, up ? -1 : 1);
        break;
    // Other kinds leave the animation as it was, at the base speed.
    default:
        break;
    }
}

void PersRun::FaceNextCell(int32_t i)
{
    if (mPath.empty())
        return;
    if (mPath.front().i < i)
        SetDirection(kLeft);
    else if (mPath.front().i > i)
        SetDirection(kRight);
}

void PersRun::Teleport(int32_t i, int32_t j, int32_t step)
{
    GameField* field = Field();
    PersManager* manager = PersManager::GetSingletonPtr();
    // Steps r from j while the next cell along is a rope object, dropping one route cell per rope
    // cell passed, and places him at the first cell whose neighbour is not rope. Example: down
    // from row 2 with rope in rows 3 and 4 but not 5: two cells are dropped and he lands on row 4,
    // with the effect shown between rows 2 and 4.
    for (int32_t r = j; r >= 0 && r < FieldGrid::kRows; r += step) {
        if (field->GetObjectCode(i, r + step) != FieldGrid::kObjectRope) {
            SetIJ(i, r);
            FaceNextCell(i);
            if (step > 0 && manager)
                manager->ShowTeleport(i, j, i, r);
            SetAnimation("stand", kKeepDirection);
            if (step < 0 && manager)
                manager->ShowTeleport(i, j, i, r);
            // The jump took the route's last cell: the walk is over where it landed.
            if (mPath.empty() && r != j)
                EndPathAnimation(i, r);
            return;
        }
        if (!mPath.empty())
            mPath.erase(mPath.begin());
    }
}

void PersRun::ShowPath()
{
    Corvane::ParticleSystem* path = GetPathParticle(0);
    Corvane::ParticleSystem* end = GetPathParticle(1);
    // Nothing starts while a route is still being walked or either spark system is already
    // running.
    if (!mPath.empty() || !path || !end || path->IsActive() || end->IsActive())
        return;
    path->Start();
    Corvane::BaseParticleSystem* emitter = path->GetBaseCount() > 0 ? path->GetBaseParticleSystem(0) : nullptr;
    Corvane::Moveable* route = emitter ? emitter->GetMoveable() : nullptr;
    if (!route)
        return;
    route->Clear();
    int32_t i = 0, j = 0;
    GetIJ(&i, &j);
    mDisplayPath.clear();
    if (GameField* field = Field())
        field->FindWalkPath(mDisplayPath, FieldGrid::Cell(i, j),
                            FieldGrid::Cell(int32_t(GetDestination().i), int32_t(GetDestination().j)));
    // Each cell's key point is 32 right of its corner and 10 above it. Example: three cells in row
    // y 100 and then one in row y 200 give a key at the first cell, then a key at y 100 and a key
    // at y 200 at the column where the row changes, and a final key at the last cell.
    float x = 0.0f, y = 0.0f, previousY = 0.0f;
    for (const IJ& cell : mDisplayPath) {
        const Vector2 corner = GameField::CellPosition(cell.i, cell.j);
        x = corner.x;
        y = corner.y - 10.0f;
        // Keys only where the route changes row: the sparks fly straight along a row.
        if (y != previousY) {
            // A previousY of 0 marks that no row has been seen yet, so the first cell adds one key
            // only.
            if (previousY != 0.0f)
                route->AddKey(Vector2(x + 32.0f, previousY));
            route->AddKey(Vector2(x + 32.0f, y));
        }
        previousY = y;
    }
    EntityManager* entities = LevelEntities();
    // The rope marks the segment at each cell where the route leaves its row.
    if (auto* rope = entities && !mDisplayPath.empty() ? dynamic_cast<EntityRope*>(entities->GetByType(EntityRope::kType)) : nullptr)
        for (size_t k = 0; k + 1 < mDisplayPath.size(); ++k)
            if (mDisplayPath[k].j != mDisplayPath[k + 1].j)
                rope->MarkSegmentAt(mDisplayPath[k].i, mDisplayPath[k].j, 1);
    route->AddKey(Vector2(x + 32.0f, y));
    // The end marker sits 20 below the trail's last key.
    end->SetPosition(Vector2(x + 32.0f, y + 20.0f));
    route->SetVelocity(kPathSpeed);
    route->UpdateDistances();
}

void PersRun::Save(SaveWriter& writer)
{
    // Save and Load both skip a walker with no animated state, so neither writes nor reads its
    // record.
    if (!GetPersAnimated())
        return;
    Pers::Save(writer);
    writer.F32(mOffsetUp);
    writer.U8(mWorkFlag);
    writer.U8(mArrived);
    writer.U8(mPathPaused);
    WritePath(writer, mPath);
    WritePath(writer, mDisplayPath);
}

void PersRun::Load(SaveReader& reader)
{
    if (!GetPersAnimated())
        return;
    Pers::Load(reader);
    // Everything is read into locals and committed only when the reader has not failed, so a bad
    // offset or route leaves the walker as it was.
    const float offsetUp = reader.F32();
    const uint8_t work = reader.U8();
    const uint8_t arrived = reader.U8();
    const uint8_t paused = reader.U8();
    std::vector<IJ> path = ReadPath(reader);
    std::vector<IJ> display = ReadPath(reader);
    if (!std::isfinite(offsetUp))
        reader.Fail();
    if (reader.Failed())
        return;
    mOffsetUp = offsetUp;
    mWorkFlag = work;
    mArrived = arrived;
    mPathPaused = paused;
    mPath = std::move(path);
    mDisplayPath = std::move(display);
}
