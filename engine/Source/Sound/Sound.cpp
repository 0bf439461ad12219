/*
 * Plays one sound through the platform audio device. An effect is decoded whole into one buffer
 * that is copied onto each channel. Music keeps its decoder and a single ring buffer that
 * UpdateStream refills behind the play cursor. mWritten counts the bytes put into the ring, and
 * its remainder by the ring size is where the next write goes. mMutex guards this state against
 * the sound thread, and the *Locked helpers expect it held.
 */
#include "Sound/Sound.h"

#include <algorithm>
#include <cmath>

#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "Platform/AudioBuffer.h"
#include "Platform/AudioDevice.h"
#include "Sound/SoundOGG.h"

namespace Corvane {

namespace {

float Clamp01(float v)
{
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; // NaN becomes 0
}

std::unique_ptr<SoundFile> OpenDecoder(const std::string& fileName)
{
    auto decoder = std::make_unique<SoundOGG>();
    if (!decoder->Open(fileName))
        return nullptr;
    return decoder;
}

} // namespace

int VolumeToAttenuation(float volume)
{
    const float n = std::round(Clamp01(volume) * 255.0f);
    const float octaves = std::log(n + 1.0f) / std::log(2.0f);
    const float x = 1.0f + 9.0f * octaves / 8.0f;
    return int(std::lround(10000.0f * std::log10(x))) - 10000;
}

Sound::Sound(Platform::AudioDevice* device, const std::string& fileName, int group, int channelCount)
    : Sound(device, OpenDecoder(fileName), fileName, group, channelCount)
{
}

Sound::Sound(Platform::AudioDevice* device, std::unique_ptr<SoundFile> decoder, const std::string& fileName,
             int group, int channelCount)
    : mFileName(fileName), mGroup(group)
{
    mChannelCount = std::clamp(channelCount, 1, kMaxChannels);
    mStreamed = group == kGroupMusic;
    // A ring cannot be shared by channels that play it at different places: a stream has one channel.
    if (mStreamed)
        mChannelCount = 1;
    // The slots exist before any early return, so an inert sound still has its channel count, with
    // null buffers.
    mChannels.resize(size_t(mChannelCount));
    if (!decoder) {
        LogFileFault(fileName, "sound file is bad: " + fileName); // a missing one has been told already
        return;
    }
    if (!device) {
        LogWrite("sound file is bad: %s", fileName.c_str());
        return;
    }

    const uint32_t bytes = mStreamed ? kRingBytes : decoder->GetTotalBytes();
    std::unique_ptr<Platform::AudioBuffer> first = device->CreateBuffer(decoder->GetFormat(), bytes);
    if (!first) {
        LogWrite("sound file is bad: %s", fileName.c_str());
        return;
    }
    // mFile must be set before FillBuffer reads through it. mDevice is set only once the first
    // buffer exists, so every failure above leaves the sound inert. A stream's ring is filled here
    // with mLoop still false, matching mFillLoop.
    mDevice = device;
    mFile = std::move(decoder);
    FillBuffer(*first, 0, bytes);
    // An effect's samples now live in its buffer.
    if (!mStreamed)
        mFile.reset();
    mChannels[0].buffer = std::move(first);

    // A failed copy ends the loop; that channel and the later ones keep null buffers, which the
    // other methods skip.
    for (int i = 1; i < mChannelCount; ++i) {
        mChannels[size_t(i)].buffer = device->DuplicateBuffer(*mChannels[0].buffer);
        if (!mChannels[size_t(i)].buffer)
            break;
    }
}

Sound::~Sound() = default;

bool Sound::IsInert() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mDevice == nullptr;
}

bool Sound::IsPlaying() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mPlaying;
}

uint64_t Sound::GetWrittenBytes() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mWritten;
}

Platform::AudioBuffer* Sound::GetChannelBuffer(int channel) const
{
    if (channel < 0 || channel >= mChannelCount)
        return nullptr;
    return mChannels[size_t(channel)].buffer.get();
}

