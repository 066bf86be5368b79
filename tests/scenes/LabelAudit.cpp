#include "scenes/LabelAudit.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "platform/Fonts.h"
#include "platform/TextLayout.h"
#include <algorithm>
#include <cmath>
#include <sstream>

namespace label_audit {

namespace {

using engine::Node;
using engine::PixelRect;
using engine::Vec2;

// A text may spill this far (rounding of whole pixels) before it counts as out of its box.
constexpr float kSlack = 1.0f;
// The rim of a pill's face (its edge and the light ring inside it, picture units): a text that
// reaches into it looks jammed against the button's end.
constexpr float kFaceRim = 4.0f;
// What a pill's text keeps clear of the face's ends (picture units), when the check asks whether
// it could have taken a second line: a little more than the game keeps, so the two never argue
// over a pixel.
constexpr float kFaceMargin = 16.0f;

bool Contains(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack &&
           inner.y + inner.h <= outer.y + outer.h + kSlack;
}

// How far two rectangles cross, the smaller of the two overlaps (0 when apart).
float Crossing(const PixelRect& a, const PixelRect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return std::max(0.0f, std::min(w, h));
}

std::string Path(const Node& node) {
    std::string path = node.name();
    for (const Node* n = node.parent(); n != nullptr && n->parent() != nullptr; n = n->parent()) {
        path = n->name() + "/" + path;
    }
    return path;
}

bool IsUnder(const Node& node, const Node& ancestor) {
    for (const Node* n = &node; n != nullptr; n = n->parent()) {
        if (n == &ancestor) {
            return true;
        }
    }
    return false;
}

// Overlays lie over everything by design (the testers' ones, and the passing notice that a run
// keeps no progress): checked for fit, not for what they cover.
bool InOverlay(const Node& node) {
    for (const Node* n = &node; n != nullptr; n = n->parent()) {
        if (n->name() == "InfoMessage" || n->name() == "DebugSystem" ||
            n->name() == "ProgressNotice") {
            return true;
        }
    }
    return false;
}

// What the screen shows, as the draw pass sees it.
struct Drawn {
    const Node* node = nullptr;
    const engine::Label* label = nullptr; // null for a picture
    PixelRect box;                        // the element's rectangle on screen
    PixelRect layout;                     // a label's lines, as tall as the font makes them
    PixelRect ink;                        // and the part its letters cover
    bool obstacle = false; // a picture a text must keep clear of (not a tint or a soft glow)
    bool opaque = false;   // a picture that hides what lies wholly under it
    int layer = 0;         // a window's backdrop, covering the screen, starts a new layer
    bool hidden = false;
    size_t lines = 0;                   // a label's lines as laid out
    float widestWord = 0;               // of a label that wraps
    float designLineHeight = 0;         // and the height of one at its design size
    std::vector<PixelRect> lineInks;    // what the letters of each line cover
    float pixels = 0, designPixels = 0; // the font as drawn and as designed
    const Node* button = nullptr;       // the pill button the label is the text of
    PixelRect face;                     // that button's face, with rounded ends
    float faceRadius = 0;
    float faceUnit = 0; // pixels per picture unit of the face
};

// What lies wholly under an opaque picture drawn later (a window's card over another) is not
// seen, so it neither has to fit nor is in the way.
void HideCovered(std::vector<Drawn>& drawn) {
    for (size_t i = 0; i < drawn.size(); ++i) {
        const PixelRect& mine = drawn[i].label != nullptr ? drawn[i].layout : drawn[i].box;
        for (size_t j = i + 1; j < drawn.size() && !drawn[i].hidden; ++j) {
            drawn[i].hidden = drawn[j].opaque && Contains(drawn[j].box, mine);
        }
    }
}

class Auditor {
public:
    Auditor(engine::World& world, platform::FontLibrary& fonts) : world_(world), fonts_(fonts) {}

