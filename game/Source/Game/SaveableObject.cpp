#include "Game/SaveableObject.h"

#include "Game/SaveLoadManager.h"

SaveableObject::SaveableObject()
{
    if (SaveLoadManager* manager = _GetSaveLoadManager())
        manager->Register(this);
}

SaveableObject::~SaveableObject()
{
    // The registry may already be gone at shutdown; otherwise a destroyed object must not be saved.
    if (SaveLoadManager* manager = SaveLoadManager::GetSingletonPtr())
        manager->Unregister(this);
}
