#pragma once
// One secondary sound buffer of 16-bit PCM: filled through locked ring regions, played once or in a loop by
// the mixer at its own volume, pan and frequency. Duplicates share the sample memory of their original.

#include <cstdint>
#include <memory>

#include "Platform/AudioFormat.h"

namespace Corvane::Platform {

class AudioMixer;

class AudioBuffer {
public:
    // Volume and pan are in hundredths of a decibel of attenuation; frequency in Hz.
    static constexpr int32_t kVolumeSilent = -10000;
    static constexpr int32_t kVolumeFull = 0;
    static constexpr int32_t kPanLeft = -10000;
    static constexpr int32_t kPanRight = 10000;
    static constexpr uint32_t kFrequencyMin = 100;
    static constexpr uint32_t kFrequencyMax = 200000;

    // A writable stretch of the buffer's memory.
    struct Region {
        uint8_t* data = nullptr;
        uint32_t bytes = 0;
    };

    ~AudioBuffer();
    AudioBuffer(const AudioBuffer&) = delete;
    AudioBuffer& operator=(const AudioBuffer&) = delete;

    // Hands out bytes [offset, offset + bytes) of the ring: the part up to the buffer's end in first, the part
    // wrapped round to its start (if any) in second. False, with both regions empty, for a range that does not
    // fit or while an earlier lock is still open.
    bool Lock(uint32_t offset, uint32_t bytes, Region& first, Region& second);
    void Unlock();

    // Starts (or keeps) playing from the current position. A buffer played without loop stops at its end and
    // rewinds to its start by itself.
    bool Play(bool loop);
    // Stops where it is: the position is kept.
    void Stop();
    bool SetCurrentPosition(uint32_t offset);
    // The play cursor is the first byte the mixer has not yet taken; everything behind it may be rewritten.
    // The mixer takes bytes only when it mixes them, so the write cursor is the same byte.
    void GetCurrentPosition(uint32_t& play, uint32_t& write) const;

    bool SetVolume(int32_t hundredthsOfDecibel);
    int32_t GetVolume() const;
    bool SetPan(int32_t pan);
    int32_t GetPan() const;
    // 0 restores the buffer's own sample rate.
    bool SetFrequency(uint32_t hz);
    uint32_t GetFrequency() const;

    bool IsPlaying() const;
    bool IsLooping() const;
    uint32_t GetSize() const { return mBytes; }
    const AudioFormat& GetFormat() const { return mFormat; }

private:
    friend class AudioMixer;
    AudioBuffer(std::shared_ptr<AudioMixer> mixer, std::shared_ptr<int16_t[]> samples, const AudioFormat& format,
                uint32_t bytes);

    void UpdateGains();
    void UpdateStep();
    // Adds up to `frames` output frames of this buffer into the stereo accumulator and moves the position on;
    // clears mPlaying at the end of a one-shot. Runs with the mixer's lock held.
    void MixInto(float* accumulator, uint32_t frames);

    std::shared_ptr<AudioMixer> mMixer;
    std::shared_ptr<int16_t[]> mSamples;
    AudioFormat mFormat;
    uint32_t mBytes = 0;
    uint32_t mFrames = 0;
    bool mLocked = false;

    // Shared with the mixing thread: read and written under the mixer's lock only.
    uint64_t mPosition = 0; // frames, 32.32 fixed point
    uint64_t mStep = 0;     // position advance per output frame, 32.32 fixed point
    bool mPlaying = false;
    bool mLooping = false;
    bool mListed = false; // in the mixer's list of playing buffers
    int32_t mVolume = kVolumeFull;
    int32_t mPan = 0;
    uint32_t mFrequency = 0;
    float mGainLeft = 1.0f;
    float mGainRight = 1.0f;
};

} // namespace Corvane::Platform
