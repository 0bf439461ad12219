/*
 * Reads, checks and writes the little-endian level format. Parse walks the bytes with ByteCursor
 * into a local Contents and checks the total size against ExpectedSize before it reads any
 * decoration. It then hands the result to SetContents, where Interpret derives the Meaning: goals,
 * goods, customer kinds, thieves and checks. Contents and meaning are stored together only when
 * Interpret succeeds. Write emits the stored contents in the same field order that Parse reads, so
 * the two must change together.
 */
#include "Game/LevelFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "Log/ReportAssert.h"

namespace {

// Reads little-endian fields from a byte block; a read past the end fails and reads nothing.
class ByteCursor {
public:
    ByteCursor(const uint8_t* data, size_t size) : mData(data), mSize(size) {}

    size_t Position() const { return mPosition; }
    // This cannot underflow, because Bytes and List advance the position by at most what remains.
    size_t Remaining() const { return mSize - mPosition; }

    bool Bytes(void* out, size_t n)
    {
        if (n > Remaining())
            return false;
        // memcpy is skipped for a zero count, so an empty read needs no valid source or
        // destination.
        if (n)
            std::memcpy(out, mData + mPosition, n);
        mPosition += n;
        return true;
    }
    bool U8(uint8_t& out) { return Bytes(&out, 1); }
    bool U16(uint16_t& out)
    {
        uint8_t b[2];
        if (!Bytes(b, 2))
            return false;
        // Low byte first: the stored bytes 0x34 0x12 give 0x1234.
        out = uint16_t(b[0] | b[1] << 8);
        return true;
    }
    bool U32(uint32_t& out)
    {
        uint8_t b[4];
        if (!Bytes(b, 4))
            return false;
        out = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        return true;
    }
    bool F32(float& out)
    {
        uint32_t bits;
        if (!U32(bits))
            return false;
        // The four bytes are the float's bit pattern, copied rather than converted; PutF32 writes
        // them back the same way.
        std::memcpy(&out, &bits, 4);
        return true;
    }
    bool List(std::vector<uint8_t>& out, size_t n)
    {
        if (n > Remaining())
            return false;
        // When fewer than n bytes remain, this fails and leaves out untouched.
        out.assign(mData + mPosition, mData + mPosition + n);
        mPosition += n;
        return true;
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPosition = 0;
};

void PutU16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(uint8_t(v >> shift));
}

void PutF32(std::vector<uint8_t>& out, float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    PutU32(out, bits);
}

void PutGrid(std::vector<uint8_t>& out, const LevelFile::Grid& grid)
{
    for (uint16_t cell : grid)
        PutU16(out, cell);
}

// Cells are read in array order, which Contents::Cell makes column by column, matching PutGrid; a
// short read stops the loop part-way.
bool ReadGrid(ByteCursor& in, LevelFile::Grid& grid)
{
    for (uint16_t& cell : grid)
        if (!in.U16(cell))
            return false;
    return true;
}

// Goal and goods codes of the file, 1..20, in internal codes.
constexpr uint8_t kCodeTable[20] = {84, 85, 86, 87, 88, 89, 92, 95, 98, 101, 104, 107, 110, 113, 114, 115, 118, 119, 122, 125};

} // namespace

std::string LevelFile::FileName(uint16_t level)
{
    char name[32];
    // %02d pads to two digits: level 7 gives lev07.lev, and level 123 gives lev123.lev.
    std::snprintf(name, sizeof(name), "lev%02d.lev", int(level));
    return name;
}

uint8_t LevelFile::TranslateCode(uint8_t code)
{
    // Codes 1..20 index the table at code - 1; 0 and 21..255 are logged and give 0, which
    // Interpret drops.
    if (code >= 1 && code <= 20)
        return kCodeTable[code - 1];
    Corvane::LogWrite("НЕТ ТАКОГО ТИПА !!!");
    return 0;
}

uint64_t LevelFile::ExpectedSize(uint64_t thieves, uint64_t goods, uint64_t customers, uint64_t decorations)
{
    // kFixedSize is 9 header bytes, 6 goal slots of 5 bytes, 3 list counts, 6 grids of 416
    // two-byte cells and the 4-byte decoration count, 5038 in all. Each thief adds 4 bytes, each
    // goods or customer entry 1, and each decoration 73 (a 60-byte name, two floats, a flag and a
    // key). For example, 2 thieves, 5 goods, 9 customers and 1 decoration give 5133. The 64-bit
    // sums keep a count near 2^32 from wrapping.
    return kFixedSize + 4 * thieves + goods + customers + kDecorationSize * decorations;
}

