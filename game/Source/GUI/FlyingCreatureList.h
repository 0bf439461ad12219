#pragma once
// A flock of butterflies for a screen: the creatures, each loaded from a Lua table with its path, updated
// and drawn in creation order. While the list is not interactive (a window is open) the mouse does not
// scare them.

#include <cstdint>
#include <string>

#include "Util/SafeVector.h"
#include "Util/Vector3.h"

class FlyBody;

class FlyingCreatureList {
public:
    FlyingCreatureList();
    ~FlyingCreatureList();

    FlyingCreatureList(const FlyingCreatureList&) = delete;
    FlyingCreatureList& operator=(const FlyingCreatureList&) = delete;

    // count creatures of the creature table with the path table's points, at that scale; then every
    // creature of the list starts afresh.
    void Load(const std::string& file, const std::string& creatureTable, const std::string& pathTable, float scale,
              uint16_t count);
    void Start();
    void Update(float dt);
    void Draw();
    void SetInteractive(bool interactive) { mInteractive = interactive ? 1 : 0; }
    bool IsInteractive() const { return mInteractive != 0; }
    // A new landing point for creature index; false for an index past the flock or a point it has.
    bool AddPathPoint(uint32_t index, const Corvane::Vector3& point);

    size_t GetCount() const { return mCreatures.size(); }
    FlyBody& GetCreature(uint32_t i) { return *mCreatures[i]; }

private:
    Corvane::SafeVector<FlyBody*> mCreatures; // owned
    uint8_t mInteractive = 1;
};
