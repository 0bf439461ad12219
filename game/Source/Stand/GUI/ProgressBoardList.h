#pragma once
// Stand-in for the competitor boards: their block of the costs file is empty until the boards exist.

#include <cstdint>

#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

class ProgressBoardList {
public:
    // The boards of a new profile.
    void Reset() { mCurrent = -1; }
    // The board the map shows from now on (the flag shows it at once: there is nothing to show yet).
    void SetCurrent(int32_t board, bool) { mCurrent = board; }
    int32_t GetCurrent() const { return mCurrent; }
    void Save(SaveWriter&) const {}
    bool Load(SaveReader&) { return true; }

private:
    int32_t mCurrent = -1;
};

// The map's boards, for the profile's costs file; null while there is no map.
inline ProgressBoardList* gProgressBoardList = nullptr;
