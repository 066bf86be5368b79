#pragma once
// The game's fonts: the UI face (Comfortaa), a fallback face for scripts it lacks (DejaVu Sans)
// and the colour emoji face. Files are mapped into memory once; sizes are opened on demand.
#include "engine/Render.h"
#include "platform/SdlHandles.h"
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class Face { Ui, UiBold, Fallback, FallbackBold, Emoji };

struct FontFiles {
    std::string ui, uiBold, fallback, fallbackBold, emoji;
};

// Looks under `assetsDir`/fonts/ first, then (unless told not to) in the system font folders.
// On failure the error names the first file that is nowhere to be found.
std::optional<FontFiles> FindFontFiles(const std::string& assetsDir, std::string* error,
                                       bool searchSystem = true);

// Decodes UTF-8 into code points; malformed bytes become U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

class FontLibrary {
public:
    // Noto Color Emoji is a bitmap font with a single strike of this many pixels.
    static constexpr int kEmojiPixels = 109;

    static std::unique_ptr<FontLibrary> Open(const FontFiles& files, std::string* error);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face at that pixel size. The pointer stays valid only until the next call.
    TTF_Font* Get(Face face, int pixels);
    // The UI face in that style, unless it lacks a glyph of `text`: then the fallback face,
    // for the whole string, so one label never mixes two designs.
    Face FaceFor(std::string_view text, engine::FontStyle style) const;

private:
    // A font file mapped read-only (defined in Fonts.cpp).
    class Mapping;

    FontLibrary();
    bool Load(Face face, const std::string& path, std::string* error);

    static constexpr int kFaces = 5;
    // Each open size is a face of its own (a few hundred kilobytes with its shaping data), and
    // fitting a label tries several: a screen's text textures are made by then, so the sizes
    // are let go early (eight keep 1.7 MB off the game screen's peak against 48, for about one
    // reopening every 40 frames while a match is played).
    static constexpr size_t kMaxOpenSizes = 8;
    std::unique_ptr<Mapping> data_[kFaces]; // first: the fonts below read from it
    SdlPtr<TTF_Font> probe_[kFaces];        // for glyph coverage queries, never evicted
    std::map<std::pair<Face, int>, SdlPtr<TTF_Font>> sized_;
    bool ttfStarted_ = false;
};

} // namespace platform
