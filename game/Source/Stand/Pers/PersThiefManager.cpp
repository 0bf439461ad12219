/*
 * Collects theft targets, thief pointers and the level file's thief start schedule. Each start is
 * kept twice: in mStarts, the pending list that is saved and loaded, and in mTemplate, the level
 * file's copy that bounds the loaded count and marks the cells to clear. CreateThiefCell also puts
 * a ThiefCellEntity into the level's entity manager and registers it as a target.
 */
#include "Pers/PersThiefManager.h"

#include <cmath>

#include "Entity/EntityManager.h"
#include "Game/GameField.h"
#include "Game/Level.h"
#include "Pers/ThiefCellEntity.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

namespace {

constexpr uint8_t kShop = 17;
constexpr size_t kStartBytes = 10;

// Null when no level exists or when the named part is not of the asked type.
template <typename Part>
Part* LevelPart(const char* name)
{
    Level* level = Level::GetSingletonPtr();
    return level ? dynamic_cast<Part*>(level->GetByName(name)) : nullptr;
}

} // namespace

void PersThiefManager::AddShelf(Entity* target)
{
    // A target of type kShop gets two entries, sides 1 and 2; any other target, null included,
    // gets one entry with side 0.
    if (target && target->GetType() == kShop) {
        mShelves.push_back(ThiefPath{target, 1});
        mShelves.push_back(ThiefPath{target, 2});
    } else {
        mShelves.push_back(ThiefPath{target, 0});
    }
}

void PersThiefManager::CreateThiefCell(uint32_t i, uint32_t j, uint8_t minutes, uint8_t seconds)
{
    mStarts.push_back(ThiefStart{i, j, minutes, seconds});
    mTemplate.push_back(ThiefStart{i, j, minutes, seconds});
    auto* entities = LevelPart<EntityManager>("EntityManager");
    // Without an entity manager the start is still recorded in both lists, but it gets no place on
    // the field and no target.
    if (!entities)
        return;
    auto* place = new ThiefCellEntity();
    entities->AddEntity(ThiefCellEntity::kType, place);
    place->SetIJ(int32_t(i), int32_t(j));
    AddShelf(place);
}

void PersThiefManager::ClearCellsBelowStarts()
{
    if (auto* field = LevelPart<GameField>("GameField"))
        for (const ThiefStart& start : mTemplate)
            field->SetObjectCode(int32_t(start.i), int32_t(start.j + 1), 0);
}

void PersThiefManager::Save(SaveWriter& writer)
{
    writer.U32(mStartCount);
    writer.F32(mRearmTimer);
    writer.U32(uint32_t(mStarts.size()));
    for (const ThiefStart& start : mStarts) {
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
    if (count > mTemplate.size() || !reader.CanHold(count, kStartBytes) || !std::isfinite(timer) || timer < 0.0f) {
        reader.Fail();
        return;
    }
    std::list<ThiefStart> starts;
    for (uint32_t k = 0; k < count; ++k) {
        ThiefStart start{};
        start.i = reader.U32();
        start.j = reader.U32();
        start.minutes = reader.U8();
        start.seconds = reader.U8();
        // An out-of-field cell fails the reader; the pending starts and timers are replaced only
        // if the whole record passed.
        if (start.i >= uint32_t(FieldGrid::kColumns) || start.j >= uint32_t(FieldGrid::kRows))
            reader.Fail();
        starts.push_back(start);
    }
    if (reader.Failed())
        return;
    mStartCount = started;
    mRearmTimer = timer;
    mStarts = std::move(starts);
}
