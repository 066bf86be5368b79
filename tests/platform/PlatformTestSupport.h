/*
 * Gives the platform tests a folder of their own, a generated sound to put in it and a way to
 * check pictures written there. A test writes files through TempDir, passes the path to the code
 * it tests, then opens a PNG with Pixels and compares colours with Near. TempDir and Pixels each
 * own one resource, release it in the destructor and cannot be copied, so nothing is released
 * twice.
 */
#pragma once
// Small helpers for the platform tests: a private temp folder, files, and reading back pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace platform_test {

class TempDir {
public:
    TempDir() {
        static int counter = 0;
        // The process id separates test programs running side by side; the counter separates
        // several folders within one program.
        path_ = std::filesystem::temp_directory_path() /
                ("dominoes_platform_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Only builds the path; nothing is created.
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        const auto p = path_ / name;
        // Makes the folders in between, so "sfx/tone.wav" can be written into a fresh folder.
        std::filesystem::create_directories(p.parent_path());
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before its path is returned.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    std::string Path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// A square-wave tone as a 16-bit mono PCM WAV.
inline std::string MakeWav(int sampleRate, float seconds) {
    // 22050 Hz for 0.5 s gives 11025 samples and, at two bytes each, 22050 bytes.
    const uint32_t samples = uint32_t(float(sampleRate) * seconds);
    const uint32_t dataBytes = samples * 2;
    std::string w;
    // WAV numbers are stored lowest byte first; shifting gives that order on any machine.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            w.push_back(char((v >> (8 * i)) & 0xFF));
        }
    };
    auto u16 = [&](uint16_t v) {
        w.push_back(char(v & 0xFF));
        w.push_back(char(v >> 8));
    };
    w += "RIFF";
    // The RIFF size counts what follows this field: 36 bytes of headers plus the samples.
    u32(36 + dataBytes);
    w += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(uint32_t(sampleRate));
    u32(uint32_t(sampleRate) * 2);
    u16(2);
    u16(16);
    w += "data";
    u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i) {
        // 25 samples high and 25 low, so 441 Hz at a rate of 22050. The cast keeps the 16-bit
        // pattern of -3000.
        u16(uint16_t((i % 50) < 25 ? 3000 : -3000));
    }
    return w;
}

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// A PNG read back as 32-bit pixels.
class Pixels {
public:
    // A file that cannot be read leaves the surface null, so check Ok() before asking for a size
    // or a pixel.
    explicit Pixels(const std::string& png) {
        if (SDL_Surface* loaded = IMG_Load(png.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Pixels() { SDL_FreeSurface(surface_); }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;

    bool Ok() const { return surface_ != nullptr; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    Rgba At(int x, int y) const {
        // Rows are stepped by pitch, which may be larger than width times 4. The coordinates are
        // not checked.
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        const uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // How many pixels in the rectangle satisfy `pred`.
    template <class Pred> int Count(int x0, int y0, int x1, int y1, Pred pred) const {
        // x1 and y1 are exclusive: 0, 0, 2, 3 looks at six pixels.
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += pred(At(x, y)) ? 1 : 0;
            }
        }
        return n;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// Each channel is compared on its own and alpha is ignored: with the default tolerance, 128
// accepts 116 to 140.
inline bool Near(Rgba c, int r, int g, int b, int tolerance = 12) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
           std::abs(c.b - b) <= tolerance;
}

} // namespace platform_test
