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

// Byte length of the first `count` code points of `s`.
size_t BytesOfCodePoints(std::string_view s, size_t count) {
    size_t i = 0;
    for (size_t seen = 0; i < s.size() && seen < count; ++seen) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) {
            ++i;
        }
    }
    return i;
}

// Lays one paragraph out line by line. Every word is measured once on its own; a line is
// measured whole only near its end, where the sum of its words' widths could be a few pixels
// off its real width (glyphs overhang their advance, positions round). So each byte is measured
// a handful of times, however long the paragraph, and every line is exactly as wide as drawn.
class LineBreaker {
public:
    LineBreaker(std::string_view para, int maxWidth, const RunWidth& width)
        : para_(para), maxWidth_(maxWidth), width_(width), guard_(std::max(1, width_(" "))) {}

    std::vector<TextLine> Run() {
        size_t pos = 0;
        while (true) {
            size_t end = para_.find(' ', pos);
            end = end == std::string_view::npos ? para_.size() : end;
            AddWord(pos, end);
            if (end == para_.size()) {
                break;
            }
            pos = end + 1;
        }
        EndLine();
        return std::move(lines_);
    }

private:
    void AddWord(size_t begin, size_t end) {
        if (lineBegin_ == lineEnd_) { // a fresh line: spaces at a break are dropped
            if (begin == end) {
                lineBegin_ = lineEnd_ = end + 1 <= para_.size() ? end + 1 : end;
                return;
            }
            StartLineWith(begin, end);
            return;
        }
        // The word with the space before it, on the end of the line so far.
        const int estimate = lineWidth_ + width_(para_.substr(lineEnd_, end - lineEnd_));
        ++unmeasuredJoins_;
        if (estimate + unmeasuredJoins_ <= maxWidth_ - guard_) {
            lineEnd_ = end;
            lineWidth_ = estimate;
            return;
        }
        const int exact = width_(para_.substr(lineBegin_, end - lineBegin_));
        if (exact <= maxWidth_) {
            lineEnd_ = end;
            lineWidth_ = exact;
            unmeasuredJoins_ = 0;
            return;
        }
        EndLine();
        StartLineWith(begin, end);
    }

    // A line that starts with this word, broken inside it while it is wider than a line: every
    // piece but the last gets a line of its own.
    void StartLineWith(size_t begin, size_t end) {
        int w = width_(para_.substr(begin, end - begin));
        if (w > maxWidth_) {
            Piece piece = FittingPrefix(begin, end);
            for (; !piece.all; piece = FittingPrefix(begin, end)) {
                lines_.push_back({std::string(para_.substr(begin, piece.bytes)), piece.width});
                begin += piece.bytes;
            }
            w = piece.width;
        }
        lineBegin_ = begin;
        lineEnd_ = end;
        lineWidth_ = w;
        unmeasuredJoins_ = 0;
    }

    struct Piece {
        size_t bytes = 0;
        int width = 0;
        bool all = false; // the piece is the whole rest of the word
    };

    // The longest run of whole code points from `begin` no wider than a line (one code point
    // if none fits). The search starts at the last piece's length, which is nearly always
    // right, and steps away from it by 1, 2, 4... before closing in by halves: each probe
    // measures about one line, and most pieces take two probes.
    Piece FittingPrefix(size_t begin, size_t end) {
        const std::string_view rest = para_.substr(begin, end - begin);
        auto measure = [&](size_t codePoints) {
            Piece p;
            p.bytes = BytesOfCodePoints(rest, codePoints);
            p.width = width_(rest.substr(0, p.bytes));
            p.all = p.bytes == rest.size();
            return p;
        };
        const size_t start = std::max<size_t>(1, lastPiece_);
        Piece good = measure(start);
        size_t goodCount = start, badCount = 0;
        if (good.width <= maxWidth_) {
            for (size_t step = 1; !good.all; step *= 2) {
                const Piece probe = measure(goodCount + step);
                if (probe.width > maxWidth_) {
                    badCount = goodCount + step;
                    break;
                }
                good = probe;
                goodCount += step;
            }
        } else {
            badCount = start;
            goodCount = 0;
            for (size_t step = 1; goodCount == 0 && badCount > 1; step *= 2) {
                const size_t count = badCount > step ? badCount - step : 1;
                const Piece probe = measure(count);
                if (probe.width <= maxWidth_) {
                    good = probe;
                    goodCount = count;
                } else {
                    badCount = count;
                }
            }
            if (goodCount == 0) { // not even one code point fits: it gets a line to itself
                return measure(1);
            }
        }
        while (badCount > goodCount + 1) {
            const size_t mid = goodCount + (badCount - goodCount) / 2;
            const Piece probe = measure(mid);
            if (probe.width <= maxWidth_) {
                good = probe;
                goodCount = mid;
            } else {
                badCount = mid;
            }
        }
        lastPiece_ = goodCount;
        return good;
    }

    void EndLine() {
        const std::string_view text = para_.substr(lineBegin_, lineEnd_ - lineBegin_);
        const int w = unmeasuredJoins_ > 0 ? width_(text) : lineWidth_;
        lines_.push_back({std::string(text), w});
        lineBegin_ = lineEnd_;
        lineWidth_ = 0;
        unmeasuredJoins_ = 0;
    }

    std::string_view para_;
    int maxWidth_;
    const RunWidth& width_;
    int guard_; // how far a sum of widths may be trusted below the line's width
    std::vector<TextLine> lines_;
    size_t lineBegin_ = 0, lineEnd_ = 0;
    int lineWidth_ = 0;
    int unmeasuredJoins_ = 0; // joins since the line was last measured whole
    size_t lastPiece_ = 0;    // code points of the last piece of a broken word
};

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

std::vector<TextLine> BreakParagraph(std::string_view paragraph, int maxWidth,
                                     const RunWidth& width) {
    return LineBreaker(paragraph, maxWidth, width).Run();
}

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
    const RunWidth width = [font](std::string_view run) {
        return WidthOf(font, std::string(run));
    };
    const int maxWidth = std::max(1, int(std::floor(wrapWidth + kWrapSlack)));
    for (const std::string& para : Paragraphs(text)) {
        if (wrapWidth > 0) {
            for (TextLine& line : BreakParagraph(para, maxWidth, width)) {
                block.lines.push_back(std::move(line));
            }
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

size_t TextLayoutCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    for (int part : {k.pixels, k.style, k.wrap}) {
        h = h * 1000003u ^ std::hash<int>{}(part);
    }
    return h;
}

const TextBlock& TextLayoutCache::Get(const std::string& text, float fontPixels,
                                      engine::FontStyle style, float wrapWidth) {
    const int wrap = wrapWidth > 0 ? std::max(1, int(std::floor(wrapWidth + kWrapSlack))) : 0;
    const Key key{text, FontPixelsFor(fontPixels), int(style), wrap};
    if (auto it = blocks_.find(key); it != blocks_.end()) {
        return it->second.block;
    }
    if (blocks_.size() >= kMaxCached) {
        blocks_.clear();
    }
    auto copy = std::make_unique<std::string>(text);
    Key stored = key;
    stored.text = *copy;
    Entry& entry = blocks_[stored];
    entry.text = std::move(copy);
    entry.block = LayOutText(*fonts_, text, fontPixels, style, float(wrap));
    return entry.block;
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
