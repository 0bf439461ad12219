/*
 * Makes 16-bit PCM buffers bound to this mixer and sums the buffers on its playing list into the
 * output stream. mMutex guards the playing list, the accumulator and the buffers' settings, and
 * Mix holds it for a whole call. Mix works in chunks of at most kChunkFrames. For each chunk it
 * zeroes the stereo float accumulator, lets each listed buffer add its share and drops any that
 * have stopped. It then clips the sum to 16 bits and lays it out for one, two or more output
 * channels.
 */
#include "Platform/AudioMixer.h"

#include <algorithm>
#include <cstring>

#include "Platform/AudioBuffer.h"

namespace Corvane::Platform {

namespace {

inline int16_t Clip(float v)
{
    if (v >= 32767.0f)
        return 32767;
    if (v <= -32768.0f)
        return -32768;
    return int16_t(v);
}

} // namespace

// A zero rate falls back to 44100 and fewer than one channel to 2. The accumulator is always
// stereo (2048 floats), whatever the output channel count.
AudioMixer::AudioMixer(uint32_t outputRate, int outputChannels)
    : mOutputRate(outputRate == 0 ? 44100 : outputRate),
      mOutputChannels(outputChannels < 1 ? 2 : outputChannels),
      mAccumulator(size_t(kChunkFrames) * 2, 0.0f)
{
}

std::unique_ptr<AudioBuffer> AudioMixer::CreateBuffer(const AudioFormat& format, uint32_t bytes)
{
    // Only 16-bit mono or stereo with a consistent frame size is accepted, so stereo needs
    // blockAlign 4 and mono needs 2.
    if (format.bitsPerSample != 16 || (format.channels != 1 && format.channels != 2) ||
        format.blockAlign != format.channels * 2 || format.sampleRate == 0)
        return nullptr;
    // The buffer must hold at least one frame; an odd byte count is rounded up to whole samples
    // below, so 5 bytes give 3 samples.
    if (bytes < format.blockAlign || bytes > kMaxBufferBytes)
        return nullptr;
    // Whole 16-bit words, zeroed: a fresh buffer plays silence.
    std::shared_ptr<int16_t[]> samples(new int16_t[(size_t(bytes) + 1) / 2]());
    // shared_from_this needs the mixer to be owned by a shared_ptr; DuplicateBuffer later matches
    // the buffer to this mixer through it.
    return std::unique_ptr<AudioBuffer>(new AudioBuffer(shared_from_this(), std::move(samples), format, bytes));
}

std::unique_ptr<AudioBuffer> AudioMixer::DuplicateBuffer(const AudioBuffer& original)
{
    // A buffer from another mixer gives null.
    if (original.mMixer.get() != this)
        return nullptr;
    // The copy shares the original's sample storage rather than copying the samples.
    std::unique_ptr<AudioBuffer> copy(new AudioBuffer(shared_from_this(), original.mSamples, original.mFormat,
                                                      original.mBytes));
    // The settings are read under the lock that Mix holds, and the gains and step are then
    // recomputed from them.
    std::lock_guard<std::mutex> lock(mMutex);
    copy->mVolume = original.mVolume;
    copy->mPan = original.mPan;
    copy->mFrequency = original.mFrequency;
    copy->UpdateGains();
    copy->UpdateStep();
    return copy;
}

void AudioMixer::List(AudioBuffer* buffer)
{
    // The flag makes a repeated call a no-op, so a buffer is never listed twice.
    if (buffer->mListed)
        return;
    buffer->mListed = true;
    mPlaying.push_back(buffer);
}

void AudioMixer::Unlist(AudioBuffer* buffer)
{
    if (!buffer->mListed)
        return;
    buffer->mListed = false;
    auto it = std::find(mPlaying.begin(), mPlaying.end(), buffer);
    if (it != mPlaying.end()) {
        *it = mPlaying.back();
        mPlaying.pop_back();
    }
}

void AudioMixer::Mix(int16_t* out, uint32_t frames)
{
    std::lock_guard<std::mutex> lock(mMutex);
    float* acc = mAccumulator.data();
    while (frames > 0) {
        // 2500 frames are mixed as 1024, 1024 and 452.
        const uint32_t n = std::min(frames, kChunkFrames);
        std::fill(acc, acc + size_t(n) * 2, 0.0f);
        for (size_t k = 0; k < mPlaying.size();) {
            AudioBuffer* buffer = mPlaying[k];
            buffer->MixInto(acc, n);
            // k advances only for a buffer that is kept. A stopped one is replaced by the last
            // entry, which is mixed next at the same k. Clearing mListed lets a later List add it
            // again.
            if (buffer->mPlaying) {
                ++k;
            } else {
                buffer->mListed = false;
                mPlaying[k] = mPlaying.back();
                mPlaying.pop_back();
            }
        }
        if (mOutputChannels == 2) {
            for (uint32_t i = 0; i < n * 2; ++i)
                out[i] = Clip(acc[i]);
        } else if (mOutputChannels == 1) {
            // Mono output averages the two sides: left 1000 and right -3000 give -1000.
            for (uint32_t i = 0; i < n; ++i)
                out[i] = Clip((acc[2 * i] + acc[2 * i + 1]) * 0.5f);
        } else {
            // More speakers than two: the front pair carries the sound, the rest stay silent.
            const size_t stride = size_t(mOutputChannels);
            std::memset(out, 0, size_t(n) * stride * sizeof(int16_t));
            for (uint32_t i = 0; i < n; ++i) {
                out[i * stride] = Clip(acc[2 * i]);
                out[i * stride + 1] = Clip(acc[2 * i + 1]);
            }
        }
        // out moves past the chunk's interleaved samples, frames times output channels.
        out += size_t(n) * size_t(mOutputChannels);
        frames -= n;
    }
}

} // namespace Corvane::Platform
