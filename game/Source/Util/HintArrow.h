#pragma once
// The bouncing arrow that points at the object the player should click next.

#include <memory>

#include "Util/Vector2.h"

class AniMeshContainer;

class HintArrow {
public:
    HintArrow();
    ~HintArrow();

    HintArrow(const HintArrow&) = delete;
    HintArrow& operator=(const HintArrow&) = delete;

    // Loads the arrow's mesh set, looping: the field's arrow, or a set of the same shape with its tip at the
    // same point (the upgrade shop's smaller one, which fits inside a card) or moved from it (the well's, whose
    // tip comes down on the well's roof below the point).
    void Load(const char* file = "hintarrow.mesh");
    void Update(float dt);
    // Draws the arrow so that its tip points at p (the field's arrow; a set may move its tip from p).
    void Draw(const Corvane::Vector2& p);

private:
    std::unique_ptr<AniMeshContainer> mSet;
};
