// Renders every sound clip and music track of the game into one directory.
#include "adpcm_writer.h"
#include "clips.h"
#include "mastering.h"
#include "wav_writer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// Replaces an existing file and returns false if opening, writing or closing failed.
bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a failure at that point still shows in the state
    // tested next.
    file.close();
    return static_cast<bool>(file);
}

// Which clips are written as IMA ADPCM, a quarter of the size, for the browser's download.
struct Compression {
    bool music = false;
    // The transparent comparator lets a string_view be looked up without building a string.
    std::set<std::string, std::less<>> clips; // by file name
};

// Writes the clips in catalogue order and stops at the first that fails, leaving the files already
// written. An early return still waits for the outstanding renders, because futures from
// std::async block when destroyed.
bool renderAll(const std::filesystem::path& directory, const Compression& compression) {
    // Clips are independent, so they render in parallel; the output does not depend on it.
    std::vector<std::future<synth::Samples>> renders;
    for (const synth::ClipSpec& clip : synth::clipCatalogue()) {
        renders.push_back(std::async(std::launch::async, clip.render));
    }
    for (std::size_t i = 0; i < renders.size(); ++i) {
        const synth::ClipSpec& clip = synth::clipCatalogue()[i];
        // Waits for this clip's render, and rethrows here if it threw.
        const synth::Samples samples = renders[i].get();
        const std::filesystem::path path = directory / std::string(clip.fileName);
        // Either rule is enough: a track is compressed by the music switch or by its own name, an
        // effect only by name.
        const bool compress = (compression.music && clip.kind == synth::ClipKind::Music) ||
                              compression.clips.contains(clip.fileName);
        if (!writeFile(path, compress ? synth::encodeImaAdpcmWav(samples, synth::kSampleRate)
                                      : synth::encodeWav(samples, synth::kSampleRate))) {
            std::fprintf(stderr, "dominoes_synth: cannot write %s\n", path.string().c_str());
            return false;
        }
        // Measured on the float samples, so the report is the same whether or not the file was
        // compressed.
        const synth::Levels levels = synth::measureLevels(samples);
        std::printf("%-18s %6.2f s  peak %.3f  rms %6.1f dBFS  dc %+.5f\n",
                    std::string(clip.fileName).c_str(),
                    static_cast<double>(samples.size()) / synth::kSampleRate,
                    static_cast<double>(levels.peak), levels.rmsDb, levels.mean);
    }
    return true;
}

// Matches the whole name, case included, so a misspelt clip is refused as an unknown option
// instead of being silently left uncompressed.
bool isClip(std::string_view name) {
    for (const synth::ClipSpec& clip : synth::clipCatalogue()) {
        if (clip.fileName == name) {
            return true;
        }
    }
    return false;
}

int usage() {
    std::fprintf(stderr,
                 "usage: dominoes_synth [--compress-music] [--compress=CLIP.wav]... OUTDIR\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // --compress-music: the tracks as IMA ADPCM; --compress=NAME: that clip too (the browser
    // build, for what its first download carries).
    Compression compression;
    // Stops before the last argument, which is taken as the output directory whatever it looks
    // like. With one option and a directory argc is 3, and just index 1 is parsed.
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view arg(argv[i]);
        constexpr std::string_view kClip = "--compress=";
        if (arg == "--compress-music") {
            compression.music = true;
        } else if (arg.starts_with(kClip) && isClip(arg.substr(kClip.size()))) {
            // Naming a clip twice is harmless, as the set keeps one copy.
            compression.clips.emplace(arg.substr(kClip.size()));
        } else {
            std::fprintf(stderr, "dominoes_synth: unknown option %s\n", argv[i]);
            return usage();
        }
    }
    if (argc < 2) {
        return usage();
    }
    const std::filesystem::path directory(argv[argc - 1]);
    std::error_code error;
    // An existing directory is not an error, so repeated runs can share one.
    std::filesystem::create_directories(directory, error);
    if (error) {
        std::fprintf(stderr, "dominoes_synth: cannot create %s: %s\n", directory.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    // Exit codes: 0 when everything was written, 1 for a directory or file failure, 2 for wrong
    // usage.
    return renderAll(directory, compression) ? 0 : 1;
}
