/*
 * Holds the compiled cost records of every object type in a map keyed by id, plus the price table
 * of goods codes. FillRecords copies each BuiltInRecord into its map entry at construction and
 * again on each later call. Find hands out copies, while LogItem and ForEach expose the stored
 * records, which stay at fixed addresses because the set of ids never changes after the first
 * fill. The free Get functions look up one code in the goods table and return 0 outside it.
 */
#include "Game/TableCost.h"

#include <iterator>

#include "Log/LogManager.h"

CORVANE_DEFINE_ACCESSOR_TAG(TableCost, "Game.exe")

namespace {

// One type's compiled values; steps past maxLevel are zero from aggregate initialisation and are
// never read.
struct BuiltInRecord {
    uint8_t id;
    uint16_t maxLevel;
    uint16_t extra;
    uint8_t flag;
    // price / shopPrice for levels 0 to maxLevel.
    struct {
        uint32_t price;
        uint32_t shopPrice;
    } steps[5];
};

// The map shop names the types: rope, garden, storehouse, water well, shop, the eleven production
// buildings (mill, juicer, tomato, roaster, confectionery, bakery, oil, sandwich, dough, packing, fried
// potatoes), the shop's two shelves, the gardener, the boy, the fairy and the cage.
constexpr BuiltInRecord kRecords[] = {
    {1, 3, 2, 0, {{120, 80}, {300, 260}, {450, 655}, {700, 3500}}},
    {5, 4, 0, 1, {{120, 0}, {230, 125}, {300, 315}, {500, 790}, {850, 5100}}},
    {10, 3, 0, 1, {{400, 0}, {800, 130}, {2000, 16000}, {0, 19800}}},
    {14, 2, 0, 1, {{200, 0}, {500, 180}, {0, 1000}}},
    {17, 4, 0, 1, {{500, 0}, {1000, 160}, {2000, 4500}, {4000, 12000}, {0, 41500}}},
    {26, 2, 27, 0, {{910, 6150}, {1500, 10700}, {2500, 15600}}},
    {30, 2, 3, 0, {{190, 100}, {310, 180}, {520, 450}}},
    {34, 2, 5, 0, {{240, 150}, {400, 215}, {670, 545}}},
    {38, 2, 42, 0, {{4100, 27300}, {6900, 69400}, {11000, 121000}}},
    {42, 2, 34, 0, {{6500, 12900}, {10000, 32000}, {18000, 83000}}},
    {46, 2, 30, 0, {{4900, 8900}, {8200, 22600}, {14000, 57600}}},
    {50, 2, 15, 0, {{530, 950}, {900, 1660}, {1400, 2400}}},
    {54, 2, 51, 0, {{10000, 47800}, {18000, 100000}, {30000, 146000}}},
    {58, 2, 28, 0, {{2700, 7400}, {4600, 18800}, {7700, 39600}}},
    {62, 2, 10, 0, {{330, 370}, {550, 1380}, {980, 2000}}},
    {66, 2, 16, 0, {{1500, 1150}, {2500, 2900}, {4200, 4200}}},
    {130, 2, 0, 1, {{350, 0}, {850, 390}, {1800, 11300}}},
    {131, 2, 0, 0, {{350, 60}, {850, 1400}, {1800, 23900}}},
    {132, 2, 0, 1, {{70, 0}, {120, 60}, {250, 570}}},
    {133, 2, 3, 1, {{150, 0}, {300, 270}, {700, 3800}}},
    {134, 2, 16, 1, {{300, 0}, {750, 7800}, {1400, 14600}}},
    {138, 2, 0, 1, {{0, 0}, {0, 60}, {0, 6300}}},
};

// Sale price, purchase price and task price by code, from 'T' (84) to 128.
struct GoodsPrices {
    uint32_t sale;
    uint32_t purchase;
    uint32_t task;
};

// kGoodsPrices[i] belongs to code 84 + i, so its 45 entries cover codes 84 to 128.
constexpr uint8_t kFirstGoodsCode = 84;
const GoodsPrices kGoodsPrices[] = {
    {60, 90, 5},        // 84 'T'
    {75, 110, 10},      // 85 'U'
    {100, 150, 20},     // 86 'V'
    {165, 240, 40},     // 87 'W'
    {280, 420, 80},     // 88 'X'
    {210, 310, 70},     // 89 'Y'
    {0, 0, 110},        // 90 'Z'
    {0, 0, 150},        // 91 '['
    {270, 400, 90},     // 92 '\'
    {0, 0, 140},        // 93 ']'
    {0, 0, 180},        // 94 '^'
    {590, 880, 190},    // 95 '_'
    {0, 0, 310},        // 96 '`'
    {0, 0, 410},        // 97 'a'
    {1020, 1500, 340},  // 98 'b'
    {0, 0, 540},        // 99 'c'
    {0, 0, 1020},       // 100 'd'
    {370, 550, 120},    // 101 'e'
    {0, 0, 200},        // 102 'f'
    {0, 0, 260},        // 103 'g'
    {5500, 8200, 1800}, // 104 'h'
    {0, 0, 2900},       // 105 'i'
    {0, 0, 3900},       // 106 'j'
    {1700, 2500, 570},  // 107 'k'
    {0, 0, 920},        // 108 'l'
    {0, 0, 1200},       // 109 'm'
    {3100, 4600, 1100}, // 110 'n'
    {0, 0, 1600},       // 111 'o'
    {0, 0, 2100},       // 112 'p'
    {355, 710, 0},      // 113 'q'
    {1000, 2000, 0},    // 114 'r'
    {4600, 6900, 1500}, // 115 's'
    {0, 0, 2400},       // 116 't'
    {0, 0, 3200},       // 117 'u'
    {500, 1000, 0},     // 118 'v'
    {12000, 18000, 4000}, // 119 'w'
    {0, 0, 6000},       // 120 'x'
    {0, 0, 8000},       // 121 'y'
    {7300, 11000, 2400}, // 122 'z'
    {0, 0, 3900},       // 123 '{'
    {0, 0, 5100},       // 124 '|'
    {0, 0, 0},          // 125 '}'
    {0, 0, 15},         // 126 '~'
    {0, 0, 26},         // 127
    {0, 0, 36},         // 128
};

// Checked at compile time so that FillRecords, which reads steps[0] to steps[maxLevel], never runs
// past the five steps.
constexpr bool StepsFit()
{
    for (const BuiltInRecord& record : kRecords)
        if (record.maxLevel >= std::size(record.steps))
            return false;
    return true;
}
static_assert(StepsFit(), "a built-in record has more levels than steps");

const GoodsPrices* PricesOf(uint8_t code)
{
    // Unsigned arithmetic: a code below 84 wraps to a huge index, but the first test already
    // rejects it. Code 128 gives index 44, the last entry; 129 gives 45 and null.
    const size_t index = size_t(code) - kFirstGoodsCode;
    if (code < kFirstGoodsCode || index >= std::size(kGoodsPrices))
        return nullptr;
    return &kGoodsPrices[index];
}

} // namespace

