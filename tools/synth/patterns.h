#pragma once

#include "sequencer.h"

#include <cstdint>
#include <vector>

namespace synth {

enum class Quality { Major, Minor, Major7, Minor7, Dominant7, Sus4, Major6 };

struct Chord {
    int root; // pitch class 0..11 (C = 0)
    Quality quality;
};

// One chord per bar.
using Progression = std::vector<Chord>;

// Chord tones placed into [low, low + 12), lowest first.
std::vector<int> voiceChord(const Chord& chord, int low);

// Sustained chords, one per bar, for pads.
void addChordPad(Track& track, const Progression& chords, int beatsPerBar, int low, float velocity);

struct BassStep {
    double beat;
    double beats;
    int interval; // semitones above the chord root
    float velocity;
};

// The same bar-long bass figure over each chord's root.
void addBassLine(Track& track, const Progression& chords, int beatsPerBar, int low,
                 const std::vector<BassStep>& figure);

struct ArpeggioStyle {
    double stepBeats = 0.5;
    std::vector<int> order; // indices into the voiced chord, extended an octave up
    float velocity = 0.7F;
    float accent = 1.0F; // extra velocity on the first step of each beat
};

void addArpeggio(Track& track, const Progression& chords, int beatsPerBar, int low,
                 const ArpeggioStyle& style);

struct Rhythm {
    std::vector<std::pair<double, double>> notes; // onset and length in beats within a bar
};

struct MelodyPlan {
    int keyRoot = 60;       // midi of the tonic
    std::vector<int> scale; // semitone offsets of the mode
    int low = 67;
    int high = 84;
    std::vector<Rhythm> openings;           // first bar of a phrase
    std::vector<Rhythm> closings;           // second bar of a phrase
    std::vector<std::uint32_t> phraseSeeds; // one per two bars; equal seeds repeat a phrase
    float velocity = 0.8F;
};

// Two-bar phrases wandering by scale steps, landing on chord tones on strong beats.
void addMelody(Track& track, const Progression& chords, int beatsPerBar, const MelodyPlan& plan);

// Whole chords struck together on the given beats of every bar (the "pah" of a waltz).
void addChordStabs(Track& track, const Progression& chords, int beatsPerBar, int low,
                   const std::vector<double>& beats, double length, float velocity);

// Light off-beat shaker, one tick per step.
void addShaker(Track& track, int bars, int beatsPerBar, double stepBeats, float velocity);

} // namespace synth
