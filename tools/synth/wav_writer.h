#pragma once

#include "dsp.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace synth {

// 16-bit PCM, mono. Samples outside [-1, 1] are clamped.
std::vector<std::uint8_t> encodeWav(const Samples& samples, int sampleRate);

// Returns false if the file could not be written completely.
bool writeWav(const std::filesystem::path& path, const Samples& samples, int sampleRate);

} // namespace synth
