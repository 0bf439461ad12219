#include "Platform/SdlAudioDevice.h"

#include <SDL.h>

#include "Log/LogManager.h"
#include "Platform/AudioMixer.h"
#include "Platform/Thread.h"

namespace Corvane::Platform {

std::unique_ptr<AudioDevice> AudioDevice::OpenSystem()
{
    return SdlAudioDevice::Open();
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWrite("No audio output: %s", SDL_GetError());
        return nullptr;
    }
    auto target = std::make_unique<CallbackTarget>();
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = target.get();
    SDL_AudioSpec have{};
    // The sample format is ours to keep (SDL converts if the hardware differs); rate and channel count are
    // the hardware's, and the mixer follows them.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (id == 0) {
        LogWrite("No audio output: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // A new device starts paused, so nothing calls back before the mixer is in place.
    std::unique_ptr<SdlAudioDevice> device(
        new SdlAudioDevice(id, std::move(target), uint32_t(have.freq), int(have.channels)));
    SDL_PauseAudioDevice(id, 0);
    return device;
}

SdlAudioDevice::SdlAudioDevice(uint32_t deviceId, std::unique_ptr<CallbackTarget> target, uint32_t outputRate,
                               int outputChannels)
    : AudioDevice(outputRate, outputChannels), mDeviceId(deviceId), mTarget(std::move(target))
{
    mTarget->mixer = &GetMixer();
    mTarget->channels = GetOutputChannels();
}

SdlAudioDevice::~SdlAudioDevice()
{
    // Closing waits for a running callback, so the mixer outlives every call into it.
    SDL_CloseAudioDevice(mDeviceId);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* target, uint8_t* stream, int bytes)
{
    // SDL's thread, on which the mixer runs: it needs its signal stack like every thread of ours.
    GiveThreadSignalStack();
    auto* t = static_cast<CallbackTarget*>(target);
    const int frameBytes = t->channels * int(sizeof(int16_t));
    t->mixer->Mix(reinterpret_cast<int16_t*>(stream), uint32_t(bytes / frameBytes));
}

} // namespace Corvane::Platform
