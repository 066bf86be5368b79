#pragma once

#include "dsp.h"

namespace synth {

// Every clip is mastered so its loudest sample stays at or under this level.
inline constexpr float kPeakCeiling = 0.89F;

struct Levels {
    float peak = 0.0F;
    double rmsDb = -200.0;
    double mean = 0.0;
    bool finite = true;
};

Levels measureLevels(const Samples& samples);

struct ReverbSettings {
    double roomSize = 0.8; // comb feedback
    double damping = 0.3;  // high-frequency loss inside the combs
    double wet = 0.2;
};

// Small Schroeder-style room. With circular set the loop is run twice so the
// reverb tail of the end carries over into the start.
void applyReverb(Samples& samples, const ReverbSettings& settings, bool circular);

// DC block, gain towards the target RMS (never past the peak ceiling) and short fades
// at both ends so a one-shot starts and stops without a click.
void finishOneShot(Samples& samples, double targetRmsDb, double fadeInSeconds = 0.002,
                   double fadeOutSeconds = 0.01);

// Same levels for a loop, but every stage is periodic so the seam stays inaudible.
void finishLoop(Samples& samples, double targetRmsDb);

} // namespace synth
