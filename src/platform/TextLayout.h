#pragma once
// Line breaking and block size of a label's text. Measuring and drawing share it, so a label
// sized to its measured text holds exactly what is drawn.
#include "engine/Render.h"
#include "platform/Fonts.h"
#include <string>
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

// Breaks at "\n" (and "\r\n"); with wrapWidth > 0 also between words, and inside a word that
// alone is wider than the line.
TextBlock LayOutText(FontLibrary& fonts, const std::string& text, float fontPixels,
                     engine::FontStyle style, float wrapWidth);

int FontPixelsFor(float fontPixels);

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
