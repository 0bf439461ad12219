#pragma once
// The base of every object that is part of a saved level in progress: it joins the save registry when it
// is built and leaves it when it is destroyed, and writes and reads its own fields.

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
};
