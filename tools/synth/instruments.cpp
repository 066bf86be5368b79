/*
 * Renders one note at a time for seven voices, with renderVoice choosing the function. The pitched
 * voices are built from sines, through renderPartials or a loop of their own, and the shaker from
 * filtered noise. Voices that take a hold time are damped from that moment on, and velocity is
 * applied last as a plain gain, so it changes loudness but not tone.
 */
#include "instruments.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace synth {
namespace {

// Partials above this would fold back as aliasing at our sample rate.
constexpr double kHighestPartialHz = 0.45 * kSampleRate;

// The ratio multiplies the note's frequency, and tau is the partial's own decay time in seconds.
struct Partial {
    double ratio;
    double amplitude;
    double tau;
};

// Sum of exponentially decaying sine partials, optionally damped after the hold time.
template <std::size_t N>
Samples renderPartials(double hz, const std::array<Partial, N>& partials, double seconds,
                       double attack) {
    Samples out(secondsToSamples(seconds), 0.0F);
    for (const Partial& p : partials) {
        const double freq = hz * p.ratio;
        // High notes simply lose their top partials. The limit is 9922.5 Hz, so a 1200 Hz marimba
        // note goes without its 9.2 partial at 11040 Hz.
        if (freq >= kHighestPartialHz) {
            continue;
        }
        // Fresh for each partial, so they all start together at phase zero and at the beginning of
        // the attack.
        SineOscillator oscillator(freq);
        AttackDecayEnvelope envelope(attack, p.tau);
        for (float& x : out) {
            x += static_cast<float>(p.amplitude * envelope.next() * oscillator.next());
        }
    }
    return out;
}

// Damps a ringing note once it is released, as a player's hand or a mallet would.
void dampAfter(Samples& out, double holdSeconds, double releaseTau) {
    const double factor = std::exp(-1.0 / (releaseTau * kSampleRate));
    double gain = 1.0;
    // The gain is still 1 at the first released sample, so the damping sets in without a step. A
    // hold longer than the buffer leaves the note untouched.
    for (std::size_t i = secondsToSamples(holdSeconds); i < out.size(); ++i) {
        out[i] *= static_cast<float>(gain);
        gain *= factor;
    }
}

void scale(Samples& out, double gain) {
    for (float& x : out) {
        x = static_cast<float>(x * gain);
    }
}

// Lower notes ring longer, as on real bars and strings.
double pitchDecay(double hz, double base, double referenceHz) {
    // Four times the frequency halves the decay: with base 0.55 and reference 262 Hz, a 1048 Hz
    // note gets 0.275 s. The clamp keeps extreme notes between 0.15 s and 2.5 s.
    return std::clamp(base * std::sqrt(referenceHz / hz), 0.15, 2.5);
}

Samples marimba(double hz, float velocity) {
    const double tau = pitchDecay(hz, 0.55, 262.0);
    const std::array<Partial, 3> partials{
        {{1.0, 1.0, tau}, {3.93, 0.28, tau * 0.25}, {9.2, 0.08, tau * 0.08}}};
    // After five time constants the fundamental is below 1% of its peak, so the note can end there
    // without a hold time.
    Samples out = renderPartials(hz, partials, tau * 5.0, 0.002);
    scale(out, velocity);
    return out;
}

Samples pluck(double hz, double hold, float velocity) {
    const double tau = pitchDecay(hz, 0.9, 196.0);
    std::array<Partial, 8> partials{};
    for (std::size_t n = 0; n < partials.size(); ++n) {
        const double k = static_cast<double>(n + 1);
        // Higher harmonics start weaker and die sooner, so the tone mellows as it rings. The third
        // one decays 2.4 times as fast as the first.
        partials[n] = {k, std::exp(-0.45 * k) / std::sqrt(k), tau / (1.0 + 0.7 * (k - 1.0))};
    }
    // Ends at whichever comes first, the natural decay or 0.4 s after the hold, which is five of
    // the release time constants used below.
    Samples out = renderPartials(hz, partials, std::min(hold + 0.4, tau * 5.0), 0.003);
    dampAfter(out, hold, 0.08);
    scale(out, velocity);
    return out;
}

Samples bell(double hz, float velocity) {
    const std::array<Partial, 5> partials{{{1.0, 1.0, 0.9},
                                           {2.0, 0.45, 0.5},
                                           {3.0, 0.22, 0.3},
                                           {4.16, 0.15, 0.18},
                                           {5.43, 0.08, 0.11}}};
    Samples out = renderPartials(hz, partials, 3.0, 0.002);
    scale(out, velocity);
    return out;
}

// Two-operator FM with a decaying index: a soft, rounded keyboard tone.
Samples electricPiano(double hz, double hold, float velocity) {
    const double release = 0.35;
    // The cap keeps a very long hold from growing the buffer past 5.75 s, while a 2 s hold gives
    // 3.75 s.
    Samples out(secondsToSamples(std::min(hold, 4.0) + release * 5.0), 0.0F);
    const double step = kTwoPi * hz / kSampleRate;
    AttackDecayEnvelope brightness(0.0, 0.35);
    AttackDecayEnvelope level(0.004, 1.4);
    SineOscillator modulator(hz);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // With no attack the modulation is strongest at the strike, at 1.35, and sinks towards
        // 0.15, so the note begins bright and softens.
        const double index = 1.2 * brightness.next() + 0.15;
        const double phase = step * static_cast<double>(i);
        out[i] = static_cast<float>(std::sin(phase + index * modulator.next()) * level.next());
    }
    dampAfter(out, hold, release);
    scale(out, velocity);
    return out;
}

