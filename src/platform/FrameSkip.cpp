/*
 * Decides whether a frame needs drawing by comparing its draw list with the last one drawn.
 * LooksUnchanged checks the item count, screen size and clear colour, then walks both lists in
 * step; SameItem picks the comparison for the item's kind, and the first difference ends the
 * search. StillFrames stores a list only when it answers that it must be drawn, so movement is
 * measured from the drawn list and not from the previous frame.
 */
#include "platform/FrameSkip.h"
#include <algorithm>
#include <cmath>

namespace platform {
namespace {

bool SameByte(float a, float b) {
    return engine::Color::Byte(a) == engine::Color::Byte(b);
}

bool SameColour(engine::Color a, engine::Color b) {
    return SameByte(a.r, b.r) && SameByte(a.g, b.g) && SameByte(a.b, b.b) && SameByte(a.a, b.a);
}

// The bound is inclusive, so equal values pass even with a tolerance of 0. A NaN fails the
// comparison and so counts as a change.
bool Near(float a, float b, float tolerance) {
    return std::abs(a - b) <= tolerance;
}

bool SameCorners(const engine::Vec2 (&a)[4], const engine::Vec2 (&b)[4], float tolerance) {
    for (int i = 0; i < 4; ++i) {
        if (!Near(a[i].x, b[i].x, tolerance) || !Near(a[i].y, b[i].y, tolerance)) {
            return false;
        }
    }
    return true;
}

// Border scales come out of the node's turned scale and carry float noise from frame to frame;
// they matter only for nine-slices, where a border drawn a tolerance wider is still the same.
bool SameSlice(const engine::DrawImage& a, const engine::DrawImage& b, float tolerance) {
    const engine::Slice &s = a.slice, &t = b.slice;
    if (s.left != t.left || s.top != t.top || s.right != t.right || s.bottom != t.bottom) {
        return false;
    }
    // The scale is judged by how far it moves the widest border. With a border of 20 and a
    // tolerance of 0.25, scales 1.00 and 1.01 are 0.2 apart and match; 1.00 and 1.02 are 0.4 apart
    // and do not.
    const float widest = std::max({s.left, s.top, s.right, s.bottom});
    return s.Empty() || Near(a.sliceScale * widest, b.sliceScale * widest, tolerance);
}

bool SameImage(const engine::DrawImage& a, const engine::DrawImage& b, float tolerance) {
    return a.source == b.source && SameColour(a.color, b.color) &&
           SameCorners(a.corners, b.corners, tolerance) &&
           Near(a.pixelWidth, b.pixelWidth, tolerance) &&
           Near(a.pixelHeight, b.pixelHeight, tolerance) && SameSlice(a, b, tolerance) &&
           a.preserveAspect == b.preserveAspect && a.rasterScale == b.rasterScale;
}

bool SameText(const engine::DrawText& a, const engine::DrawText& b, float tolerance) {
    return a.text == b.text && a.fontPixels == b.fontPixels && SameColour(a.color, b.color) &&
           SameCorners(a.corners, b.corners, tolerance) &&
           Near(a.pixelWidth, b.pixelWidth, tolerance) &&
           Near(a.pixelHeight, b.pixelHeight, tolerance) && a.hAlign == b.hAlign &&
           a.vAlign == b.vAlign && a.style == b.style && a.wrap == b.wrap;
}

bool SameClip(const engine::PixelRect& a, const engine::PixelRect& b, float tolerance) {
    return Near(a.x, b.x, tolerance) && Near(a.y, b.y, tolerance) && Near(a.w, b.w, tolerance) &&
           Near(a.h, b.h, tolerance);
}

bool SameItem(const engine::DrawItem& a, const engine::DrawItem& b, float tolerance) {
    using Kind = engine::DrawItem::Kind;
    if (a.kind != b.kind) {
        return false;
    }
    switch (a.kind) {
    case Kind::Image:
        return SameImage(a.image, b.image, tolerance);
    case Kind::Text:
        return SameText(a.text, b.text, tolerance);
    case Kind::PushClip:
        return SameClip(a.clip, b.clip, tolerance);
    // A pop has no data to compare; its place in the list was settled by the index and the kind.
    case Kind::PopClip:
        return true;
    }
    return false;
}

} // namespace

bool LooksUnchanged(const engine::DrawList& shown, const engine::DrawList& next, float tolerance) {
    // The counts must be equal before the loop below, which reads both lists with one index.
    if (shown.items.size() != next.items.size() || shown.screenWidth != next.screenWidth ||
        shown.screenHeight != next.screenHeight || !SameColour(shown.clearColor, next.clearColor)) {
        return false;
    }
    for (size_t i = 0; i < next.items.size(); ++i) {
        if (!SameItem(shown.items[i], next.items[i], tolerance)) {
            return false;
        }
    }
    return true;
}

bool StillFrames::MustDraw(const engine::DrawList& next) {
    if (valid_ && LooksUnchanged(shown_, next, tolerance_)) {
        return false;
    }
    // Replaced only when drawing. With a tolerance of 0.5 and a corner drifting 0.2 a frame,
    // offsets 0.2 and 0.4 are skipped and 0.6 is drawn; storing skipped lists as well would let
    // the drift go on without a redraw.
    shown_ = next;
    valid_ = true;
    ++drawn_;
    return true;
}

} // namespace platform
