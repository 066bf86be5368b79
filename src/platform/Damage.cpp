/*
 * Works out which pixel boxes to redraw between two frames. ChangedBoxes collects the old and new
 * boxes of items that differ; RedrawRegions then merges them, or settles for the whole screen.
 * Cover supplies such boxes from float rectangles.
 */
#include "platform/Damage.h"
#include <algorithm>
#include <cmath>

namespace platform {

// Boxes that do not meet give crossed edges: x 0..10 and 20..30 yield x0 20 and x1 10, which
// Empty() reports.
PixelBox Intersect(const PixelBox& a, const PixelBox& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

PixelBox Union(const PixelBox& a, const PixelBox& b) {
    // Without these two checks an empty box at 0,0 would stretch the result to the origin.
    if (a.Empty()) {
        return b;
    }
    if (b.Empty()) {
        return a;
    }
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool Overlap(const PixelBox& a, const PixelBox& b) {
    return !Intersect(a, b).Empty();
}

PixelBox Cover(const engine::PixelRect& r, const PixelBox& bounds) {
    if (!(r.w > 0 && r.h > 0)) { // also refuses NaN
        return {};
    }
    // Clamped as floats first: a quad far off screen must not overflow an int.
    const auto clampX = [&](float v) {
        return int(std::clamp(v, float(bounds.x0), float(bounds.x1)));
    };
    const auto clampY = [&](float v) {
        return int(std::clamp(v, float(bounds.y0), float(bounds.y1)));
    };
    // With x 10.2 and width 5 inside wide bounds, the box runs from 9 to 17: floor 10 less 1,
    // ceiling 16 plus 1.
    return Intersect({clampX(std::floor(r.x) - 1), clampY(std::floor(r.y) - 1),
                      clampX(std::ceil(r.x + r.w) + 1), clampY(std::ceil(r.y + r.h) + 1)},
                     bounds);
}

std::vector<PixelBox> ChangedBoxes(std::span<const PixelBox> shown, std::span<const PixelBox> next,
                                   const std::function<bool(size_t, size_t)>& alike) {
    std::vector<PixelBox> changed;
    const auto both = [&](size_t i, size_t j) {
        if (!alike(i, j)) {
            changed.push_back(shown[i]);
            changed.push_back(next[j]);
        }
    };
    if (shown.size() == next.size()) {
        for (size_t i = 0; i < next.size(); ++i) {
            both(i, i);
        }
    } else {
        const size_t common = std::min(shown.size(), next.size());
        size_t head = 0, tail = 0;
        while (head < common && alike(head, head)) {
            ++head;
        }
        // The limit stops an item from counting in both head and tail. With 2 equal items shown
        // and 3 next, head takes 2, tail gets 0, and only next[2] is reported.
        while (tail < common - head && alike(shown.size() - 1 - tail, next.size() - 1 - tail)) {
            ++tail;
        }
        changed.insert(changed.end(), shown.begin() + long(head), shown.end() - long(tail));
        changed.insert(changed.end(), next.begin() + long(head), next.end() - long(tail));
    }
    std::erase_if(changed, [](const PixelBox& b) { return b.Empty(); });
    return changed;
}

std::vector<PixelBox> RedrawRegions(std::vector<PixelBox> boxes, const PixelBox& screen) {
    std::erase_if(boxes, [](const PixelBox& b) { return b.Empty(); });
    // Each merge restarts the search, because the grown box may now suit one already passed. Every
    // merge removes a box, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < boxes.size() && !merged; ++i) {
            for (size_t j = i + 1; j < boxes.size() && !merged; ++j) {
                const PixelBox both = Union(boxes[i], boxes[j]);
                // Two 10x10 boxes side by side merge, 200 against 200; with a one-pixel gap the
                // union costs 210 and they stay apart.
                if (both.Area() <= boxes[i].Area() + boxes[j].Area()) {
                    boxes[i] = both;
                    boxes.erase(boxes.begin() + long(j));
                    merged = true;
                }
            }
        }
    }
    long area = 0;
    for (const PixelBox& b : boxes) {
        area += b.Area();
    }
    if (area * 2 > screen.Area()) {
        return {screen};
    }
    return boxes;
}

} // namespace platform
