/*
 * Builds a complete WAV image in memory, then writes it to disk in one call. The header fields go
 * out in fixed order, followed by the samples as 16-bit integers. Sizes come from the sample count
 * before anything is appended, so no field needs patching later.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string_view>

namespace synth {
namespace {

constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
// 12 bytes of RIFF header, 24 of fmt chunk, 8 of data chunk header.
constexpr std::uint32_t kHeaderBytes = 44;

void putTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    for (const char c : tag) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
}

// WAV is little-endian whatever the host is.
void putLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        // Lowest byte first: 44100 (0xAC44) in 4 bytes becomes 44 AC 00 00.
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFU));
    }
}

std::int16_t toPcm(float sample) {
    // Clamping first keeps the scaled value within 16 bits: 1.5 gives 32767, -1.5 gives -32767.
    const float clamped = std::clamp(sample, -1.0F, 1.0F);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0F));
}

} // namespace

std::vector<std::uint8_t> encodeWav(const Samples& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    const std::uint32_t blockAlign = kChannels * kBitsPerSample / 8;
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 100 samples give 36 + 200 = 236.
    putLittle(out, kHeaderBytes - 8 + dataBytes, 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLittle(out, 16, 4); // fmt chunk size
    putLittle(out, 1, 2);  // PCM
    putLittle(out, kChannels, 2);
    putLittle(out, rate, 4);
    putLittle(out, rate * blockAlign, 4);
    putLittle(out, blockAlign, 2);
    putLittle(out, kBitsPerSample, 2);
    putTag(out, "data");
    putLittle(out, dataBytes, 4);
    for (const float sample : samples) {
        putLittle(out, static_cast<std::uint16_t>(toPcm(sample)), 2);
    }
    return out;
}

bool writeWav(const std::filesystem::path& path, const Samples& samples, int sampleRate) {
    const std::vector<std::uint8_t> bytes = encodeWav(samples, sampleRate);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes, so a late write error shows in the stream state tested next;
    // a failed open also ends as false.
    file.close();
    return static_cast<bool>(file);
}

} // namespace synth