bool LevelFile::Load(uint16_t level)
{
    const std::string name = FileName(level);
    Corvane::LogWrite("Load level %s", name.c_str());
    Corvane::FileData data;
    Corvane::FileSysManager* files = Corvane::FileSysManager::GetSingletonPtr();
    // A missing file system is treated the same as a missing file.
    if (!files || !files->FindFileData(name, data)) {
        Corvane::LogError("Level file %s is missing: the level is not played", name.c_str());
        mError = name + ": the file is missing";
        return false;
    }
    return Parse(reinterpret_cast<const uint8_t*>(data.GetData()), data.GetSize(), name);
}

bool LevelFile::Refuse(const std::string& name, const std::string& fault)
{
    // It always returns false, so every check can end with return Refuse(...); both the error and
    // the log line name the file.
    mError = name + ": " + fault;
    Corvane::LogWrite("Level file %s refused: %s", name.c_str(), fault.c_str());
    return false;
}

bool LevelFile::Parse(const uint8_t* data, size_t size, const std::string& name)
{
    ByteCursor in(data, size);
    // Everything is read into this local copy, so a refused file leaves the previously accepted
    // level in place.
    Contents c;
    auto ends = [&](const char* where) {
        return Refuse(name, "the file ends after " + std::to_string(size) + " bytes, inside " + where);
    };

    // Header order: backdrop, gold minutes and seconds, silver minutes and seconds, then the
    // 4-byte money.
    if (!in.U8(c.backdrop) || !in.U8(c.goldMinutes) || !in.U8(c.goldSeconds) || !in.U8(c.silverMinutes) ||
        !in.U8(c.silverSeconds) || !in.U32(c.money))
        return ends("the header");
    for (GoalSlot& slot : c.goals)
        if (!in.U8(slot.code) || !in.U32(slot.amount))
            return ends("the goals");

    uint8_t thieves = 0, goods = 0, customers = 0;
    if (!in.U8(thieves))
        return ends("the thief cells");
    // Each list is sized from its one-byte count, so it holds at most 255 entries.
    c.thieves.resize(thieves);
    for (ThiefCell& cell : c.thieves)
        if (!in.Bytes(cell.bytes.data(), 4))
            return ends("the thief cells");
    if (!in.U8(goods) || !in.List(c.goods, goods))
        return ends("the goods");
    if (!in.U8(customers) || !in.List(c.customers, customers))
        return ends("the customers");
    for (Grid& layer : c.layers)
        if (!ReadGrid(in, layer))
            return ends("the back-field layers");
    if (!ReadGrid(in, c.tiles) || !ReadGrid(in, c.spare) || !ReadGrid(in, c.objects))
        return ends("the grids");
    uint32_t decorations = 0;
    if (!in.U32(decorations))
        return ends("the decoration count");

    // The whole size must agree before a single decoration is read: a count that cannot fit is refused
    // rather than trusted.
    const uint64_t expected = ExpectedSize(thieves, goods, customers, decorations);
    // Trailing bytes are refused as well as missing ones, and the decoration count is checked
    // against the size before resize allocates for it.
    if (expected != size)
        return Refuse(name, std::to_string(size) + " bytes where its lists (" + std::to_string(decorations) +
                                " decorations) make " + std::to_string(expected));

    c.decorations.resize(decorations);
    for (Decoration& d : c.decorations) {
        char text[kNameSize];
        if (!in.Bytes(text, kNameSize) || !in.F32(d.x) || !in.F32(d.y) || !in.U8(d.flag))
            return ends("the decorations");
        uint32_t key = 0;
        if (!in.U32(key))
            return ends("the decorations");
        // The key's four bytes are taken as a signed value.
        d.key = int32_t(key);
        // The name ends at the first zero byte, or takes all 60 bytes when there is none.
        d.name.assign(text, strnlen(text, kNameSize));
    }
    return SetContents(c, name);
}

bool LevelFile::SetContents(const Contents& contents, const std::string& name)
{
    Meaning meaning;
    // Meaning is built aside; on refusal mContents and mMeaning keep their old values and only
    // mError changes, through Refuse.
    if (!Interpret(contents, name, meaning))
        return false;
    mContents = contents;
    mMeaning = std::move(meaning);
    mError.clear();
    return true;
}

