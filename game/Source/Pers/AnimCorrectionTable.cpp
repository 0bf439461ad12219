/*
 * Reads correction records from a Lua file's global table into a map by animation name and then by
 * id, which is never changed after it is built. Reads are cached per lowercased file name and
 * table name, together with the script's stamp, so characters loading the same unchanged file
 * share one map. Load takes the cached map, or reads the file and stores the result, and then
 * either adopts the map or merges it into a copy of the current one. Find looks up by name and
 * then by id.
 */
#include "Pers/AnimCorrectionTable.h"

#include <cmath>
#include <mutex>
#include <utility>

#include "Log/LogManager.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"
#include "Util/StringConvert.h"

using Corvane::LuaObject;

namespace {

// Always returns a fresh map; a global that is missing or is not a table gives an empty one. Each
// stack guard puts the Lua stack back as it was once its level of the walk ends.
std::shared_ptr<const AnimCorrectionTable::Records> ReadRecords(const std::string& file, const std::string& table)
{
    auto records = std::make_shared<AnimCorrectionTable::Records>();
    Corvane::LuaScript script;
    script.LoadFile(file);
    Corvane::LuaStackGuard guard(script.GetState());
    LuaObject entries = script.GetScriptGlobal(table);
    if (!entries.IsTable())
        return records;
    Corvane::ForEachTableValue(entries, [&records](const LuaObject& entry) {
        // An entry needs to be a table and to hold a string "name"; otherwise it adds nothing.
        if (!entry.IsTable())
            return;
        Corvane::LuaStackGuard entryGuard(entry.GetState());
        LuaObject name = entry.GetByName("name");
        if (!name.IsString())
            return;
        std::map<int32_t, CorrectionRecord> byId;
        Corvane::ForEachTableValue(entry.GetByName("data"), [&byId](const LuaObject& data) {
            if (!data.IsTable())
                return;
            Corvane::LuaStackGuard dataGuard(data.GetState());
            LuaObject id = data.GetByName("id");
            // Ids are goods pictures: whole numbers well inside 32 bits.
            const double value = id.IsNumber() ? double(id.GetNumber()) : NAN;
            // The bound keeps the rounded id inside int32_t. For example, 3.6 becomes 4, while
            // 2e9, NaN or a non-number is skipped.
            if (!std::isfinite(value) || std::fabs(value) > 1e9)
                return;
            CorrectionRecord record;
            record.Load(data);
            // emplace keeps the first record for an id. Ids 4 and 4.2 both round to 4, so the
            // second is dropped.
            byId.emplace(int32_t(std::lround(value)), record);
        });
        // A name that appears twice keeps its first entry's map, because emplace does not
        // overwrite.
        records->emplace(name.GetString(), std::move(byId));
    });
    return records;
}

// What each file's table held, with the stamp of the text it was read from. Characters load on the loading
// thread, tests and tools on others.
struct SharedRead {
    size_t stamp = 0;
    std::shared_ptr<const AnimCorrectionTable::Records> records;
};
// Guards gShared, since Load runs on more than one thread.
std::mutex gSharedLock;
std::map<std::pair<std::string, std::string>, SharedRead> gShared;

} // namespace

void AnimCorrectionTable::Load(const std::string& file, const std::string& table)
{
    if (file.empty()) {
        Corvane::LogWrite("Error loading file! file - %s", file.c_str());
        return;
    }
    // When the script cannot be stamped, the cache is neither read nor written, and every Load
    // reads the file again.
    size_t stamp = 0;
    const bool stamped = Corvane::LuaScript::Stamp(file, stamp);
    // The file name is lowercased, so two spellings of one path that differ only in case share an
    // entry; the table name keeps its case.
    const auto key = std::make_pair(Corvane::ToLower(file), table);
    std::shared_ptr<const Records> read;
    if (stamped) {
        std::lock_guard<std::mutex> lock(gSharedLock);
        auto found = gShared.find(key);
        // An entry with another stamp is stale. It is overwritten at the store below.
        if (found != gShared.end() && found->second.stamp == stamp)
            read = found->second.records;
    }
    // The read happens outside the lock. Two threads that miss at the same time both read, and the
    // later store replaces the earlier one.
    if (!read) {
        read = ReadRecords(file, table);
        if (stamped) {
            std::lock_guard<std::mutex> lock(gSharedLock);
            gShared[key] = {stamp, read};
        }
    }
    // An empty read leaves the records already held untouched.
    if (read->empty())
        return;
    // The first records that are not empty are adopted as they are shared, with no copy.
    if (!mRecords || mRecords->empty()) {
        mRecords = read;
        return;
    }
    // A second table: a copy of its own, in which what was read first keeps its place.
    auto merged = std::make_shared<Records>(*mRecords);
    // emplace skips names that are already present, so the earlier table wins on a clash.
    for (const auto& [name, byId] : *read)
        merged->emplace(name, byId);
    mRecords = std::move(merged);
}

const CorrectionRecord* AnimCorrectionTable::Find(const std::string& name, int32_t id) const
{
    // Null before any Load that found records.
    if (!mRecords)
        return nullptr;
    auto byName = mRecords->find(name);
    if (byName == mRecords->end())
        return nullptr;
    auto byId = byName->second.find(id);
    return byId == byName->second.end() ? nullptr : &byId->second;
}