// The locked span can come back as two regions, filled in order. mWritten grows by the whole
// request, since Read fills decoded data and then silence. A failed lock leaves it unchanged.
bool Sound::FillBuffer(Platform::AudioBuffer& buffer, uint32_t offset, uint32_t bytes)
{
    Platform::AudioBuffer::Region first, second;
    if (!buffer.Lock(offset, bytes, first, second)) {
        LogWrite("Sound buffer not locked: %s", mFileName.c_str());
        return false;
    }
    mFile->Read(first.data, int(first.bytes), mLoop);
    if (second.bytes > 0)
        mFile->Read(second.data, int(second.bytes), mLoop);
    buffer.Unlock();
    mWritten += bytes;
    return true;
}

int Sound::FindFreeChannel() const
{
    for (int i = 0; i < mChannelCount; ++i) {
        const Platform::AudioBuffer* buffer = mChannels[size_t(i)].buffer.get();
        if (buffer && !buffer->IsPlaying())
            return i;
    }
    return -1;
}

int Sound::Play(bool loop)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mLoop = loop;
    mFade = 1.0f;
    if (!mDevice)
        return -1;
    // mWritten equals kRingBytes only between a fresh fill and the first write by UpdateStream, so
    // a ring already written past its first fill is not refilled.
    const int channel = FindFreeChannel();
    if (channel < 0)
        return -1;
    // A file shorter than the ring ends inside it: that end was written for the loop flag of the fill, so a
    // play with the other flag fills the ring afresh (silence after the end, or the start over again).
    if (mStreamed && mWritten == kRingBytes && mFillLoop != mLoop && mFile->GetTotalBytes() < kRingBytes)
        RefillFromStart();
    if (!ApplyChannelVolumeLocked(channel, mChannels[size_t(channel)].ownVolume, mGroupVolume, mFade))
        return -1;
    // The ring always loops: the thread keeps writing ahead of the play cursor.
    if (!mChannels[size_t(channel)].buffer->Play(mLoop || mStreamed))
        return -1;
    mPlaying = true;
    if (mStreamed)
        mStreamActive = true;
    return channel;
}

void Sound::Stop()
{
    std::lock_guard<std::mutex> lock(mMutex);
    StopLocked();
}

// With mFade at 0, a later SetGroupVolume sets every channel to -10000 until Play puts the fade
// back to 1. A stream is rewound and refilled, so the next Play starts from the file's beginning.
void Sound::StopLocked()
{
    mFade = 0.0f;
    if (!mDevice)
        return;
    mPlaying = false;
    mStreamActive = false;
    for (Channel& channel : mChannels) {
        if (!channel.buffer)
            continue;
        channel.buffer->Stop();
        channel.buffer->SetCurrentPosition(0);
    }
    if (mStreamed)
        RefillFromStart();
}

// Used only for streams, since effects drop mFile after construction. mWritten restarts at 0, so
// the fill leaves it at exactly kRingBytes.
void Sound::RefillFromStart()
{
    mWritten = 0;
    mFile->Rewind();
    mFillLoop = mLoop;
    FillBuffer(*mChannels[0].buffer, 0, kRingBytes);
}

bool Sound::ApplyChannelVolume(int channel, float ownVolume, float groupVolume, float fade)
{
    std::lock_guard<std::mutex> lock(mMutex);
    return ApplyChannelVolumeLocked(channel, ownVolume, groupVolume, fade);
}

