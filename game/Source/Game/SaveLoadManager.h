#pragma once
// The registry of the objects of the level in progress, in the order they were built. The level's block
// of the save file is each object's own bytes followed by their count, so that a reader can tell at once
// when the level it built does not match the one that was saved.

#include <cstdint>

#include "Util/SafeVector.h"
#include "Util/Singleton.h"

class SaveableObject;
class SaveReader;
class SaveWriter;

class SaveLoadManager : public Corvane::Singleton<SaveLoadManager> {
public:
    SaveLoadManager();
    ~SaveLoadManager() override;

    void Register(SaveableObject* object);
    // Nothing when the object is not registered.
    void Unregister(SaveableObject* object);
    bool Holds(const SaveableObject* object) const;
    void Clear();
    uint32_t GetCount() const { return uint32_t(mObjects.size()); }

    void SaveAll(SaveWriter& writer);
    // Stops at the first object whose block is not the length saved after it, or at the end of the data,
    // and returns false; the objects read before it keep what they read, so the caller must rebuild them.
    // A block an object refuses may be that of an object whose block may move (a signpost the level now
    // places elsewhere): that object takes it, and the objects' names (serials) are those they had when
    // saved while the blocks are read, so that the characters' errands find their objects.
    bool LoadAll(SaveReader& reader);

private:
    Corvane::SafeVector<SaveableObject*> mObjects;
};

SaveLoadManager* _GetSaveLoadManager();
