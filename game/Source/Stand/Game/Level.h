#pragma once
// Stand-in: the level in play; its block of the saved level is its registry of saved objects.

#include "Game/SaveLoadManager.h"
#include "Util/Singleton.h"

class SaveReader;
class SaveWriter;

class Level : public Corvane::Singleton<Level> {
public:
    void SaveState(SaveWriter& writer) { mObjects.SaveAll(writer); }
    // False when the saved objects do not match the level's.
    bool LoadState(SaveReader& reader) { return mObjects.LoadAll(reader); }

private:
    SaveLoadManager mObjects;
};
