#pragma once
// Line breaking and block size of a label's text. Measuring and drawing share it, so a label
// sized to its measured text holds exactly what is drawn.
#include "engine/Render.h"
#include "platform/Fonts.h"
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

struct TextLine {
    std::string text;
    int width = 0; // pixels
};

struct TextBlock {
    Face face = Face::Ui;
    int pixels = 0; // font size actually opened
    std::vector<TextLine> lines;
    int lineSkip = 0; // baseline to baseline
    int lineHeight = 0;
    engine::Vec2 size; // the whole block, pixels
};

// Width in pixels of a run of text set on one line.
using RunWidth = std::function<int(std::string_view run)>;

// Breaks one paragraph into lines no wider than `maxWidth` pixels: between words, and inside a
// word that alone is wider than a line. The cost grows with the paragraph's length, not with its
// square: each byte is measured a few times at most.
std::vector<TextLine> BreakParagraph(std::string_view paragraph, int maxWidth,
                                     const RunWidth& width);

// Breaks at "\n" (and "\r\n"); with wrapWidth > 0 also between words, and inside a word that
// alone is wider than the line.
TextBlock LayOutText(FontLibrary& fonts, const std::string& text, float fontPixels,
                     engine::FontStyle style, float wrapWidth);

int FontPixelsFor(float fontPixels);

// The layouts of the texts drawn lately: a label that stays on screen is broken into lines
// once, not on every frame it is drawn.
class TextLayoutCache {
public:
    explicit TextLayoutCache(FontLibrary& fonts) : fonts_(&fonts) {}
    const TextBlock& Get(const std::string& text, float fontPixels, engine::FontStyle style,
                         float wrapWidth);

private:
    struct Key {
        std::string_view text; // points into the entry's own copy once stored
        int pixels = 0, style = 0, wrap = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::unique_ptr<std::string> text; // stays put when the map rehashes
        TextBlock block;
    };
    static constexpr size_t kMaxCached = 512;
    FontLibrary* fonts_;
    std::unordered_map<Key, Entry, KeyHash> blocks_;
};

class SdlTextMeasurer : public engine::TextMeasurer {
public:
    explicit SdlTextMeasurer(FontLibrary& fonts) : fonts_(&fonts) {}
    engine::Vec2 Measure(const std::string& text, float fontPixels, engine::FontStyle style,
                         float wrapWidth) override;

private:
    static constexpr size_t kMaxCached = 4096;
    FontLibrary* fonts_;
    std::unordered_map<std::string, engine::Vec2> cache_;
};

} // namespace platform
