#pragma once
// The screen as the world sees it: its size in pixels and in world units, and the mapping
// between the two. Any portrait aspect keeps the whole 1080 x 1920 reference area visible;
// world space has its origin at the centre, x right, y up, and pixels count down from the top.
#include "engine/Math.h"
#include "engine/Ui.h"

namespace engine {

class Screen {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    Screen() { SetPixels(pixelW_, pixelH_); }
    // True when the size in world units changed.
    bool SetPixels(int width, int height);

    int PixelWidth() const { return pixelW_; }
    int PixelHeight() const { return pixelH_; }
    Vec2 Size() const { return size_; } // world units
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    Vec2 PixelToWorld(Vec2 pixel) const;
    Vec2 WorldToPixel(Vec2 world) const;
    // A pixel as the pointer reports it: the pixel, its world point and its place as fractions
    // of the screen (0, 0 at the bottom left).
    PointerData PointerAt(Vec2 pixel) const;

private:
    int pixelW_ = 540, pixelH_ = 960;
    Vec2 size_{kReferenceWidth, kReferenceHeight};
    float pixelsPerUnit_ = 0.5f;
};

} // namespace engine
