#pragma once
// Geometry of drawn quads: points inside a (possibly rotated) quad, aspect fitting, nine-slice
// stops and the size ladder that SVG rasterisations are cached on.
#include "engine/Math.h"
#include "engine/Render.h"

namespace platform {

// Corners are top-left, top-right, bottom-right, bottom-left; (u, v) in 0..1 across and down.
engine::Vec2 QuadPoint(const engine::Vec2 corners[4], float u, float v);

// The quad's own width and height (top edge and left edge lengths).
engine::Vec2 QuadSize(const engine::Vec2 corners[4]);

// The largest rectangle of the picture's aspect inside `box`, centred; in box pixels.
engine::PixelRect FitInside(engine::Vec2 box, engine::Vec2 picture);

// One axis of a nine-slice: where the four stops sit along the drawn length (pixels) and in
// the texture (0..1). Borders shrink together when the length cannot hold both.
struct SliceStops {
    float pos[4];
    float uv[4];
};
SliceStops NineSliceAxis(float length, float lowBorder, float highBorder, float pictureExtent,
                         float sliceScale);

// Rasterisations are cached on a geometric ladder of scales (x1.25 per step), so a tile that
// scales smoothly is rasterised a handful of times, not every frame.
constexpr float kScaleStep = 1.25f;
int ScaleBucket(float scale);  // the smallest step at or above `scale`
float BucketScale(int bucket); // the scale of a step

} // namespace platform
