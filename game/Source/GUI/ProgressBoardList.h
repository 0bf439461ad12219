#pragma once
// The level map's two corner boards (the competitors' race and the heroine's bar), which of them shows, and
// their block at the end of the player's costs file.

#include <cstdint>
#include <memory>

#include "GUI/ProgressBoard.h"
#include "Util/SafeVector.h"

class CompeteBoard;
class WrennaProgressGui;
class SaveReader;
class SaveWriter;

class ProgressBoardList {
public:
    static constexpr int32_t kCompeteBoard = 0;
    static constexpr int32_t kWrennaBoard = 1;
    static constexpr int32_t kNone = 2;

    // Both boards exist from the start, without pictures until CreateBoards, so that a player's file can be
    // read and written before the map has loaded.
    ProgressBoardList();
    virtual ~ProgressBoardList();

    // The boards' pictures (the level map's load).
    void CreateBoards();
    void InitBoards();
    // Hides the board shown; shows the new one (none for kNone) and, with advance, moves it one level on.
    void SetCurrent(int32_t index, bool advance);
    int32_t GetCurrent() const { return mCurrent; }
    void Update(float dt);
    void Draw();

    void Save(SaveWriter& writer) const;
    // Both boards of a new player, none shown.
    void Reset();
    // The saved block; a block that cannot be trusted is logged once and leaves both boards at their start:
    // false.
    bool Load(SaveReader& reader);

    CompeteBoard& GetCompeteBoard();
    WrennaProgressGui& GetWrennaBoard();

private:
    int32_t mCurrent = kNone;
    Corvane::SafeVector<std::unique_ptr<ProgressBoard>> mBoards;
};

// The map's boards, for the profile's costs file; null while there is no map.
inline ProgressBoardList* gProgressBoardList = nullptr;
