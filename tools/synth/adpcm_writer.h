#pragma once
// IMA ADPCM WAV (4 bits a sample, a quarter of 16-bit PCM): the browser build's music, which
// would otherwise be most of the first download. SDL_LoadWAV decodes it.

#include "dsp.h"

#include <cstdint>
#include <vector>

namespace synth {

// Samples in each block of the encoding (one header sample and 8 per 4-byte word).
constexpr int kAdpcmBlockSamples = 2041;

// Mono IMA ADPCM with a fact chunk giving the exact sample count, so a player that honours
// it (the game sets SDL's hint) loops the track without the last block's padding.
std::vector<std::uint8_t> encodeImaAdpcmWav(const Samples& samples, int sampleRate);

} // namespace synth
