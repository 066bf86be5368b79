/*
 * Builds three short one-shot clips from hand-written note lists. Each render function fills a
 * Song with tracks, passes it to renderOnce and hands the samples to finishOneShot, which has to
 * come last because it sets the final level and the edge fades. A note reads as start beat, length
 * in beats, pitch and velocity. The splash clip also gets filtered noise mixed into its samples
 * between those two steps.
 */
#include "clips.h"
#include "mastering.h"
#include "sequencer.h"

#include <cmath>

namespace synth {
namespace {

Track track(Voice voice, float gain, std::vector<NoteEvent> notes) {
    return {voice, gain, std::move(notes)};
}

// Noise swelling upwards into the downbeat of the splash chord.
void addRiser(Samples& out, double seconds) {
    // The fixed seed makes the noise, and so the clip, the same on every run.
    Xorshift32 noise(0x5B1A5U);
    StateVariableFilter filter;
    const std::size_t length = secondsToSamples(seconds);
    // The second bound cuts a riser that is longer than the buffer instead of writing past its
    // end.
    for (std::size_t i = 0; i < length && i < out.size(); ++i) {
        const double progress = sampleTime(i) / seconds;
        filter.setCutoff(300.0 + 3200.0 * progress * progress, 1.6);
        // The square makes the swell slow at first, and the last factor pulls it to zero at
        // progress 1 so the noise does not stop with a click. The level is about 0.087 halfway,
        // peaks near 0.19 at progress 0.82 and then drops quickly.
        const double envelope = 0.35 * progress * progress * (1.0 - std::pow(progress, 8.0));
        out[i] += static_cast<float>(filter.process(noise.bipolar()).band * envelope);
    }
}

} // namespace

Samples renderWin() {
    Song song{
        .bpm = 150.0, .beatsPerBar = 4, .bars = 1, .reverb = {0.78, 0.35, 0.22}, .tracks = {}};
    // Six half-beat notes lead to beat 3, where all four tracks sound together. The final notes
    // are held past the end of the four-beat bar.
    song.tracks.push_back(track(Voice::Marimba, 0.8F,
                                {{0.0, 0.5, 72, 0.8F},
                                 {0.5, 0.5, 76, 0.8F},
                                 {1.0, 0.5, 79, 0.85F},
                                 {1.5, 0.5, 84, 0.9F},
                                 {2.0, 0.5, 81, 0.8F},
                                 {2.5, 0.5, 83, 0.85F},
                                 {3.0, 2.0, 84, 1.0F},
                                 {3.0, 2.0, 79, 0.7F}}));
    // The second bell enters 0.12 beats late, which is 48 ms at 150 BPM, so the pair sounds rolled
    // rather than struck at once.
    song.tracks.push_back(track(Voice::Bell, 0.35F, {{3.0, 2.0, 88, 0.9F}, {3.12, 2.0, 91, 0.7F}}));
    song.tracks.push_back(track(
        Voice::Pad, 0.35F, {{3.0, 2.5, 60, 0.8F}, {3.0, 2.5, 64, 0.8F}, {3.0, 2.5, 67, 0.8F}}));
    song.tracks.push_back(track(
        Voice::Bass, 0.6F, {{0.0, 1.5, 48, 0.8F}, {2.0, 0.9, 43, 0.7F}, {3.0, 2.0, 48, 0.9F}}));
    Samples out = renderOnce(song, 0.9);
    finishOneShot(out, -17.0, 0.002, 0.3);
    return out;
}

Samples renderLose() {
    Song song{.bpm = 104.0, .beatsPerBar = 4, .bars = 1, .reverb = {0.8, 0.45, 0.25}, .tracks = {}};
    song.tracks.push_back(track(Voice::ElectricPiano, 0.7F,
                                {{0.0, 0.9, 67, 0.8F},
                                 {1.0, 0.9, 63, 0.75F},
                                 {2.0, 0.9, 62, 0.7F},
                                 {3.0, 1.6, 60, 0.75F}}));
    // Only the lowest pad note moves, from 56 to 55. With the bass going from 44 to 48, that turns
    // A flat major into C minor.
    song.tracks.push_back(track(Voice::Pad, 0.3F,
                                {{0.0, 2.0, 56, 0.8F},
                                 {0.0, 2.0, 60, 0.8F},
                                 {0.0, 2.0, 63, 0.8F},
                                 {2.0, 2.2, 55, 0.8F},
                                 {2.0, 2.2, 60, 0.8F},
                                 {2.0, 2.2, 63, 0.8F}}));
    song.tracks.push_back(track(Voice::Bass, 0.5F, {{0.0, 1.8, 44, 0.8F}, {2.0, 2.0, 48, 0.8F}}));
    Samples out = renderOnce(song, 0.6);
    finishOneShot(out, -18.0, 0.002, 0.35);
    return out;
}

Samples renderSplash() {
    Song song{.bpm = 120.0, .beatsPerBar = 4, .bars = 1, .reverb = {0.82, 0.3, 0.28}, .tracks = {}};
    song.tracks.push_back(track(Voice::Bell, 0.4F,
                                {{1.0, 2.0, 74, 0.9F},
                                 {1.12, 2.0, 78, 0.8F},
                                 {1.24, 2.0, 81, 0.8F},
                                 {1.36, 2.0, 86, 0.85F}}));
    song.tracks.push_back(
        track(Voice::Marimba, 0.7F,
              {{0.5, 0.25, 69, 0.6F}, {0.75, 0.25, 71, 0.65F}, {1.0, 1.0, 74, 0.9F}}));
    song.tracks.push_back(track(
        Voice::Pad, 0.35F, {{1.0, 2.2, 62, 0.9F}, {1.0, 2.2, 66, 0.9F}, {1.0, 2.2, 69, 0.9F}}));
    song.tracks.push_back(track(Voice::Bass, 0.6F, {{1.0, 2.0, 38, 0.9F}}));
    Samples out = renderOnce(song, 0.3);
    // One beat at 120 BPM lasts 0.5 s, so the noise dies away just as the chord on beat 1 enters.
    // Mixing it in before finishOneShot lets the gain and peak ceiling account for it.
    addRiser(out, 0.5);
    finishOneShot(out, -17.0, 0.002, 0.3);
    return out;
}

} // namespace synth
