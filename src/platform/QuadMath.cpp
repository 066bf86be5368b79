/*
 * Computes positions and sizes for drawing pictures on quads, in functions that keep no state. The
 * quad functions depend on the corner order, while the fitting and slicing ones also cope with
 * empty pictures. ScaleBucket and BucketScale work as a pair: a scale of 1.3 gives step 2, which
 * stands for 1.5625.
 */
#include "platform/QuadMath.h"
#include <algorithm>
#include <cmath>

namespace platform {

using engine::Vec2;

Vec2 QuadPoint(const Vec2 corners[4], float u, float v) {
    const Vec2 top = corners[0] + (corners[1] - corners[0]) * u;
    const Vec2 bottom = corners[3] + (corners[2] - corners[3]) * u;
    return top + (bottom - top) * v;
}

Vec2 QuadSize(const Vec2 corners[4]) {
    return {engine::Length(corners[1] - corners[0]), engine::Length(corners[3] - corners[0])};
}

engine::PixelRect FitInside(Vec2 box, Vec2 picture) {
    if (picture.x <= 0 || picture.y <= 0) {
        return {0, 0, box.x, box.y};
    }
    // The tighter axis decides: a 200x200 picture in a 100x50 box gets 0.25, so 50x50 at x 25.
    const float s = std::min(box.x / picture.x, box.y / picture.y);
    const float w = picture.x * s, h = picture.y * s;
    return {(box.x - w) / 2, (box.y - h) / 2, w, h};
}

SliceStops NineSliceAxis(float length, float lowBorder, float highBorder, float pictureExtent,
                         float sliceScale) {
    float low = lowBorder * sliceScale, high = highBorder * sliceScale;
    if (low + high > length && low + high > 0) {
        // Borders 30 and 10 in a length of 20 become 15 and 5, leaving no middle.
        const float shrink = length / (low + high);
        low *= shrink;
        high *= shrink;
    }
    const float extent = pictureExtent > 0 ? pictureExtent : 1;
    return {{0, low, length - high, length},
            {0, std::clamp(lowBorder / extent, 0.0f, 1.0f),
             std::clamp(1 - highBorder / extent, 0.0f, 1.0f), 1}};
}

int ScaleBucket(float scale) {
    // The negated test also catches NaN before the logarithm.
    if (!(scale > 0)) {
        return 0;
    }
    // A hair of tolerance so an exact step is not pushed to the next one by rounding.
    return int(std::ceil(std::log(scale) / std::log(kScaleStep) - 1e-4f));
}

float BucketScale(int bucket) {
    return std::pow(kScaleStep, float(bucket));
}

} // namespace platform
