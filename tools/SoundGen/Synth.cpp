/*
 * Renders voices into an interleaved stereo float buffer. Mix treats each voice on its own: an
 * oscillator makes its wave at a frequency that glides exponentially over the held part, an
 * optional low-pass sweeps its cutoff the same way, and the envelope times a running decay sets
 * the level. The panned result is added into the output, wrapping round when the piece loops.
 * Limit then scales the whole buffer down if its peak goes above a ceiling.
 */
#include "SoundGen/Synth.h"

#include <algorithm>
#include <cmath>

namespace Tools {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Smooths the jump of a square or saw wave over one sample on each side, which keeps high notes from
// folding back as harsh aliasing.
double PolyBlep(double t, double dt)
{
    // In the first sample after the jump at phase 0, t/dt runs from 0 to 1 and the correction runs
    // from -1 to 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    // In the last sample before the wrap, the correction is (t'+1)^2, which rises from 0 to 1.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

class Oscillator {
public:
    // A seed of 0 becomes 1, because the xor-shift steps below would keep a zero state at zero
    // forever.
    Oscillator(Wave wave, uint32_t seed) : mWave(wave), mNoise(seed ? seed : 1) {}

    double Next(double frequency)
    {
        // The phase step is capped at half a cycle per sample; 440 Hz at 44.1 kHz steps about
        // 0.00998. The phase is read before it moves, so the first sample uses phase 0.
        double dt = std::min(frequency / Synth::kRate, 0.5);
        double p = mPhase;
        mPhase += dt;
        mPhase -= std::floor(mPhase);
        switch (mWave) {
        case Wave::Sine:
            return std::sin(kTwoPi * p);
        case Wave::Triangle:
            // The triangle falls from 1 at phase 0 to -1 at phase 0.5, then rises again.
            return 4.0 * std::fabs(p - 0.5) - 1.0;
        case Wave::Square:
            // The square jumps up at phase 0 and down at phase 0.5. The second correction is
            // therefore taken at the phase shifted by half a cycle.
            return (p < 0.5 ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(std::fmod(p + 0.5, 1.0), dt);
        case Wave::Saw:
            return 2.0 * p - 1.0 - PolyBlep(p, dt);
        case Wave::Noise:
            mNoise ^= mNoise << 13;
            mNoise ^= mNoise >> 17;
            mNoise ^= mNoise << 5;
            // The 32-bit state divided by 2^31, minus 1, lies in [-1, 1).
            return double(mNoise) / 2147483648.0 - 1.0;
        }
        return 0.0;
    }

private:
    Wave mWave;
    double mPhase = 0.0;
    uint32_t mNoise;
};

// Two-pole state-variable low-pass.
class LowPass {
public:
    static double Coefficient(double cutoff)
    {
        // Cutoffs above 0.16 of the rate, about 7 kHz at 44.1 kHz, are held there.
        return 2.0 * std::sin(3.141592653589793 * std::min(cutoff, Synth::kRate * 0.16) / Synth::kRate);
    }
    double Next(double input, double f)
    {
        mLow += f * mBand;
        // The band term, scaled by 1.2, damps the filter's resonance.
        double high = input - mLow - 1.2 * mBand;
        mBand += f * high;
        return mLow;
    }

private:
    double mLow = 0.0;
    double mBand = 0.0;
};

// The level without its decay, which the mix keeps as a running product (a minute of music holds thousands
// of notes, and an exponential per sample of each was most of the synthesiser's time).
double Envelope(const Voice& v, double t)
{
    // The attack is a linear ramp; with attack 0.01 s, t = 0.005 s gives 0.5. After the held
    // length the level falls linearly to zero over the release, and a release of 0 cuts the voice
    // at once.
    double level = v.attack > 0.0 ? std::min(t / v.attack, 1.0) : 1.0;
    if (t > v.length)
        level *= v.release > 0.0 ? std::max(0.0, 1.0 - (t - v.length) / v.release) : 0.0;
    return level;
}

} // namespace

std::vector<float> Synth::Mix(const std::vector<Voice>& voices, int64_t frames, bool loop)
{
    // Frames of zero or less give an empty buffer.
    std::vector<float> out(size_t(std::max<int64_t>(frames, 0)) * 2, 0.0f);
    if (frames <= 0)
        return out;
    for (const Voice& v : voices) {
        Oscillator oscillator(v.wave, v.seed);
        LowPass filter;
        int64_t first = std::llround(v.start * kRate);
        // A voice lasts its length plus its release: 0.45 s plus 0.1 s at 44.1 kHz is 24,255
        // samples.
        int64_t count = std::llround((v.length + v.release) * kRate);
        // Pan 0 leaves both sides at full volume. Pan -1 silences the right, and pan 0.5 halves
        // the left.
        double left = std::min(1.0, 1.0 - v.pan) * v.volume;
        double right = std::min(1.0, 1.0 + v.pan) * v.volume;
        // The frequency at a point is frequency*exp(glide*held), or
        // frequency*(end/frequency)^held. It reaches the end value when the held part finishes and
        // stays there through the release.
        double glide = v.frequency > 0.0 && v.frequencyEnd > 0.0 ? std::log(v.frequencyEnd / v.frequency) : 0.0;
        double sweep = v.lowpass > 0.0 && v.lowpassEnd > 0.0 ? std::log(v.lowpassEnd / v.lowpass) : 0.0;
        const double steadyCutoff = LowPass::Coefficient(v.lowpass);
        // After n samples the product is exp(-n/(decay*rate)); with decay 1 s, about 0.368 after
        // one second. A decay of 0 means no decay.
        const double decayStep = v.decay > 0.0 ? std::exp(-1.0 / (v.decay * kRate)) : 1.0;
        double decayed = 1.0;
        for (int64_t i = 0; i < count; ++i, decayed *= decayStep) {
            int64_t at = first + i;
            // A looping piece wraps the voice's tail to the start of the buffer.
            if (loop)
                at %= frames;
            else if (at >= frames)
                break;
            if (at < 0)
                continue;
            // Time is measured from the voice's own start, not from the buffer.
            double t = double(i) / kRate;
            double held = v.length > 0.0 ? std::min(t / v.length, 1.0) : 1.0;
            double sample = oscillator.Next(glide != 0.0 ? v.frequency * std::exp(glide * held) : v.frequency);
            if (v.lowpass > 0.0)
                sample = filter.Next(sample, sweep != 0.0 ? LowPass::Coefficient(v.lowpass * std::exp(sweep * held)) : steadyCutoff);
            sample *= Envelope(v, t) * decayed;
            out[size_t(at) * 2] += float(sample * left);
            out[size_t(at) * 2 + 1] += float(sample * right);
        }
    }
    return out;
}

float Synth::Limit(std::vector<float>& samples, float ceiling)
{
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    if (peak <= ceiling)
        return 1.0f;
    // The buffer is scaled uniformly rather than clipped: a peak of 1.25 with a ceiling of 0.98
    // gives a factor of 0.784. A return of 1 means nothing was changed.
    float factor = ceiling / peak;
    for (float& s : samples)
        s *= factor;
    return factor;
}

} // namespace Tools
