/*
 * Reads one page entry: a "Pos" table of two numbers sets the position, then a "Data" table goes
 * to the subclass's LoadData. An entry that is not a table is ignored.
 */
#include "GUI/ViewItem.h"

#include "Script/LuaObject.h"
#include "Script/LuaStackGuard.h"

using namespace Corvane;

void ViewItem::Load(const LuaObject& entry)
{
    if (!entry.IsTable())
        return;
    LuaStackGuard guard(entry.GetState());
    LuaObject pos = entry.GetByName("Pos");
    float x = 0.0f, y = 0.0f;
    if (pos.IsTable() && pos.GetNumbers2(x, y))
        SetPosition(x, y);
    LuaObject data = entry.GetByName("Data");
    if (data.IsTable())
        LoadData(data);
}
