/*
 * Writes and checks each profile file as a record of plain values, each starting with kVersion.
 * ReadRecord drives every reader: it checks the version, lets a parse lambda read into a fresh
 * record, and copies that record out only when nothing failed the reader. The users list and the
 * name file also end in a u64 byte sum. WriteSum appends that sum, and SummedBody checks it before
 * any field is parsed. Each Read consumes fields in exactly the order its Write puts them.
 */
#include "Game/ProfileFiles.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

namespace {

// The smallest profile record: an empty name and an id.
constexpr size_t kMinUsersRecord = 2 + 4;
// The smallest best-time record: an empty name, minutes and seconds.
constexpr size_t kMinTimeRecord = 4 + 4 + 4;
// Profile ids are list values, which are signed.
constexpr uint32_t kMaxProfileId = 0x7FFFFFFF;

std::u16string Capped(const std::u16string& name)
{
    // Cuts the name to its first kMaxNameUnits code units, so a written name is never refused for
    // length on reading.
    return name.size() > ProfileFiles::kMaxNameUnits ? name.substr(0, ProfileFiles::kMaxNameUnits) : name;
}

// A volume as stored: finite and within 0..1; a non-finite one fails the reader.
float ReadVolume(SaveReader& reader)
{
    float volume = reader.F32();
    if (!std::isfinite(volume)) {
        reader.Fail();
        return ProfileFiles::kDefaultVolume;
    }
    // For example, 1.5 reads as 1.0 and -0.2 as 0.0; only a non-finite value fails the file.
    return std::clamp(volume, 0.0f, 1.0f);
}

float WritableVolume(float volume)
{
    // A non-finite volume is written as the default, so a written file never holds a value
    // ReadVolume refuses.
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : ProfileFiles::kDefaultVolume;
}

// Every file starts with the version; parse reads the rest of the record, failing the reader on any value
// it rejects. out changes only when the record read whole (with whole: up to the file's last byte).
template <typename Record, typename Parse>
ProfileFiles::Verdict ReadRecord(SaveReader& reader, bool whole, Record& out, Parse parse)
{
    const uint32_t version = reader.U32();
    // Damaged here means the version itself could not be read. WrongVersion means a readable
    // version other than kVersion.
    if (reader.Failed())
        return ProfileFiles::Verdict::Damaged;
    if (version != ProfileFiles::kVersion)
        return ProfileFiles::Verdict::WrongVersion;
    // The record is value-initialised apart from out, so a parse that fails part-way leaves out as
    // it was.
    Record read{};
    parse(read);
    if (reader.Failed() || (whole && !reader.Finished()))
        return ProfileFiles::Verdict::Damaged;
    out = std::move(read);
    return ProfileFiles::Verdict::Good;
}

// A record closed by the u64 sum of its bytes: the reader of the bytes before the sum, or a failed one when
// the sum does not match.
SaveReader SummedBody(const SaveReader& reader, size_t smallest)
{
    const auto& bytes = reader.GetBytes();
    SaveReader failed;
    failed.Fail();
    // smallest is the least body size, not counting the 8-byte sum; a shorter file fails before
    // anything is read.
    if (bytes.size() < smallest + 8)
        return failed;
    const size_t body = bytes.size() - 8;
    uint64_t stored = 0;
    // The sum is stored little-endian in the last 8 bytes. For example, 06 followed by seven 00
    // bytes gives 6, which matches a body of 01 02 03.
    for (int i = 0; i < 8; ++i)
        stored |= uint64_t(bytes[body + i]) << (8 * i);
    if (ProfileFiles::ByteSum(bytes.data(), body) != stored)
        return failed;
    return SaveReader(bytes.data(), body);
}

void WriteSum(SaveWriter& writer, size_t start)
{
    const auto& bytes = writer.GetBytes();
    // The sum starts at the writer's position when the record began, so bytes already in the
    // writer are left out. This matches SummedBody, which sums everything before the stored sum.
    writer.U64(ProfileFiles::ByteSum(bytes.data() + start, bytes.size() - start));
}

} // namespace

uint64_t ProfileFiles::ByteSum(const uint8_t* bytes, size_t count)
{
    uint64_t sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += bytes[i];
    return sum;
}

