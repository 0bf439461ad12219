#pragma once
// The sound generator's synthesiser: voices (a waveform with a pitch glide, an envelope, a pan and an
// optional sweeping low-pass filter) mixed into 44.1 kHz stereo. A looping piece is mixed around a circle,
// so that what rings past its end sounds again at its start and the seam joins without a click.

#include <cstdint>
#include <vector>

namespace Tools {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Voice {
    Wave wave = Wave::Sine;
    double start = 0.0;        // seconds
    double length = 0.1;       // seconds held before the release
    double frequency = 440.0;  // Hz at the start...
    double frequencyEnd = 440.0; // ...gliding to this at the end of the hold
    double volume = 0.5;
    double attack = 0.005;     // seconds to rise from silence
    double decay = 0.0;        // seconds for the level to fall to 1/e while it sounds; 0 holds it
    double release = 0.05;     // seconds to fall to silence after the hold
    double pan = 0.0;          // -1 left to 1 right
    double lowpass = 0.0;      // Hz at the start (0: no filter)...
    double lowpassEnd = 0.0;   // ...sweeping to this at the end of the hold
    uint32_t seed = 1;         // the noise of a noise voice

    double End() const { return start + length + release; }
};

class Synth {
public:
    static constexpr int kRate = 44100;

    // Interleaved left/right samples, `frames` of them each. Without `loop` whatever rings past the end is cut.
    static std::vector<float> Mix(const std::vector<Voice>& voices, int64_t frames, bool loop);
    // Scales the samples down when their peak passes `ceiling`; returns the factor used (1 when untouched).
    static float Limit(std::vector<float>& samples, float ceiling);
};

} // namespace Tools
