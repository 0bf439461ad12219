/*
 * Keeps every achievement in a map keyed by id, which LoadData fills from the definitions script.
 * AddProgress is the one path that wins an achievement, and it updates the prize total, the won
 * counter and the changed flag. Save writes one 12-byte entry per defined achievement in map
 * order. Load first calls Reset, then validates the whole file before applying it. Reset also
 * reinitialises the reward window's queue.
 */
#include "GUI/AchievementSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Blank.h"
#include "Log/LogManager.h"
#include "Main.h"
#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"
#include "WindowManager.h"

using Corvane::LogWrite;

namespace {

constexpr const char* kDefinitionsFile = "AchievementGui.lua";
// Three 32-bit words: id, progress and state.
constexpr size_t kEntryBytes = 12;

// Clamps instead of wrapping: adding 5 to UINT32_MAX - 2 gives UINT32_MAX.
uint32_t SaturatingAdd(uint32_t a, uint32_t b) { return b > UINT32_MAX - a ? UINT32_MAX : a + b; }

// The "Id" of a definitions entry: a number that truncates to a whole number within 32 bits. False (the
// entry is dropped) for anything else: a negative id would otherwise stand for another achievement.
bool ReadId(const Corvane::LuaObject& entry, uint32_t& id)
{
    Corvane::LuaStackGuard guard(entry.GetState());
    const Corvane::LuaObject value = entry.GetByName("Id");
    if (!value.IsNumber())
        return false;
    const double whole = std::trunc(double(value.GetNumber()));
    if (!(whole >= 0.0 && whole <= double(UINT32_MAX)))
        return false;
    id = uint32_t(whole);
    return true;
}

} // namespace

AchievementSystem::AchievementSystem() = default;

AchievementSystem::~AchievementSystem() = default;

void AchievementSystem::LoadData()
{
    mAchievementsData.clear();
    const bool found = Corvane::LuaScript::ReadTable(kDefinitionsFile, "AchievementsData", [this](const Corvane::LuaObject& list) {
        Corvane::ForEachTableValue(list, [this](const Corvane::LuaObject& entry) {
            if (!entry.IsTable())
                return;
            // The record is filled before its id is checked, so an entry with a bad id is simply
            // discarded with it.
            auto record = std::make_unique<AchievementRecord>();
            record->LoadData(entry);
            uint32_t id = 0;
            if (!ReadId(entry, id)) {
                LogWrite("%s: an entry of AchievementsData without a whole Id from 0 up is left out", kDefinitionsFile);
                return;
            }
            // emplace does not overwrite, so a repeated id keeps the earlier record.
            if (!mAchievementsData.emplace(id, std::move(record)).second)
                LogWrite("%s: the Id %u is defined twice; the first stays", kDefinitionsFile, id);
        });
    });
    if (!found)
        LogWrite("%s: no table AchievementsData; no achievement is defined", kDefinitionsFile);
}

bool AchievementSystem::AddProgress(uint32_t id, uint32_t amount)
{
    AchievementRecord* record = GetAchievement(id);
    if (!record || record->IsWon())
        return false;
    const uint32_t progress = SaturatingAdd(record->GetProgress(), amount);
    // With a goal of 10 and progress at 8, adding 5 reaches 13. Progress is then set to 10 and the
    // achievement is won. A goal of 0 is won by any report, even one of 0.
    if (progress < record->GetMaxProgress()) {
        record->SetProgress(progress);
        return false;
    }
    record->SetProgress(record->GetMaxProgress());
    record->SetWon(true);
    // Clearing the announced bit lets the reward pop-up show this win.
    record->SetAnnounced(false);
    mPrizeTotal = SaturatingAdd(mPrizeTotal, record->GetPrize());
    mWonCounter = SaturatingAdd(mWonCounter, 1);
    mChanged = 1;
    return true;
}

void AchievementSystem::Save(SaveWriter& writer) const
{
    writer.U32(kFileVersion);
    writer.U32(mPrizeTotal);
    writer.U32(uint32_t(mAchievementsData.size()));
    for (const auto& [id, record] : mAchievementsData) {
        writer.U32(id);
        writer.U32(record->GetProgress());
        writer.U32(record->GetState());
    }
}

bool AchievementSystem::Load(SaveReader& reader)
{
    // Resetting first means that every early return below leaves all achievements cleared rather
    // than half loaded.
    Reset();
    struct Entry {
        uint32_t id, progress, state;
    };
    const uint32_t version = reader.U32();
    if (!reader.Failed() && version != kFileVersion) {
        LogWrite("Wrong vesrion");
        return false;
    }
    const uint32_t prizeTotal = reader.U32();
    const uint32_t count = reader.U32();
    std::vector<Entry> entries;
    // Entries are read only when the reader says it can hold that many 12-byte entries. Otherwise
    // the list stays empty and the Finished check below decides.
    if (reader.CanHold(count, kEntryBytes)) {
        entries.resize(count);
        for (Entry& entry : entries)
            entry = {reader.U32(), reader.U32(), reader.U32()};
    }
    if (!reader.Finished()) {
        LogWrite("The achievements file does not read whole (%zu bytes)", reader.Size());
        return false;
    }
    // The file never names an achievement twice; one that does is not the file that was written.
    std::vector<uint32_t> ids;
    for (const Entry& entry : entries)
        ids.push_back(entry.id);
    // A sorted copy of the ids lets adjacent_find detect any repeat. Nothing has been applied yet,
    // so rejecting the file changes no record.
    std::sort(ids.begin(), ids.end());
    if (const auto twice = std::adjacent_find(ids.begin(), ids.end()); twice != ids.end()) {
        LogWrite("The achievements file names the achievement %u twice", *twice);
        return false;
    }

    mPrizeTotal = prizeTotal;
    for (const Entry& entry : entries) {
        AchievementRecord* record = GetAchievement(entry.id);
        if (!record) {
            LogWrite("load not found mAchievementsData[%u]", entry.id);
            continue;
        }
        record->SetProgress(entry.progress);
        record->SetState(entry.state);
    }
    return true;
}

void AchievementSystem::Reset()
{
    for (auto& [id, record] : mAchievementsData) {
        record->SetProgress(0);
        record->SetState(0);
    }
    mPrizeTotal = 0;
    // With nothing won, the reward pop-up starts again from an empty queue.
    if (Main* main = Main::GetSingletonPtr())
        if (WindowManager* windows = main->GetWindowManager())
            if (Blank* rewards = windows->GetWindow(kRewardWindow))
                rewards->Init();
}

AchievementRecord* AchievementSystem::GetAchievement(uint32_t id) const
{
    const auto found = mAchievementsData.find(id);
    return found == mAchievementsData.end() ? nullptr : found->second.get();
}

void AchievementSystem::ResetWonFlags()
{
    for (auto& [id, record] : mAchievementsData)
        record->SetWon(false);
}

void AchievementSystem::WinNextAchievement()
{
    // The map runs in ascending id order, so the lowest id not yet won is chosen.
    for (auto& [id, record] : mAchievementsData) {
        if (!record->IsWon()) {
            record->SetWon(true);
            record->SetShelved(false);
            return;
        }
    }
}
