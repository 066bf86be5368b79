// How a label's text is fitted to its box: the size it is drawn at, whether it takes more
// lines, how far the rounded ends of its outline let it reach, and the size it shares with the
// labels of its group.
#include "engine/Node.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The part of the outline's width open at height `y` (parent units): all of it along the
// straight sides, less where the rounded corners curve in, none above or below it.
std::pair<float, float> OpenAcross(Vec2 min, Vec2 max, float radius, float y) {
    const float middle = (min.x + max.x) / 2;
    if (y < min.y - 1e-3f || y > max.y + 1e-3f) {
        return {middle, middle};
    }
    const float r = std::min(radius, 0.5f * std::min(max.x - min.x, max.y - min.y));
    float dy = 0;
    if (y > max.y - r) {
        dy = y - (max.y - r);
    } else if (y < min.y + r) {
        dy = min.y + r - y;
    }
    const float cut = r - std::sqrt(std::max(0.0f, r * r - dy * dy));
    return {min.x + cut, max.x - cut};
}

// Whole pixels from a fraction of the design size, the smallest that is not below it.
int PixelsAtLeast(float design, float scale) {
    return std::max(1, static_cast<int>(std::ceil(design * scale - 1e-3f)));
}

} // namespace

void LabelSizeGroup::Add(Label& label) {
    labels_.push_back(label.handle<Label>());
}

float LabelSizeGroup::Scale() const {
    float scale = 1;
    for (const Handle<Label>& handle : labels_) {
        const Label* label = handle.get();
        if (label != nullptr && label->enabled && label->node().activeInHierarchy()) {
            scale = std::min(scale, label->OwnScale());
        }
    }
    return scale;
}

Label::FitInput Label::Input() const {
    FitInput in;
    in.text = text;
    in.pixelScale = PixelScale();
    in.box = rect().Size() * in.pixelScale;
    in.fontSize = fontSize;
    in.minFontScale = minFontScale;
    in.breakScale = breakScale;
    in.style = style;
    in.wrap = wrap;
    const RectTransform* parent = rect().parent();
    if (outline.radius > 0 && parent != nullptr) {
        const LocalRect p = parent->Rect();
        in.at = rect().LocalPosition().xy();
        in.outlineMin = {p.xMin + outline.left, p.yMin + outline.bottom};
        in.outlineMax = {p.xMax() - outline.right, p.yMax() - outline.top};
        in.radius = outline.radius;
    }
    return in;
}

LocalRect Label::TextRectFor(const FitInput& in, float blockHeight) const {
    const LocalRect r = rect().Rect();
    if (in.radius <= 0) {
        return r;
    }
    float bottom = r.yMin + (r.height - blockHeight) / 2;
    if (vAlign == VAlign::Top) {
        bottom = r.yMax() - blockHeight;
    } else if (vAlign == VAlign::Bottom) {
        bottom = r.yMin;
    }
    // The label sits upright and unscaled in its parent, offset by its pivot's position.
    const auto low = OpenAcross(in.outlineMin, in.outlineMax, in.radius, bottom + in.at.y);
    const auto high =
        OpenAcross(in.outlineMin, in.outlineMax, in.radius, bottom + blockHeight + in.at.y);
    const float left = std::max(std::max(low.first, high.first) - in.at.x, r.xMin);
    const float right = std::min(std::min(low.second, high.second) - in.at.x, r.xMax());
    if (hAlign == HAlign::Center) {
        const float centre = r.xMin + r.width / 2;
        const float half = std::max(0.0f, std::min(centre - left, right - centre));
        return {centre - half, r.yMin, 2 * half, r.height};
    }
    return {left, r.yMin, std::max(0.0f, right - left), r.height};
}

// A wrapped text fits only when its lines break between words: "Commen / t jouer" at a larger
// size is worse than "Comment / jouer" at a smaller one. Where the outline narrows the box for
// a taller block, the text is broken again at the narrower width.
Label::Setting Label::SetAt(const FitInput& in, float pixels, bool breakLines) const {
    TextMeasurer& measurer = world().text();
    const Vec2 px = in.pixelScale;
    float wrapAt = breakLines ? in.box.x : 0;
    Vec2 need = measurer.Measure(text, pixels, style, wrapAt);
    Setting s;
    s.rect = TextRectFor(in, need.y / px.y);
    for (int i = 0; breakLines && in.radius > 0 && i < 3; ++i) {
        const float width = std::max(1.0f, s.rect.width * px.x);
        if (std::fabs(width - wrapAt) < 0.5f) {
            break;
        }
        wrapAt = width;
        need = measurer.Measure(text, pixels, style, wrapAt);
        s.rect = TextRectFor(in, need.y / px.y);
    }
    const float width = s.rect.width * px.x;
    bool wholeWords = true;
    if (breakLines) {
        std::string words = text;
        std::replace(words.begin(), words.end(), ' ', '\n'); // one word a line: the widest shows
        wholeWords = measurer.Measure(words, pixels, style, 0).x <= width + 0.5f;
    }
    s.fits = wholeWords && need.x <= width + 0.5f && need.y <= in.box.y + 0.5f;

    s.broken = breakLines && !wrap;
    return s;
}

