/*
 * Turns a level's text source into LevelFile::Contents and writes contents back as such a source.
 * Parse gets its lines from Tools::ParseTextSource and reads the backdrop first, because the
 * backdrop decides how tile tokens map to codes. It then reads every command in order, and each
 * grid command takes the next LevelFile::kRows lines as its rows. Print writes the same commands,
 * turning codes into tokens through the same TileLegend and names through LevelVocabulary.
 * DecorationAnchor and DecorationCell convert between grid cells and screen positions, and
 * Canonical reduces a source to its words for comparison.
 */
#include "LevelTool/LevelSource.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "LevelTool/LevelVocabulary.h"
#include "LevelTool/TileLegend.h"
#include "ToolKit/TextSource.h"
#include "ToolKit/ToolError.h"

namespace {

using Contents = LevelFile::Contents;

// Vertical offset of row 0's decoration anchor. Cell (2, 3) anchors at x = 64*2 = 128 and y = 24*3
// + 81 = 153.
constexpr float kAnchorY = 81.0f;
constexpr float kScreenWidth = 1024.0f;
constexpr float kScreenHeight = 768.0f;

// Tiles are looked up through the backdrop, because season tokens depend on it. Objects are looked
// up without it.
enum class GridKind { Tiles, Objects };

// Rejects empty text, a sign, leading spaces and any trailing character. A value that is too big
// for uint64_t makes from_chars report an error, and anything above limit also fails.
bool ParseUnsigned(const std::string& text, uint64_t limit, uint64_t& out)
{
    if (text.empty())
        return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out <= limit;
}

uint64_t Number(const Tools::SourceLine& line, size_t word, uint64_t limit, const char* what)
{
    uint64_t value = 0;
    if (!ParseUnsigned(line.Word(word, what), limit, value))
        line.Fail(std::string(what) + " must be a whole number from 0 to " + std::to_string(limit) + ", not '" +
                  line.Word(word, what) + "'");
    return value;
}

// from_chars also accepts forms such as "1e2", "inf" and "nan". This is why a decoration's
// position is checked again by DecorationPlaceFault.
float Real(const Tools::SourceLine& line, size_t word, const char* what)
{
    const std::string& text = line.Word(word, what);
    float value = 0.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        line.Fail(std::string(what) + " must be a number, not '" + text + "'");
    return value;
}

// "M:SS", each part a byte.
void Time(const Tools::SourceLine& line, size_t word, uint8_t& minutes, uint8_t& seconds)
{
    const std::string& text = line.Word(word, "a time M:SS");
    const size_t colon = text.find(':');
    uint64_t m = 0, s = 0;
    if (colon == std::string::npos || !ParseUnsigned(text.substr(0, colon), 255, m) ||
        !ParseUnsigned(text.substr(colon + 1), 255, s))
        line.Fail("a time is written M:SS (minutes and seconds up to 255 each), not '" + text + "'");
    minutes = uint8_t(m);
    seconds = uint8_t(s);
}

// Seconds are padded to two digits, so 2 and 5 print as "2:05", which Time reads back unchanged.
std::string TimeText(uint8_t minutes, uint8_t seconds)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%u:%02u", unsigned(minutes), unsigned(seconds));
    return text;
}

// A byte by its vocabulary name, "none" for 0 (where 0 means nothing), or "@N".
template <typename Lookup>
uint8_t Named(const Tools::SourceLine& line, size_t word, const char* what, Lookup lookup, bool none = true)
{
    const std::string& text = line.Word(word, what);
    uint8_t value = 0;
    if (none && text == "none")
        return 0;
    if (lookup(text, value))
        return value;
    uint64_t raw = 0;
    if (text.size() > 1 && text[0] == '@' && ParseUnsigned(text.substr(1), 255, raw))
        return uint8_t(raw);
    line.Fail("no " + std::string(what) + " is called '" + text + "'");
}

