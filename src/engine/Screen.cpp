/*
 * Fits the reference area into the window with one scale, which both mappings then share, flipping
 * y about the centre.
 */
#include "engine/Screen.h"
#include <algorithm>

namespace engine {

bool Screen::SetPixels(int width, int height) {
    const Vec2 before = size_;
    pixelW_ = std::max(width, 1);
    pixelH_ = std::max(height, 1);
    // The smaller ratio wins, so the other axis gains units: 540 x 1200 pixels give min(0.5,
    // 0.625) = 0.5 and a size of 1080 x 2400.
    pixelsPerUnit_ = std::min(pixelW_ / kReferenceWidth, pixelH_ / kReferenceHeight);
    size_ = {pixelW_ / pixelsPerUnit_, pixelH_ / pixelsPerUnit_};
    return !(before == size_);
}

Vec2 Screen::PixelToWorld(Vec2 pixel) const {
    return {pixel.x / pixelsPerUnit_ - size_.x * 0.5f, size_.y * 0.5f - pixel.y / pixelsPerUnit_};
}

Vec2 Screen::WorldToPixel(Vec2 w) const {
    return {(w.x + size_.x * 0.5f) * pixelsPerUnit_, (size_.y * 0.5f - w.y) * pixelsPerUnit_};
}

PointerData Screen::PointerAt(Vec2 pixel) const {
    return {pixel,
            PixelToWorld(pixel),
            {pixel.x / static_cast<float>(pixelW_), 1.0f - pixel.y / static_cast<float>(pixelH_)}};
}

} // namespace engine
