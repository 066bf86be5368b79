#include "platform/TextLayout.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

// Layout widths are whole pixels while labels are sized in floats; this much slack keeps a
// label sized to its own measurement from wrapping its last word.
constexpr float kWrapSlack = 0.5f;

int WidthOf(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

// Byte length of the first `count` code points of `s` (at least one, so breaking progresses).
size_t BytesOfCodePoints(const std::string& s, int count) {
    size_t i = 0;
    int seen = 0;
    while (i < s.size() && (seen < count || seen == 0)) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) {
            ++i;
        }
        ++seen;
    }
    return i;
}

// Splits a word too wide for any line into pieces that fit.
void BreakLongWord(TTF_Font* font, std::string word, int maxWidth, std::vector<TextLine>& out,
                   std::string& current) {
    while (WidthOf(font, word) > maxWidth) {
        int extent = 0, count = 0;
        TTF_MeasureUTF8(font, word.c_str(), maxWidth, &extent, &count);
        const size_t cut = BytesOfCodePoints(word, count);
        if (cut >= word.size()) {
            break;
        }
        const std::string piece = word.substr(0, cut);
        out.push_back({piece, WidthOf(font, piece)});
        word.erase(0, cut);
    }
    current = word;
}

void WrapParagraph(TTF_Font* font, const std::string& para, float wrapWidth,
                   std::vector<TextLine>& out) {
    const int maxWidth = std::max(1, int(std::floor(wrapWidth + kWrapSlack)));
    std::string current;
    size_t start = 0;
    while (start <= para.size()) {
        size_t end = para.find(' ', start);
        if (end == std::string::npos) {
            end = para.size();
        }
        const std::string word = para.substr(start, end - start);
        const std::string candidate = current.empty() ? word : current + " " + word;
        if (WidthOf(font, candidate) <= maxWidth) {
            current = candidate;
        } else {
            if (!current.empty()) {
                out.push_back({current, WidthOf(font, current)});
            }
            BreakLongWord(font, word, maxWidth, out, current);
        }
        start = end + 1;
    }
    out.push_back({current, WidthOf(font, current)});
}

std::vector<std::string> Paragraphs(const std::string& text) {
    std::vector<std::string> paras;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? nl : nl - start);
        if (!para.empty() && para.back() == '\r') {
            para.pop_back();
        }
        paras.push_back(std::move(para));
        if (nl == std::string::npos) {
            return paras;
        }
        start = nl + 1;
    }
}

} // namespace

int FontPixelsFor(float fontPixels) {
    return std::clamp(int(std::lround(fontPixels)), 1, 1024);
}

TextBlock LayOutText(FontLibrary& fonts, const std::string& text, float fontPixels,
                     engine::FontStyle style, float wrapWidth) {
    TextBlock block;
    block.face = fonts.FaceFor(text, style);
    block.pixels = FontPixelsFor(fontPixels);
    TTF_Font* font = fonts.Get(block.face, block.pixels);
    block.lineSkip = TTF_FontLineSkip(font);
    block.lineHeight = TTF_FontHeight(font);
    for (const std::string& para : Paragraphs(text)) {
        if (wrapWidth > 0) {
            WrapParagraph(font, para, wrapWidth, block.lines);
        } else {
            block.lines.push_back({para, WidthOf(font, para)});
        }
    }
    int widest = 0;
    for (const TextLine& line : block.lines) {
        widest = std::max(widest, line.width);
    }
    const int n = int(block.lines.size());
    block.size = {float(widest), float((n - 1) * block.lineSkip + block.lineHeight)};
    return block;
}

engine::Vec2 SdlTextMeasurer::Measure(const std::string& text, float fontPixels,
                                      engine::FontStyle style, float wrapWidth) {
    std::string key = text;
    key.push_back('\0');
    key += std::to_string(FontPixelsFor(fontPixels)) + "|" + std::to_string(int(style)) + "|" +
           std::to_string(wrapWidth);
    if (auto it = cache_.find(key); it != cache_.end()) {
        return it->second;
    }
    if (cache_.size() >= kMaxCached) {
        cache_.clear();
    }
    const engine::Vec2 size = LayOutText(*fonts_, text, fontPixels, style, wrapWidth).size;
    cache_.emplace(std::move(key), size);
    return size;
}

} // namespace platform
