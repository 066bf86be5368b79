#pragma once
// Which pixels a new frame changes on the one on screen: where its draws differ from the
// shown frame's, at their old places and their new ones. The renderer redraws only there.
#include "engine/Render.h"
#include <cstddef>
#include <functional>
#include <span>
#include <vector>

namespace platform {

// Whole pixels, x0 <= x < x1 and y0 <= y < y1.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long Area() const { return Empty() ? 0 : long(x1 - x0) * long(y1 - y0); }
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// A size in whole pixels.
struct PixelSize {
    int w = 0, h = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

PixelBox Intersect(const PixelBox& a, const PixelBox& b);
PixelBox Union(const PixelBox& a, const PixelBox& b); // an empty box adds nothing
bool Overlap(const PixelBox& a, const PixelBox& b);

// The whole pixels a drawn rectangle may touch, with a pixel to spare, within `bounds`.
PixelBox Cover(const engine::PixelRect& r, const PixelBox& bounds);

// The boxes that differ between two frames of items, each item with the box it may touch.
// `alike(i, j)`: item i of the shown frame draws exactly as item j of the next. Frames of the
// same length are compared item by item; otherwise the items both frames begin and end with
// alike are kept and everything between them counts as changed.
std::vector<PixelBox> ChangedBoxes(std::span<const PixelBox> shown, std::span<const PixelBox> next,
                                   const std::function<bool(size_t, size_t)>& alike);

// Fewer, larger regions to redraw: boxes merge where one region costs no more pixels than the
// two. When the regions would cover more than half of `screen`, the whole screen is one region.
std::vector<PixelBox> RedrawRegions(std::vector<PixelBox> boxes, const PixelBox& screen);

} // namespace platform
