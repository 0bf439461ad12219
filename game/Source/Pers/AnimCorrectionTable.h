#pragma once
// Where carried goods sit in a character's hand: a correction record per animation name and goods picture,
// read from a Lua table of entries {name = ..., data = {{id = ..., angle, sX, sY, pX, pY}, ...}}. Every
// character of a set reads the same table of its set's file: what was read is shared for as long as the
// file's text stays the same, and never changed.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Pers/CorrectionRecord.h"

class AnimCorrectionTable {
public:
    AnimCorrectionTable() = default;
    virtual ~AnimCorrectionTable() = default;

    // Reads the global table of the file; entries without a string "name", data entries without a numeric
    // "id" (rounded to the nearest whole number) are skipped, and a name or an id given twice keeps its
    // first. An empty file name is logged and reads nothing.
    void Load(const std::string& file, const std::string& table);
    // Null when the name or the id is not there; good until the next Load.
    const CorrectionRecord* Find(const std::string& name, int32_t id) const;
    size_t GetCount() const { return mRecords ? mRecords->size() : 0; }

    using Records = std::map<std::string, std::map<int32_t, CorrectionRecord>>;

private:
    std::shared_ptr<const Records> mRecords;
};