// Inverse of Named for printing. 0 becomes "none", and a value with no name, say 7, becomes "@7",
// which Named accepts again.
std::string NameOf(uint8_t value, const std::string& name)
{
    if (value == 0)
        return "none";
    return name.empty() ? "@" + std::to_string(value) : name;
}

// to_chars without a precision gives the shortest text that reads back to the same float. Real
// therefore restores exactly the value that was printed.
std::string FloatText(float value)
{
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, end);
}

// A decoration name must be a single source word made only of letters, digits and '_'. Empty and
// "none" are refused.
bool IsPlainName(const std::string& name)
{
    if (name.empty() || name == "none")
        return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

} // namespace

// Columns are 64 pixels apart and rows are 24 pixels apart.
void LevelSource::DecorationAnchor(int32_t i, int32_t j, float& x, float& y)
{
    x = float(64 * i);
    y = float(24 * j) + kAnchorY;
}

// Adding half a cell (32 and 12) before flooring rounds to the nearest anchor. For (150, 160):
// floor(182/64) = 2 and floor(91/24) = 3, giving cell (2, 3), which anchors at (128, 153).
// Positions left of or above the grid give negative cells.
Corvane::IJ LevelSource::DecorationCell(float x, float y)
{
    Corvane::IJ cell;
    cell.i = int32_t(std::floor((x + 32.0f) / 64.0f));
    cell.j = int32_t(std::floor((y - kAnchorY + 12.0f) / 24.0f));
    return cell;
}

// Returns an empty string when the position lies on the screen, edges included.
std::string LevelSource::DecorationPlaceFault(float x, float y)
{
    // Written so that NaN fails too.
    if (x >= 0.0f && x <= kScreenWidth && y >= 0.0f && y <= kScreenHeight)
        return "";
    return "a decoration stands on the 1024 x 768 screen, not at " + FloatText(x) + " " + FloatText(y);
}

