/*
 * Supplies the arithmetic the sounds are built from: time and pitch conversion, repeatable noise,
 * envelopes, a sine oscillator, filters and a mixer. The classes carry state from one call to the
 * next, so a separate sound needs its own instance, stepped once for each sample in order.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

std::size_t secondsToSamples(double seconds) {
    // Negative times become 0, since they would not survive the cast to an unsigned size.
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kSampleRate));
}

double sampleTime(std::size_t index) {
    return static_cast<double>(index) / kSampleRate;
}

double midiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// A zero state would stay zero through each shift and xor, so seed 0 is replaced.
Xorshift32::Xorshift32(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9U : seed) {}

std::uint32_t Xorshift32::next() {
    state_ ^= state_ << 13U;
    state_ ^= state_ >> 17U;
    state_ ^= state_ << 5U;
    return state_;
}

float Xorshift32::bipolar() {
    return static_cast<float>(unit() * 2.0 - 1.0);
}

double Xorshift32::unit() {
    // Uses the top 24 bits over 2^24, so the result stays below 1. A float holds that many bits
    // exactly, so bipolar() cannot round up to 1 either.
    return static_cast<double>(next() >> 8U) / 16777216.0;
}

double attackDecay(double t, double attack, double tau) {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / tau);
}

double ramp(double t, double start, double end) {
    // An empty or reversed range becomes a step at end, which avoids dividing by zero.
    if (end <= start) {
        return t >= end ? 1.0 : 0.0;
    }
    return std::clamp((t - start) / (end - start), 0.0, 1.0);
}

SineOscillator::SineOscillator(double hz)
    : cosStep_(std::cos(kTwoPi * hz / kSampleRate)), sinStep_(std::sin(kTwoPi * hz / kSampleRate)) {
}

double SineOscillator::next() {
    const double out = sine_;
    // Kept aside because the next line still needs the old cosine.
    const double c = cosine_ * cosStep_ - sine_ * sinStep_;
    sine_ = sine_ * cosStep_ + cosine_ * sinStep_;
    cosine_ = c;
    return out;
}

AttackDecayEnvelope::AttackDecayEnvelope(double attack, double tau)
    : attackSamples_(secondsToSamples(attack)), factor_(std::exp(-1.0 / (tau * kSampleRate))) {}

double AttackDecayEnvelope::next() {
    if (index_ < attackSamples_) {
        return static_cast<double>(index_++) / static_cast<double>(attackSamples_);
    }
    const double out = value_;
    value_ *= factor_;
    return out;
}

void StateVariableFilter::setCutoff(double hz, double q) {
    // The tangent below shoots up as the cutoff nears half the sample rate, so it is held to
    // 9922.5 Hz.
    const double limited = std::clamp(hz, 10.0, 0.45 * kSampleRate);
    g_ = std::tan(kPi * limited / kSampleRate);
    k_ = 1.0 / q;
}

StateVariableFilter::Outputs StateVariableFilter::process(float x) {
    const double a1 = 1.0 / (1.0 + g_ * (g_ + k_));
    const double v3 = x - ic2_;
    const double v1 = a1 * ic1_ + g_ * a1 * v3;
    const double v2 = ic2_ + g_ * v1;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    const double high = x - k_ * v1 - v2;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(high)};
}

DcBlocker::DcBlocker(double cutoffHz) : r_(std::exp(-kTwoPi * cutoffHz / kSampleRate)) {}

float DcBlocker::process(float x) {
    const double y = x - x1_ + r_ * y1_;
    x1_ = x;
    y1_ = y;
    return static_cast<float>(y);
}

void mixInto(Samples& mix, const Samples& voice, std::size_t offset, bool wrap, float gain) {
    const std::size_t length = mix.size();
    if (length == 0) {
        return;
    }
    for (std::size_t i = 0; i < voice.size(); ++i) {
        std::size_t index = offset + i;
        if (index >= length) {
            if (!wrap) {
                return;
            }
            // The modulo also copes with a voice longer than the mix, which goes round more than
            // once.
            index %= length;
        }
        mix[index] += gain * voice[i];
    }
}

} // namespace synth
