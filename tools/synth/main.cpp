// Renders every sound clip and music track of the game into one directory.
#include "adpcm_writer.h"
#include "clips.h"
#include "mastering.h"
#include "wav_writer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// Replaces an existing file. Failure to open, write or flush all end up in the stream state, so
// one check at the end covers them.
bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a disk error at that point still reaches the returned
    // state.
    file.close();
    return static_cast<bool>(file);
}

bool renderAll(const std::filesystem::path& directory, bool compressMusic) {
    // Clips are independent, so they render in parallel; the output does not depend on it.
    std::vector<std::future<synth::Samples>> renders;
    // Futures are stored in catalogue order, which is what lets the loop below pair result i with
    // catalogue entry i whatever order the renders finish in.
    for (const synth::ClipSpec& clip : synth::clipCatalogue()) {
        renders.push_back(std::async(std::launch::async, clip.render));
    }
    for (std::size_t i = 0; i < renders.size(); ++i) {
        const synth::ClipSpec& clip = synth::clipCatalogue()[i];
        // Waits for this clip if it is still rendering, and rethrows here anything its render
        // function threw.
        const synth::Samples samples = renders[i].get();
        const std::filesystem::path path = directory / std::string(clip.fileName);
        const bool compress = compressMusic && clip.kind == synth::ClipKind::Music;
        if (!writeFile(path, compress ? synth::encodeImaAdpcmWav(samples, synth::kSampleRate)
                                      : synth::encodeWav(samples, synth::kSampleRate))) {
            // Returning early still waits for the remaining renders, because the destructor of a
            // future from std::async blocks until its task is done.
            std::fprintf(stderr, "dominoes_synth: cannot write %s\n", path.string().c_str());
            return false;
        }
        // Measured on the float samples before encoding, so the figures for compressed music do
        // not include ADPCM error.
        const synth::Levels levels = synth::measureLevels(samples);
        std::printf("%-18s %6.2f s  peak %.3f  rms %6.1f dBFS  dc %+.5f\n",
                    std::string(clip.fileName).c_str(),
                    static_cast<double>(samples.size()) / synth::kSampleRate,
                    static_cast<double>(levels.peak), levels.rmsDb, levels.mean);
    }
    return true;
}

} // namespace

// Exit status is 0 on success, 1 when the directory or a file cannot be written and 2 for wrong
// arguments.
int main(int argc, char** argv) {
    // --compress-music: the tracks as IMA ADPCM, a quarter of the size (the browser build).
    const bool compressMusic = argc == 3 && std::string_view(argv[1]) == "--compress-music";
    if (argc != 2 && !compressMusic) {
        std::fprintf(stderr, "usage: dominoes_synth [--compress-music] OUTDIR\n");
        return 2;
    }
    // The directory is the last argument in both accepted forms.
    const std::filesystem::path directory(argv[argc - 1]);
    std::error_code error;
    // A directory that already exists is not an error here, so repeated runs overwrite the clips
    // in place.
    std::filesystem::create_directories(directory, error);
    if (error) {
        std::fprintf(stderr, "dominoes_synth: cannot create %s: %s\n", directory.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    return renderAll(directory, compressMusic) ? 0 : 1;
}
