#pragma once
// Stand-in: the cost records by type id, with the built-in maximum levels and owned flags.

#include <cstdint>
#include <map>

#include "Game/CostRecord.h"
#include "Game/LevelTables.h"
#include "Util/Singleton.h"

class TableCost : public Corvane::Singleton<TableCost> {
public:
    TableCost() { FillRecords(); }
    void FillRecords()
    {
        static const struct { uint8_t id; uint16_t maxLevel; uint8_t flag; } kBuiltIn[] = {
            {1, 3, 0},   {5, 4, 1},   {10, 3, 1},  {14, 2, 1},  {17, 4, 1},  {26, 2, 0},  {30, 2, 0},  {34, 2, 0},
            {38, 2, 0},  {42, 2, 0},  {46, 2, 0},  {50, 2, 0},  {54, 2, 0},  {58, 2, 0},  {62, 2, 0},  {66, 2, 0},
            {130, 2, 1}, {131, 2, 0}, {132, 2, 1}, {133, 2, 1}, {134, 2, 1}, {138, 2, 1}};
        for (const auto& entry : kBuiltIn) {
            CostRecord& record = mRecords[entry.id];
            record = CostRecord();
            record.SetMaxLevel(entry.maxLevel);
            record.SetFlag(entry.flag);
        }
    }
    CostRecord* LogItem(uint8_t id)
    {
        auto found = mRecords.find(id);
        return found == mRecords.end() ? nullptr : &found->second;
    }
    template <typename Visit>
    void ForEach(Visit&& visit)
    {
        for (auto& [id, record] : mRecords)
            visit(id, record);
    }
    size_t GetCount() const { return mRecords.size(); }

private:
    std::map<uint8_t, CostRecord> mRecords;
};
