/*
 * Turns float samples into the bytes of a mono IMA ADPCM WAV file. Samples are rounded to 16 bits,
 * the headers are written with sizes worked out from the block count, and the blocks follow in
 * order. One State runs through the whole clip: a block restarts the predictor from its own first
 * sample but inherits the step index left by the block before. After each nibble the encoder makes
 * the same update as the decoder, so rounding errors are corrected by later samples instead of
 * building up.
 */
#include "adpcm_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace synth {
namespace {

// Quantiser step sizes. The decoder has the same table built in, so changing an entry would make
// the two sides drift apart.
constexpr std::array<int, 89> kStep = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Indexed by the whole nibble, and the two halves match because the sign bit does not affect the
// step. Magnitudes 0 to 3 shrink it slowly, while 4 to 7 enlarge it fast to catch up with a jump.
constexpr std::array<int, 16> kIndexShift = {-1, -1, -1, -1, 2, 4, 6, 8,
                                             -1, -1, -1, -1, 2, 4, 6, 8};
// Four header bytes, then two samples a byte: 4 + 2040 / 2 = 1024.
constexpr int kBlockBytes = 4 + (kAdpcmBlockSamples - 1) / 2;

struct State {
    int predictor = 0;
    int index = 0;

    // The decoder's step: both sides run it, so the encoder tracks what will be heard.
    void apply(int nibble) {
        const int step = kStep[static_cast<std::size_t>(index)];
        // The eighth is added whatever the bits say, which puts the result mid-way in the range a
        // nibble covers. With step 16, nibble 5 moves the predictor by 2 + 16 + 4 = 22.
        int diff = step >> 3;
        if ((nibble & 4) != 0)
            diff += step;
        if ((nibble & 2) != 0)
            diff += step >> 1;
        if ((nibble & 1) != 0)
            diff += step >> 2;
        predictor =
            std::clamp((nibble & 8) != 0 ? predictor - diff : predictor + diff, -32768, 32767);
        index = std::clamp(index + kIndexShift[static_cast<std::size_t>(nibble)], 0, 88);
    }

    int encode(int sample) {
        const int step = kStep[static_cast<std::size_t>(index)];
        int diff = sample - predictor;
        int nibble = 0;
        if (diff < 0) {
            nibble = 8;
            diff = -diff;
        }
        // Tries the step, its half and its quarter in turn. With step 16 and a difference of 21,
        // 16 fits, 8 does not fit in the remaining 5, and 4 does, giving nibble 5.
        for (int bit = 4, part = step; bit > 0; bit >>= 1, part >>= 1) {
            if (diff >= part) {
                nibble |= bit;
                diff -= part;
            }
        }
        apply(nibble);
        return nibble;
    }
};

std::int16_t toPcm(float sample) {
    // Clamping comes first because a louder sample would not fit 16 bits.
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0F, 1.0F) * 32767.0F));
}

void putTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

void putLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFU));
    }
}

// One block: the header holds the first sample and the step index, then 8 samples per
// 4-byte word, low nibble first. A short last block is padded with silence's nibbles.
void encodeBlock(const std::int16_t* pcm, std::size_t count, State& state,
                 std::vector<std::uint8_t>& out) {
    state.predictor = pcm[0];
    putLittle(out, static_cast<std::uint16_t>(pcm[0]), 2);
    out.push_back(static_cast<std::uint8_t>(state.index));
    out.push_back(0);
    // The low nibble must be encoded before the high one, as each call moves the state. Past the
    // end the predictor stands in for the sample, so the difference and the nibble are 0.
    for (std::size_t i = 1; i < static_cast<std::size_t>(kAdpcmBlockSamples); i += 2) {
        const int low = state.encode(i < count ? pcm[i] : state.predictor);
        const int high = state.encode(i + 1 < count ? pcm[i + 1] : state.predictor);
        out.push_back(static_cast<std::uint8_t>(low | (high << 4)));
    }
}

} // namespace

std::vector<std::uint8_t> encodeImaAdpcmWav(const Samples& samples, int sampleRate) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), toPcm);
    // Rounds up, so 2042 samples take two blocks and an empty clip takes none.
    const std::size_t blocks = (pcm.size() + kAdpcmBlockSamples - 1) / kAdpcmBlockSamples;
    const auto dataBytes = static_cast<std::uint32_t>(blocks * kBlockBytes);
    const auto rate = static_cast<std::uint32_t>(sampleRate);

    std::vector<std::uint8_t> out;
    putTag(out, "RIFF");
    putLittle(out, 4 + (8 + 20) + (8 + 4) + (8 + dataBytes), 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLittle(out, 20, 4);
    putLittle(out, 0x11, 2); // IMA ADPCM
    putLittle(out, 1, 2);    // mono
    putLittle(out, rate, 4);
    // Average bytes a second, multiplied before dividing to keep precision: 22050 Hz gives 11062.
    putLittle(out, static_cast<std::uint32_t>(rate * kBlockBytes / kAdpcmBlockSamples), 4);
    putLittle(out, kBlockBytes, 2);
    putLittle(out, 4, 2); // bits per sample
    putLittle(out, 2, 2); // extra format bytes
    putLittle(out, kAdpcmBlockSamples, 2);
    putTag(out, "fact");
    putLittle(out, 4, 4);
    putLittle(out, static_cast<std::uint32_t>(pcm.size()), 4);
    putTag(out, "data");
    putLittle(out, dataBytes, 4);
    State state;
    for (std::size_t at = 0; at < pcm.size(); at += kAdpcmBlockSamples) {
        encodeBlock(pcm.data() + at, std::min<std::size_t>(kAdpcmBlockSamples, pcm.size() - at),
                    state, out);
    }
    return out;
}

} // namespace synth
