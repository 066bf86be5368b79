#pragma once

#include "dsp.h"

namespace synth {

enum class Voice {
    Marimba,
    Pluck,
    Pad,
    Bell,
    ElectricPiano,
    Bass,
    Shaker,
};

// Renders one note: the held part plus its natural release tail. Shaker ignores pitch.
Samples renderVoice(Voice voice, double hz, double holdSeconds, float velocity);

} // namespace synth
