#pragma once
// Where a level's objects go, read from its object grid: each entity with its cell, upgrade level, sale
// state, service side and worker, the rope columns for sale, the customers' queue places, the marker cells
// to clear, and what is missing or wrong. The level builds itself from the plan; the level tool checks
// levels with it. Pure: nothing is created here.

#include <cstdint>
#include <string>
#include <vector>

#include "Game/FieldGrid.h"
#include "Util/IJ.h"

class PlacementPlan {
public:
    enum class Kind : uint8_t { Storehouse, Garden, Building, Well, Shop, Signpost };

    // Service sides: where a character stands to use the object.
    static constexpr int8_t kSideUnset = -1;

    struct Placement {
        Kind kind;
        uint8_t type;        // the entity manager's type code (signposts 2 and 3, buildings 26..66)
        Corvane::IJ cell;    // where the entity is made
        uint8_t level;       // upgrade level
        bool forSale;
        int8_t serviceSide;  // 0 or 1, kSideUnset when no service cell decides it
        bool hasWorker;      // gardens (the gardener) and buildings
        bool workerActive;   // a worker marker stood above the entity
    };
    struct QueuePlace {
        Corvane::IJ marker;  // the cell that carried the place's code
        Corvane::IJ cell;    // where customers stand: the marker or the walkable cell below or above it
    };
    struct Problem {
        std::string message;
        bool refuses;        // the level cannot be played
    };

    static constexpr uint16_t kWorkerMarker = 69;
    static constexpr uint16_t kServiceCell = 78;
    static constexpr uint16_t kFirstQueuePlace = 79;
    static constexpr uint32_t kQueuePlaces = 5;

    explicit PlacementPlan(const FieldGrid& field);

    // Entities in the order the scan met them (row by row, left to right).
    const std::vector<Placement>& GetPlacements() const { return mPlacements; }
    // The top cells of the rope columns for sale, in scan order.
    const std::vector<Corvane::IJ>& GetRopeTables() const { return mRopeTables; }
    // Queue places in queue order; a marker with no walkable cell beside it gives none.
    const std::vector<QueuePlace>& GetQueuePlaces() const { return mQueue; }
    // Object cells that must read 0 once the level is built (used markers and queue places).
    const std::vector<Corvane::IJ>& GetClearedCells() const { return mCleared; }
    const std::vector<Problem>& GetProblems() const { return mProblems; }

    bool IsPlayable() const;
    // Raises every problem as a fatal check, in the order found; true when the level can be played.
    bool ReportProblems() const;
    // Writes 0 into the cleared cells.
    void ClearMarkers(FieldGrid& field) const;

private:
    void Scan();
    void PlaceAt(int32_t i, int32_t j);
    void AddPlacement(Kind kind, uint8_t type, int32_t i, int32_t j, uint8_t level, bool forSale);
    // Own end r first, then the other end l; first is the value when r's neighbour is the service cell.
    int8_t ServiceSide(int32_t r, int32_t l, int32_t j, int8_t first) const;
    bool TakeWorkerMarker(int32_t i, int32_t j);
    void FindQueuePlaces();
    void Clear(int32_t i, int32_t j);

    FieldGrid mField; // a working copy: the plan clears markers as it goes, as the level does
    std::vector<Placement> mPlacements;
    std::vector<Corvane::IJ> mRopeTables;
    std::vector<QueuePlace> mQueue;
    std::vector<Corvane::IJ> mCleared;
    std::vector<Problem> mProblems;
    uint32_t mBuildingCells = 0;
    bool mHasStorehouse = false;
    bool mHasShop = false;
    bool mHasSignpost[2] = {false, false};
};
