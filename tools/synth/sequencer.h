#pragma once

#include "instruments.h"
#include "mastering.h"

#include <vector>

namespace synth {

struct NoteEvent {
    double beat = 0.0;  // onset, in beats from the start
    double beats = 1.0; // held length, in beats
    double midi = 60.0;
    float velocity = 1.0F;
};

struct Track {
    Voice voice = Voice::Pad;
    float gain = 1.0F;
    std::vector<NoteEvent> notes;
};

struct Song {
    double bpm = 90.0;
    int beatsPerBar = 4;
    int bars = 8;
    ReverbSettings reverb;
    std::vector<Track> tracks;
};

double secondsPerBeat(const Song& song);

// Exactly song.bars bars long; tails and reverb wrap around, so it loops seamlessly.
Samples renderLoop(const Song& song);

// Plays the song once and lets it ring out for tailSeconds.
Samples renderOnce(const Song& song, double tailSeconds);

} // namespace synth
