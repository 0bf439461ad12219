/*
 * Owns the audio device and every sound by name, builds sounds from the entries of a Lua sound
 * list, and applies the effects and music group volumes. Music that opened is also listed in
 * mStreams. A background thread walks that list every 50 ms under mStreamsMutex, and each Sound
 * takes its own lock too. The sound list read at setup is loaded before the thread starts. The
 * thread ends through mStopRequested and mWake, and Shutdown joins it before destroying the sounds
 * it points at.
 */
#include "Sound/SoundManager.h"

#include <chrono>
#include <cmath>

#include "Log/LogManager.h"
#include "Platform/Thread.h"
#include "Platform/AudioDevice.h"
#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Sound/Sound.h"

namespace Corvane {

CORVANE_DEFINE_ACCESSOR(SoundManager)

namespace {

constexpr std::chrono::milliseconds kThreadPeriod(50);

// "Cache" as a channel count: whole channels, at least one and at most Sound::kMaxChannels.
int ChannelCount(float cache)
{
    // NaN fails this test and gives 1. Example: 2.7 gives 2, and 40 gives 32.
    if (!(cache >= 1.0f))
        return 1;
    if (cache >= float(Sound::kMaxChannels))
        return Sound::kMaxChannels;
    return int(cache);
}

} // namespace

SoundManager::SoundManager(Platform::Window* window) : mDevice(Platform::AudioDevice::OpenSystem())
{
    SetUp(true);
}

SoundManager::SoundManager(std::unique_ptr<Platform::AudioDevice> device, bool runThread)
    : mDevice(std::move(device))
{
    SetUp(runThread);
}

SoundManager::~SoundManager()
{
    // The sounds hold a raw pointer to the device, so Shutdown destroys them before the device
    // goes.
    Shutdown();
    mDevice.reset();
}

void SoundManager::SetUp(bool runThread)
{
    // Without a device the volumes keep their defaults, no list is read and no thread starts.
    if (!mDevice) {
        LogWrite("Error DirectSoundCreate8");
        return;
    }
    // Silent until the player's settings give the volumes.
    mSoundVolume = 0.0f;
    mMusicVolume = 0.0f;
    LoadScript("audiolist.audio", "audiolist");
    if (runThread)
        mThread = Platform::StartThread(&SoundManager::ThreadMain, this);
}

void SoundManager::LoadScript(const std::string& fileName, const std::string& tableName)
{
    if (!mDevice)
        return;
    LuaScript script;
    script.LoadFile(fileName);
    // Made after LoadFile, so the guard pops only the global table pushed for the lookup below.
    LuaStackGuard guard(script.GetState());
    LuaObject table = script.GetGlobal(tableName);
    LogWrite("%s,%s", fileName.c_str(), tableName.c_str());
    if (table.IsTable())
        ReadScript(table);
}

void SoundManager::ReadScript(const LuaObject& table)
{
    LuaScript walker(table.GetState());
    LuaStackGuard guard(table.GetState());
    walker.PushNil();
    // Pop drops the value and keeps the key that Next needs. Entries that are not tables are
    // skipped, and sounds load in Lua's traversal order.
    while (walker.Next(table.GetIndex())) {
        LuaObject value(table.GetState(), walker.GetTop());
        if (value.IsTable())
            ReadEntry(value);
        walker.Pop();
    }
}

void SoundManager::ReadEntry(const LuaObject& entry)
{
    LuaStackGuard guard(entry.GetState());
    const LuaObject nameValue = entry.GetByName("Name");
    const std::string name = nameValue.IsString() ? nameValue.GetString() : std::string();
    if (name.empty()) {
        CORVANE_CHECK(false, "Name='' (SoundManager::ReadScript)");
        return;
    }
    const LuaObject fileValue = entry.GetByName("File");
    const std::string file = fileValue.IsString() ? fileValue.GetString() : std::string();
    if (file.empty()) {
        CORVANE_CHECK(false, "file='' (SoundManager::ReadScript)");
        return;
    }
    const LuaObject cache = entry.GetByName("Cache");
    const int channels = cache.IsNumber() ? ChannelCount(cache.GetNumber()) : 1;
    const LuaObject type = entry.GetByName("Type");
    // Only a Type of exactly 1 is music. A missing Type, another number or a non-number gives an
    // effect.
    const int group = type.IsNumber() && type.GetNumber() == 1.0f ? kGroupMusic : kGroupEffects;

    auto sound = std::make_unique<Sound>(mDevice.get(), file, group, channels);
    const LuaObject volume = entry.GetByName("Volume");
    if (volume.IsNumber()) {
        sound->SetVolume(volume.GetNumber());
        sound->SetGroupVolume(volume.GetNumber());
    }
    const LuaObject frequency = entry.GetByName("Frequency");
    if (frequency.IsNumber())
        sound->SetFrequency(frequency.GetNumber());
    const LuaObject pan = entry.GetByName("Pan");
    if (pan.IsNumber())
        sound->SetPan(pan.GetNumber());
    Add(std::move(sound), name);
}

void SoundManager::Add(std::unique_ptr<Sound> sound, const std::string& name)
{
    if (!sound) {
        CORVANE_CHECK(false, "sound==NULL (SoundManager::Add)");
        return;
    }
    LogTrace("Load Sound: %s", name.c_str());
    // A duplicate name keeps the first sound, and the new one is destroyed when this returns.
    if (mSounds.count(name) != 0) {
        CORVANE_CHECK(false, "File with the name " + name + " already exists." + " (SoundManager::Add)");
        return;
    }
    // The map owns the sound and its node does not move, so this pointer stays valid for mStreams.
    Sound* kept = sound.get();
    mSounds.emplace(name, std::move(sound));
    // Music whose file could not be opened stays in the map only: there is nothing to refill.
    if (kept->IsStreamed() && !kept->IsInert()) {
        std::lock_guard<std::mutex> lock(mStreamsMutex);
        mStreams.push_back(kept);
    }
}

Sound* SoundManager::GetByName(const std::string& name, bool assertIfMissing)
{
    if (!mDevice)
        return nullptr;
    auto it = mSounds.find(name);
    if (it != mSounds.end())
        return it->second.get();
    if (assertIfMissing)
        CORVANE_CHECK(false, "File not found " + name + " (SoundManager::GetByName)");
    else
        LogWrite("File not found: %s", name.c_str());
    return nullptr;
}

void SoundManager::SetVolume(int group, float volume)
{
    // Only music that opened gets the volume; music left out of mStreams does not. mSoundVolume
    // stands for every non-music group.
    if (group == kGroupMusic) {
        mMusicVolume = volume;
        std::lock_guard<std::mutex> lock(mStreamsMutex);
        for (Sound* stream : mStreams)
            stream->SetGroupVolume(volume);
        return;
    }
    mSoundVolume = volume;
    for (auto& [name, sound] : mSounds) {
        if (sound->GetGroup() == group)
            sound->SetGroupVolume(volume);
    }
}

float SoundManager::GetVolume(int group) const
{
    return group == kGroupMusic ? mMusicVolume : mSoundVolume;
}

void SoundManager::StopGroup(int group)
{
    for (auto& [name, sound] : mSounds) {
        if (sound->GetGroup() == group)
            sound->Stop();
    }
}

void SoundManager::SaveAndMuteVolumes()
{
    // A second call before RestoreVolumes saves the muted zeros.
    mSavedSoundVolume = mSoundVolume;
    mSavedMusicVolume = mMusicVolume;
    SetVolume(kGroupEffects, 0.0f);
    SetVolume(kGroupMusic, 0.0f);
}

void SoundManager::RestoreVolumes()
{
    // kNothingSaved, or any negative saved value, means there is nothing to restore. The reset
    // below makes a repeated call do nothing.
    if (mSavedSoundVolume < 0.0f || mSavedMusicVolume < 0.0f)
        return;
    SetVolume(kGroupEffects, mSavedSoundVolume);
    SetVolume(kGroupMusic, mSavedMusicVolume);
    mSavedSoundVolume = kNothingSaved;
    mSavedMusicVolume = kNothingSaved;
}

void SoundManager::UpdateStreams()
{
    // The lock is held for the whole pass, so adding a stream waits until the pass is over.
    std::lock_guard<std::mutex> lock(mStreamsMutex);
    for (Sound* stream : mStreams)
        stream->UpdateStream();
}

size_t SoundManager::GetStreamCount() const
{
    std::lock_guard<std::mutex> lock(mStreamsMutex);
    return mStreams.size();
}

void SoundManager::ThreadMain()
{
    std::unique_lock<std::mutex> lock(mWakeMutex);
    while (!mStopRequested) {
        // mWakeMutex is released during the pass so Shutdown can set the flag meanwhile. The
        // predicated wait returns early on a stop and otherwise after 50 ms.
        lock.unlock();
        UpdateStreams();
        lock.lock();
        mWake.wait_for(lock, kThreadPeriod, [this] { return mStopRequested; });
    }
}

void SoundManager::Shutdown()
{
    if (mThread.joinable()) {
        {
            // The flag is set under the wake mutex before the notify, so a thread about to wait
            // cannot miss it.
            std::lock_guard<std::mutex> lock(mWakeMutex);
            mStopRequested = true;
        }
        mWake.notify_all();
        mThread.join();
    }
    {
        // Cleared only after the join, because the thread walks these raw pointers. Called again
        // from the destructor, this finds no thread and empty containers.
        std::lock_guard<std::mutex> lock(mStreamsMutex);
        mStreams.clear();
    }
    mSounds.clear();
}

} // namespace Corvane
