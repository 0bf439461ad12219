/*
 * Parses a profile folder's file names to tell which player ids are taken or in use, reads each
 * in-use player's name file, and picks where a damaged file is set aside. Ids, NextFreeId and
 * Players all depend on the pattern IdOfFile accepts, so changing it changes all three.
 */
#include "Game/ProfileFolder.h"

#include "Game/ProfileFiles.h"
#include "Platform/DurableFile.h"
#include "Util/SaveReader.h"

namespace {

constexpr int64_t kMaxProfileId = 0x7FFFFFFF;

// Length of the digit run at pos, capped at 10 so that any parsed id fits an int64_t; 0 when pos
// is at or past the end.
size_t Digits(const std::string& text, size_t pos)
{
    size_t end = pos;
    while (end < text.size() && end - pos < 10 && text[end] >= '0' && text[end] <= '9')
        ++end;
    return end - pos;
}

// ".dat", or a set-aside copy of it: ".dat.bad" or ".dat.bad.<n>".
bool DatEnding(const std::string& rest, bool live)
{
    if (rest == ".dat")
        return true;
    if (live || rest.compare(0, 8, ".dat.bad") != 0)
        return false;
    if (rest.size() == 8)
        return true;
    // A numbered copy needs the dot, at least one digit, and nothing but digits after it, so
    // ".dat.bad." and ".dat.bad.3x" fail.
    return rest[8] == '.' && rest.size() > 9 && Digits(rest, 9) == rest.size() - 9;
}

} // namespace

int64_t ProfileFolder::IdOfFile(const std::string& name, bool live)
{
    if (name.compare(0, 4, "Save") != 0)
        return -1;
    const size_t digits = Digits(name, 4);
    size_t pos = 4 + digits;
    if (digits == 0 || pos >= name.size() || name[pos] != '_')
        return -1;
    // Example: "Save12_3.dat" gives id 12, the kind "3" moves pos to 8, and the rest ".dat"
    // passes.
    const int64_t id = std::stoll(name.substr(4, digits));
    ++pos;
    const size_t kindDigits = Digits(name, pos);
    if (kindDigits > 0)
        pos += kindDigits;
    else if (name.compare(pos, 4, "name") == 0)
        pos += 4;
    else
        return -1;
    // The cap keeps the uint32_t casts in the callers in range and keeps NextFreeId's +1 from
    // wrapping.
    if (!DatEnding(name.substr(pos), live) || id >= kMaxProfileId)
        return -1;
    return id;
}

std::set<uint32_t> ProfileFolder::Ids() const
{
    std::set<uint32_t> ids;
    for (const std::string& name : Corvane::Platform::ListFolder(mFolder))
        if (const int64_t id = IdOfFile(name); id >= 0)
            ids.insert(uint32_t(id));
    return ids;
}

uint32_t ProfileFolder::NextFreeId() const
{
    const std::set<uint32_t> ids = Ids();
    return ids.empty() ? 0 : *ids.rbegin() + 1;
}

std::map<uint32_t, std::u16string> ProfileFolder::Players() const
{
    std::map<uint32_t, std::u16string> players;
    for (const std::string& name : Corvane::Platform::ListFolder(mFolder)) {
        const int64_t id = IdOfFile(name, true);
        // A player has several files, so each id is read once; the entry exists before the read,
        // so a failed open or read leaves the name empty.
        if (id < 0 || players.count(uint32_t(id)) != 0)
            continue;
        std::u16string& playerName = players[uint32_t(id)];
        SaveReader reader;
        if (reader.Open(NamePath(uint32_t(id))) == SaveReader::OpenResult::Ok)
            if (ProfileFiles::ReadName(reader, playerName) != ProfileFiles::Verdict::Good)
                playerName.clear();
    }
    return players;
}

std::string ProfileFolder::NamePath(uint32_t id) const
{
    return mFolder + "/Save" + std::to_string(id) + "_name.dat";
}

std::string ProfileFolder::SetAsidePath(const std::string& path)
{
    std::string aside = path + ".bad";
    for (int copy = 1; copy < kSetAsideCopies && Corvane::Platform::FileExists(aside); ++copy)
        aside = path + ".bad." + std::to_string(copy);
    return aside;
}