    std::vector<std::string> Run() {
        std::vector<Drawn> drawn;
        Collect(world_.sceneRoot(), 1, drawn);
        Collect(world_.persistentRoot(), 1, drawn);
        const PixelRect screen{0, 0, float(world_.screen().PixelWidth()),
                               float(world_.screen().PixelHeight())};
        int layer = 0;
        for (Drawn& d : drawn) {
            if (d.label == nullptr && Contains(d.box, screen)) {
                ++layer;
            }
            d.layer = layer;
        }
        HideCovered(drawn);
        for (const Drawn& d : drawn) {
            if (d.label != nullptr && !d.hidden) {
                CheckLabel(d, drawn, screen);
                CheckButtonText(d);
            }
        }
        CheckRowsAndColumns(drawn);
        CheckShrinking(drawn);
        return std::move(faults_);
    }

private:
    void Collect(const Node& node, float alpha, std::vector<Drawn>& out) {
        if (!node.activeSelf()) {
            return;
        }
        if (const auto* group = node.GetComponent<engine::FadeGroup>(); group && group->enabled) {
            alpha *= group->alpha;
        }
        if (alpha <= 0.001f) {
            return;
        }
        for (const auto& comp : node.components()) {
            if (!comp->enabled || comp->IsDestroyed()) {
                continue;
            }
            if (comp->HasRole(engine::kRoleImage)) {
                const auto* image = static_cast<const engine::Image*>(comp.get());
                const float a = image->color.a * alpha;
                if (a > 0.001f) {
                    const bool picture = !image->sprite.empty();
                    Drawn d;
                    d.node = &node;
                    d.box = BoxOf(node);
                    d.obstacle = picture && a >= 0.5f;
                    d.opaque = picture && a > 0.99f;
                    out.push_back(d);
                }
            } else if (comp->HasRole(engine::kRoleLabel)) {
                const auto* label = static_cast<const engine::Label*>(comp.get());
                if (!label->text.empty() && label->color.a * alpha > 0.001f) {
                    Drawn d;
                    d.node = &node;
                    d.label = label;
                    d.box = TextBoxOf(*label);
                    d.obstacle = true;
                    LayOut(*label, d);
                    FindPill(node, d);
                    out.push_back(d);
                }
            }
        }
        for (int i = 0; i < node.childCount(); ++i) {
            Collect(node.child(i), alpha, out);
        }
    }

    PixelRect BoxOf(const Node& node) {
        Vec2 corners[4];
        node.rect().WorldCorners(corners);
        for (Vec2& c : corners) {
            c = world_.screen().WorldToPixel(c);
        }
        return engine::BoundsOf(corners);
    }

    // Where a label sets its text: its rectangle, narrowed where a rounded outline cuts in.
    PixelRect TextBoxOf(const engine::Label& label) {
        const engine::LocalRect r = label.TextRect();
        const engine::Affine2 m = label.rect().WorldMatrix();
        Vec2 corners[4] = {m.Apply({r.xMin, r.yMin}), m.Apply({r.xMin, r.yMax()}),
                           m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMax(), r.yMin})};
        for (Vec2& c : corners) {
            c = world_.screen().WorldToPixel(c);
        }
        return engine::BoundsOf(corners);
    }

    // The pill button a label is the text of: its face in the picture (button_*.svg, 300 x 110)
    // runs x 4..296 and y 3..95 with ends of radius 44, its nine-slice borders drawn at the
    // image's slice scale.
    void FindPill(const Node& labelNode, Drawn& d) {
        const Node* button = labelNode.parent();
        if (button == nullptr || button->GetComponent<engine::Button>() == nullptr) {
            return;
        }
        const auto* image = button->GetComponent<engine::Image>();
        if (image == nullptr || !image->sprite.starts_with("svg/button_") ||
            image->sprite == "svg/button_round.svg" || image->slice.Empty()) {
            return;
        }
        const engine::Affine2 m = button->rect().WorldMatrix();
        const float unit = std::sqrt(m.a * m.a + m.b * m.b) * world_.screen().PixelsPerUnit();
        const float s = image->sliceScale * unit; // pixels per picture unit at the ends
        const PixelRect box = BoxOf(*button);
        d.button = button;
        d.face = {box.x + 4 * s, box.y + 3 * s, box.w - 8 * s, box.h - 18 * s};
        d.faceRadius = 44 * s;
        d.faceUnit = s;
    }

    // Pixels per unit up the label, as the draw pass scales its font.
    float PixelScale(const engine::Label& label) {
        const engine::Affine2 m = label.rect().WorldMatrix();
        return std::sqrt(m.c * m.c + m.d * m.d) * world_.screen().PixelsPerUnit();
    }

