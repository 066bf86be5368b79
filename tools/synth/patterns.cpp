/*
 * Turns chord progressions into timed notes for pads, bass, arpeggios, stabs, shaker and a
 * generated melody. The public functions only append to the given track, and chord i always
 * belongs to bar i, so a start time is the bar number times the beats per bar plus an offset. The
 * melody is a seeded random walk along a scale that is pulled onto chord tones at important
 * moments, so equal plans and chords give equal notes.
 */
#include "patterns.h"

#include <algorithm>
#include <array>

namespace synth {
namespace {

// The C++ remainder keeps the sign of the dividend, so a second step is needed: -5 gives -5, then
// 7.
int wrap12(int value) {
    return ((value % 12) + 12) % 12;
}

std::vector<int> intervals(Quality quality) {
    switch (quality) {
    case Quality::Major:
        return {0, 4, 7};
    case Quality::Minor:
        return {0, 3, 7};
    case Quality::Major7:
        return {0, 4, 7, 11};
    case Quality::Minor7:
        return {0, 3, 7, 10};
    case Quality::Dominant7:
        return {0, 4, 7, 10};
    case Quality::Sus4:
        return {0, 5, 7};
    case Quality::Major6:
        return {0, 4, 7, 9};
    }
    // Reached only by a value outside the enumeration; the chord is then just its root.
    return {0};
}

bool isChordTone(int midi, const Chord& chord) {
    const auto tones = intervals(chord.quality);
    return std::ranges::any_of(tones,
                               [&](int i) { return wrap12(chord.root + i) == wrap12(midi); });
}

int nearestChordTone(int midi, const Chord& chord) {
    // Searches outwards and tries the upper note first, so ties go up: D (62) over C major becomes
    // 64, not 60. Twelve distances cover every pitch class, so a chord with at least one tone
    // always gives a match.
    for (int distance = 0; distance < 12; ++distance) {
        if (isChordTone(midi + distance, chord)) {
            return midi + distance;
        }
        if (isChordTone(midi - distance, chord)) {
            return midi - distance;
        }
    }
    return midi;
}

bool inScale(int midi, const MelodyPlan& plan) {
    return std::ranges::find(plan.scale, wrap12(midi - plan.keyRoot)) != plan.scale.end();
}

// Moves by scale notes rather than semitones: in C major, two steps up from 64 give 67. The start
// may lie off the scale, and zero steps return it unchanged. The scale must hold at least one
// offset from 0 to 11, or the inner loop never ends.
int scaleStep(int midi, int steps, const MelodyPlan& plan) {
    const int direction = steps < 0 ? -1 : 1;
    for (int s = 0; s != steps; s += direction) {
        do {
            midi += direction;
        } while (!inScale(midi, plan));
    }
    return midi;
}

// Small steps mostly, an occasional leap, and a slight pull back towards the middle.
int nextMelodyNote(int current, Xorshift32& rng, const MelodyPlan& plan) {
    constexpr std::array<int, 8> kSteps{-2, -1, -1, 0, 1, 1, 2, 3};
    int step = kSteps[rng.next() % kSteps.size()];
    const int centre = (plan.low + plan.high) / 2;
    // More than five semitones from the centre, a step that leads further out is mirrored. With a
    // range of 69 to 81 the centre is 75, so at 81 a step of +2 becomes -2.
    if ((current > centre + 5 && step > 0) || (current < centre - 5 && step < 0)) {
        step = -step;
    }
    const int next = scaleStep(current, step, plan);
    // The clamp returns the limit itself, even if that note is off the scale, so limits are best
    // chosen from the scale.
    return std::clamp(next, plan.low, plan.high);
}

// Onsets are compared exactly, which works for rhythm tables that write 0 and 2 as literals. In
// 3/4 only the downbeat counts.
bool isStrongBeat(double onset, int beatsPerBar) {
    return onset == 0.0 || (beatsPerBar == 4 && onset == 2.0);
}

void addPhrase(Track& track, const Progression& chords, int beatsPerBar, const MelodyPlan& plan,
               std::size_t firstBar, std::uint32_t seed) {
    // A fresh generator and a start at the centre make each phrase independent of the others.
    // Within a phrase, one number picks the rhythm of a bar and one goes to each note, so an extra
    // draw would change everything after it.
    Xorshift32 rng(seed);
    int current = (plan.low + plan.high) / 2;
    // The second condition drops the closing bar when the progression has an odd number of chords.
    for (std::size_t b = 0; b < 2 && firstBar + b < chords.size(); ++b) {
        const Chord& chord = chords[firstBar + b];
        const auto& choices = b == 0 ? plan.openings : plan.closings;
        const Rhythm& rhythm = choices[rng.next() % choices.size()];
        for (std::size_t n = 0; n < rhythm.notes.size(); ++n) {
            const auto [onset, length] = rhythm.notes[n];
            current = nextMelodyNote(current, rng, plan);
            // The last note of the second bar lands on a chord tone wherever it falls, which gives
            // the phrase a settled ending.
            const bool lands =
                isStrongBeat(onset, beatsPerBar) || (b == 1 && n + 1 == rhythm.notes.size());
            if (lands) {
                // Neighbouring tones of these chords are at most five semitones apart, so the
                // nearest one is no more than two away. The margin of 2 lets it through even at
                // the edge of the range.
                current = std::clamp(nearestChordTone(current, chord), plan.low - 2, plan.high + 2);
            }
            const double barStart = static_cast<double>((firstBar + b) * beatsPerBar);
            const float velocity = plan.velocity * (lands ? 1.0F : 0.82F);
            track.notes.push_back(
                {barStart + onset, length, static_cast<double>(current), velocity});
        }
    }
}

} // namespace

// Puts each tone into the octave that starts at low, then sorts. From 53, F major gives 53, 57, 60
// and C major 55, 60, 64, so successive chords stay in one register instead of jumping with their
// roots.
std::vector<int> voiceChord(const Chord& chord, int low) {
    std::vector<int> notes;
    for (const int interval : intervals(chord.quality)) {
        notes.push_back(low + wrap12(chord.root + interval - low));
    }
    std::ranges::sort(notes);
    return notes;
}

void addChordPad(Track& track, const Progression& chords, int beatsPerBar, int low,
                 float velocity) {
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const double start = static_cast<double>(bar * beatsPerBar);
        for (const int note : voiceChord(chords[bar], low)) {
            track.notes.push_back(
                {start, static_cast<double>(beatsPerBar), static_cast<double>(note), velocity});
        }
    }
}

