/*
 * Translates between the level source's words and the numbers the level file stores, using three
 * fixed tables. The goods and customer tables are indexed by their number minus one, and the
 * backdrop table by the kind itself. Lookups by name scan a table through Find, then shift the
 * index to the number it stands for. Game goods codes reach a name only by way of a file code,
 * which is found by trying every file code through LevelFile::TranslateCode.
 */
#include "LevelTool/LevelVocabulary.h"

#include <iterator>

#include "Game/LevelFile.h"

namespace {

// By file code 1..20: the five crops, the products of the buildings, the goods only bought, and money.
const char* const kGoodsNames[] = {"carrot", "tomato", "potato", "sunflower", "wheat", "juice", "ketchup", "oil",
    "flour", "potato_sack", "bread", "fries", "dough", "eggs", "peanuts", "peanut_butter", "cream", "sandwich",
    "cake", "money"};

// One customer row: how many goods the customer wants in all, and the climbing it dislikes on the
// scale 0 to 3.
struct Customer {
    const char* name;
    uint8_t wanted;
    uint8_t dislike;
};
// By byte 1..14 (kinds 139..152).
const Customer kCustomerTable[] = {{"peasant", 2, 0}, {"girl", 1, 1}, {"prince", 2, 1}, {"sleeper", 1, 0},
    {"general", 1, 1}, {"smelly", 1, 0}, {"professor", 3, 0}, {"musician", 1, 1}, {"stout", 3, 2},
    {"princess", 3, 2}, {"silent", 1, 0}, {"fat", 2, 1}, {"countess", 4, 3}, {"grandma", 2, 3}};

const char* const kBackdropNames[] = {"spring", "summer", "autumn", "winter"};

// These keep each table as long as the count the header publishes, so adding a name without
// raising its count fails to compile.
static_assert(std::size(kGoodsNames) == LevelVocabulary::kGoodsCodes);
static_assert(std::size(kCustomerTable) == LevelVocabulary::kCustomerBytes);
static_assert(std::size(kBackdropNames) == LevelVocabulary::kBackdrops);

// Linear scan in which the first row whose name, as read by get, equals the word wins. out
// receives the 0-based index and is left untouched when nothing matches.
template <typename Name, size_t N, typename Get>
bool Find(const Name (&table)[N], const std::string& name, uint8_t& out, Get get)
{
    for (size_t k = 0; k < N; ++k) {
        if (name == get(table[k])) {
            out = uint8_t(k);
            return true;
        }
    }
    return false;
}

} // namespace

std::string LevelVocabulary::GoodsName(uint8_t fileCode)
{
    // File code 1 reads index 0, "carrot", and 20 reads "money"; 0 and anything above 20 give the
    // empty string.
    return fileCode >= 1 && fileCode <= kGoodsCodes ? kGoodsNames[fileCode - 1] : "";
}

std::string LevelVocabulary::CustomerName(uint8_t byte)
{
    return byte >= 1 && byte <= kCustomerBytes ? kCustomerTable[byte - 1].name : "";
}

std::string LevelVocabulary::BackdropName(uint8_t kind)
{
    return kind < kBackdrops ? kBackdropNames[kind] : "";
}

bool LevelVocabulary::GoodsCode(const std::string& name, uint8_t& fileCode)
{
    if (!Find(kGoodsNames, name, fileCode, [](const char* n) { return n; }))
        return false;
    // Turns the 0-based index into the 1-based file code, so "tomato", found at index 1, becomes
    // 2.
    ++fileCode;
    return true;
}

bool LevelVocabulary::CustomerByte(const std::string& name, uint8_t& byte)
{
    if (!Find(kCustomerTable, name, byte, [](const Customer& c) { return c.name; }))
        return false;
    ++byte;
    return true;
}

bool LevelVocabulary::BackdropKind(const std::string& name, uint8_t& kind)
{
    // Backdrop kinds start at 0, so the index is the kind as found, with no shift.
    return Find(kBackdropNames, name, kind, [](const char* n) { return n; });
}

uint8_t LevelVocabulary::FileCodeOf(uint8_t goodsCode)
{
    // A reverse lookup that tries every file code; the first one that translates to the goods code
    // wins. 0 can only mean "none" because file codes start at 1.
    for (uint8_t code = 1; code <= kGoodsCodes; ++code)
        if (LevelFile::TranslateCode(code) == goodsCode)
            return code;
    return 0;
}

std::string LevelVocabulary::NameOfGoods(uint8_t goodsCode)
{
    const uint8_t fileCode = FileCodeOf(goodsCode);
    // Falls back to the decimal number, so a goods code with no file code still prints as
    // something that can be read.
    return fileCode ? GoodsName(fileCode) : std::to_string(goodsCode);
}

uint8_t LevelVocabulary::WantedGoods(uint8_t byte)
{
    return byte >= 1 && byte <= kCustomerBytes ? kCustomerTable[byte - 1].wanted : 0;
}

uint8_t LevelVocabulary::ClimbingDislike(uint8_t byte)
{
    return byte >= 1 && byte <= kCustomerBytes ? kCustomerTable[byte - 1].dislike : 0;
}
