#pragma once
// Where a character's carried goods sit in one animation for one goods picture: the goods bone's angle,
// its scale and its offset from its parent bone.

namespace Corvane {
class LuaObject;
}

class CorrectionRecord {
public:
    // Each of "angle", "sX", "sY", "pX", "pY" that the table holds as a finite number replaces its 0; an
    // object that is not a table is logged and changes nothing.
    void Load(const Corvane::LuaObject& table);

    float angle = 0.0f;
    float sX = 0.0f;
    float sY = 0.0f;
    float pX = 0.0f;
    float pY = 0.0f;
};
