/*
 * Plays a named sound once through the sound manager singleton, when both exist.
 */
#include "GameSound.h"

#include "Sound/Sound.h"
#include "Sound/SoundManager.h"

void PlayGameSound(const std::string& name)
{
    Corvane::SoundManager* sounds = Corvane::SoundManager::GetSingletonPtr();
    if (Corvane::Sound* sound = sounds ? sounds->GetByName(name, false) : nullptr)
        sound->Play(false);
}