// Fonts open at whole pixel sizes, so the search runs over whole pixels, measured as drawn:
// the largest in [smallest, design) that fits, or the smallest when none does.
float Label::Largest(const FitInput& in, int smallest, int design, bool breakLines) const {
    int good = smallest - 1; // none known to fit yet
    int bad = std::max(smallest, design);
    int lo = smallest;
    while (lo < bad) {
        const int mid = lo + (bad - lo) / 2;
        if (SetAt(in, static_cast<float>(mid), breakLines).fits) {
            good = mid;
            lo = mid + 1;
        } else {
            bad = mid;
        }
    }
    return static_cast<float>(std::max(good, smallest));
}

const Label::Fitted& Label::Fit() const {
    FitInput in = Input();
    if (hasFit_ && in == fitted_.in) {
        return fitted_;
    }
    Fitted f;
    const float design = fontSize * in.pixelScale.y;
    f.ownPixels = f.onePixels = design;
    const bool sized =
        shrinkToFit && !text.empty() && in.pixelScale.y > 0 && in.box.x > 0 && in.box.y > 0;
    if (sized && !SetAt(in, design, wrap).fits) {
        const int smallest = PixelsAtLeast(design, minFontScale);
        const int whole = static_cast<int>(std::lround(design));
        f.onePixels = f.ownPixels = Largest(in, smallest, whole, wrap);
        if (!wrap && breakScale > 0 && f.onePixels < PixelsAtLeast(design, breakScale)) {
            const float broken =
                SetAt(in, design, true).fits ? design : Largest(in, smallest, whole, true);
            if (broken > f.onePixels && SetAt(in, broken, true).fits) {
                f.ownPixels = broken;
                f.ownBroken = true;
            }
        }
    }
    f.in = std::move(in);
    f.pixels = -1; // the drawn setting follows
    fitted_ = std::move(f);
    hasFit_ = true;
    return fitted_;
}

float Label::OwnScale() const {
    const Fitted& f = Fit();
    const float design = fontSize * f.in.pixelScale.y;
    return design > 0 ? std::min(1.0f, f.ownPixels / design) : 1.0f;
}

const Label::Fitted& Label::Drawn() const {
    const Fitted& f = Fit();
    const float design = fontSize * f.in.pixelScale.y;
    float pixels = f.ownPixels;
    if (sizeGroup != nullptr && design > 0) {
        const float shared = sizeGroup->Scale();
        if (shared < f.ownPixels / design - 1e-4f) {
            pixels = std::max(1.0f, std::floor(shared * design + 1e-3f));
        }
    }
    if (pixels != f.pixels) {
        fitted_.pixels = pixels;
        const bool sized = shrinkToFit && !text.empty() && design > 0 && f.in.box.x > 0;
        // Smaller than it needs, for its group, a text may fit on its own lines after all.
        const bool broken = !wrap && pixels > f.onePixels + 1e-3f;
        fitted_.drawn = sized ? SetAt(f.in, pixels, wrap || broken) : Setting{true, false, {}};
        if (!sized) {
            fitted_.drawn.rect = rect().Rect();
        }
    }
    return fitted_;
}

// Labels that neither shrink nor share a size are drawn as set, with nothing to work out.
bool Label::AsDesigned() const {
    return (!shrinkToFit || text.empty()) && sizeGroup == nullptr;
}

float Label::FittedFontSize() const {
    if (AsDesigned()) {
        return fontSize;
    }
    const Fitted& f = Drawn();
    const float design = fontSize * f.in.pixelScale.y;
    if (f.pixels == design || f.in.pixelScale.y <= 0) {
        return fontSize;
    }
    return f.pixels / f.in.pixelScale.y;
}

bool Label::Wraps() const {
    return wrap || (!AsDesigned() && Drawn().drawn.broken);
}

LocalRect Label::TextRect() const {
    return AsDesigned() || outline.radius <= 0 ? rect().Rect() : Drawn().drawn.rect;
}

} // namespace engine
