/*
 * Mixes one 16-bit PCM buffer into a stereo float accumulator. Position and step are 32.32
 * fixed-point frame counts: the high word picks a frame, and the low word is the fraction used to
 * interpolate toward the next frame. Setters check their range, then change state under the
 * mixer's mutex and recompute the derived gains or step. Play and Stop add the buffer to the
 * mixer's list or take it off. MixInto does the mixing and ends a one-shot at its last frame.
 */
#include "Platform/AudioBuffer.h"

#include <algorithm>
#include <cmath>

#include "Platform/AudioMixer.h"

namespace Corvane::Platform {

namespace {

// One whole frame in 32.32 fixed point. A step equal to it means the buffer and output rates
// match, so no resampling is needed.
constexpr uint64_t kOne = uint64_t(1) << 32;
// Scales the low 32 bits of a position to a fraction in [0, 1).
constexpr float kFraction = 1.0f / 4294967296.0f;

// Converts hundredths of a decibel to an amplitude gain of 10^(value/2000). For example, -600
// gives 10^-0.3 ≈ 0.50. Values at or below kVolumeSilent are forced to exactly 0, so a silent
// buffer can be detected.
float AttenuationToGain(int32_t hundredthsOfDecibel)
{
    if (hundredthsOfDecibel <= AudioBuffer::kVolumeSilent)
        return 0.0f;
    return std::pow(10.0f, float(hundredthsOfDecibel) / 2000.0f);
}

// Mixes n frames whose interpolation partner (the next frame) lies inside the buffer: the hot loop, kept free
// of end tests. Without resampling the fraction is always 0 and the partner is not read.
template <int Channels, bool Resample>
uint64_t MixRun(const int16_t* s, uint64_t pos, uint64_t step, uint32_t n, float gainLeft, float gainRight,
                float* out)
{
    for (uint32_t k = 0; k < n; ++k, pos += step, out += 2) {
        // The frame index times the channel count gives the frame's first sample in the
        // interleaved data.
        const size_t i = size_t(pos >> 32) * Channels;
        if constexpr (Resample) {
            const float f = float(uint32_t(pos)) * kFraction;
            if constexpr (Channels == 1) {
                // Linear interpolation: samples 100 and 200 with fraction 0.25 give 125. The int16
                // difference is computed in int, so it cannot overflow.
                const float v = float(s[i]) + float(s[i + 1] - s[i]) * f;
                out[0] += v * gainLeft;
                out[1] += v * gainRight;
            } else {
                // Stereo frames are interleaved, so the same channel of the next frame is two
                // samples further on.
                out[0] += (float(s[i]) + float(s[i + 2] - s[i]) * f) * gainLeft;
                out[1] += (float(s[i + 1]) + float(s[i + 3] - s[i + 1]) * f) * gainRight;
            }
        } else {
            if constexpr (Channels == 1) {
                // A mono sample feeds both sides, each side with its own gain.
                const float v = float(s[i]);
                out[0] += v * gainLeft;
                out[1] += v * gainRight;
            } else {
                out[0] += float(s[i]) * gainLeft;
                out[1] += float(s[i + 1]) * gainRight;
            }
        }
    }
    return pos;
}

} // namespace

// mFrames counts whole frames only, so trailing bytes that do not fill a frame are never mixed.
// UpdateStep reads the mixer's output rate, so it relies on mMixer being set first.
AudioBuffer::AudioBuffer(std::shared_ptr<AudioMixer> mixer, std::shared_ptr<int16_t[]> samples,
                         const AudioFormat& format, uint32_t bytes)
    : mMixer(std::move(mixer)),
      mSamples(std::move(samples)),
      mFormat(format),
      mBytes(bytes),
      mFrames(bytes / format.blockAlign),
      mFrequency(format.sampleRate)
{
    UpdateStep();
    UpdateGains();
}

AudioBuffer::~AudioBuffer()
{
    // Taken under the mixer's lock, like every other change to the mixer's list.
    std::lock_guard<std::mutex> lock(mMixer->mMutex);
    mMixer->Unlist(this);
}

bool AudioBuffer::Lock(uint32_t offset, uint32_t bytes, Region& first, Region& second)
{
    first = Region{};
    second = Region{};
    // Refuses a second open lock, an empty or oversized request, or an offset at or past the end.
    // Any length up to the whole buffer is allowed and wraps around.
    if (mLocked || bytes == 0 || bytes > mBytes || offset >= mBytes)
        return false;
    uint8_t* base = reinterpret_cast<uint8_t*>(mSamples.get());
    // Example: a 1000-byte buffer locked at offset 800 for 400 bytes gives first = 200 bytes at
    // 800 and second = 200 bytes at 0.
    const uint32_t head = std::min(bytes, mBytes - offset);
    first = Region{base + offset, head};
    if (head < bytes)
        second = Region{base, bytes - head};
    mLocked = true;
    return true;
}

void AudioBuffer::Unlock()
{
    // Only clears the flag: the regions point straight into the sample memory, so the writes are
    // already in place.
    mLocked = false;
}

bool AudioBuffer::Play(bool loop)
{
    std::lock_guard<std::mutex> lock(mMixer->mMutex);
    // Calling Play on a buffer that is already playing only updates the loop flag and keeps its
    // position.
    mLooping = loop;
    mPlaying = true;
    mMixer->List(this);
    return true;
}

void AudioBuffer::Stop()
{
    std::lock_guard<std::mutex> lock(mMixer->mMutex);
    mPlaying = false;
    mMixer->Unlist(this);
}

bool AudioBuffer::SetCurrentPosition(uint32_t offset)
{
    if (offset >= mBytes)
        return false;
    std::lock_guard<std::mutex> lock(mMixer->mMutex);
    // The offset is rounded down to a whole frame and becomes the integer part with a zero
    // fraction. For example, blockAlign 4 and offset 10 give frame 2.
    mPosition = uint64_t(offset / mFormat.blockAlign) << 32;
    return true;
}

void AudioBuffer::GetCurrentPosition(uint32_t& play, uint32_t& write) const
{
    std::lock_guard<std::mutex> lock(mMixer->mMutex);
    // Reports the start of the current frame in bytes and drops the fraction: frame 2 with
    // blockAlign 4 is byte 8.
    play = uint32_t(mPosition >> 32) * mFormat.blockAlign;
    write = play;
}

bool AudioBuffer::SetVolume(int32_t hundredthsOfDecibel)
{
    // A value out of range is refused and leaves the volume unchanged.
    if (hundredthsOfDecibel < kVolumeSilent || hundredthsOfDecibel > kVolumeFull)
        return false;
    std::lock_guard<std::mutex> lock(mMixer->mMutex);
    mVolume = hundredthsOfDecibel;
    UpdateGains();
    return true;
}

int32_t AudioBuffer::GetVolume() const
{
    std::lock_guard<std::mutex> lock(mMixer->mMutex);
    return mVolume;
}

bool AudioBuffer::SetPan(int32_t pan)
{
    if (pan < kPanLeft || pan > kPanRight)
        return false;
    std::lock_guard<std::mutex> lock(mMixer->mMutex);
    mPan = pan;
    UpdateGains();
    return true;
}

int32_t AudioBuffer::GetPan() const
{
    std::lock_guard<std::mutex> lock(mMixer->mMutex);
    return mPan;
}

bool AudioBuffer::SetFrequency(uint32_t hz)
{
    // 0 is mapped to the format's rate before the range test, so a format rate outside 100 to
    // 200000 Hz is refused too.
    if (hz == 0)
        hz = mFormat.sampleRate;
    if (hz < kFrequencyMin || hz > kFrequencyMax)
        return false;
    std::lock_guard<std::mutex> lock(mMixer->mMutex);
    mFrequency = hz;
    UpdateStep();
    return true;
}

uint32_t AudioBuffer::GetFrequency() const
{
    std::lock_guard<std::mutex> lock(mMixer->mMutex);
    return mFrequency;
}

bool AudioBuffer::IsPlaying() const
{
    std::lock_guard<std::mutex> lock(mMixer->mMutex);
    return mPlaying;
}

bool AudioBuffer::IsLooping() const
{
    std::lock_guard<std::mutex> lock(mMixer->mMutex);
    return mLooping;
}

// Pan attenuates the far side only, as the volume does both.
void AudioBuffer::UpdateGains()
{
    const float gain = AttenuationToGain(mVolume);
    // A positive pan turns the left side down by the pan amount, and a negative pan turns the
    // right side down. At full volume, pan 600 gives left ≈ 0.50 and right 1.0, and pan ±10000
    // silences one side.
    mGainLeft = gain * (mPan > 0 ? AttenuationToGain(-mPan) : 1.0f);
    mGainRight = gain * (mPan < 0 ? AttenuationToGain(mPan) : 1.0f);
}

void AudioBuffer::UpdateStep()
{
    // The step is the buffer rate over the output rate in 32.32. For example, 22050 Hz into 44100
    // Hz gives kOne/2, so each buffer frame spans two output frames. The shift is done in 64 bits
    // so it cannot overflow.
    mStep = (uint64_t(mFrequency) << 32) / mMixer->GetOutputRate();
}

void AudioBuffer::MixInto(float* accumulator, uint32_t frames)
{
    const int16_t* samples = mSamples.get();
    // One past the last frame: a position at or beyond it either wraps or finishes the sound.
    const uint64_t end = uint64_t(mFrames) << 32;
    // Below this position the next frame, which interpolation reads, is still inside the buffer.
    const uint64_t runEnd = mFrames > 1 ? uint64_t(mFrames - 1) << 32 : 0;
    // Pan lowers only one side, so both gains are 0 only at kVolumeSilent.
    const bool silent = mGainLeft == 0.0f && mGainRight == 0.0f;
    const bool resample = mStep != kOne;
    const bool mono = mFormat.channels == 1;
    uint64_t pos = mPosition;
    uint32_t done = 0;

    while (done < frames) {
        // A looping buffer wraps by modulo and keeps its fraction. A one-shot ends, rewinds and
        // leaves the rest of the accumulator untouched.
        if (pos >= end) {
            if (!mLooping) {
                mPlaying = false;
                pos = 0;
                break;
            }
            pos %= end;
        }
        const uint32_t want = frames - done;
        if (silent) {
            // Nothing to hear, but the position still moves in real time.
            const uint64_t toEnd = (end - pos + mStep - 1) / mStep;
            const uint32_t n = uint32_t(std::min<uint64_t>(want, toEnd));
            pos += uint64_t(n) * mStep;
            done += n;
            continue;
        }
        // Each output frame is two floats, so writing starts at done * 2.
        float* out = accumulator + size_t(done) * 2;
        if (pos < runEnd) {
            // The same ceiling toward runEnd: every position the run reads lies below runEnd, so
            // its partner frame exists. The run can leave pos at or past runEnd, and the next pass
            // then takes the last-frame path.
            const uint64_t available = (runEnd - pos + mStep - 1) / mStep;
            const uint32_t n = uint32_t(std::min<uint64_t>(want, available));
            if (mono)
                pos = resample ? MixRun<1, true>(samples, pos, mStep, n, mGainLeft, mGainRight, out)
                               : MixRun<1, false>(samples, pos, mStep, n, mGainLeft, mGainRight, out);
            else
                pos = resample ? MixRun<2, true>(samples, pos, mStep, n, mGainLeft, mGainRight, out)
                               : MixRun<2, false>(samples, pos, mStep, n, mGainLeft, mGainRight, out);
            done += n;
            continue;
        }
        // The last frame: it leans toward the first frame when the buffer loops, and holds otherwise.
        const size_t ch = mFormat.channels;
        const size_t i = size_t(pos >> 32) * ch;
        const size_t next = mLooping ? 0 : i;
        const float f = float(uint32_t(pos)) * kFraction;
        const float left = float(samples[i]) + float(samples[next] - samples[i]) * f;
        // Mono output copies left into right. Stereo reads the second sample of the frame and of
        // its partner.
        const float right = mono ? left : float(samples[i + 1]) + float(samples[next + 1] - samples[i + 1]) * f;
        out[0] += left * mGainLeft;
        out[1] += right * mGainRight;
        // Advances one output frame at a time here, so the loop checks the end again before the
        // next one.
        pos += mStep;
        ++done;
    }
    // A one-shot that has given its last frame is over now, not at the next mix.
    if (pos >= end) {
        if (mLooping) {
            pos %= end;
        } else {
            mPlaying = false;
            pos = 0;
        }
    }
    mPosition = pos;
}

} // namespace Corvane::Platform
