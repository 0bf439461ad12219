#pragma once
// The layouts of the profile files, as plain values: each record is written and parsed here without
// touching the game, so that a file is checked whole before any of it is applied. Every file starts with
// the save version; integers are little-endian, texts are UTF-16 code units after their length.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Game/LevelTables.h"

class SaveReader;
class SaveWriter;

class ProfileFiles {
public:
    static constexpr uint32_t kVersion = 877;
    // Longer names are cut on writing and refused on reading.
    static constexpr uint32_t kMaxNameUnits = 256;
    static constexpr int kSlotCount = 6;
    static constexpr int32_t kLastLevelIndex = kLevelCount - 1;
    static constexpr uint32_t kMaxSalesCounter = 100;
    static constexpr float kDefaultVolume = 0.7f;

    enum class Verdict { Good, WrongVersion, Damaged };

    // "Users.dat": the profile list and the id the next profile takes, closed by the sum of its bytes.
    struct UsersEntry {
        std::u16string name;
        uint32_t id = 0;
    };
    struct Users {
        uint32_t nextProfileId = 0;
        uint32_t selected = 0;
        std::vector<UsersEntry> entries;
    };

    // Kind 1.
    struct Settings {
        float soundVolume = kDefaultVolume;
        float musicVolume = kDefaultVolume;
        uint8_t tutorial = 1;
        uint8_t windowMode = 0;
        uint8_t softwareCursor = 0;
    };

    // Kind 5.
    struct Progress {
        uint8_t mapHint = 0;
        uint16_t reachedLevel = 0;
        int32_t money = 0;
        int32_t selectedSlot = -1;
        std::array<uint8_t, kSlotCount> slotFlags{};
        std::array<int32_t, kLevelCount> results{};
    };

    // Kind 3: one entry per cost record, in the table's id order.
    struct CostState {
        uint16_t level = 0;
        uint8_t flag = 0;
    };

    // Kind 4 up to the level's own block.
    struct LevelHeader {
        int32_t levelIndex = -1;
        uint32_t salesCounter = 0;
    };

    static uint64_t ByteSum(const uint8_t* bytes, size_t count);

    static void WriteUsers(SaveWriter& writer, const Users& users);
    // The whole file. The selection is brought into the list; an id at or past the next id raises it.
    static Verdict ReadUsers(SaveReader& reader, Users& users);

    static void WriteSettings(SaveWriter& writer, const Settings& settings);
    static Verdict ReadSettings(SaveReader& reader, Settings& settings);

    static void WriteProgress(SaveWriter& writer, const Progress& progress);
    static Verdict ReadProgress(SaveReader& reader, Progress& progress);

    // The version and the cost entries; the competitor boards' block follows.
    static void WriteCosts(SaveWriter& writer, const std::vector<CostState>& costs);
    // Reads one entry per maximum level given; a level past its maximum is taken as the maximum.
    static Verdict ReadCosts(SaveReader& reader, const std::vector<uint16_t>& maxLevels,
                             std::vector<CostState>& costs);

    // The version, the level index and the sales counter; the level's block follows.
    static void WriteLevelHeader(SaveWriter& writer, const LevelHeader& header);
    static Verdict ReadLevelHeader(SaveReader& reader, LevelHeader& header);

    // "Save<id>_name.dat": the player's name beside her files, closed by the sum of its bytes like the list,
    // so that a lost or damaged list can be made again from the files on disk.
    static void WriteName(SaveWriter& writer, const std::u16string& name);
    static Verdict ReadName(SaveReader& reader, std::u16string& name);

    // "Save0b.dat": the best time of every level, shared by all profiles.
    static void WriteTimeScores(SaveWriter& writer, const std::vector<TimeScoreItem>& scores);
    static Verdict ReadTimeScores(SaveReader& reader, size_t count, std::vector<TimeScoreItem>& scores);
};
