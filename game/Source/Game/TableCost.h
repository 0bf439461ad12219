#pragma once
// Every object type's prices and upgrade limits, compiled into the game: one record per type id, kept in
// ascending id order. Entities and helpers copy the record of their type; the map shop changes the stored
// records, and the profile keeps each record's shop level and owned flag. Beside it, the prices of goods.

#include <cstdint>
#include <map>

#include "Game/CostRecord.h"
#include "Game/LevelTables.h"
#include "Util/Singleton.h"

class TableCost : public Corvane::Singleton<TableCost> {
public:
    TableCost();
    ~TableCost() override;

    // Puts every record back to its built-in values. The records are reset where they stand, so pointers
    // handed out by LogItem stay valid across a profile switch.
    void FillRecords();
    // Copies the record of the id into *out; false (out untouched) for an unknown id.
    bool Find(uint8_t id, CostRecord* out) const;
    // The stored record of the id, for the map shop to change (logged); null for an unknown id.
    CostRecord* LogItem(uint8_t id);

    // Visits every record in ascending id order: visit(id, record). The set of records never changes.
    template <typename Visit>
    void ForEach(Visit&& visit)
    {
        for (auto& [id, record] : mRecords)
            visit(id, record);
    }
    template <typename Visit>
    void ForEach(Visit&& visit) const
    {
        for (const auto& [id, record] : mRecords)
            visit(id, record);
    }
    size_t GetCount() const { return mRecords.size(); }

private:
    std::map<uint8_t, CostRecord> mRecords;
};

CORVANE_DECLARE_ACCESSOR(TableCost)

// Goods and task codes: 0 for every code without a price.
// What a customer pays for one unit of goods.
uint32_t GetGoodsPrice(uint8_t code);
// What one unit costs in the storehouse's buy side.
uint32_t GetGoodsPriceHigh(uint8_t code);
// The level money a production task of this code takes.
uint32_t GetGoodsValue(uint8_t code);