void addBassLine(Track& track, const Progression& chords, int beatsPerBar, int low,
                 const std::vector<BassStep>& figure) {
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        // The root lies from low to low + 11, but intervals from the figure are added on top and
        // may go higher.
        const int root = low + wrap12(chords[bar].root - low);
        const double start = static_cast<double>(bar * beatsPerBar);
        for (const BassStep& step : figure) {
            track.notes.push_back({start + step.beat, step.beats,
                                   static_cast<double>(root + step.interval), step.velocity});
        }
    }
}

void addArpeggio(Track& track, const Progression& chords, int beatsPerBar, int low,
                 const ArpeggioStyle& style) {
    // Truncates, so a step that does not divide the bar evenly leaves a gap at its end. The step
    // must be greater than zero.
    const auto stepsPerBar = static_cast<std::size_t>(beatsPerBar / style.stepBeats);
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        std::vector<int> tones = voiceChord(chords[bar], low);
        const std::size_t count = tones.size();
        // The count is taken beforehand because the loop appends to the list it reads.
        for (std::size_t i = 0; i < count; ++i) {
            tones.push_back(tones[i] + 12);
        }
        for (std::size_t step = 0; step < stepsPerBar; ++step) {
            const int index = style.order[step % style.order.size()];
            // An index beyond the available tones wraps round to the lowest ones, so one order
            // works for both triads and seventh chords.
            const int note = tones[static_cast<std::size_t>(index) % tones.size()];
            const double offset = static_cast<double>(step) * style.stepBeats;
            // True for whole-beat offsets. Steps such as 0.5 add up exactly in binary, so the
            // equality test is reliable for them.
            const bool onBeat = offset == static_cast<double>(static_cast<int>(offset));
            const float velocity = style.velocity * (onBeat ? style.accent : 1.0F);
            track.notes.push_back({static_cast<double>(bar * beatsPerBar) + offset, style.stepBeats,
                                   static_cast<double>(note), velocity});
        }
    }
}

void addMelody(Track& track, const Progression& chords, int beatsPerBar, const MelodyPlan& plan) {
    // Each seed covers two bars. Bars beyond the last seed get no melody, and seeds beyond the
    // last chord add nothing.
    for (std::size_t phrase = 0; phrase < plan.phraseSeeds.size(); ++phrase) {
        addPhrase(track, chords, beatsPerBar, plan, phrase * 2, plan.phraseSeeds[phrase]);
    }
}

void addChordStabs(Track& track, const Progression& chords, int beatsPerBar, int low,
                   const std::vector<double>& beats, double length, float velocity) {
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const double start = static_cast<double>(bar * beatsPerBar);
        for (const double beat : beats) {
            for (const int note : voiceChord(chords[bar], low)) {
                track.notes.push_back({start + beat, length, static_cast<double>(note), velocity});
            }
        }
    }
}

void addShaker(Track& track, int bars, int beatsPerBar, double stepBeats, float velocity) {
    const double total = static_cast<double>(bars * beatsPerBar);
    int step = 0;
    for (double beat = 0.0; beat < total; beat += stepBeats, ++step) {
        // Odd steps are the loud ones. With half-beat steps these are the offbeats: velocity 0.5
        // gives 0.275 on the beat and 0.5 between beats.
        const float accent = step % 2 == 1 ? 1.0F : 0.55F;
        track.notes.push_back({beat, stepBeats, 60.0, velocity * accent});
    }
}

} // namespace synth