void ProfileFiles::WriteUsers(SaveWriter& writer, const Users& users)
{
    const size_t start = writer.Tell();
    // Field order: version, next id, count and selected, then for each entry a u16 name length,
    // its units and its id.
    writer.U32(kVersion);
    writer.U32(users.nextProfileId);
    writer.U32(uint32_t(users.entries.size()));
    writer.U32(users.selected);
    for (const UsersEntry& entry : users.entries) {
        std::u16string name = Capped(entry.name);
        writer.U16(uint16_t(name.size()));
        writer.Units(name);
        writer.U32(entry.id);
    }
    WriteSum(writer, start);
}

ProfileFiles::Verdict ProfileFiles::ReadUsers(SaveReader& reader, Users& users)
{
    // The sum closes the file: check it before anything else is believed.
    SaveReader content = SummedBody(reader, 4 * 4);
    if (content.Failed())
        return Verdict::Damaged;
    return ReadRecord(content, true, users, [&content](Users& read) {
        read.nextProfileId = content.U32();
        const uint32_t count = content.U32();
        read.selected = content.U32();
        // The count is checked with CanHold at kMinUsersRecord bytes per entry before resize makes
        // that many entries.
        if (!content.CanHold(count, kMinUsersRecord) || read.nextProfileId > kMaxProfileId)
            return content.Fail();
        std::set<uint32_t> ids;
        read.entries.resize(count);
        for (UsersEntry& entry : read.entries) {
            const uint16_t length = content.U16();
            entry.name = content.Units(length, kMaxNameUnits);
            // Ids stay below kMaxProfileId, so the largest id plus one still fits. With ids 3 and
            // 7 and a stored next id of 5, the next id becomes 8.
            entry.id = content.U32();
            // Two profiles of one id would share, and delete, each other's files.
            if (entry.id >= kMaxProfileId || !ids.insert(entry.id).second)
                return content.Fail();
        }
        // A new profile must never take the id of a listed one: that would erase its files.
        if (!ids.empty())
            read.nextProfileId = std::max(read.nextProfileId, *ids.rbegin() + 1);
        // With three entries, a stored selection of 9 becomes 2; with an empty list it becomes 0.
        if (read.selected >= count)
            read.selected = count > 0 ? count - 1 : 0;
    });
}

void ProfileFiles::WriteName(SaveWriter& writer, const std::u16string& name)
{
    const size_t start = writer.Tell();
    const std::u16string capped = Capped(name);
    writer.U32(kVersion);
    writer.U16(uint16_t(capped.size()));
    writer.Units(capped);
    WriteSum(writer, start);
}

ProfileFiles::Verdict ProfileFiles::ReadName(SaveReader& reader, std::u16string& name)
{
    // The least body is the version and the u16 length; the name written is capped, so its length
    // is at most 256.
    SaveReader content = SummedBody(reader, 4 + 2);
    if (content.Failed())
        return Verdict::Damaged;
    return ReadRecord(content, true, name, [&content](std::u16string& read) {
        const uint16_t length = content.U16();
        read = content.Units(length, kMaxNameUnits);
    });
}

void ProfileFiles::WriteSettings(SaveWriter& writer, const Settings& settings)
{
    writer.U32(kVersion);
    writer.F32(WritableVolume(settings.soundVolume));
    writer.F32(WritableVolume(settings.musicVolume));
    writer.U8(settings.tutorial ? 1 : 0);
    writer.U8(settings.windowMode ? 1 : 0);
    writer.U8(settings.softwareCursor ? 1 : 0);
}

ProfileFiles::Verdict ProfileFiles::ReadSettings(SaveReader& reader, Settings& settings)
{
    // No byte sum guards this file. whole is true, so any byte after the last flag makes it
    // Damaged.
    return ReadRecord(reader, true, settings, [&reader](Settings& read) {
        read.soundVolume = ReadVolume(reader);
        read.musicVolume = ReadVolume(reader);
        read.tutorial = reader.Flag();
        read.windowMode = reader.Flag();
        read.softwareCursor = reader.Flag();
    });
}

void ProfileFiles::WriteProgress(SaveWriter& writer, const Progress& progress)
{
    writer.U32(kVersion);
    writer.U8(progress.mapHint ? 1 : 0);
    writer.U16(progress.reachedLevel);
    writer.I32(progress.money);
    writer.I32(progress.selectedSlot);
    for (uint8_t flag : progress.slotFlags)
        writer.U8(flag ? 1 : 0);
    for (int32_t result : progress.results)
        writer.I32(result);
}

