#pragma once
// Stand-in: the competitor boards' block at the end of the costs file: the current board index.

#include <cstdint>

#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

class ProgressBoardList {
public:
    void Reset() { mCurrent = 2; }
    void Save(SaveWriter& writer) const { writer.U32(mCurrent); }
    bool Load(SaveReader& reader)
    {
        uint32_t current = reader.U32();
        if (reader.Failed() || current > 2)
            return false;
        mCurrent = current;
        return true;
    }
    uint32_t mCurrent = 2;
};

// Set by the map to the boards it owns.
inline ProgressBoardList* gProgressBoardList = nullptr;
