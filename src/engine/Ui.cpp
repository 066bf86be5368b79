/*
 * Estimates text size, sizes labels to their text, runs button presses and places the children of
 * rows and grids. Layouts and fitted labels recompute from Update, so a change to a field or child
 * shows on the next update. Label sizes go through the drawn pixel scale and back to world units.
 * A button's press and release share the saved rest scale.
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
    // Starting at one gives an empty text zero width but the height of one line.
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
        // UTF-8 continuation bytes have the top bits 10, so a multi-byte character counts once, at
        // its lead byte.
        if (ch == '\r' || (ch & 0xC0) == 0x80) {
            continue;
        }
        width += advance;
        // Breaks at any character, not at words; the one that overflows opens the next line. At 20
        // pixels the advance is 11, so with a wrap width of 30 the third character makes 33:
        // widest becomes 22 and the new line starts at 11.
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
    const float ppu = world().screen().PixelsPerUnit();
    return {std::sqrt(m.a * m.a + m.b * m.b) * ppu, std::sqrt(m.c * m.c + m.d * m.d) * ppu};
}

Vec2 Label::PreferredSize() const {
    const Vec2 px = PixelScale();
    // A label scaled to nothing would divide by zero below, so it is measured in units directly.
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

void Label::Update() {
    if (fitToText) {
        FitRectToText();
    }
}

bool Button::IsInteractable() const {
    if (!interactable || !enabled) {
        return false;
    }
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
    // Restores only a scale that is still the pressed one; a scale set by something else during
    // the press stays.
    if (rect().scale == restScale_ * pressedScale) {
        rect().scale = restScale_;
    }
}

void Button::OnClick(const PointerData&) {
    // Asked again here, since the button may have become inert after the press.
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
    // The empty case is split off because size() - 1 is unsigned and would wrap round.
    const float total =
        shown.empty() ? 0 : shown.size() * childWidth + (shown.size() - 1) * spacing;
    // Centre of the first cell: three children of 100 with spacing 10 take 320, so x runs -110, 0,
    // 110.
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
        // Offsets run from the parent's top left with y up, hence the minus. With the default
        // sizes and a centred pivot, index 8 is column 1, row 1, at (160, -310).
        r.anchoredPosition = {col * (cellSize.x + spacing.x) + cellSize.x * r.pivot.x,
                              -(row * (cellSize.y + spacing.y) + cellSize.y * (1 - r.pivot.y))};
        ++index;
    }
}

void SafeArea::Start() {
    rect().Stretch();
}

} // namespace engine
