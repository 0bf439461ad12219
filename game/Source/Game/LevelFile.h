#pragma once
// A level file "levNN.lev": the bytes as stored (read back and written again unchanged) and what the level
// makes of them: backdrop kind, goals and goods in internal codes, valid thief cells and customer kinds.
// A file that cannot describe a playable level is refused as a whole, never half-read. No drawing here:
// the level tool links this too.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class LevelFile {
public:
    static constexpr uint32_t kColumns = 16;
    static constexpr uint32_t kRows = 26;
    static constexpr uint32_t kCells = kColumns * kRows;
    static constexpr uint32_t kGoalSlots = 6;
    static constexpr uint32_t kLayers = 3;
    static constexpr uint32_t kNameSize = 60;
    static constexpr uint32_t kDecorationSize = 73;
    // Every byte but the three lists and the decorations.
    static constexpr uint32_t kFixedSize = 5038;
    static constexpr uint32_t kMinCustomers = 9;
    // Customer bytes 1..14 name the customer kinds 139..152.
    static constexpr uint8_t kCustomerKinds = 14;
    static constexpr uint8_t kCustomerBase = 138;
    // The portrait row shows four customers at a time.
    static constexpr uint32_t kMinValidCustomers = 4;
    static constexpr uint8_t kMoneyGoal = 125;

    // A grid stored column by column: cell (i, j) at i * 26 + j.
    using Grid = std::array<uint16_t, kCells>;

    struct GoalSlot {
        uint8_t code = 0;
        uint32_t amount = 0;
    };
    // Four bytes handed to the thief manager as (b2, b3, b0, b1); b2 and b3 are the thief's cell.
    struct ThiefCell {
        std::array<uint8_t, 4> bytes{};
    };
    struct Decoration {
        std::string name; // at most 60 bytes
        float x = 0.0f;
        float y = 0.0f;
        uint8_t flag = 0;
        int32_t key = 0;
    };
    // Everything the file holds, field by field, as stored.
    struct Contents {
        uint8_t backdrop = 0;
        uint8_t goldMinutes = 0;
        uint8_t goldSeconds = 0;
        uint8_t silverMinutes = 0;
        uint8_t silverSeconds = 0;
        uint32_t money = 0;
        std::array<GoalSlot, kGoalSlots> goals{};
        std::vector<ThiefCell> thieves;
        std::vector<uint8_t> goods;
        std::vector<uint8_t> customers;
        std::array<Grid, kLayers> layers{};
        Grid tiles{};
        Grid spare{};
        Grid objects{};
        std::vector<Decoration> decorations;

        static size_t Cell(uint32_t i, uint32_t j) { return size_t(i) * kRows + j; }
    };

    struct Goal {
        uint8_t type;
        uint32_t amount;
    };
    struct Thief {
        uint32_t i;
        uint32_t j;
        uint8_t first;
        uint8_t second;
    };

    // "lev%02d.lev" of a 1-based level number.
    static std::string FileName(uint16_t level);
    // The file code of a goal or a goods entry (1..20) as a goods code, or the money goal; 0 for any
    // other code, logged.
    static uint8_t TranslateCode(uint8_t code);
    // The exact size of a file with these list lengths.
    static uint64_t ExpectedSize(uint64_t thieves, uint64_t goods, uint64_t customers, uint64_t decorations);

    // Reads "levNN.lev" through the file system; false (logged) when it is missing or refused.
    bool Load(uint16_t level);
    // Reads a file's bytes; name only labels the log lines. False when the file is refused: nothing of
    // it is then kept.
    bool Parse(const uint8_t* data, size_t size, const std::string& name);
    std::vector<uint8_t> Write() const;
    // Why the last Load or Parse refused the file ("" after success).
    const std::string& GetError() const { return mError; }

    const Contents& GetContents() const { return mContents; }
    // Takes contents to write or to interpret as if read; false (with the error) when they are refused.
    bool SetContents(const Contents& contents, const std::string& name);

    // What the level makes of the contents.
    uint8_t GetBackdropKind() const { return mContents.backdrop <= 3 ? mContents.backdrop : 0; }
    const std::vector<Goal>& GetGoals() const { return mMeaning.goals; }
    // Goods offered in the storehouse window, in internal codes.
    const std::vector<uint8_t>& GetGoods() const { return mMeaning.goods; }
    // One entry per customer of the line-up, as a character kind (139 and above).
    const std::vector<uint8_t>& GetCustomerKinds() const { return mMeaning.customerKinds; }
    const std::vector<Thief>& GetThieves() const { return mMeaning.thieves; }
    // Faults the level lives with (a short customer line-up): fatal checks the level raises when it loads,
    // after which loading goes on. The reader itself raises none, so that tools and fuzzing can read freely.
    const std::vector<std::string>& GetChecks() const { return mMeaning.checks; }
    void ReportChecks() const;
    uint16_t GetTile(uint32_t i, uint32_t j) const { return mContents.tiles[Contents::Cell(i, j)]; }
    uint16_t GetObjectCode(uint32_t i, uint32_t j) const { return mContents.objects[Contents::Cell(i, j)]; }

private:
    struct Meaning {
        std::vector<Goal> goals;
        std::vector<uint8_t> goods;
        std::vector<uint8_t> customerKinds;
        std::vector<Thief> thieves;
        std::vector<std::string> checks;
    };

    bool Refuse(const std::string& name, const std::string& fault);
    // What the level makes of contents; false (refused) when they cannot be written or played.
    bool Interpret(const Contents& contents, const std::string& name, Meaning& out);

    Contents mContents;
    Meaning mMeaning;
    std::string mError;
};
