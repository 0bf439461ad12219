#include "Game/SaveLoadManager.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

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
    // The names objects hold, in the level's order: the n-th named block was saved by the object that held
    // the n-th of them then.
    std::vector<uint32_t> names;
    for (SaveableObject* object : mObjects)
        if (const uint32_t* name = object->SavedName())
            names.push_back(*name);
    std::vector<std::pair<uint32_t*, uint32_t>> renamed;
    auto readInto = [&](SaveableObject* object) {
        const size_t start = reader.Tell();
        object->Load(reader);
        const size_t consumed = reader.Tell() - start;
        const uint32_t saved = reader.U32();
        if (reader.Failed() || saved != consumed) {
            reader.Fail();
            return false;
        }
        if (uint32_t* name = object->SavedName()) {
            renamed.push_back({name, *name});
            *name = names[renamed.size() - 1];
        }
        return true;
    };
    std::vector<SaveableObject*> objects(mObjects.begin(), mObjects.end());
    std::vector<bool> read(objects.size(), false);
    std::vector<size_t> waiting; // objects whose block may move, passed before their block came
    bool ok = true;
    size_t k = 0;
    std::optional<SaveReader::Mark> firstRefused; // what a moved object found where the level has it
    while (ok && k < objects.size()) {
        const SaveReader::Mark start = reader.GetMark();
        if (read[k] || readInto(objects[k])) {
            read[k] = true;
            ++k;
            continue;
        }
        const SaveReader::Mark refused = reader.GetMark();
        // The block may be that of a moved object: one passed already, or one still to come. Taken by it, the
        // object reads the next block.
        std::vector<size_t> candidates = waiting;
        for (size_t later = k + 1; later < objects.size(); ++later)
            if (!read[later] && objects[later]->BlockMayMove())
                candidates.push_back(later);
        bool taken = false;
        for (size_t c : candidates) {
            reader.Restore(start);
            if ((taken = readInto(objects[c]))) {
                read[c] = true;
                std::erase(waiting, c);
                break;
            }
        }
        if (taken)
            continue;
        if (objects[k]->BlockMayMove()) {
            // A moved object waits for its own block.
            if (!firstRefused)
                firstRefused = refused;
            reader.Restore(start);
            waiting.push_back(k++);
            continue;
        }
        reader.Restore(firstRefused.value_or(refused));
        ok = false;
    }
    // A moved object whose block never came: what it found where the level has it tells what the file is.
    if (ok && !waiting.empty()) {
        reader.Restore(*firstRefused);
        ok = false;
    }
    for (const auto& [name, own] : renamed)
        *name = own;
    return ok;
}
