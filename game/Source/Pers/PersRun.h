#pragma once
// A character that walks the level field's grid (customers, helper boys, the gardener, the thief): sent to
// a cell, it asks the field for a route and follows it cell by cell, running left or right and turning the
// field's vertical connections into rope, ladder or teleport moves with their own animations and speeds.
// Its motion is its animations' own (each cycle carries it by the root's displacement). A walk's end is
// reported to the kind through EndPathAnimation; a click shows the route ahead with the path sparks.

#include <cstdint>
#include <vector>

#include "Pers/Pers.h"
#include "Util/IJ.h"

class GameField;

class PersRun : public Pers {
public:
    // Walkers are faster than the animations' authored pace.
    static constexpr float kWalkerSpeed = 2.4f;
    static constexpr float kDefaultOffsetUp = 12.0f;
    // Speed of the sparks along a shown route, units per second.
    static constexpr float kPathSpeed = 900.0f;
    // Rope kinds of the field's connections and how each scales the climber's speed.
    static constexpr float kRopeSpeed = 0.8f;
    static constexpr float kLadderSpeed = 1.2f;
    static constexpr float kFastLadderSpeed = 1.6f;
    // No route has more cells than the field.
    static constexpr uint32_t kMaxPathCells = 16 * 26;

    PersRun(uint8_t code, uint8_t type);
    ~PersRun() override;

    // The base's load, then "OffsetUp" of the skeleton's file (12 without one).
    void Load() override;
    // Starts the sparks along the route to the destination, when standing and no route is shown yet; the
    // rope marks its segments where the route changes row.
    void ShowPath() override;
    // Back to standing with no route, no work and nothing awaited.
    void SetActive(bool active) override;
    // The walker stands 35 to the right of the cell's corner and "OffsetUp" above it.
    void SetIJ(int32_t i, int32_t j) override;
    void GetIJ(int32_t* i, int32_t* j) override;
    // Waiting, or on the way.
    bool IsBusy() const override { return GetWaiting() != 0 || !mPath.empty(); }
    // "moveup" and "movedown" become the connection's own climb (rope, ladder, faster ladder) or the
    // teleport's jump; every name starts from the base speed.
    void SetAnimation(const std::string& name, uint8_t mode) override;
    // Routes to the destination. False, standing, when off the cell with no route (or no field); sent to
    // the cell it stands on, nothing is walked and nothing arrives (a helper re-sent to rest where he
    // rests goes on idling). A walker heading for the storehouse from its right stops one cell short (the
    // thief excepted).
    bool SendTo(Cell* dest, uint8_t action) override;
    // The animation, then the next step of the route.
    bool Update(float dt) override;
    // The route's end is reached; the kind decides what follows.
    virtual void EndPathAnimation(int32_t i, int32_t j) {}

    // EndPathAnimation at his cell, unless a walk is under way.
    bool ArriveHere() override;

    // Once at rest: a walker left on the shop's or the storehouse's cells steps aside to the nearest free
    // cell of its row. True once arrived.
    bool CheckArrival();

    // The cells still to visit, the next first.
    std::vector<Corvane::IJ>& GetPath() { return mPath; }
    const std::vector<Corvane::IJ>& GetDisplayPath() const { return mDisplayPath; }
    float GetOffsetUp() const { return mOffsetUp; }
    uint8_t GetWorkFlag() const { return mWorkFlag; }
    void SetWorkFlag(uint8_t flag) { mWorkFlag = flag; }
    uint8_t GetArrived() const { return mArrived; }
    uint8_t GetPathPaused() const { return mPathPaused; }
    void SetPathPaused(uint8_t paused) { mPathPaused = paused; }

    // The base's record, then the offset, the flags and both routes. A route longer than the field or with
    // a cell off it fails the reader.
    void Save(SaveWriter& writer) override;
    void Load(SaveReader& reader) override;

    // The level's field, or null.
    static GameField* Field();

private:
    // Up a teleport (step -1) or down it (+1) to the connection's last cell, dropping the route's cells
    // passed, then shows the effect at both ends and stands.
    void Teleport(int32_t i, int32_t j, int32_t step);
    // Faces the way the next cell of the route lies, when it lies to one side.
    void FaceNextCell(int32_t i);

    std::vector<Corvane::IJ> mPath;
    std::vector<Corvane::IJ> mDisplayPath;
    float mOffsetUp = 0.0f;
    uint8_t mWorkFlag = 0;
    uint8_t mArrived = 0;
    uint8_t mPathPaused = 0;
};
