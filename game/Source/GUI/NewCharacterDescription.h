#pragma once
// What the new-character window shows for one level: the description's string name and the parts of the
// pictures for the character, how he gets about and how many goods he handles at once.

#include <string>

#include "Util/Rect.h"

namespace Corvane {
class LuaObject;
}

class NewCharacterDescription {
public:
    // From a level's "newCharacter" table: "description", "iconRect", "walkTypeRect", "maxStuffRect". A
    // missing or mistyped key leaves the description empty or the rectangle all 0.
    explicit NewCharacterDescription(const Corvane::LuaObject& table);

    const std::string& GetDescription() const { return mDescription; }
    const Corvane::Rect& GetIconRect() const { return mIconRect; }
    const Corvane::Rect& GetWalkTypeRect() const { return mWalkTypeRect; }
    const Corvane::Rect& GetMaxStuffRect() const { return mMaxStuffRect; }

private:
    std::string mDescription;
    Corvane::Rect mIconRect;
    Corvane::Rect mWalkTypeRect;
    Corvane::Rect mMaxStuffRect;
};
