// The mixer's cost: CPU microseconds per second of 44.1 kHz stereo output with 16 buffers playing, in the
// mixes the game makes (effects in mono at their own rates, music in stereo, some moved in pitch or pan).

#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "Platform/AudioBuffer.h"
#include "Platform/NullAudioDevice.h"

using namespace Corvane::Platform;

namespace {

// Processor time of the whole process in seconds, so the figure is the mixer's cost and not the
// wall clock's.
double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

std::unique_ptr<AudioBuffer> Make(AudioDevice& device, int channels, uint32_t rate, uint32_t frames)
{
    // The size is in bytes, frames × channels × 2 for 16-bit samples: 44,100 stereo frames make
    // 176,400 bytes.
    auto buffer = device.CreateBuffer(AudioFormat::Pcm16(uint16_t(channels), rate), frames * channels * 2);
    AudioBuffer::Region a, b;
    buffer->Lock(0, buffer->GetSize(), a, b);
    auto* s = reinterpret_cast<int16_t*>(a.data);
    // The index runs over interleaved samples, so the sine advances 0.01 radians a sample, not a
    // frame.
    for (uint32_t i = 0; i < frames * uint32_t(channels); ++i)
        s[i] = int16_t(3000.0 * std::sin(double(i) * 0.01));
    buffer->Unlock();
    return buffer;
}

double Measure(const char* name, NullAudioDevice& device, int seconds)
{
    constexpr uint32_t kBlock = 1024; // what SDL asks for at a time
    // Rounded down to whole blocks: 20 × 44,100 / 1,024 gives 861.
    const uint32_t blocks = uint32_t(seconds) * 44100 / kBlock;
    const double start = CpuSeconds();
    for (uint32_t i = 0; i < blocks; ++i)
        device.Advance(kBlock);
    // Scaled by the audio actually advanced, 861 × 1,024 / 44,100 ≈ 19.99 s, not the nominal
    // twenty.
    const double perSecond = (CpuSeconds() - start) * 1e6 / (double(blocks) * kBlock / 44100.0);
    std::printf("%-40s %8.1f us of CPU per second of audio\n", name, perSecond);
    return perSecond;
}

} // namespace

int main()
{
    constexpr int kSeconds = 20;
    {
        NullAudioDevice device;
        // Declared after the device, so the buffers are destroyed before it when the scope ends.
        std::vector<std::unique_ptr<AudioBuffer>> buffers;
        for (int i = 0; i < 16; ++i) {
            buffers.push_back(Make(device, 2, 44100, 44100));
            buffers.back()->Play(true);
        }
        Measure("16 stereo, output rate, no resampling", device, kSeconds);
    }
    {
        NullAudioDevice device;
        std::vector<std::unique_ptr<AudioBuffer>> buffers;
        for (int i = 0; i < 16; ++i) {
            const bool music = i < 2;
            // Buffers 0 and 1 are stereo music at 44.1 kHz; the rest are mono effects at 22,050 Hz
            // (odd) or 32,000 Hz (even).
            buffers.push_back(Make(device, music ? 2 : 1, music ? 44100 : (i % 2 ? 22050 : 32000), 30000));
            if (i % 3 == 0)
                buffers.back()->SetFrequency(uint32_t(buffers.back()->GetFormat().sampleRate * 1.2));
            buffers.back()->SetPan(i % 5 == 0 ? -3000 : 0);
            // The volume drops 100 per index, from 0 to -1,500.
            buffers.back()->SetVolume(-(i * 100));
            buffers.back()->Play(true);
        }
        Measure("16 mixed: mono effects resampled, music", device, kSeconds);
    }
    return 0;
}