// Any problem fails on the line where it is found. A missing backdrop or a missing required
// command throws a ToolError that names the file.
LevelFile::Contents LevelSource::Parse(const std::string& text, const std::string& file) const
{
    const std::vector<Tools::SourceLine> lines = Tools::ParseTextSource(text, file);
    Contents c;
    std::vector<std::string> seen;
    // seen records only the commands passed through once. The check for required commands at the
    // end relies on it.
    auto once = [&](const Tools::SourceLine& line) {
        for (const std::string& name : seen)
            if (name == line.Command())
                line.Fail("'" + line.Command() + "' is given twice");
        seen.push_back(line.Command());
    };
    size_t goals = 0;
    bool layersSeen[LevelFile::kLayers] = {};

    // at is advanced to the grid's last row, so the main loop's ++at resumes on the line after the
    // grid.
    auto readGrid = [&](size_t& at, LevelFile::Grid& grid, GridKind kind) {
        const Tools::SourceLine& head = lines[at];
        for (uint32_t j = 0; j < LevelFile::kRows; ++j) {
            if (++at >= lines.size())
                head.Fail("'" + head.Command() + "' needs 26 rows of 16 tokens; the source ends after " +
                          std::to_string(j));
            const Tools::SourceLine& row = lines[at];
            row.AllowOnly({});
            if (row.WordCount() != LevelFile::kColumns)
                row.Fail("row " + std::to_string(j) + " of '" + head.Command() + "' has " +
                         std::to_string(row.WordCount()) + " tokens, not 16");
            for (uint32_t i = 0; i < LevelFile::kColumns; ++i) {
                const std::string& token = row.Word(i, "a token");
                uint16_t code = 0;
                // A tile token's code depends on c.backdrop, which has already been read.
                const bool known = kind == GridKind::Tiles ? mLegend.TileCode(token, c.backdrop, code)
                                                           : mLegend.ObjectCode(token, code);
                auto fail = [&](const std::string& what) {
                    row.Fail("cell (" + std::to_string(i) + ", " + std::to_string(j) + "): " + what);
                };
                if (!known)
                    fail(std::string("the legend has no ") + (kind == GridKind::Tiles ? "tile" : "object") + " token '" +
                         token + "'");
                // Even a token the legend knows can map to a code above kLastTileCode, and such a
                // code is refused.
                if (kind == GridKind::Tiles && code > TileLegend::kLastTileCode)
                    fail(TileLegend::TileCodeFault(code));
                grid[Contents::Cell(i, j)] = code;
            }
        }
    };

    // The backdrop decides what the season tokens mean, so it is read first wherever it stands.
    for (const Tools::SourceLine& line : lines) {
        if (line.Command() != "backdrop")
            continue;
        // Catches a second backdrop line.
        once(line);
        line.AllowWords(1);
        // With none false, "none" is not taken as 0 here and must be found in the vocabulary or
        // fail.
        c.backdrop = Named(line, 1, "backdrop", LevelVocabulary::BackdropKind, false);
    }
    // Only backdrop lines have reached seen so far, so an empty seen means there was no backdrop
    // line.
    if (seen.empty())
        throw Tools::ToolError(file + ": the source names no backdrop");

    for (size_t at = 0; at < lines.size(); ++at) {
        const Tools::SourceLine& line = lines[at];
        const std::string& command = line.Command();
        line.AllowOnly({});
        if (command == "backdrop") {
            // Already read and recorded by the first pass. Calling once again here would report it
            // as given twice.
            continue;
        } else if (command == "gold" || command == "silver") {
            once(line);
            line.AllowWords(1);
            Time(line, 1, command == "gold" ? c.goldMinutes : c.silverMinutes,
                command == "gold" ? c.goldSeconds : c.silverSeconds);
        } else if (command == "money") {
            once(line);
            line.AllowWords(1);
            c.money = uint32_t(Number(line, 1, 0xFFFFFFFFu, "the money"));
        } else if (command == "goal") {
            // Goals fill the slots in the order they are written. A seventh goal fails.
            line.AllowWords(2);
            if (goals == LevelFile::kGoalSlots)
                line.Fail("a level has six goal slots");
            c.goals[goals].code = Named(line, 1, "goods", LevelVocabulary::GoodsCode);
            c.goals[goals].amount = uint32_t(Number(line, 2, 0xFFFFFFFFu, "the amount"));
            ++goals;
        } else if (command == "thief") {
            // "thief 1:30 at 4 7" stores the bytes {1, 30, 4, 7}. The column and row are limited
            // only to 255 here, not to the grid.
            line.AllowWords(4);
            if (line.Word(2, "'at'") != "at")
                line.Fail("a thief is written 'thief M:SS at I J'");
            LevelFile::ThiefCell thief;
            Time(line, 1, thief.bytes[0], thief.bytes[1]);
            thief.bytes[2] = uint8_t(Number(line, 3, 255, "the column"));
            thief.bytes[3] = uint8_t(Number(line, 4, 255, "the row"));
            c.thieves.push_back(thief);
            // Checked after the push, so the 256th thief fails.
            if (c.thieves.size() > 255)
                line.Fail("a level holds at most 255 thieves");
        } else if (command == "goods" || command == "customers") {
            // A goods or customers line with no words after the command gives an empty list.
            once(line);
            std::vector<uint8_t>& list = command == "goods" ? c.goods : c.customers;
            for (size_t word = 1; word < line.WordCount(); ++word)
                list.push_back(command == "goods" ? Named(line, word, "goods", LevelVocabulary::GoodsCode)
                                                  : Named(line, word, "customer", LevelVocabulary::CustomerByte));
            if (list.size() > 255)
                line.Fail("a list holds at most 255 entries");
        } else if (command == "layer") {
            line.AllowWords(1);
            // The limit kLayers - 1 keeps layer inside layersSeen and c.layers.
            const uint64_t layer = Number(line, 1, LevelFile::kLayers - 1, "the layer");
            if (layersSeen[layer])
                line.Fail("layer " + std::to_string(layer) + " is given twice");
            layersSeen[layer] = true;
            readGrid(at, c.layers[layer], GridKind::Tiles);
        } else if (command == "tiles" || command == "spare" || command == "objects") {
            once(line);
            line.AllowWords(0);
            readGrid(at, command == "tiles" ? c.tiles : command == "spare" ? c.spare : c.objects,
                command == "objects" ? GridKind::Objects : GridKind::Tiles);
        } else if (command == "decoration") {
            // Written as "decoration NAME on I J" or "decoration NAME at X Y", then optionally
            // "flag F", then "key K". The words are counted from the command at 0.
            LevelFile::Decoration d;
            d.name = line.Word(1, "a name");
            if (d.name.size() > LevelFile::kNameSize)
                line.Fail("a decoration's name has at most 60 characters");
            const std::string& where = line.Word(2, "'on I J' or 'at X Y'");
            if (where == "on") {
                // "on" takes a cell inside the grid and stores that cell's anchor, so it is
                // exactly what DecorationCell maps back to the same cell.
                const int32_t i = int32_t(Number(line, 3, LevelFile::kColumns - 1, "the column"));
                const int32_t j = int32_t(Number(line, 4, LevelFile::kRows - 1, "the row"));
                DecorationAnchor(i, j, d.x, d.y);
            } else if (where == "at") {
                d.x = Real(line, 3, "x");
                d.y = Real(line, 4, "y");
                if (const std::string fault = DecorationPlaceFault(d.x, d.y); !fault.empty())
                    line.Fail(fault);
            } else {
                line.Fail("a decoration stands 'on I J' (a cell) or 'at X Y' (a position)");
            }
            size_t word = 5;
            // The word count is checked first, so an absent optional word is never read.
            if (line.WordCount() > word && line.Word(word, "") == "flag") {
                d.flag = uint8_t(Number(line, word + 1, 255, "the flag"));
                word += 2;
            }
            if (line.WordCount() <= word || line.Word(word, "") != "key")
                line.Fail("a decoration ends with 'key K', its drawing order");
            const std::string& key = line.Word(word + 1, "the key");
            int64_t value = 0;
            // Parsed as int64_t so that values outside int32_t are reported instead of wrapping.
            // Negative keys are allowed.
            auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
            if (error != std::errc() || end != key.data() + key.size() || value < INT32_MIN || value > INT32_MAX)
                line.Fail("the key must be a whole number, not '" + key + "'");
            d.key = int32_t(value);
            line.AllowWords(word + 1);
            c.decorations.push_back(d);
        } else {
            line.Fail("unknown line '" + command + "'");
        }
    }
    // goal, thief, layer, goods, spare and decoration lines may be left out. The rest must appear.
    for (const char* required : {"gold", "silver", "money", "customers", "tiles", "objects"}) {
        bool found = false;
        for (const std::string& name : seen)
            found = found || name == required;
        if (!found)
            throw Tools::ToolError(file + ": the source has no '" + required + "'");
    }
    return c;
}

