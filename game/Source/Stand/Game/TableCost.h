#pragma once
// Stand-in for the cost table and the per-level tables: no prices are needed before a level is played.

#include "Util/Singleton.h"

class TableCost : public Corvane::Singleton<TableCost> {
};

CORVANE_DECLARE_ACCESSOR(TableCost)

// Fills the per-level tables (bonuses and best times); nothing to fill yet.
inline void InitLevelTables() {}
