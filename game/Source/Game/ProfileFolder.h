#pragma once
// What the per-user folder itself tells about the players, apart from the profile list: which ids have
// files there (a new player must never take one), who they are (each player's name file), and where a
// damaged file is set aside without covering an earlier copy.

#include <cstdint>
#include <map>
#include <set>
#include <string>

class ProfileFolder {
public:
    // A file that fails again and again keeps this many set-aside copies: "<name>.bad", "<name>.bad.1", ...
    static constexpr int kSetAsideCopies = 10;

    explicit ProfileFolder(std::string folder) : mFolder(std::move(folder)) {}

    // The id in a player's file name: "Save<id>_<kind>.dat" or "Save<id>_name.dat", also when set aside;
    // -1 for any other name. live: only for files in use, not set aside.
    static int64_t IdOfFile(const std::string& name, bool live = false);
    // Every id a file of the folder bears (set-aside ones too).
    std::set<uint32_t> Ids() const;
    // One past the highest of them; 0 for none.
    uint32_t NextFreeId() const;
    // Every id with a file in use, and the name its name file holds (empty when it has none that reads).
    std::map<uint32_t, std::u16string> Players() const;

    std::string NamePath(uint32_t id) const;
    // Where a damaged file goes: the first of "<path>.bad", "<path>.bad.1", ... not taken; the last once
    // all are, so that the earliest copies stay.
    static std::string SetAsidePath(const std::string& path);

private:
    std::string mFolder;
};
