#pragma once
// The engine's single owner of audio: opens the sound output, loads the ".audio" sound lists into named
// sounds, keeps the effects and music volume groups, and runs the sound thread that keeps music streams filled.

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Util/Singleton.h"

namespace Corvane {

namespace Platform {
class AudioDevice;
class Window;
} // namespace Platform

class LuaObject;
class Sound;

class SoundManager : public Singleton<SoundManager> {
public:
    static constexpr int kGroupEffects = 0;
    static constexpr int kGroupMusic = 1;

    // Opens the machine's sound output for the window; without one the game runs silent.
    explicit SoundManager(Platform::Window* window);
    // Runs on the given device (null: silent). Tests may leave the sound thread out and step the streams
    // themselves with UpdateStreams.
    explicit SoundManager(std::unique_ptr<Platform::AudioDevice> device, bool runThread = true);
    ~SoundManager() override;

    // Reads one sound list: the global table `tableName` of the Lua file. Does nothing without a device.
    void LoadScript(const std::string& fileName, const std::string& tableName);
    // Creates a sound for every entry of a list table.
    void ReadScript(const LuaObject& table);
    // Takes the sound under the name; a null sound or a name already taken is a fatal check, and such a
    // sound is not kept. Music joins the streams unless its file could not be opened.
    void Add(std::unique_ptr<Sound> sound, const std::string& name);
    // The sound of that name, or null: silently without a device, else logged or (with the flag) a fatal check.
    Sound* GetByName(const std::string& name, bool assertIfMissing);

    // Group 1 is music, any other the effects.
    void SetVolume(int group, float volume);
    float GetVolume(int group) const;
    void StopGroup(int group);
    // Deactivation: keeps both group volumes and sets both groups to 0.
    void SaveAndMuteVolumes();
    // Reactivation: puts back the volumes kept at deactivation, if any.
    void RestoreVolumes();

    // One pass of the sound thread over the music streams.
    void UpdateStreams();
    // Ends the sound thread and destroys the sounds.
    void Shutdown();

    // The music streams the sound thread walks; for inspection.
    size_t GetStreamCount() const;
    Platform::AudioDevice* GetDevice() const { return mDevice.get(); }
    bool IsThreadRunning() const { return mThread.joinable(); }

private:
    static constexpr float kNothingSaved = -100.0f;

    void SetUp(bool runThread);
    void ReadEntry(const LuaObject& entry);
    void ThreadMain();

    std::unique_ptr<Platform::AudioDevice> mDevice;
    std::map<std::string, std::unique_ptr<Sound>> mSounds;
    // The music streams, in load order. A list loaded while the thread runs grows it: the thread walks it under
    // this lock.
    std::vector<Sound*> mStreams;
    mutable std::mutex mStreamsMutex;
    float mSoundVolume = 1.0f;
    float mMusicVolume = 1.0f;
    float mSavedSoundVolume = kNothingSaved;
    float mSavedMusicVolume = kNothingSaved;

    std::thread mThread;
    std::mutex mWakeMutex;
    std::condition_variable mWake;
    bool mStopRequested = false;
};

CORVANE_DECLARE_ACCESSOR(SoundManager)

} // namespace Corvane