ProfileFiles::Verdict ProfileFiles::ReadProgress(SaveReader& reader, Progress& progress)
{
    return ReadRecord(reader, true, progress, [&reader](Progress& read) {
        read.mapHint = reader.Flag();
        read.reachedLevel = reader.U16();
        read.money = reader.I32();
        read.selectedSlot = reader.I32();
        // Values from -1, the default, up to kSlotCount - 1 are accepted. reachedLevel and money
        // are taken as stored.
        if (read.selectedSlot < -1 || read.selectedSlot >= kSlotCount)
            reader.Fail();
        for (uint8_t& flag : read.slotFlags)
            flag = reader.Flag();
        for (int32_t& result : read.results) {
            result = reader.I32();
            // Each result must lie in -1..2, and one value out of range makes the whole file
            // Damaged.
            if (result < -1 || result > 2)
                reader.Fail();
        }
    });
}

void ProfileFiles::WriteCosts(SaveWriter& writer, const std::vector<CostState>& costs)
{
    writer.U32(kVersion);
    // No count is written; ReadCosts reads as many entries as maxLevels has.
    for (const CostState& cost : costs) {
        writer.U16(cost.level);
        writer.U8(cost.flag ? 1 : 0);
    }
}

ProfileFiles::Verdict ProfileFiles::ReadCosts(SaveReader& reader, const std::vector<uint16_t>& maxLevels,
                                              std::vector<CostState>& costs)
{
    // whole is false because another block follows the entries in the same file.
    return ReadRecord(reader, false, costs, [&reader, &maxLevels](std::vector<CostState>& read) {
        read.resize(maxLevels.size());
        for (size_t i = 0; i < read.size(); ++i) {
            // A stored level of 9 with a maximum of 5 reads as 5; the clamp never fails the
            // reader.
            read[i].level = std::min(reader.U16(), maxLevels[i]);
            read[i].flag = reader.Flag();
        }
    });
}

void ProfileFiles::WriteLevelHeader(SaveWriter& writer, const LevelHeader& header)
{
    writer.U32(kVersion);
    writer.I32(header.levelIndex);
    writer.U32(std::min(header.salesCounter, kMaxSalesCounter));
}

ProfileFiles::Verdict ProfileFiles::ReadLevelHeader(SaveReader& reader, LevelHeader& header)
{
    return ReadRecord(reader, false, header, [&reader](LevelHeader& read) {
        read.levelIndex = reader.I32();
        // The counter is clamped on writing and again here, so a stored 250 reads back as 100
        // without failing.
        read.salesCounter = std::min(reader.U32(), kMaxSalesCounter);
        // Only 0..kLastLevelIndex passes; the default of -1 is refused too.
        if (read.levelIndex < 0 || read.levelIndex > kLastLevelIndex)
            reader.Fail();
    });
}

void ProfileFiles::WriteTimeScores(SaveWriter& writer, const std::vector<TimeScoreItem>& scores)
{
    writer.U32(kVersion);
    for (const TimeScoreItem& score : scores) {
        std::u16string name = Capped(score.name);
        // Name lengths here are u32, unlike the u16 lengths of the other files, and kMinTimeRecord
        // counts 4 bytes for the length.
        writer.U32(uint32_t(name.size()));
        writer.Units(name);
        writer.U32(score.minutes);
        writer.U32(score.seconds);
    }
}

ProfileFiles::Verdict ProfileFiles::ReadTimeScores(SaveReader& reader, size_t count,
                                                   std::vector<TimeScoreItem>& scores)
{
    // count comes from the caller, and whole is true, so bytes past count entries make the file
    // Damaged.
    return ReadRecord(reader, true, scores, [&reader, count](std::vector<TimeScoreItem>& read) {
        if (!reader.CanHold(count, kMinTimeRecord))
            return;
        read.resize(count);
        for (TimeScoreItem& score : read) {
            const uint32_t length = reader.U32();
            score.name = reader.Units(length, kMaxNameUnits);
            score.minutes = reader.U32();
            score.seconds = reader.U32();
        }
    });
}
