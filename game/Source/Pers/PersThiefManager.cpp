/*
 * Schedules thief runs against the level clock and hands out theft targets. Level loading calls
 * CreateThiefCell and AddShelf, which build the target list and two copies of the start schedule:
 * a pending list that Update consumes and a template that Rearm copies back, shifted by the clock.
 * Update starts at most one due start per call, through FindIdleThief, while roaming thieves call
 * PickShelf and IsCellFree. Save and Load carry only the pending starts, the run count and the
 * re-arm timer, so the template must be rebuilt from the level before Load.
 */
#include "Pers/PersThiefManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Entity/EntityManager.h"
#include "Entity/ThiefCellEntity.h"
#include "Game/GameField.h"
#include "Game/Level.h"
#include "GameSound.h"
#include "Log/LogManager.h"
#include "Pers/PersRunThief.h"
#include "Util/Random.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

namespace {

// One saved start: two U32 and two U8.
constexpr size_t kStartBytes = 10;
constexpr uint8_t kMaxClock = 255; // the width of a saved minute
// Start places on the left half of the field face right, into it.
constexpr uint32_t kFaceRightBefore = 8;

// Strictly later: a start at 1:05 is not due at 1:05, only from 1:06.
bool IsDue(const PersThiefManager::ThiefStart& start, uint8_t minutes, uint8_t seconds)
{
    return minutes > start.minutes || (minutes == start.minutes && seconds > start.seconds);
}

} // namespace

void PersThiefManager::AddShelf(Entity* target)
{
    // A shop enters twice, with sides 1 and 2, so it is drawn twice as often as any other target.
    // Other targets take side 0, and null is ignored.
    if (target && target->GetType() == kShopType) {
        mShelfList.push_back(ThiefPath{target, 1});
        mShelfList.push_back(ThiefPath{target, 2});
    } else if (target) {
        mShelfList.push_back(ThiefPath{target, 0});
    }
}

void PersThiefManager::CreateThiefCell(uint32_t i, uint32_t j, uint8_t minutes, uint8_t seconds)
{
    // The start is scheduled even when there is no entity manager to place its start entity in.
    mStartShelfList.push_back(ThiefStart{i, j, minutes, seconds});
    mStartTemplate.push_back(ThiefStart{i, j, minutes, seconds});
    Level* level = Level::GetSingletonPtr();
    EntityManager* entities = level ? level->GetEntityManager() : nullptr;
    if (!entities)
        return;
    // The start place is handed to the level's entity manager and then joins the targets, so a
    // thief may be sent to a start place.
    auto* place = new ThiefCellEntity();
    entities->AddEntity(ThiefCellEntity::kType, place);
    place->SetIJ(int32_t(i), int32_t(j));
    AddShelf(place);
}

void PersThiefManager::AddThief(Pers* thief)
{
    if (auto* own = dynamic_cast<PersRunThief*>(thief))
        mThiefList.push_back(own);
    else
        Corvane::LogWrite("PersThiefManager::AddThief: not a thief");
}

void PersThiefManager::ClearCellsBelowStarts()
{
    Level* level = Level::GetSingletonPtr();
    if (GameField* field = level ? level->GetGameField() : nullptr)
        for (const ThiefStart& start : mStartTemplate)
            field->SetObjectCode(int32_t(start.i), int32_t(start.j + 1), 0);
}

void PersThiefManager::Rearm(uint8_t minutes, uint8_t seconds)
{
    for (const ThiefStart& entry : mStartTemplate) {
        // Example: template 1:50 re-armed at clock 2:20 gives 3:70, carried to 4:10; one carry
        // covers it while both seconds are below 60.
        uint32_t m = uint32_t(entry.minutes) + minutes;
        uint32_t s = uint32_t(entry.seconds) + seconds;
        if (s > 59) {
            m += 1;
            s -= 60;
        }
        // A clock past what a save can hold keeps the latest time it can.
        if (m > kMaxClock) {
            m = kMaxClock;
            s = std::min<uint32_t>(s, 59);
        }
        mStartShelfList.push_back(ThiefStart{entry.i, entry.j, uint8_t(m), uint8_t(s)});
    }
}

void PersThiefManager::Start(const ThiefStart& start)
{
    // With no thief off the field, nothing starts, yet Update still removes the start.
    PersRunThief* thief = FindIdleThief();
    if (!thief)
        return;
    thief->SetActive(true);
    thief->SetIJ(int32_t(start.i), int32_t(start.j));
    thief->SetDirection(start.i < kFaceRightBefore ? Pers::kRight : Pers::kLeft);
    thief->SetAnimation("firstrun", Pers::kKeepDirection);
    PlayGameSound("start_thief");
    // Counts the runs actually started, not the starts that came due.
    ++mStartCount;
}

