#include "GUI/NewCharacterDescription.h"

#include "Script/LuaObject.h"
#include "Script/LuaStackGuard.h"

namespace {

// Four numbers of the key into the rectangle; anything else leaves it as it was.
void ReadRect(const Corvane::LuaObject& table, const char* key, Corvane::Rect& rect)
{
    Corvane::LuaStackGuard guard(table.GetState());
    table.GetByName(key).GetNumbers4(rect.left, rect.top, rect.right, rect.bottom);
}

} // namespace

NewCharacterDescription::NewCharacterDescription(const Corvane::LuaObject& table)
{
    {
        Corvane::LuaStackGuard guard(table.GetState());
        Corvane::LuaObject description = table.GetByName("description");
        if (description.IsString())
            mDescription = description.GetString();
    }
    ReadRect(table, "iconRect", mIconRect);
    ReadRect(table, "walkTypeRect", mWalkTypeRect);
    ReadRect(table, "maxStuffRect", mMaxStuffRect);
}