bool LevelFile::Interpret(const Contents& c, const std::string& name, Meaning& out)
{
    // Lists the format cannot hold would be written wrongly.
    if (c.thieves.size() > 255 || c.goods.size() > 255 || c.customers.size() > 255)
        return Refuse(name, "a list holds more than 255 entries");
    if (c.decorations.size() > 0xFFFFFFFFu)
        return Refuse(name, "too many decorations");
    // A name over 60 bytes would be cut by Write, so it is refused rather than stored.
    for (const Decoration& d : c.decorations)
        if (d.name.size() > kNameSize)
            return Refuse(name, "the decoration name '" + d.name + "' is longer than 60 bytes");

    for (const GoalSlot& slot : c.goals) {
        // Code 0 marks an empty slot and is skipped silently; other unknown codes are logged by
        // TranslateCode and dropped.
        if (slot.code == 0)
            continue;
        // A goal of an unknown code could never be met: it is left out.
        uint8_t type = TranslateCode(slot.code);
        if (type != 0)
            out.goals.push_back(Goal{type, slot.amount});
    }
    for (uint8_t code : c.goods) {
        if (code == 0)
            continue;
        uint8_t type = TranslateCode(code);
        if (type != 0)
            out.goods.push_back(type);
    }

    // The 9 counts raw bytes, including zeros and unknown bytes; a short line-up only adds a check
    // and is not refused.
    if (c.customers.size() < kMinCustomers)
        out.checks.push_back("Нужно добавить 9 покупателей");
    for (uint8_t byte : c.customers) {
        if (byte == 0)
            continue;
        if (byte > kCustomerKinds) {
            Corvane::LogWrite("Level file %s: customer byte %u names no customer", name.c_str(), unsigned(byte));
            continue;
        }
        // Byte 1 gives kind 139 and byte 14 gives kind 152; 0 is skipped, and 15..255 are logged
        // and skipped.
        out.customerKinds.push_back(uint8_t(kCustomerBase + byte));
    }

    for (const ThiefCell& cell : c.thieves) {
        const auto& b = cell.bytes;
        // b2 is the column (below 16) and b3 the row (below 26); a cell outside the field is
        // logged and dropped, not refused.
        if (b[2] >= kColumns || b[3] >= kRows) {
            Corvane::LogWrite("Level file %s: thief cell (%u, %u) lies outside the field", name.c_str(), unsigned(b[2]),
                unsigned(b[3]));
            continue;
        }
        out.thieves.push_back(Thief{b[2], b[3], b[0], b[1]});
    }

    // Both refusals come after the filtering, so they count only entries that survived it.
    if (out.goals.empty())
        return Refuse(name, "it has no goal");
    // The portrait row needs four customers to show.
    if (out.customerKinds.size() < kMinValidCustomers)
        return Refuse(name, "it has " + std::to_string(out.customerKinds.size()) + " customers of known kinds, fewer than 4");
    return true;
}

void LevelFile::ReportChecks() const
{
    // Each check is raised as a failed CORVANE_CHECK_TAG; the list is not cleared, so a second
    // call raises the checks again.
    for (const std::string& check : mMeaning.checks)
        CORVANE_CHECK_TAG("Game.exe", false, check);
}

std::vector<uint8_t> LevelFile::Write() const
{
    const Contents& c = mContents;
    std::vector<uint8_t> out;
    // This reserves the exact size. The counts fit their one-byte fields because contents are
    // stored only through SetContents, which refuses longer lists.
    out.reserve(size_t(ExpectedSize(c.thieves.size(), c.goods.size(), c.customers.size(), c.decorations.size())));
    out.push_back(c.backdrop);
    out.push_back(c.goldMinutes);
    out.push_back(c.goldSeconds);
    out.push_back(c.silverMinutes);
    out.push_back(c.silverSeconds);
    PutU32(out, c.money);
    for (const GoalSlot& slot : c.goals) {
        out.push_back(slot.code);
        PutU32(out, slot.amount);
    }
    out.push_back(uint8_t(c.thieves.size()));
    for (const ThiefCell& cell : c.thieves)
        out.insert(out.end(), cell.bytes.begin(), cell.bytes.end());
    out.push_back(uint8_t(c.goods.size()));
    out.insert(out.end(), c.goods.begin(), c.goods.end());
    out.push_back(uint8_t(c.customers.size()));
    out.insert(out.end(), c.customers.begin(), c.customers.end());
    for (const Grid& layer : c.layers)
        PutGrid(out, layer);
    PutGrid(out, c.tiles);
    PutGrid(out, c.spare);
    PutGrid(out, c.objects);
    PutU32(out, uint32_t(c.decorations.size()));
    for (const Decoration& d : c.decorations) {
        // Zero-filled, so a short name is padded with zeros; longer names never get here, because
        // Interpret refuses them.
        char text[kNameSize] = {};
        std::memcpy(text, d.name.data(), std::min<size_t>(d.name.size(), kNameSize));
        out.insert(out.end(), text, text + kNameSize);
        PutF32(out, d.x);
        PutF32(out, d.y);
        out.push_back(d.flag);
        PutU32(out, uint32_t(d.key));
    }
    return out;
}