void PersThiefManager::Update(uint8_t minutes, uint8_t seconds, float eltime)
{
    // Only an empty schedule advances the timer; after 17 s of emptiness the whole template is
    // appended, shifted by the clock at that moment.
    if (mStartShelfList.empty()) {
        mRearmTimer += eltime;
        if (mRearmTimer > kRearmDelay) {
            Rearm(minutes, seconds);
            mRearmTimer = 0.0f;
        }
        return;
    }
    // The first due start in list order is taken, not the earliest time. Other due starts wait for
    // later calls.
    const auto due = std::find_if(mStartShelfList.begin(), mStartShelfList.end(),
                                  [&](const ThiefStart& start) { return IsDue(start, minutes, seconds); });
    if (due == mStartShelfList.end())
        return;
    Start(*due);
    Corvane::LogTrace(" mStartShelfList.erase(it); ");
    mStartShelfList.erase(due);
}

Entity* PersThiefManager::PickShelf(uint8_t& side)
{
    side = 0;
    if (mPickList.size() == 0)
        mPickList = mShelfList;
    if (mPickList.size() == 0)
        return nullptr;
    // Random() is reduced modulo the list size; the entry drawn stays in mPickList.
    const ThiefPath& path = mPickList[uint32_t(Corvane::Random()) % uint32_t(mPickList.size())];
    side = path.side;
    return path.target;
}

bool PersThiefManager::IsCellFree(PersRunThief* thief) const
{
    int32_t i = 0, j = 0;
    thief->GetIJ(&i, &j);
    for (PersRunThief* other : mThiefList) {
        if (other == thief)
            continue;
        // Only a thief standing or stealing holds a cell. One walking through it, or waiting in
        // his bush, does not.
        const std::string& name = other->GetCurrentAnimation();
        if (name != "stand" && name != "stealing" && name != "stealing1")
            continue;
        int32_t oi = 0, oj = 0;
        other->GetIJ(&oi, &oj);
        if (oi == i && oj == j)
            return false;
    }
    return true;
}

PersRunThief* PersThiefManager::FindIdleThief() const
{
    // SetActive marks a thief on the field, so the first inactive one in the character manager's
    // order is taken.
    for (PersRunThief* thief : mThiefList)
        if (!thief->IsActive())
            return thief;
    return nullptr;
}

bool PersThiefManager::IsThiefInBush() const
{
    return std::any_of(mThiefList.begin(), mThiefList.end(), [](PersRunThief* thief) {
        const std::string& name = thief->GetCurrentAnimation();
        return name == "bush" || name == "bush1";
    });
}

void PersThiefManager::Save(SaveWriter& writer)
{
    // Field order must match Load: count, timer, then each start as i, j, minutes, seconds.
    writer.U32(mStartCount);
    writer.F32(mRearmTimer);
    writer.U32(uint32_t(mStartShelfList.size()));
    for (const ThiefStart& start : mStartShelfList) {
        writer.U32(start.i);
        writer.U32(start.j);
        writer.U8(start.minutes);
        writer.U8(start.seconds);
    }
}

void PersThiefManager::Load(SaveReader& reader)
{
    const uint32_t started = reader.U32();
    const float timer = reader.F32();
    const uint32_t count = reader.U32();
    // Pending starts are the level file's, re-armed: never more than it has.
    if (count > mStartTemplate.size() || !reader.CanHold(count, kStartBytes) || !std::isfinite(timer) || timer < 0.0f) {
        reader.Fail();
        return;
    }
    // Read into a local list, so a failed load leaves the manager unchanged.
    std::list<ThiefStart> starts;
    for (uint32_t k = 0; k < count; ++k) {
        ThiefStart start{};
        start.i = reader.U32();
        start.j = reader.U32();
        start.minutes = reader.U8();
        start.seconds = reader.U8();
        // A bad start marks the reader failed, but reading goes on, keeping the stream in step.
        // The list is dropped afterwards.
        if (start.i >= uint32_t(FieldGrid::kColumns) || start.j >= uint32_t(FieldGrid::kRows) || start.seconds > 59)
            reader.Fail();
        starts.push_back(start);
    }
    if (reader.Failed())
        return;
    mStartCount = started;
    mRearmTimer = timer;
    mStartShelfList = std::move(starts);
}
