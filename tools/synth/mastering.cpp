/*
 * Takes rendered samples to their final sound: reverb, removal of constant offset, level and edge
 * fades. The filters keep state from sample to sample, and processInPlace drives them over a
 * buffer either once or, for loops, twice so that the start hears the state left by the end.
 * finishOneShot and finishLoop chain the stages in a fixed order, and both rely on measureLevels
 * to choose the gain.
 */
#include "mastering.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace synth {
namespace {

constexpr double kDcCutoffHz = 20.0;

// Feedback delay whose echoes lose treble on each trip. With feedback 0.8 and damping 0.3, an
// input of 1 comes out as 1 after the delay, and 1 * 0.7 * 0.8 = 0.56 goes back in for the next
// echo. The delay must be at least 1, since it is the modulus for the index.
class CombFilter {
public:
    CombFilter(std::size_t delay, double feedback, double damping)
        : buffer_(delay, 0.0F), feedback_(feedback), damping_(damping) {}

    float process(float x) {
        const float out = buffer_[index_];
        // One-pole low-pass in the feedback path: higher damping keeps more of the previous value
        // and dulls the echoes faster.
        store_ = static_cast<float>(out * (1.0 - damping_) + store_ * damping_);
        buffer_[index_] = static_cast<float>(x + store_ * feedback_);
        index_ = (index_ + 1) % buffer_.size();
        return out;
    }

private:
    Samples buffer_;
    double feedback_;
    double damping_;
    float store_ = 0.0F;
    std::size_t index_ = 0;
};

// Thickens the echoes from the combs. An input of 1 gives -1 at once, then 1, 0.5, 0.25 and so on,
// one delay apart.
class AllPassFilter {
public:
    explicit AllPassFilter(std::size_t delay) : buffer_(delay, 0.0F) {}

    float process(float x) {
        const float delayed = buffer_[index_];
        const float out = delayed - x;
        buffer_[index_] = x + delayed * 0.5F;
        index_ = (index_ + 1) % buffer_.size();
        return out;
    }

private:
    Samples buffer_;
    std::size_t index_ = 0;
};

class Room {
public:
    // Delays are in samples and all differ, so the echoes of the filters rarely coincide and the
    // tail does not ring at one pitch.
    explicit Room(const ReverbSettings& s)
        : combs_{CombFilter(557, s.roomSize, s.damping), CombFilter(593, s.roomSize, s.damping),
                 CombFilter(641, s.roomSize, s.damping), CombFilter(677, s.roomSize, s.damping)},
          allPasses_{AllPassFilter(277), AllPassFilter(219)} {}

    float process(float x) {
        float sum = 0.0F;
        for (auto& comb : combs_) {
            // A quarter of the input to each of the four parallel combs keeps their sum from
            // growing with their number.
            sum += comb.process(x * 0.25F);
        }
        for (auto& allPass : allPasses_) {
            sum = allPass.process(sum);
        }
        return sum;
    }

private:
    std::array<CombFilter, 4> combs_;
    std::array<AllPassFilter, 2> allPasses_;
};

// Runs a stateful per-sample process over the buffer; in circular mode a first pass
// only warms the state up so the output is what a looping stream would have.
template <typename Process> void processInPlace(Samples& samples, bool circular, Process process) {
    // The warm-up discards its results and leaves the samples unchanged. Callers capture their
    // filter by reference, so the second pass continues from the state the first one built.
    if (circular) {
        for (const float x : samples) {
            process(x);
        }
    }
    for (float& x : samples) {
        x = process(x);
    }
}

void removeDc(Samples& samples, bool circular) {
    DcBlocker blocker(kDcCutoffHz);
    processInPlace(samples, circular, [&](float x) { return blocker.process(x); });
    if (samples.empty()) {
        return;
    }
    // Takes out the offset that the filter leaves over the finite buffer. This can shift silent
    // edges away from zero, which is why fades have to follow it.
    const double mean =
        std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
    for (float& x : samples) {
        x = static_cast<float>(x - mean);
    }
}

void applyGain(Samples& samples, double targetRmsDb) {
    const Levels levels = measureLevels(samples);
    // Silence has no level to scale from and would divide by zero below.
    if (levels.peak <= 0.0F) {
        return;
    }
    const double rms = std::pow(10.0, levels.rmsDb / 20.0);
    const double wanted = std::pow(10.0, targetRmsDb / 20.0) / rms;
    // The smaller gain wins, so a clip with sharp peaks ends up quieter than its target. From -20
    // dB towards -17 dB the wanted gain is 1.41, but a peak of 0.7 allows only 0.89 / 0.7 = 1.27.
    const double gain = std::min(wanted, static_cast<double>(kPeakCeiling / levels.peak));
    for (float& x : samples) {
        x = static_cast<float>(x * gain);
    }
}

// Linear ramps that put the first and last sample at exactly zero. Lengths are capped at the clip
// length, and in a clip shorter than both fades together the ramps overlap and multiply.
void fadeEdges(Samples& samples, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t length = samples.size();
    const std::size_t fadeIn = std::min(length, secondsToSamples(fadeInSeconds));
    const std::size_t fadeOut = std::min(length, secondsToSamples(fadeOutSeconds));
    for (std::size_t i = 0; i < fadeIn; ++i) {
        samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        samples[length - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
    }
}

} // namespace

Levels measureLevels(const Samples& samples) {
    Levels levels;
    double sum = 0.0;
    double squares = 0.0;
    for (const float x : samples) {
        levels.finite = levels.finite && std::isfinite(x);
        // A NaN loses this comparison and leaves the peak unchanged, so the finite flag is what
        // reveals it.
        levels.peak = std::max(levels.peak, std::abs(x));
        sum += x;
        squares += static_cast<double>(x) * x;
    }
    if (!samples.empty()) {
        const auto count = static_cast<double>(samples.size());
        levels.mean = sum / count;
        // The floor avoids log10(0) and makes silence read -200 dB, the same as the default for an
        // empty buffer.
        levels.rmsDb = 10.0 * std::log10(std::max(squares / count, 1e-20));
    }
    return levels;
}

void applyReverb(Samples& samples, const ReverbSettings& settings, bool circular) {
    Room room(settings);
    const auto wet = static_cast<float>(settings.wet);
    // The dry signal stays at full level and the room is added on top, so more wet also means
    // louder output.
    processInPlace(samples, circular, [&](float x) { return x + wet * room.process(x); });
}

void finishOneShot(Samples& samples, double targetRmsDb, double fadeInSeconds,
                   double fadeOutSeconds) {
    // Gain comes last so that it measures the peak and RMS that remain after the offset and the
    // edges are gone.
    removeDc(samples, false);
    fadeEdges(samples, fadeInSeconds, fadeOutSeconds);
    applyGain(samples, targetRmsDb);
}

void finishLoop(Samples& samples, double targetRmsDb) {
    // No fades here: they would leave a dip each time the loop comes round.
    removeDc(samples, true);
    applyGain(samples, targetRmsDb);
}

} // namespace synth