// The own volume is clamped and stored before the buffer check, so a channel without a buffer
// keeps it but reports false. Example: own 0.8, group 0.5 and fade 1 send
// VolumeToAttenuation(0.4).
bool Sound::ApplyChannelVolumeLocked(int channel, float ownVolume, float groupVolume, float fade)
{
    if (!mDevice || channel < 0 || channel >= mChannelCount)
        return false;
    ownVolume = Clamp01(ownVolume);
    Channel& c = mChannels[size_t(channel)];
    c.ownVolume = ownVolume;
    if (!c.buffer)
        return false;
    return c.buffer->SetVolume(VolumeToAttenuation(ownVolume * Clamp01(fade) * Clamp01(groupVolume)));
}

// Group and fade are taken as 1 here. The first channel that refuses ends the loop, and later
// channels keep their old volume.
bool Sound::SetVolume(float volume)
{
    std::lock_guard<std::mutex> lock(mMutex);
    for (int i = 0; i < mChannelCount; ++i) {
        if (!ApplyChannelVolumeLocked(i, volume, 1.0f, 1.0f))
            return false;
    }
    return true;
}

void Sound::SetGroupVolume(float volume)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mGroupVolume = volume;
    for (int i = 0; i < mChannelCount; ++i)
        ApplyChannelVolumeLocked(i, mChannels[size_t(i)].ownVolume, volume, mFade);
}

float Sound::GetChannelVolume(int channel) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mDevice || channel < 0 || channel >= mChannelCount)
        return -1.0f;
    return mChannels[size_t(channel)].ownVolume;
}

// NaN fails the first test and takes the minimum. Example: 0.5 asks for 22050 Hz before the clamp
// to the buffer's range.
void Sound::SetFrequency(float multiple)
{
    double hz = std::round(double(multiple) * 44100.0);
    if (!(hz >= double(Platform::AudioBuffer::kFrequencyMin)))
        hz = Platform::AudioBuffer::kFrequencyMin;
    if (hz > double(Platform::AudioBuffer::kFrequencyMax))
        hz = Platform::AudioBuffer::kFrequencyMax;
    std::lock_guard<std::mutex> lock(mMutex);
    for (Channel& channel : mChannels) {
        if (channel.buffer)
            channel.buffer->SetFrequency(uint32_t(hz));
    }
}

void Sound::SetPan(float pan)
{
    pan = pan >= -1.0f ? (pan <= 1.0f ? pan : 1.0f) : (pan < -1.0f ? -1.0f : 0.0f); // NaN is centre
    const int side = pan > 0.0f ? 1 : (pan < 0.0f ? -1 : 0);
    const int value = -side * VolumeToAttenuation(1.0f - std::fabs(pan));
    std::lock_guard<std::mutex> lock(mMutex);
    for (Channel& channel : mChannels) {
        if (channel.buffer)
            channel.buffer->SetPan(value);
    }
}

void Sound::UpdateStream()
{
    std::lock_guard<std::mutex> lock(mMutex);
    // A muted stream is not refilled.
    if (!mDevice || !mStreamed || !mStreamActive || !mPlaying || mGroupVolume == 0.0f)
        return;
    Platform::AudioBuffer& ring = *mChannels[0].buffer;
    uint32_t play = 0, write = 0;
    ring.GetCurrentPosition(play, write);
    // n is the span from the write position up to the play cursor, wrapping at the ring's end.
    // Example: mWritten 132072 puts pos at 1000. A cursor at 5000 gives 4000 bytes, and one at 500
    // gives 500 + 131072 - 1000 = 130572.
    const uint32_t pos = uint32_t(mWritten % kRingBytes);
    const uint32_t n = pos <= play ? play - pos : play + kRingBytes - pos;
    if (n == 0)
        return;
    // Example: a 200000-byte file without loop stops once mWritten reaches 131072 + 200000 =
    // 331072.
    if (!FillBuffer(ring, pos, n))
        return;
    // The ring now holds the stream from (written - ring) on, and the play cursor stands at that point: once it
    // is past the file's data, only the silence after it is left to play.
    if (!mLoop && mWritten >= uint64_t(kRingBytes) + mFile->GetTotalBytes())
        StopLocked();
}

} // namespace Corvane
