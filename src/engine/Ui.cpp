/*
 * Sizes text, answers presses and places child nodes, mostly by writing to RectTransform fields. A
 * label measures in screen pixels through the world's TextMeasurer and divides by PixelScale to
 * get back to world units; its fitted font size is cached until an input changes. The row and grid
 * layouts run again on every Update and overwrite the anchors, size and position of active
 * children, so values set there by hand do not last. A button remembers its scale at the press so
 * that the release can restore it.
 */
#include "engine/Ui.h"
#include "engine/Node.h"
#include "engine/World.h"
#include <algorithm>
#include <cmath>

namespace engine {

Vec2 ApproxTextMeasurer::Measure(const std::string& text, float fontPixels, FontStyle,
                                 float wrapWidth) {
    // Count code points per line; 0.55 em per character is close to a proportional font.
    float widest = 0, width = 0;
    int lines = 1;
    const float advance = fontPixels * 0.55f;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        if (ch == '\n') {
            widest = std::max(widest, width);
            width = 0;
            ++lines;
            continue;
        }
        // UTF-8 continuation bytes (10xxxxxx) add no width, so a multi-byte character counts once.
        if (ch == '\r' || (ch & 0xC0) == 0x80) {
            continue;
        }
        width += advance;
        // The character that overflows starts the next line. At 10 px the advance is 5.5, so "abc"
        // wrapped at 12 gives lines of 11 and 5.5 and a height of 24.
        if (wrapWidth > 0 && width > wrapWidth) {
            widest = std::max(widest, width - advance);
            width = advance;
            ++lines;
        }
    }
    widest = std::max(widest, width);
    return {widest, lines * fontPixels * 1.2f};
}

void Label::SetText(std::string t) {
    text = std::move(t);
}

Vec2 Label::PixelScale() const {
    const Affine2 m = rect().WorldMatrix();
    const float ppu = world().PixelsPerUnit();
    return {std::sqrt(m.a * m.a + m.b * m.b) * ppu, std::sqrt(m.c * m.c + m.d * m.d) * ppu};
}

Vec2 Label::PreferredSize() const {
    const Vec2 px = PixelScale();
    // A label scaled to zero would divide by zero below, so it is measured in design units
    // instead.
    if (px.x <= 0 || px.y <= 0) {
        return world().text().Measure(text, fontSize, style, 0);
    }
    const Vec2 need = world().text().Measure(text, fontSize * px.y, style, 0);
    return {need.x / px.x, need.y / px.y};
}

void Label::FitRectToText() {
    Vec2 size = PreferredSize();
    size.x = fitLimit.x > 0 ? std::min(size.x, fitLimit.x) : size.x;
    size.y = fitLimit.y > 0 ? std::min(size.y, fitLimit.y) : size.y;
    rect().sizeDelta = size;
}

float Label::FittedFontSize() const {
    if (!shrinkToFit || text.empty()) {
        return fontSize;
    }
    const Vec2 px = PixelScale();
    const Vec2 box = rect().Size() * px;
    if (px.y <= 0 || box.x <= 0 || box.y <= 0) {
        return fontSize;
    }
    // Holds everything FitFontSize depends on; a new input must also join Fitted and its
    // operator==, or a stale size is returned. The box is in pixels, so a change of screen scale
    // also triggers a new search.
    Fitted in{text, box, fontSize, px.y, minFontScale, style, wrap, 0};
    if (in != fitted_) {
        in.size = FitFontSize(in);
        fitted_ = std::move(in);
    }
    return fitted_.size;
}