std::string LevelSource::Print(const LevelFile::Contents& c) const
{
    std::ostringstream out;
    const std::string backdrop = LevelVocabulary::BackdropName(c.backdrop);
    // A backdrop with no name prints as "@N", which Named reads back.
    out << "backdrop " << (backdrop.empty() ? "@" + std::to_string(c.backdrop) : backdrop) << "\n";
    out << "gold " << TimeText(c.goldMinutes, c.goldSeconds) << "\n";
    out << "silver " << TimeText(c.silverMinutes, c.silverSeconds) << "\n";
    out << "money " << c.money << "\n";
    // Only trailing empty slots are dropped, so slot positions survive. With slots {A, empty, B},
    // lastGoal is 3 and slot 1 prints as "goal none 0".
    size_t lastGoal = 0;
    for (size_t k = 0; k < c.goals.size(); ++k)
        if (c.goals[k].code != 0 || c.goals[k].amount != 0)
            lastGoal = k + 1;
    for (size_t k = 0; k < lastGoal; ++k)
        out << "goal " << NameOf(c.goals[k].code, LevelVocabulary::GoodsName(c.goals[k].code)) << " "
            << c.goals[k].amount << "\n";
    for (const LevelFile::ThiefCell& thief : c.thieves)
        out << "thief " << TimeText(thief.bytes[0], thief.bytes[1]) << " at " << unsigned(thief.bytes[2]) << " "
            << unsigned(thief.bytes[3]) << "\n";
    if (!c.goods.empty()) {
        out << "goods";
        for (uint8_t code : c.goods)
            out << " " << NameOf(code, LevelVocabulary::GoodsName(code));
        out << "\n";
    }
    // Always written, even when empty, because Parse requires a customers line.
    out << "customers";
    for (uint8_t byte : c.customers)
        out << " " << NameOf(byte, LevelVocabulary::CustomerName(byte));
    out << "\n";

    auto grid = [&](const std::string& head, const LevelFile::Grid& cells, GridKind kind) {
        // The extra line starting with '#' numbers the columns, and each row ends with '#' and its
        // row number.
        out << "\n" << head << "\n#   0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15\n";
        for (uint32_t j = 0; j < LevelFile::kRows; ++j) {
            std::string row;
            for (uint32_t i = 0; i < LevelFile::kColumns; ++i) {
                const uint16_t code = cells[Contents::Cell(i, j)];
                std::string token = kind == GridKind::Tiles ? mLegend.TileToken(code, c.backdrop) : mLegend.ObjectToken(code);
                if (i + 1 < LevelFile::kColumns)
                    token.resize(std::max<size_t>(token.size() + 1, 3), ' ');
                row += token;
            }
            out << "    " << row << "   # " << j << "\n";
        }
    };
    auto empty = [](const LevelFile::Grid& cells) {
        for (uint16_t code : cells)
            if (code != 0)
                return false;
        return true;
    };
    // Layers and spare are written only when they hold a nonzero code. Tiles and objects are
    // always written, since Parse requires them.
    for (uint32_t layer = 0; layer < LevelFile::kLayers; ++layer)
        if (!empty(c.layers[layer]))
            grid("layer " + std::to_string(layer), c.layers[layer], GridKind::Tiles);
    grid("tiles", c.tiles, GridKind::Tiles);
    if (!empty(c.spare))
        grid("spare", c.spare, GridKind::Tiles);
    grid("objects", c.objects, GridKind::Objects);

    if (!c.decorations.empty())
        out << "\n";
    for (const LevelFile::Decoration& d : c.decorations) {
        // Such a name could not be read back as a single word by Parse.
        if (!IsPlainName(d.name))
            throw Tools::ToolError("the decoration name '" + d.name + "' cannot be written in a source");
        out << "decoration " << d.name;
        const Corvane::IJ cell = DecorationCell(d.x, d.y);
        float x = 0.0f, y = 0.0f;
        DecorationAnchor(cell.i, cell.j, x, y);
        // "on I J" is used only when the position is exactly the anchor of a cell inside the grid.
        // (128, 153) prints as "on 2 3", but (130, 153) maps to the same cell, misses its anchor
        // and prints as "at 130 153".
        if (cell.i >= 0 && cell.i < int32_t(LevelFile::kColumns) && cell.j >= 0 && cell.j < int32_t(LevelFile::kRows) &&
            x == d.x && y == d.y)
            out << " on " << cell.i << " " << cell.j;
        else
            out << " at " << FloatText(d.x) << " " << FloatText(d.y);
        if (d.flag != 0)
            out << " flag " << unsigned(d.flag);
        out << " key " << d.key << "\n";
    }
    return out.str();
}

// Drops everything from the first '#' on each line, even inside a word. It joins words with single
// spaces and removes empty lines, so "  tiles   # grid" becomes "tiles".
std::string LevelSource::Canonical(const std::string& text)
{
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string word, kept;
        while (words >> word)
            kept += (kept.empty() ? "" : " ") + word;
        if (!kept.empty())
            out += kept + "\n";
    }
    return out;
}
