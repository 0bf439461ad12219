#pragma once
// What the level map's corner board can be: the heroine's progress bar or the competitors' race. Each board
// builds its pictures once, starts afresh, advances by one step per newly completed level, and keeps its
// state in the player's costs file.

#include <cstdint>

class SaveReader;
class SaveWriter;

class ProgressBoard {
public:
    virtual ~ProgressBoard() = default;

    // The pictures, from "CompeteBoard.lua"; a board without them keeps its state and draws nothing.
    virtual void Load() = 0;
    // Start values.
    virtual void Init() = 0;
    // False while hidden.
    virtual bool Update(float dt) = 0;
    virtual void Draw() = 0;
    // One newly completed level.
    virtual void AdvanceLevel() = 0;
    virtual void Save(SaveWriter& writer) const = 0;
    // Back to the start, then (with a reader) the saved state. False when the record cannot be trusted: the
    // board is then at its start and the caller decides what else to drop.
    virtual bool LoadState(SaveReader* reader) = 0;

    void SetShown(uint8_t shown) { mShown = shown; }
    uint8_t IsShown() const { return mShown; }

protected:
    uint8_t mShown = 0;
};
