#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

inline constexpr int kSampleRate = 22050;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

using Samples = std::vector<float>;

std::size_t secondsToSamples(double seconds);
double sampleTime(std::size_t index);
double midiToHz(double midi);

// Our own generator so every build renders the same noise, bit for bit.
class Xorshift32 {
public:
    explicit Xorshift32(std::uint32_t seed);
    std::uint32_t next();
    // Uniform in [-1, 1).
    float bipolar();
    // Uniform in [0, 1).
    double unit();

private:
    std::uint32_t state_;
};

// Envelope with a linear attack and an exponential decay of time constant tau.
double attackDecay(double t, double attack, double tau);
// 0..1 ramp over [start, end], clamped outside.
double ramp(double t, double start, double end);

// A sine made by rotating a phasor: much cheaper than calling sin for every sample,
// and exact enough in double precision for notes a few seconds long.
class SineOscillator {
public:
    explicit SineOscillator(double hz);
    double next();

private:
    double cosine_ = 1.0;
    double sine_ = 0.0;
    double cosStep_;
    double sinStep_;
};

// attackDecay() evaluated incrementally, one sample at a time.
class AttackDecayEnvelope {
public:
    AttackDecayEnvelope(double attack, double tau);
    double next();

private:
    std::size_t attackSamples_;
    std::size_t index_ = 0;
    double factor_;
    double value_ = 1.0;
};

// Topology-preserving state-variable filter: stays stable while its cutoff sweeps.
class StateVariableFilter {
public:
    struct Outputs {
        float low;
        float band;
        float high;
    };
    void setCutoff(double hz, double q);
    Outputs process(float x);

private:
    double g_ = 0.0;
    double k_ = 1.0;
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

// First-order high-pass used as a DC blocker.
class DcBlocker {
public:
    explicit DcBlocker(double cutoffHz);
    float process(float x);

private:
    double r_;
    double x1_ = 0.0;
    double y1_ = 0.0;
};

// Adds a rendered voice into a mix at an offset. In a loop the part past the end
// wraps to the start, so note tails ring on across the seam.
void mixInto(Samples& mix, const Samples& voice, std::size_t offset, bool wrap, float gain = 1.0F);

} // namespace synth
