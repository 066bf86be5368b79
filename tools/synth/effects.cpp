/*
 * Synthesises the short interface and game effects as mono float buffers. Each render function
 * allocates a silent buffer of fixed length, fills it from sines, decaying resonances, filtered
 * noise or instrument notes, and hands it to finishOneShot last. The layers add into the buffer,
 * so their gains matter relative to one another and the final step sets the loudness. Noise seeds
 * are constants, which keeps renders repeatable.
 */
#include "clips.h"
#include "instruments.h"
#include "mastering.h"

#include <array>
#include <cmath>

namespace synth {
namespace {

// One damped sine: tau is the time in seconds in which it falls to about 37% of its amplitude.
struct Mode {
    double hz;
    double tau;
    double amplitude;
};

// A bank of damped resonances struck at once: the body of a hit object.
void addModes(Samples& out, std::size_t offset, std::span<const Mode> modes, double gain) {
    for (const Mode& mode : modes) {
        const double step = kTwoPi * mode.hz / kSampleRate;
        for (std::size_t i = 0; offset + i < out.size(); ++i) {
            const double t = sampleTime(i);
            const double envelope = mode.amplitude * gain * std::exp(-t / mode.tau);
            // The envelope only falls, so the rest of the mode is inaudible and can be skipped.
            // With amplitude 0.2, gain 1 and tau 0.007 this happens after about 0.069 s; slow
            // modes run to the end of the buffer instead.
            if (envelope < 1e-5) {
                break;
            }
            out[offset + i] +=
                static_cast<float>(envelope * std::sin(step * static_cast<double>(i)));
        }
    }
}

// A band-passed noise tick: the contact itself.
void addNoiseBurst(Samples& out, std::size_t offset, double centreHz, double tau, double gain,
                   std::uint32_t seed) {
    Xorshift32 noise(seed);
    StateVariableFilter filter;
    filter.setCutoff(centreHz, 0.9);
    // After eight time constants the envelope is down to about 0.0003 of its start, so cutting the
    // noise there makes no audible step.
    const std::size_t length = secondsToSamples(tau * 8.0);
    for (std::size_t i = 0; i < length && offset + i < out.size(); ++i) {
        const double envelope = gain * std::exp(-sampleTime(i) / tau);
        out[offset + i] += static_cast<float>(filter.process(noise.bipolar()).band * envelope);
    }
}

// A sine whose pitch glides exponentially from one frequency to another.
void addGlide(Samples& out, double fromHz, double toHz, double glideTau, double ampTau,
              double gain) {
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = sampleTime(i);
        const double hz = toHz + (fromHz - toHz) * std::exp(-t / glideTau);
        // The phase is accumulated because the frequency changes with every sample; multiplying
        // the current frequency by t would bend the pitch wrongly. Gliding from 1150 to 620 Hz
        // with glideTau 0.012, the pitch is near 815 Hz after 12 ms.
        phase += kTwoPi * hz / kSampleRate;
        out[i] += static_cast<float>(gain * attackDecay(t, 0.0015, ampTau) * std::sin(phase));
    }
}

void addVoice(Samples& out, Voice voice, double midi, double startSeconds, double hold,
              float velocity) {
    // The false turns wrapping off: a one-shot's tail must not ring on at its own start.
    mixInto(out, renderVoice(voice, midiToHz(midi), hold, velocity), secondsToSamples(startSeconds),
            false);
}

// A soft triangle-like tone with a gentle wobble; the refusal "bonk".
void addBonk(Samples& out, double startSeconds, double hz) {
    const std::size_t offset = secondsToSamples(startSeconds);
    double phase = 0.0;
    for (std::size_t i = 0; offset + i < out.size(); ++i) {
        const double t = sampleTime(i);
        // The pitch sags by 6% over the first 0.12 s and then holds, for example from 196 to about
        // 184 Hz.
        phase += kTwoPi * hz * (1.0 - 0.06 * ramp(t, 0.0, 0.12)) / kSampleRate;
        const double tone =
            std::sin(phase) + std::sin(3.0 * phase) / 9.0 + std::sin(5.0 * phase) / 25.0;
        // Swings the level between 0.75 and 1 at 28 times a second, so the tone never drops out.
        const double wobble = 1.0 - 0.25 * (0.5 + 0.5 * std::sin(kTwoPi * 28.0 * t));
        out[offset + i] += static_cast<float>(tone * wobble * attackDecay(t, 0.004, 0.045));
    }
}

} // namespace

