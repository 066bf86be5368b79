/*
 * Renders notes one by one into a buffer sized beforehand, then applies reverb to the whole mix.
 * Tempo turns beats into seconds. One wrap flag, given to mixing and reverb alike, separates
 * looping from single play.
 */
#include "sequencer.h"

namespace synth {
namespace {

void renderTracks(const Song& song, Samples& mix, bool wrap) {
    const double beat = secondsPerBeat(song);
    for (const Track& track : song.tracks) {
        for (const NoteEvent& note : track.notes) {
            const Samples voice =
                renderVoice(track.voice, midiToHz(note.midi), note.beats * beat, note.velocity);
            mixInto(mix, voice, secondsToSamples(note.beat * beat), wrap, track.gain);
        }
    }
}

double songSeconds(const Song& song) {
    // At 90 bpm, 8 bars of 4 beats give 32 * 60 / 90, about 21.3 seconds.
    return song.bars * song.beatsPerBar * secondsPerBeat(song);
}

} // namespace

double secondsPerBeat(const Song& song) {
    return 60.0 / song.bpm;
}

Samples renderLoop(const Song& song) {
    Samples mix(secondsToSamples(songSeconds(song)), 0.0F);
    renderTracks(song, mix, true);
    applyReverb(mix, song.reverb, true);
    return mix;
}

Samples renderOnce(const Song& song, double tailSeconds) {
    // The tail is allocated up front, giving late notes and reverb room to ring.
    Samples mix(secondsToSamples(songSeconds(song) + tailSeconds), 0.0F);
    renderTracks(song, mix, false);
    applyReverb(mix, song.reverb, false);
    return mix;
}

} // namespace synth