    // Where the text lands in its box, laid out as the renderer lays it out.
    void LayOut(const engine::Label& label, Drawn& d) {
        const float pixels = label.FittedFontSize() * PixelScale(label);
        d.pixels = pixels;
        d.designPixels = label.fontSize * PixelScale(label);
        const bool wraps = label.Wraps();
        const platform::TextBlock block =
            platform::LayOutText(fonts_, label.text, pixels, label.style, wraps ? d.box.w : 0);
        d.lines = block.lines.size();
        if (wraps) {
            std::string words = label.text;
            std::replace(words.begin(), words.end(), ' ', '\n');
            d.widestWord = platform::LayOutText(fonts_, words, pixels, label.style, 0).size.x;
        }
        d.designLineHeight = float(TTF_FontHeight(
            fonts_.Get(block.face, platform::FontPixelsFor(label.fontSize * PixelScale(label)))));
        PixelRect& at = d.layout;
        at = {d.box.x, d.box.y, block.size.x, block.size.y};
        if (label.hAlign == engine::HAlign::Center) {
            at.x += (d.box.w - at.w) / 2;
        } else if (label.hAlign == engine::HAlign::Right) {
            at.x += d.box.w - at.w;
        }
        if (label.vAlign == engine::VAlign::Middle) {
            at.y += (d.box.h - at.h) / 2;
        } else if (label.vAlign == engine::VAlign::Bottom) {
            at.y += d.box.h - at.h;
        }
        d.ink = {at.x, at.y + at.h, at.w, 0};
        TTF_Font* font = fonts_.Get(block.face, block.pixels);
        const int ascent = TTF_FontAscent(font);
        float top = at.y + at.h, bottom = at.y;
        for (size_t i = 0; i < block.lines.size(); ++i) {
            const float baseline = at.y + float(i * block.lineSkip + ascent);
            float lineTop = baseline, lineBottom = baseline;
            for (const char32_t c : platform::DecodeUtf8(block.lines[i].text)) {
                int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
                if (c > U' ' && TTF_GlyphMetrics32(font, Uint32(c), &minX, &maxX, &minY, &maxY,
                                                   &advance) == 0) {
                    lineTop = std::min(lineTop, baseline - float(maxY));
                    lineBottom = std::max(lineBottom, baseline - float(minY));
                }
            }
            top = std::min(top, lineTop);
            bottom = std::max(bottom, lineBottom);
            // Each line is set apart in its box, as the renderer sets it.
            const float width = float(block.lines[i].width);
            float x = d.box.x;
            if (label.hAlign == engine::HAlign::Center) {
                x += std::round((d.box.w - width) / 2);
            } else if (label.hAlign == engine::HAlign::Right) {
                x += d.box.w - width;
            }
            if (lineBottom > lineTop) {
                d.lineInks.push_back({x, lineTop, width, lineBottom - lineTop});
            }
        }
        if (bottom > top) {
            d.ink.y = top;
            d.ink.h = bottom - top;
        }
    }

    void Fail(const std::string& fault) { faults_.push_back(fault); }

    void CheckLabel(const Drawn& d, const std::vector<Drawn>& drawn, const PixelRect& screenRect) {
        const engine::Label& label = *d.label;
        std::ostringstream where;
        where << Path(*d.node) << " \"" << label.text.substr(0, 60)
              << (label.text.size() > 60 ? "..." : "") << "\"";
        const float scale = label.FittedFontSize() / label.fontSize;
        std::ostringstream size;
        size << " (" << std::lround(scale * 100) << " % of its size, text "
             << std::lround(d.layout.w) << "x" << std::lround(d.layout.h) << " px in a box of "
             << std::lround(d.box.w) << "x" << std::lround(d.box.h) << ")";
        const float across = d.layout.w - d.box.w, down = d.layout.h - d.box.h;
        if (across > kSlack || down > kSlack) {
            std::ostringstream f;
            f << where.str() << " overflows its box by " << std::lround(std::max(across, 0.0f))
              << " px across and " << std::lround(std::max(down, 0.0f)) << " px down" << size.str();
            Fail(f.str());
        }
        if (d.widestWord > d.box.w + kSlack) {
            Fail(where.str() + " breaks a word across lines" + size.str());
        }
        // A box that cannot hold two lines at 80 % of the design size is made for one line.
        if (d.lines > 1 && d.box.h < 2 * 0.8f * d.designLineHeight) {
            Fail(where.str() + " wraps in a box made for one line" + size.str());
        }
        if (label.shrinkToFit && scale < label.minFontScale - 0.01f) {
            Fail(where.str() + " shrinks below its floor" + size.str());
        }
        if (!Contains(screenRect, d.ink)) {
            Fail(where.str() + " is partly off the screen" + size.str());
        }
        if (InOverlay(*d.node)) {
            return;
        }
        for (const Drawn& other : drawn) {
            if (!other.obstacle || other.hidden || other.layer != d.layer || other.node == d.node ||
                IsUnder(*d.node, *other.node) || InOverlay(*other.node) ||
                (other.label != nullptr && other.label->text == label.text)) { // a shadow
                continue;
            }
            const PixelRect& obstacle = other.label != nullptr ? other.ink : other.box;
            if (other.label == nullptr && Contains(obstacle, d.ink)) {
                continue; // a picture behind the text
            }
            const float crossing = Crossing(d.ink, obstacle);
            if (crossing > kSlack) {
                std::ostringstream f;
                f << where.str() << " runs " << std::lround(crossing) << " px into "
                  << (other.label != nullptr ? "the text of " : "") << Path(*other.node)
                  << size.str();
                Fail(f.str());
            }
        }
    }