TableCost::TableCost()
{
    FillRecords();
}

TableCost::~TableCost()
{
    mRecords.clear();
}

void TableCost::FillRecords()
{
    for (const BuiltInRecord& source : kRecords) {
        // operator[] creates the entry on the first fill only; later fills overwrite it in place,
        // which is what keeps the pointers from LogItem valid.
        CostRecord& record = mRecords[source.id];
        // Resetting first makes a refill start from the same state as the first fill, whatever the
        // map shop changed since.
        record = CostRecord();
        record.SetLevels(source.maxLevel, 0);
        // That is maxLevel + 1 steps: id 1, with maxLevel 3, adds its four price pairs.
        for (uint16_t level = 0; level <= source.maxLevel; ++level)
            record.AddStep(source.steps[level].price, source.steps[level].shopPrice);
        record.SetExtra(source.extra);
        record.SetFlag(source.flag);
    }
}

bool TableCost::Find(uint8_t id, CostRecord* out) const
{
    auto found = mRecords.find(id);
    // A null out also gives false, even for a known id.
    if (found == mRecords.end() || !out)
        return false;
    *out = found->second;
    return true;
}

CostRecord* TableCost::LogItem(uint8_t id)
{
    auto found = mRecords.find(id);
    if (found == mRecords.end())
        return nullptr;
    Corvane::LogTrace("PTR %i", int(found->second.GetMaxLevel()));
    // The pointer is into the map, so changes made through it are what later Find copies return.
    return &found->second;
}

uint32_t GetGoodsPrice(uint8_t code)
{
    const GoodsPrices* prices = PricesOf(code);
    // Codes in range whose entry is zero also give 0, for example the sale price of code 90.
    return prices ? prices->sale : 0;
}

uint32_t GetGoodsPriceHigh(uint8_t code)
{
    const GoodsPrices* prices = PricesOf(code);
    return prices ? prices->purchase : 0;
}

uint32_t GetGoodsValue(uint8_t code)
{
    const GoodsPrices* prices = PricesOf(code);
    return prices ? prices->task : 0;
}
