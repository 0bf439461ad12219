#include "Platform/SdlAudioDevice.h"

#include <SDL.h>
#include <string>

#include "Log/LogManager.h"
#include "Platform/AudioMixer.h"
#include "Platform/Thread.h"

namespace Corvane::Platform {

namespace {
// The output open now (0: none), what the log calls it, and whether its loss was told: SDL tells of a lost
// device by its id through the event pump, on the game's thread.
uint32_t sOpenId = 0;
std::string sOpenName;
bool sLossTold = false;

// The driver and the device SDL opened for "the default", as the log names them.
std::string OutputName()
{
    const char* driver = SDL_GetCurrentAudioDriver();
    std::string device = "the default";
#if SDL_VERSION_ATLEAST(2, 24, 0)
    char* name = nullptr;
    SDL_AudioSpec spec{};
    if (SDL_GetDefaultAudioInfo(&name, &spec, 0) == 0 && name)
        device = name;
    SDL_free(name);
#endif
    return std::string("SDL driver \"") + (driver ? driver : "?") + "\", device \"" + device + "\"";
}
} // namespace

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
    sOpenId = id;
    sOpenName = OutputName();
    sLossTold = false;
    LogWrite("Sound output: %s, %d Hz, %d channels, %d-bit %s, %d frames a block", sOpenName.c_str(), have.freq,
             int(have.channels), int(SDL_AUDIO_BITSIZE(have.format)),
             SDL_AUDIO_ISFLOAT(have.format) ? "float" : SDL_AUDIO_ISSIGNED(have.format) ? "signed" : "unsigned",
             int(have.samples));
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
    if (sOpenId == mDeviceId)
        sOpenId = 0;
}

void SdlAudioDevice::NoteRemoved(uint32_t deviceId)
{
    if (deviceId == 0 || deviceId != sOpenId || sLossTold)
        return;
    sLossTold = true;
    LogWarning("Sound output lost: %s was removed; the game plays on silent", sOpenName.c_str());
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
