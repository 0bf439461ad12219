#include "Game/SaveLoadManager.h"

#include <algorithm>

#include "Game/SaveableObject.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

CORVANE_DEFINE_ACCESSOR_TAG(SaveLoadManager, "Game.exe")

SaveLoadManager::SaveLoadManager() { mObjects.SetName("SaveLoadManager::mObjects"); }

SaveLoadManager::~SaveLoadManager() { Clear(); }

void SaveLoadManager::Register(SaveableObject* object) { mObjects.push_back(object); }

void SaveLoadManager::Unregister(SaveableObject* object)
{
    auto found = std::find(mObjects.begin(), mObjects.end(), object);
    if (found != mObjects.end())
        mObjects.erase(found);
}

bool SaveLoadManager::Holds(const SaveableObject* object) const
{
    return std::find(mObjects.begin(), mObjects.end(), object) != mObjects.end();
}

void SaveLoadManager::Clear() { mObjects.clear(); }

void SaveLoadManager::SaveAll(SaveWriter& writer)
{
    for (SaveableObject* object : mObjects) {
        size_t start = writer.Tell();
        object->Save(writer);
        writer.U32(uint32_t(writer.Tell() - start));
    }
}

bool SaveLoadManager::LoadAll(SaveReader& reader)
{
    for (SaveableObject* object : mObjects) {
        size_t start = reader.Tell();
        object->Load(reader);
        size_t consumed = reader.Tell() - start;
        uint32_t saved = reader.U32();
        if (reader.Failed() || saved != consumed) {
            reader.Fail();
            return false;
        }
    }
    return true;
}