    static std::string Where(const Drawn& d) {
        const std::string& text = d.label->text;
        return Path(*d.node) + " \"" + text.substr(0, 60) + (text.size() > 60 ? "..." : "") + "\"";
    }

    // How far a point lies outside the button's face less its rim, rounded ends included (0
    // inside).
    static float OutsideFace(const Drawn& d, Vec2 p) {
        const float rim = kFaceRim * d.faceUnit;
        const float r = d.faceRadius - rim;
        const float left = d.face.x + rim + r, top = d.face.y + rim + r;
        const float right = std::max(left, d.face.x + d.face.w - rim - r);
        const float bottom = std::max(top, d.face.y + d.face.h - rim - r);
        const float dx = p.x - std::clamp(p.x, left, right);
        const float dy = p.y - std::clamp(p.y, top, bottom);
        return std::max(0.0f, std::sqrt(dx * dx + dy * dy) - r);
    }

    // The text of a pill button keeps inside its face, rounded ends included.
    void CheckButtonText(const Drawn& d) {
        if (d.button != nullptr) {
            float worst = 0;
            for (const PixelRect& r : d.lineInks) {
                for (const Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y},
                                          Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}}) {
                    worst = std::max(worst, OutsideFace(d, corner));
                }
            }
            if (worst > kSlack) {
                std::ostringstream f;
                f << Where(d) << " runs " << std::lround(worst) << " px into the rounded edge of "
                  << Path(*d.button);
                Fail(f.str());
            }
        }
    }

    // A text drawn below 80 % of its size on one line must have had no room for two lines at
    // 80 %; in a row or a column of buttons, one of its texts must have had none.
    void CheckShrinking(const std::vector<Drawn>& drawn) {
        const std::vector<size_t> sets = RowSets(drawn);
        for (size_t i = 0; i < drawn.size(); ++i) {
            if (sets[i] != i || drawn[i].label == nullptr || !drawn[i].label->shrinkToFit ||
                drawn[i].label->text.empty()) {
                continue;
            }
            const Drawn* smallest = &drawn[i];
            bool needed = false;
            for (size_t j = i; j < drawn.size(); ++j) {
                if (sets[j] == i) {
                    smallest = drawn[j].pixels < smallest->pixels ? &drawn[j] : smallest;
                    needed = needed || drawn[j].lines > 1 ||
                             !FitsOnMoreLines(drawn[j], BreakPixels(drawn[j]));
                }
            }
            if (smallest->pixels < BreakPixels(*smallest) - 0.5f && !needed && !smallest->hidden) {
                std::ostringstream f;
                f << Where(*smallest) << " shrinks to "
                  << std::lround(100 * smallest->pixels / smallest->designPixels)
                  << " % on one line where two lines at 80 % fit its box";
                Fail(f.str());
            }
        }
    }

    static float BreakPixels(const Drawn& d) { return std::ceil(0.8f * d.designPixels - 1e-3f); }

    // Whether the text, broken between words at `pixels`, fits the label's rectangle and, on a
    // pill, its face (kept a few pixels clear of the face's edge, as the text is set there).
    bool FitsOnMoreLines(const Drawn& d, float pixels) {
        const engine::Label& label = *d.label;
        const PixelRect box = BoxOf(*d.node);
        std::string words = label.text;
        std::replace(words.begin(), words.end(), ' ', '\n');
        const float widestWord = platform::LayOutText(fonts_, words, pixels, label.style, 0).size.x;
        float width = box.w;
        for (int i = 0; i < 4; ++i) {
            const platform::TextBlock block =
                platform::LayOutText(fonts_, label.text, pixels, label.style, width);
            if (block.lines.size() < 2 || block.size.y > box.h + kSlack) {
                return false;
            }
            float open = box.w;
            if (d.button != nullptr) { // centred on the box, clear of the face's rounded ends
                const float top = box.y + (box.h - block.size.y) / 2;
                const float centre = box.x + box.w / 2;
                float half = box.w / 2;
                for (const float y : {top, top + block.size.y}) {
                    half = std::min(half, HalfOpen(d, centre, y) - kFaceMargin * d.faceUnit);
                }
                open = 2 * std::max(0.0f, half);
            }
            if (block.size.x <= open + kSlack && widestWord <= open + kSlack) {
                return true;
            }
            width = open;
        }
        return false;
    }

    // How far the face reaches either side of `centre` at height `y`, the rounded ends counted.
    static float HalfOpen(const Drawn& d, float centre, float y) {
        const float r = d.faceRadius;
        const float dy = std::max({0.0f, d.face.y + r - y, y - (d.face.y + d.face.h - r)});
        if (dy >= r) {
            return 0;
        }
        const float cut = r - std::sqrt(r * r - dy * dy);
        return std::min(centre - d.face.x, d.face.x + d.face.w - centre) - cut;
    }

    // Whether two texts of one design size sit on buttons side by side in one row (as tall) or
    // one above the other in one column (as wide); `row` tells which.
    bool InLine(const Drawn& a, const Drawn& b, bool& row) {
        if (a.label == nullptr || a.button == nullptr || b.label == nullptr ||
            b.button == nullptr || b.button == a.button ||
            b.button->parent() != a.button->parent() || b.layer != a.layer ||
            b.label->fontSize != a.label->fontSize) {
            return false;
        }
        const PixelRect ba = BoxOf(*a.button), bb = BoxOf(*b.button);
        auto near = [](float x, float y) {
            return std::fabs(x - y) <= 1.5f;
        };
        row = near(ba.y + ba.h / 2, bb.y + bb.h / 2) && near(ba.h, bb.h);
        const bool column = near(ba.x + ba.w / 2, bb.x + bb.w / 2) && near(ba.w, bb.w);
        return row || column;
    }

    // Each drawn element's set: the first of the texts joined to it by rows and columns (itself
    // when it stands alone).
    std::vector<size_t> RowSets(const std::vector<Drawn>& drawn) {
        std::vector<size_t> set(drawn.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            set[i] = i;
            for (size_t j = 0; j < i; ++j) {
                bool row = false;
                if (InLine(drawn[j], drawn[i], row)) {
                    const size_t from = set[i], to = set[j];
                    for (size_t k = 0; k <= i; ++k) {
                        set[k] = set[k] == from ? to : set[k];
                    }
                }
            }
        }
        return set;
    }

    // The buttons of one row or one column set their texts of one design size at one size.
    void CheckRowsAndColumns(const std::vector<Drawn>& drawn) {
        for (size_t i = 0; i < drawn.size(); ++i) {
            for (size_t j = i + 1; j < drawn.size(); ++j) {
                const Drawn& a = drawn[i];
                const Drawn& b = drawn[j];
                bool row = false;
                if (!a.hidden && !b.hidden && InLine(a, b, row) &&
                    std::fabs(a.pixels - b.pixels) > 0.5f) {
                    std::ostringstream f;
                    f << Where(a) << " at " << std::lround(a.pixels) << " px and " << Where(b)
                      << " at " << std::lround(b.pixels) << " px differ in one "
                      << (row ? "row" : "column");
                    Fail(f.str());
                }
            }
        }
    }

    engine::World& world_;
    platform::FontLibrary& fonts_;
    std::vector<std::string> faults_;
};

} // namespace

std::vector<std::string> AuditLabels(engine::World& world, platform::FontLibrary& fonts) {
    return Auditor(world, fonts).Run();
}

} // namespace label_audit