// Detuned additive voices with a slow swell: warm, never buzzy.
Samples pad(double hz, double hold, float velocity) {
    const double attack = 0.5;
    const double release = 0.6;
    constexpr std::array<double, 5> kHarmonics{1.0, 0.45, 0.22, 0.1, 0.05};
    // The two copies lie 0.23% either side of the note, so at 440 Hz they beat about twice a
    // second.
    constexpr std::array<double, 2> kDetune{0.9977, 1.0023};
    Samples out(secondsToSamples(hold + release * 4.0), 0.0F);
    for (const double detune : kDetune) {
        for (std::size_t n = 0; n < kHarmonics.size(); ++n) {
            const double freq = hz * detune * static_cast<double>(n + 1);
            SineOscillator oscillator(freq);
            // The frequency does not change inside the loop, so a harmonic above the limit is
            // skipped whole.
            for (std::size_t i = 0; i < out.size() && freq < kHighestPartialHz; ++i) {
                out[i] += static_cast<float>(kHarmonics[n] * oscillator.next());
            }
        }
    }
    const std::size_t swellSamples = std::min(out.size(), secondsToSamples(attack));
    for (std::size_t i = 0; i < swellSamples; ++i) {
        // A squared quarter sine starts and ends with a flat slope, so the swell has no audible
        // corner.
        const double swell = std::sin(0.5 * kPi * static_cast<double>(i) / swellSamples);
        out[i] *= static_cast<float>(swell * swell);
    }
    // Makes up for summing two detuned copies.
    scale(out, 0.5);
    dampAfter(out, hold, release);
    scale(out, velocity);
    return out;
}

Samples bass(double hz, double hold, float velocity) {
    const double tau = 0.9;
    const std::array<Partial, 3> partials{
        {{1.0, 1.0, tau}, {2.0, 0.3, tau * 0.5}, {3.0, 0.1, tau * 0.3}}};
    Samples out = renderPartials(hz, partials, hold + 0.5, 0.008);
    dampAfter(out, hold, 0.07);
    scale(out, velocity);
    return out;
}

// A brushed shaker: high-passed noise with a quick swell and fall.
Samples shaker(float velocity) {
    Samples out(secondsToSamples(0.09), 0.0F);
    // The seed is fixed, so shaker hits share the same noise and differ only in velocity.
    Xorshift32 noise(0x51A4E7U);
    StateVariableFilter filter;
    filter.setCutoff(6500.0, 0.9);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = sampleTime(i);
        const double envelope = attackDecay(t, 0.012, 0.02);
        out[i] = static_cast<float>(filter.process(noise.bipolar()).band * envelope);
    }
    scale(out, velocity);
    return out;
}

} // namespace

Samples renderVoice(Voice voice, double hz, double holdSeconds, float velocity) {
    // Marimba and bell ignore the hold time and ring out by themselves; the shaker ignores the
    // pitch as well.
    switch (voice) {
    case Voice::Marimba:
        return marimba(hz, velocity);
    case Voice::Pluck:
        return pluck(hz, holdSeconds, velocity);
    case Voice::Pad:
        return pad(hz, holdSeconds, velocity);
    case Voice::Bell:
        return bell(hz, velocity);
    case Voice::ElectricPiano:
        return electricPiano(hz, holdSeconds, velocity);
    case Voice::Bass:
        return bass(hz, holdSeconds, velocity);
    case Voice::Shaker:
        return shaker(velocity);
    }
    // Reached only by a value outside the cases above; the empty result adds nothing when mixed.
    return {};
}

} // namespace synth
