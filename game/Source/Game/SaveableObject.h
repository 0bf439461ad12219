#pragma once
// The base of every object that is part of a saved level in progress: it joins the save registry when it
// is built and leaves it when it is destroyed, and writes and reads its own fields.

#include <cstdint>

class SaveReader;
class SaveWriter;

class SaveableObject {
public:
    SaveableObject();
    virtual ~SaveableObject();

    SaveableObject(const SaveableObject&) = delete;
    SaveableObject& operator=(const SaveableObject&) = delete;

    // Both do nothing by default: such an object's block is empty.
    virtual void Save(SaveWriter& writer) {}
    virtual void Load(SaveReader& reader) {}
    // Its block may stand anywhere among the others' (a signpost, which a level laid out again may have moved
    // past other objects, and which holds nothing of where it stands).
    virtual bool BlockMayMove() const { return false; }
    // The number others' blocks name it by (a field object's serial), or null.
    virtual uint32_t* SavedName() { return nullptr; }
};
