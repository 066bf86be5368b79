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
    size_t lines = 0;           // a label's lines as laid out
    float widestWord = 0;       // of a label that wraps
    float designLineHeight = 0; // and the height of one at its design size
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
        const PixelRect screen{0, 0, float(world_.ScreenPixelWidth()),
                               float(world_.ScreenPixelHeight())};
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
            }
        }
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
                    d.box = BoxOf(node);
                    d.obstacle = true;
                    LayOut(*label, d);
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
            c = world_.WorldToPixel(c);
        }
        return engine::BoundsOf(corners);
    }

    // Pixels per unit up the label, as the draw pass scales its font.
    float PixelScale(const engine::Label& label) {
        const engine::Affine2 m = label.rect().WorldMatrix();
        return std::sqrt(m.c * m.c + m.d * m.d) * world_.PixelsPerUnit();
    }

    // Where the text lands in its box, laid out as the renderer lays it out.
    void LayOut(const engine::Label& label, Drawn& d) {
        const float pixels = label.FittedFontSize() * PixelScale(label);
        const platform::TextBlock block =
            platform::LayOutText(fonts_, label.text, pixels, label.style, label.wrap ? d.box.w : 0);
        d.lines = block.lines.size();
        if (label.wrap) {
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
            for (const char32_t c : platform::DecodeUtf8(block.lines[i].text)) {
                int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
                if (c > U' ' && TTF_GlyphMetrics32(font, Uint32(c), &minX, &maxX, &minY, &maxY,
                                                   &advance) == 0) {
                    top = std::min(top, baseline - float(maxY));
                    bottom = std::max(bottom, baseline - float(minY));
                }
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
        if (d.lines > 1 && d.box.h < 2 * d.designLineHeight) {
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

    engine::World& world_;
    platform::FontLibrary& fonts_;
    std::vector<std::string> faults_;
};

} // namespace

std::vector<std::string> AuditLabels(engine::World& world, platform::FontLibrary& fonts) {
    return Auditor(world, fonts).Run();
}

} // namespace label_audit
