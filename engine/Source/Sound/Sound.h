#pragma once
// One named sound of a sound list. An effect is decoded whole into a buffer that plays on up to "Cache"
// channels at once; music keeps its decoder and plays from a ring buffer that the sound thread keeps filled.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Corvane {

namespace Platform {
class AudioBuffer;
class AudioDevice;
} // namespace Platform

class SoundFile;

// A linear volume (0..1) as attenuation in hundredths of a decibel: -10000 for 0, 0 for 1.
int VolumeToAttenuation(float volume);

class Sound {
public:
    static constexpr int kGroupEffects = 0;
    static constexpr int kGroupMusic = 1;
    static constexpr uint32_t kRingBytes = 131072;
    static constexpr int kMaxChannels = 32;

    // Opens the Ogg Vorbis file through the file system. Music (group 1) streams; any other group is an effect.
    // A file that cannot be opened leaves the sound inert: it exists, and every call on it does nothing.
    Sound(Platform::AudioDevice* device, const std::string& fileName, int group, int channelCount);
    // The same over a decoder that is already open; null stands for a file that could not be opened.
    Sound(Platform::AudioDevice* device, std::unique_ptr<SoundFile> decoder, const std::string& fileName, int group,
          int channelCount);
    ~Sound();

    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Starts the first channel that is not playing; returns it, or -1 when none is free (or the sound is inert).
    int Play(bool loop);
    // Stops and rewinds every channel; a stream starts from the file's beginning at the next play.
    void Stop();

    // Every channel's own volume (0..1). False when a channel refused it.
    bool SetVolume(float volume);
    // The volume of the sound's group, applied on top of each channel's own volume.
    void SetGroupVolume(float volume);
    // A channel's own volume; -1 for an inert sound or a channel it does not have.
    float GetChannelVolume(int channel) const;
    bool ApplyChannelVolume(int channel, float ownVolume, float groupVolume, float fade);
    // Playback rate as a multiple of 44100 Hz.
    void SetFrequency(float multiple);
    // -1 full left .. 1 full right.
    void SetPan(float pan);

    // One pass of the sound thread: refills the ring up to the play cursor, and stops a stream that has played
    // to its end without loop.
    void UpdateStream();

    int GetGroup() const { return mGroup; }
    bool IsStreamed() const { return mStreamed; }
    bool IsInert() const;
    bool IsPlaying() const;
    int GetChannelCount() const { return mChannelCount; }
    const std::string& GetFileName() const { return mFileName; }
    // The channel's buffer (null for an empty channel); for inspection.
    Platform::AudioBuffer* GetChannelBuffer(int channel) const;
    // Bytes written into the ring since construction or the last stop.
    uint64_t GetWrittenBytes() const;

private:
    struct Channel {
        std::unique_ptr<Platform::AudioBuffer> buffer;
        float ownVolume = 0.0f;
    };

    // The *Locked steps run with mMutex held.
    int FindFreeChannel() const;
    bool ApplyChannelVolumeLocked(int channel, float ownVolume, float groupVolume, float fade);
    void StopLocked();
    // Rewinds a stream and fills its whole ring from the file's start.
    void RefillFromStart();
    bool FillBuffer(Platform::AudioBuffer& buffer, uint32_t offset, uint32_t bytes);

    // The decoder and the stream's state are shared by the main thread and the sound thread.
    mutable std::mutex mMutex;
    std::vector<Channel> mChannels;
    Platform::AudioDevice* mDevice = nullptr; // null: inert
    std::unique_ptr<SoundFile> mFile;         // kept for a stream only
    std::string mFileName;
    uint64_t mWritten = 0;
    int mChannelCount = 1;
    int mGroup = kGroupEffects;
    bool mLoop = false;
    bool mFillLoop = false; // the loop flag the ring was filled from its start with
    bool mPlaying = false;
    bool mStreamActive = false;
    bool mStreamed = false;
    float mGroupVolume = 0.0f;
    float mFade = 1.0f;
};

} // namespace Corvane
