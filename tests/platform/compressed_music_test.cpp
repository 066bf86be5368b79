// The browser build's compressed music: SDL's own decoder must read what the synthesiser
// writes, to the exact sample (a loop that played the last block's padding would click), and
// the engine must give its clip the length of the music, not of the padded data.
#include "PlatformTestSupport.h"
#include "adpcm_writer.h"
#include "engine/Audio.h"
#include "platform/SdlAudio.h"
#include <SDL.h>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>

namespace {

synth::Samples Tone(std::size_t count) {
    synth::Samples s(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = double(i) / 22050.0;
        s[i] = float(0.5 * std::sin(2 * M_PI * 440 * t) + 0.2 * std::sin(2 * M_PI * 1330 * t));
    }
    return s;
}

TEST(CompressedMusic, DecodesToItsExactLengthAndCloseToTheSource) {
    const std::size_t block = synth::kAdpcmBlockSamples;
    platform_test::TempDir dir;
    SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate"); // as the game's sound device does
    for (const std::size_t count : {std::size_t(1), block - 1, block, block + 1, 5 * block + 77}) {
        const synth::Samples source = Tone(count);
        const std::vector<std::uint8_t> bytes = synth::encodeImaAdpcmWav(source, 22050);
        const std::string path = dir.File("music.wav");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

        SDL_AudioSpec decoded{};
        Uint8* data = nullptr;
        Uint32 len = 0;
        ASSERT_NE(SDL_LoadWAV(path.c_str(), &decoded, &data, &len), nullptr)
            << count << ": " << SDL_GetError();
        EXPECT_EQ(decoded.freq, 22050);
        EXPECT_EQ(decoded.channels, 1);
        EXPECT_EQ(decoded.format, AUDIO_S16SYS);
        ASSERT_EQ(len / 2, count) << "samples decoded";
        const auto* pcm = reinterpret_cast<const Sint16*>(data);
        double error = 0, signal = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const double want = double(source[i]) * 32767.0;
            error += (pcm[i] - want) * (pcm[i] - want);
            signal += want * want;
        }
        SDL_FreeWAV(data);
        if (count > 100) {
            EXPECT_GT(10 * std::log10(signal / error), 20.0) << count << ": signal to noise, dB";
        }
        EXPECT_NEAR(engine::WavDurationSeconds(path), double(count) / 22050.0, 1e-6) << count;
    }
    SDL_ResetHint(SDL_HINT_WAVE_FACT_CHUNK);
}

} // namespace