// Fonts open at whole pixel sizes, so the search runs over whole pixels, measured as drawn. A
// wrapped text fits only when its lines break between words: "Commen / t jouer" at a larger
// size is worse than "Comment / jouer" at a smaller one.
float Label::FitFontSize(const Fitted& in) const {
    TextMeasurer& measurer = world().text();
    std::string words = wrap ? text : std::string();
    std::replace(words.begin(), words.end(), ' ', '\n'); // one word a line: the widest shows
    auto fits = [&](float pixels) {
        const Vec2 need = measurer.Measure(text, pixels, style, wrap ? in.box.x : 0);
        const bool wholeWords =
            !wrap || measurer.Measure(words, pixels, style, 0).x <= in.box.x + 0.5f;
        return wholeWords && need.x <= in.box.x + 0.5f && need.y <= in.box.y + 0.5f;
    };
    const float design = fontSize * in.pixelScale;
    if (fits(design)) {
        return fontSize;
    }
    // The small subtraction stops float noise from raising the floor: a design of 40 px at 0.6
    // gives 24, not 25.
    const int smallest = std::max(1, static_cast<int>(std::ceil(design * minFontScale - 1e-3f)));
    int good = smallest - 1; // none known to fit yet
    int bad = std::max(smallest, static_cast<int>(std::lround(design)));
    int lo = smallest;
    while (lo < bad) { // the largest size in [smallest, bad) that fits
        const int mid = lo + (bad - lo) / 2;
        if (fits(static_cast<float>(mid))) {
            good = mid;
            lo = mid + 1;
        } else {
            bad = mid;
        }
    }
    // If no size fits, good is still smallest - 1 and the floor is used, so the text may overflow
    // its box.
    return static_cast<float>(std::max(good, smallest)) / in.pixelScale;
}

void Label::Update() {
    if (fitToText) {
        FitRectToText();
    }
}

bool Button::IsInteractable() const {
    if (!interactable || !enabled) {
        return false;
    }
    // The walk starts at the button's own node, so a group there counts too; disabled groups are
    // ignored.
    for (const Node* n = &node(); n; n = n->parent()) {
        if (const auto* g = n->GetComponent<FadeGroup>(); g && g->enabled && !g->interactable) {
            return false;
        }
    }
    return true;
}

void Button::Awake() {
    if (!targetImage) {
        targetImage = node().GetComponent<Image>();
    }
}

void Button::OnPointerDown(const PointerData&) {
    if (!IsInteractable()) {
        return;
    }
    restScale_ = rect().scale;
    rect().scale = restScale_ * pressedScale;
}

void Button::OnPointerUp(const PointerData&) {
    // Restores only a scale that is still exactly the pressed one, so a scale changed by other
    // code during the press is kept.
    if (rect().scale == restScale_ * pressedScale) {
        rect().scale = restScale_;
    }
}

void Button::OnClick(const PointerData&) {
    if (IsInteractable() && onClick) {
        onClick();
    }
}

void RowLayout::Apply() {
    std::vector<Node*> shown;
    for (int i = 0; i < node().childCount(); ++i) {
        if (node().child(i).activeSelf()) {
            shown.push_back(&node().child(i));
        }
    }
    // The empty case is split off because size() - 1 is unsigned and would wrap. Three children of
    // width 100 with spacing 10 total 320, which puts their pivots at -110, 0 and 110.
    const float total =
        shown.empty() ? 0 : shown.size() * childWidth + (shown.size() - 1) * spacing;
    float x = -total * 0.5f + childWidth * 0.5f;
    for (Node* n : shown) {
        RectTransform& r = n->rect();
        r.anchorMin = r.anchorMax = {0.5f, 0.5f};
        r.sizeDelta = {childWidth, childHeight};
        r.anchoredPosition = {x, 0};
        x += childWidth + spacing;
    }
}

void GridLayout::Apply() {
    int index = 0;
    const int cols = std::max(columns, 1);
    for (int i = 0; i < node().childCount(); ++i) {
        Node& n = node().child(i);
        if (!n.activeSelf()) {
            continue;
        }
        RectTransform& r = n.rect();
        r.anchorMin = r.anchorMax = {0, 1};
        r.sizeDelta = cellSize;
        const int col = index % cols, row = index / cols;
        // Anchored to the parent's top left with y up, so rows go negative; the pivot terms keep
        // cells aligned whatever the pivot. With 7 columns, 100x200 cells, spacing 10 and a
        // centred pivot, index 8 lands at (160, -310).
        r.anchoredPosition = {col * (cellSize.x + spacing.x) + cellSize.x * r.pivot.x,
                              -(row * (cellSize.y + spacing.y) + cellSize.y * (1 - r.pivot.y))};
        ++index;
    }
}

void SafeArea::Start() {
    rect().Stretch();
}

} // namespace engine