Samples renderButton() {
    Samples out(secondsToSamples(0.09), 0.0F);
    addGlide(out, 1150.0, 620.0, 0.012, 0.016, 1.0);
    addNoiseBurst(out, 0, 3200.0, 0.0012, 0.35, 0xB077041U);
    finishOneShot(out, -17.0, 0.0008, 0.01);
    return out;
}

Samples renderPlace() {
    // Tile modes first, then the table answering lower; a tiny second tap as it settles.
    constexpr std::array<Mode, 5> kTile{{{860.0, 0.030, 0.6},
                                         {1330.0, 0.022, 0.45},
                                         {1790.0, 0.016, 0.35},
                                         {2420.0, 0.011, 0.3},
                                         {3150.0, 0.007, 0.2}}};
    constexpr std::array<Mode, 3> kTable{
        {{180.0, 0.045, 0.5}, {310.0, 0.03, 0.3}, {520.0, 0.02, 0.2}}};
    Samples out(secondsToSamples(0.22), 0.0F);
    addNoiseBurst(out, 0, 3000.0, 0.0015, 1.6, 0x91ACEU);
    addModes(out, 0, kTile, 1.0);
    // Starts 2 ms late, about 44 samples, so the tile is heard before the table.
    addModes(out, secondsToSamples(0.002), kTable, 1.0);
    const std::size_t settle = secondsToSamples(0.034);
    addNoiseBurst(out, settle, 3400.0, 0.001, 0.5, 0x5E771EU);
    // The second tap reuses the tile modes at a quarter of the gain and leaves the table out, so
    // it stays lighter than the first.
    addModes(out, settle, kTile, 0.25);
    finishOneShot(out, -17.0, 0.0005, 0.02);
    return out;
}

Samples renderThemeSelect() {
    Samples out(secondsToSamples(0.5), 0.0F);
    addVoice(out, Voice::Bell, 81.0, 0.0, 0.2, 0.7F);  // A5
    // The hold ends at 0.37 s, which leaves 0.13 s of the buffer for the release.
    addVoice(out, Voice::Bell, 88.0, 0.07, 0.3, 0.9F); // E6
    finishOneShot(out, -17.0, 0.001, 0.08);
    return out;
}

// A scoring play: three quick bell notes rising, brighter and shorter than the theme's.
Samples renderScore() {
    Samples out(secondsToSamples(0.45), 0.0F);
    addVoice(out, Voice::Bell, 84.0, 0.0, 0.08, 0.6F);  // C6
    addVoice(out, Voice::Bell, 88.0, 0.06, 0.08, 0.7F); // E6
    addVoice(out, Voice::Bell, 91.0, 0.12, 0.2, 0.9F);  // G6
    finishOneShot(out, -17.0, 0.001, 0.08);
    return out;
}

Samples renderThemeCannot() {
    Samples out(secondsToSamples(0.3), 0.0F);
    addBonk(out, 0.0, 196.0);
    // The second, lower bonk adds onto what is left of the first, by then down to about 6%.
    addBonk(out, 0.13, 165.0);
    finishOneShot(out, -17.0, 0.001, 0.03);
    return out;
}

Samples renderTransition() {
    const double length = 0.8;
    Samples out(secondsToSamples(length), 0.0F);
    Xorshift32 noise(0x7A115U);
    StateVariableFilter filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The length must match the buffer's: past it the sine would turn negative, and the
        // fractional power below would give NaN.
        const double shape = std::sin(kPi * sampleTime(i) / length); // rises and falls once
        // Set anew for each sample while the filter keeps its state, so the sweep is smooth: 350
        // Hz at the ends, 1650 Hz a quarter of the way in and 2950 Hz in the middle.
        filter.setCutoff(350.0 + 2600.0 * shape * shape, 1.4);
        const auto bands = filter.process(noise.bipolar());
        out[i] = static_cast<float>((bands.band + 0.3 * bands.low) * std::pow(shape, 1.5));
    }
    finishOneShot(out, -20.0, 0.005, 0.02);
    return out;
}

} // namespace synth
