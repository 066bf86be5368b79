/*
 * Turns the node trees into a flat list of images, texts and clip marks in screen pixels. One
 * recursive walk carries the world matrix and the alpha product down from parent to child, and
 * emits a node's own items before its children's, so children are painted over their parent. The
 * list's items are overwritten in place through a running count, and what is left over from a
 * longer frame is cut off at the end.
 */
#include "engine/DrawPass.h"
#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/Ui.h"
#include <algorithm>
#include <cmath>

namespace engine {

// The smallest upright rectangle around four corners, which may come in any order or from a
// rotated node.
PixelRect BoundsOf(const Vec2 c[4]) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

// Corners in the draw order the backends expect: top-left, top-right, bottom-right, bottom-left.
void PixelCorners(const Screen& w, const Affine2& m, const LocalRect& r, Vec2 out[4]) {
    out[0] = w.WorldToPixel(m.Apply({r.xMin, r.yMax()}));
    out[1] = w.WorldToPixel(m.Apply({r.xMax(), r.yMax()}));
    out[2] = w.WorldToPixel(m.Apply({r.xMax(), r.yMin}));
    out[3] = w.WorldToPixel(m.Apply({r.xMin, r.yMin}));
}

float ScaleOf(const Affine2& m) {
    // The length the matrix gives to a unit step along x, which rotation leaves alone: a = 3 and b
    // = 4 give a scale of 5.
    return std::sqrt(m.a * m.a + m.b * m.b);
}

// The next item of the list, reusing last frame's item (and its strings' storage) when there
// is one; `used` counts the items of this frame.
DrawItem& NextItem(DrawList& out, size_t& used, DrawItem::Kind kind) {
    if (used == out.items.size()) {
        out.items.emplace_back();
    }
    // The reference holds only until the next call, as emplace_back may move the items.
    DrawItem& item = out.items[used++];
    item.kind = kind;
    return item;
}
float ScaleYOf(const Affine2& m) {
    return std::sqrt(m.c * m.c + m.d * m.d);
}

void DrawNode(const Screen& screen, const Node& node, const Affine2& parentWorld, float alpha,
              DrawList& out, size_t& used) {
    if (!node.activeSelf()) {
        return;
    }
    // A root has no parent, so its own rect is ignored and the walk starts from the identity.
    const Affine2 world = node.parent() ? parentWorld * node.rect().LocalMatrix() : Affine2{};
    if (const auto* group = node.GetComponent<FadeGroup>(); group && group->enabled) {
        // Nested groups multiply: 0.5 inside 0.5 draws at 0.25.
        alpha *= group->alpha;
    }
    // Returning here skips the children as well as the node.
    if (alpha <= 0.001f) {
        return;
    }
    const LocalRect r = node.rect().Rect();
    const float sx = ScaleOf(world) * screen.PixelsPerUnit(),
                sy = ScaleYOf(world) * screen.PixelsPerUnit();
    for (const auto& comp : node.components()) {
        if (!comp->enabled || comp->IsDestroyed()) {
            continue;
        }
        if (comp->HasRole(kRoleImage)) {
            const auto* img = static_cast<const Image*>(comp.get());
            const float a = img->color.a * alpha;
            if (a <= 0.001f) {
                continue;
            }
            DrawItem& item = NextItem(out, used, DrawItem::Kind::Image);
            // A reused item may have been a text or a clip last frame, so the parts this kind does
            // not use are reset.
            item.text = {};
            item.clip = {};
            DrawImage& d = item.image;
            d.source = img->sprite;
            PixelCorners(screen, world, r, d.corners);
            d.pixelWidth = r.width * sx;
            d.pixelHeight = r.height * sy;
            d.color = img->color.WithAlpha(a);
            d.slice = img->slice;
            d.sliceScale = img->sliceScale * sx;
            d.preserveAspect = img->preserveAspect;
            d.rasterScale = img->rasterScale;
        } else if (comp->HasRole(kRoleLabel)) {
            const auto* label = static_cast<const Label*>(comp.get());
            const float a = label->color.a * alpha;
            if (a <= 0.001f || label->text.empty()) {
                continue;
            }
            DrawItem& item = NextItem(out, used, DrawItem::Kind::Text);
            item.image = {};
            item.clip = {};
            DrawText& t = item.text;
            t.text = label->text;
            const LocalRect box = label->TextRect();
            // The text's corners come from the label's own box, which need not be the node's rect.
            PixelCorners(screen, world, box, t.corners);
            t.pixelWidth = box.width * sx;
            t.pixelHeight = box.height * sy;
            // Font size follows the vertical scale, so stretching a node sideways widens the box
            // but not the letters.
            t.fontPixels = label->FittedFontSize() * sy;
            t.color = label->color.WithAlpha(a);
            t.hAlign = label->hAlign;
            t.vAlign = label->vAlign;
            t.style = label->style;
            t.wrap = label->Wraps();
        }
    }
    // The clip is pushed after the node's own image and text, so it bounds only the children.
    const bool clips = node.GetComponent<Clip>() != nullptr;
    if (clips) {
        DrawItem& push = NextItem(out, used, DrawItem::Kind::PushClip);
        push.image = {};
        push.text = {};
        Vec2 c[4];
        PixelCorners(screen, world, r, c);
        // Clips are upright rectangles, so a rotated node clips to the bounds of its corners.
        push.clip = BoundsOf(c);
    }
    for (int i = 0; i < node.childCount(); ++i) {
        DrawNode(screen, node.child(i), world, alpha, out, used);
    }
    // Both early returns come before the push, so each push gets its pop.
    if (clips) {
        DrawItem& pop = NextItem(out, used, DrawItem::Kind::PopClip);
        pop.image = {};
        pop.text = {};
        pop.clip = {};
    }
}

} // namespace

void BuildDrawList(const Node& sceneRoot, const Node& persistentRoot, const Screen& screen,
                   Color clearColor, DrawList& out) {
    out.clearColor = clearColor;
    out.screenWidth = screen.PixelWidth();
    out.screenHeight = screen.PixelHeight();
    size_t used = 0;
    DrawNode(screen, sceneRoot, Affine2{}, 1.0f, out, used);
    DrawNode(screen, persistentRoot, Affine2{}, 1.0f, out, used);
    // If the last frame had 10 items and this one used 7, the 3 stale ones are dropped here.
    out.items.resize(used);
}

} // namespace engine
