#include "Pers/AnimCorrectionTable.h"

#include <cmath>

#include "Log/LogManager.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"

using Corvane::LuaObject;

void AnimCorrectionTable::Load(const std::string& file, const std::string& table)
{
    if (file.empty()) {
        Corvane::LogWrite("Error loading file! file - %s", file.c_str());
        return;
    }
    Corvane::LuaScript script;
    script.LoadFile(file);
    Corvane::LuaStackGuard guard(script.GetState());
    LuaObject entries = script.GetScriptGlobal(table);
    if (!entries.IsTable())
        return;
    Corvane::ForEachTableValue(entries, [this](const LuaObject& entry) {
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
            if (!std::isfinite(value) || std::fabs(value) > 1e9)
                return;
            CorrectionRecord record;
            record.Load(data);
            byId.emplace(int32_t(std::lround(value)), record);
        });
        mRecords.emplace(name.GetString(), std::move(byId));
    });
}

const CorrectionRecord* AnimCorrectionTable::Find(const std::string& name, int32_t id) const
{
    auto byName = mRecords.find(name);
    if (byName == mRecords.end())
        return nullptr;
    auto byId = byName->second.find(id);
    return byId == byName->second.end() ? nullptr : &byId->second;
}
