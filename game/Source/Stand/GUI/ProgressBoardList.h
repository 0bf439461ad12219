#pragma once
// Stand-in for the competitor boards: their block of the costs file is empty until the boards exist.

#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

class ProgressBoardList {
public:
    // The boards of a new profile.
    void Reset() {}
    void Save(SaveWriter&) const {}
    bool Load(SaveReader&) { return true; }
};

// The map's boards, for the profile's costs file; null while there is no map.
inline ProgressBoardList* gProgressBoardList = nullptr;
