/*
 * Loads a cost record from the cost table, resets its shop state, and reads one level's in-level
 * price.
 */
#include "Game/CostRecord.h"

#include "Game/TableCost.h"
#include "Log/LogManager.h"

void CostRecord::LoadFromTable(uint8_t id)
{
    TableCost* table = _GetTableCost();
    if (!table || !table->Find(id, this))
        Corvane::LogWrite("Don't find cost");
}

void CostRecord::Clear()
{
    mSteps.clear();
    mExtra = 0;
    mFlag = 0;
}

uint16_t CostRecord::GetStepValue(uint16_t level) const
{
    if (mSteps.empty())
        return 0;
    // A level past the steps is clamped to the last step: with 3 steps, level 7 reads step 2.
    const size_t step = level < mSteps.size() ? level : mSteps.size() - 1;
    return uint16_t(mSteps[step].price & 0xFFFFu);
}
