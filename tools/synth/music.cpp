/*
 * Composes four looping music tracks from chord progressions and renders them. Each song function
 * lists one chord per bar, lets the pattern helpers append notes to its tracks, and copies the
 * tracks into a Song. finishedLoop then renders that Song and masters it as a loop. The bar count,
 * the number of chords and twice the number of phrase seeds have to agree, because the helpers
 * take their length from the chords and seeds, not from the Song.
 */
#include "clips.h"
#include "mastering.h"
#include "patterns.h"

namespace synth {
namespace {

// One target for all four tracks keeps their loudness close. It lies below the -17 and -18 dB of
// the jingles.
constexpr double kMusicRmsDb = -19.0;

// Pitch classes, C = 0.
constexpr int kC = 0;
constexpr int kD = 2;
constexpr int kEb = 3;
constexpr int kE = 4;
constexpr int kF = 5;
constexpr int kG = 7;
constexpr int kAb = 8;
constexpr int kA = 9;
constexpr int kBb = 10;

// Semitone offsets from the keyRoot of a melody plan, not absolute pitch classes: with keyRoot 65
// (F), offset 5 is B flat.
std::vector<int> majorScale() {
    return {0, 2, 4, 5, 7, 9, 11};
}
// Differs from a natural minor scale by the raised sixth, offset 9 instead of 8.
std::vector<int> dorianScale() {
    return {0, 2, 3, 5, 7, 9, 10};
}

// Each inner list is one bar of {onset, length} pairs in beats. Openings serve the first bar of a
// two-bar phrase and closings the second. These fill four beats, so they suit only 4/4 songs.
std::vector<Rhythm> calmOpenings() {
    return {{{{0, 2}, {2, 2}}}, {{{0, 1}, {1, 1}, {2, 2}}}, {{{0, 3}, {3, 1}}}};
}

std::vector<Rhythm> calmClosings() {
    return {{{{0, 4}}}, {{{0, 2}, {2, 2}}}, {{{0, 1}, {1, 3}}}};
}

std::vector<Rhythm> livelyOpenings() {
    return {{{{0, 1}, {1, 0.5}, {1.5, 0.5}, {2, 1}, {3, 1}}},
            {{{0, 1.5}, {1.5, 0.5}, {2, 1.5}, {3.5, 0.5}}},
            {{{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 2}}}};
}

// The last choice stops after three beats and leaves a rest before the next phrase.
std::vector<Rhythm> livelyClosings() {
    return {{{{0, 1}, {1, 1}, {2, 2}}}, {{{0, 1.5}, {1.5, 2.5}}}, {{{0, 3}}}};
}

// Three-beat bars for 3/4. A four-beat rhythm used here would run into the next bar.
std::vector<Rhythm> waltzOpenings() {
    return {{{{0, 1}, {1, 1}, {2, 1}}}, {{{0, 2}, {2, 1}}}, {{{0, 1.5}, {1.5, 0.5}, {2, 1}}}};
}

std::vector<Rhythm> waltzClosings() {
    return {{{{0, 3}}}, {{{0, 2}, {2, 1}}}};
}

Song menuSong() {
    // Twelve chords for twelve bars. The closing C major is the dominant of F, so it leads back to
    // the first chord when the loop restarts.
    const Progression chords{{kF, Quality::Major7},  {kA, Quality::Minor7},  {kBb, Quality::Major7},
                             {kC, Quality::Major6},  {kD, Quality::Minor7},  {kA, Quality::Minor7},
                             {kBb, Quality::Major7}, {kC, Quality::Sus4},    {kG, Quality::Minor7},
                             {kA, Quality::Minor7},  {kBb, Quality::Major7}, {kC, Quality::Major}};
    Song song{.bpm = 72.0, .beatsPerBar = 4, .bars = 12, .reverb = {0.84, 0.4, 0.3}, .tracks = {}};
    Track pad{Voice::Pad, 0.32F, {}};
    addChordPad(pad, chords, 4, 53, 0.7F);
    Track keys{Voice::ElectricPiano, 0.3F, {}};
    // Four one-beat steps play the order once per bar. On F major 7 the sorted tones from 60 are
    // 60, 64, 65 and 69, so the bar goes 60, 65, 69, 64.
    addArpeggio(keys, chords, 4, 60, {.stepBeats = 1.0, .order = {0, 2, 3, 1}, .velocity = 0.55F});
    Track bass{Voice::Bass, 0.45F, {}};
    // The root sounds on beat 0 and the fifth, 7 semitones up, on beat 2. For F that is 41, then
    // 48.
    addBassLine(bass, chords, 4, 36, {{0, 2, 0, 0.8F}, {2, 2, 7, 0.6F}});
    Track melody{Voice::Bell, 0.3F, {}};
    // Six seeds cover the twelve bars. Seed 11 comes back for bars 4 and 5, which repeats the
    // rhythms and random steps of the opening, while notes that land on chord tones follow the new
    // chords.
    addMelody(melody, chords, 4,
              {.keyRoot = 65,
               .scale = majorScale(),
               .low = 69,
               .high = 81,
               .openings = calmOpenings(),
               .closings = calmClosings(),
               .phraseSeeds = {11, 12, 11, 13, 14, 15},
               .velocity = 0.8F});
    song.tracks = {pad, keys, bass, melody};
    return song;
}

Song marimbaSong() {
    const Progression chords{
        {kC, Quality::Major}, {kG, Quality::Major}, {kA, Quality::Minor}, {kF, Quality::Major},
        {kC, Quality::Major}, {kG, Quality::Major}, {kF, Quality::Major}, {kG, Quality::Major},
        {kA, Quality::Minor}, {kF, Quality::Major}, {kC, Quality::Major}, {kG, Quality::Major},
        {kF, Quality::Major}, {kG, Quality::Major}, {kC, Quality::Major}, {kG, Quality::Dominant7}};
    Song song{.bpm = 92.0, .beatsPerBar = 4, .bars = 16, .reverb = {0.8, 0.35, 0.22}, .tracks = {}};
    Track marimba{Voice::Marimba, 0.45F, {}};
    // Eight half-beat steps fill one bar. Triads give six tones over two octaves, so indices 3 to
    // 5 are the upper octave; the final seventh chord has four tones per octave and index 3 is
    // still in the lower one.
    addArpeggio(
        marimba, chords, 4, 60,
        {.stepBeats = 0.5, .order = {0, 2, 4, 2, 1, 3, 5, 3}, .velocity = 0.55F, .accent = 1.2F});
    Track pad{Voice::Pad, 0.2F, {}};
    addChordPad(pad, chords, 4, 55, 0.6F);
    Track bass{Voice::Bass, 0.5F, {}};
    addBassLine(bass, chords, 4, 36,
                {{0, 1.5, 0, 0.85F}, {1.5, 0.5, 7, 0.6F}, {2, 1.5, 0, 0.75F}, {3.5, 0.5, 7, 0.6F}});
    Track melody{Voice::ElectricPiano, 0.35F, {}};
    // Eight seeds for sixteen bars. Changing one seed rewrites only its own two bars.
    addMelody(melody, chords, 4,
              {.keyRoot = 72,
               .scale = majorScale(),
               .low = 72,
               .high = 86,
               .openings = livelyOpenings(),
               .closings = livelyClosings(),
               .phraseSeeds = {21, 22, 21, 23, 24, 25, 24, 26},
               .velocity = 0.75F});
    Track shaker{Voice::Shaker, 0.3F, {}};
    // The shaker follows no chords, so its 16 bars are given by hand and must match the bar count
    // of the song.
    addShaker(shaker, 16, 4, 0.5, 0.5F);
    song.tracks = {marimba, pad, bass, melody, shaker};
    return song;
}

Song pluckSong() {
    const Progression chords{
        {kA, Quality::Minor7}, {kD, Quality::Dominant7}, {kF, Quality::Major7},
        {kE, Quality::Minor7}, {kA, Quality::Minor7},    {kD, Quality::Dominant7},
        {kG, Quality::Major},  {kE, Quality::Minor7},    {kF, Quality::Major7},
        {kG, Quality::Major},  {kA, Quality::Minor7},    {kE, Quality::Minor7}};
    Song song{.bpm = 84.0, .beatsPerBar = 4, .bars = 12, .reverb = {0.82, 0.4, 0.25}, .tracks = {}};
    Track pluck{Voice::Pluck, 0.45F, {}};
    addArpeggio(
        pluck, chords, 4, 57,
        {.stepBeats = 0.5, .order = {0, 1, 2, 3, 4, 3, 2, 1}, .velocity = 0.6F, .accent = 1.15F});
    Track pad{Voice::Pad, 0.2F, {}};
    addChordPad(pad, chords, 4, 57, 0.6F);
    Track bass{Voice::Bass, 0.5F, {}};
    // The half-beat gap before beat 3 separates the held root from the fifth that leads into the
    // next bar.
    addBassLine(bass, chords, 4, 33, {{0, 2.5, 0, 0.85F}, {3, 1, 7, 0.6F}});
    Track melody{Voice::Marimba, 0.5F, {}};
    // Dorian on A contains F sharp, the third of the D chords. Over F major 7 the landing notes
    // can still be F natural, because they are matched to the chord and not to the scale.
    addMelody(melody, chords, 4,
              {.keyRoot = 69,
               .scale = dorianScale(),
               .low = 69,
               .high = 84,
               .openings = calmOpenings(),
               .closings = livelyClosings(),
               .phraseSeeds = {31, 32, 31, 33, 34, 35},
               .velocity = 0.8F});
    song.tracks = {pluck, pad, bass, melody};
    return song;
}

Song waltzSong() {
    Progression chords;
    const std::vector<Chord> changes{
        {kEb, Quality::Major}, {kC, Quality::Minor},  {kAb, Quality::Major},
        {kBb, Quality::Major}, {kEb, Quality::Major}, {kG, Quality::Minor},
        {kAb, Quality::Major}, {kBb, Quality::Major}, {kC, Quality::Minor},
        {kAb, Quality::Major}, {kEb, Quality::Major}, {kBb, Quality::Dominant7}};
    for (const Chord& chord : changes) {
        // Twelve changes become 24 entries, as the helpers expect one chord per bar. Each two-bar
        // phrase therefore stays on a single chord.
        chords.insert(chords.end(), 2, chord); // each chord holds for two bars
    }
    Song song{
        .bpm = 100.0, .beatsPerBar = 3, .bars = 24, .reverb = {0.84, 0.35, 0.28}, .tracks = {}};
    Track bass{Voice::Bass, 0.5F, {}};
    addBassLine(bass, chords, 3, 39, {{0, 0.9, 0, 0.85F}});
    Track stabs{Voice::Pluck, 0.3F, {}};
    // Short chords on beats 1 and 2 answer the bass on beat 0, which gives the waltz its pulse.
    addChordStabs(stabs, chords, 3, 58, {1.0, 2.0}, 0.5, 0.55F);
    Track pad{Voice::Pad, 0.16F, {}};
    addChordPad(pad, chords, 3, 55, 0.6F);
    Track melody{Voice::Bell, 0.32F, {}};
    // Twelve seeds for 24 bars; the returning 41, 42 and 44 bring back earlier material over other
    // chords.
    addMelody(melody, chords, 3,
              {.keyRoot = 63,
               .scale = majorScale(),
               .low = 70,
               .high = 84,
               .openings = waltzOpenings(),
               .closings = waltzClosings(),
               .phraseSeeds = {41, 42, 41, 43, 44, 45, 44, 46, 47, 42, 41, 48},
               .velocity = 0.8F});
    // The tracks are copied here, so notes added to the local variables afterwards would not be
    // heard.
    song.tracks = {bass, stabs, pad, melody};
    return song;
}

// The song has to be rendered as a loop to match finishLoop, which treats the end of the buffer as
// what comes just before its start.
Samples finishedLoop(const Song& song) {
    Samples out = renderLoop(song);
    finishLoop(out, kMusicRmsDb);
    return out;
}

} // namespace

Samples renderMenuMusic() {
    return finishedLoop(menuSong());
}
Samples renderGameMusic1() {
    return finishedLoop(marimbaSong());
}
Samples renderGameMusic2() {
    return finishedLoop(pluckSong());
}
Samples renderGameMusic3() {
    return finishedLoop(waltzSong());
}

} // namespace synth
