#pragma once
// Draw order with fewer texture changes. Software GL pays for every texture change, and a
// board of tiles alternates face and picture textures; a draw may move earlier, next to an
// earlier draw of the same texture and clip, when it overlaps nothing it would jump over.
// What every pixel shows stays the same.
#include "engine/Render.h"
#include <span>
#include <vector>

namespace platform {

struct BatchEntry {
    const void* texture = nullptr; // draws batch only with the same texture...
    int clip = -1;                 // ...and the same clip
    engine::PixelRect box;         // everything the draw may touch, in pixels
};

// True when the boxes share area; boxes that only touch along an edge share no pixel.
bool BoxesOverlap(const engine::PixelRect& a, const engine::PixelRect& b);

// A permutation of 0..n-1: the order to issue the draws in.
std::vector<int> BatchOrder(std::span<const BatchEntry> entries);

} // namespace platform
