#pragma once
// What the engine hands to a drawing backend each frame: a flat list of draw requests in
// screen pixels, produced by a read-only pass over the node tree.
#include "engine/Math.h"
#include <string>
#include <vector>

namespace engine {

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0; // top-left origin, y down, in pixels
};

// The upright rectangle around four corners in pixels.
PixelRect BoundsOf(const Vec2 corners[4]);

// Border widths of a nine-slice picture, in the picture's own units (its SVG viewBox units).
struct Slice {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };
enum class FontStyle { Regular, Bold };

struct DrawImage {
    std::string source; // asset path relative to the assets folder, or "emoji:<utf8>"
    // Corners of the drawn quad in pixels: top-left, top-right, bottom-right, bottom-left.
    Vec2 corners[4];
    float pixelWidth = 0, pixelHeight = 0; // unrotated drawn size, for rasterising SVG sharply
    Color color;                           // tint with alpha already multiplied down the tree
    Slice slice;                           // nine-slice borders (picture units), empty = stretch
    float sliceScale = 1;                  // pixels per picture unit for the borders
    bool preserveAspect = false;
    float rasterScale = 1; // below 1: rasterise smaller and stretch (soft full-screen art)
};

struct DrawText {
    std::string text; // UTF-8; "\n" or "\r\n" break lines
    Vec2 corners[4];  // the label's box, as for images
    float pixelWidth = 0, pixelHeight = 0;
    float fontPixels = 0;
    Color color;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    FontStyle style = FontStyle::Regular;
    bool wrap = true;
};

struct DrawItem {
    enum class Kind { Image, Text, PushClip, PopClip } kind = Kind::Image;
    DrawImage image;
    DrawText text;
    PixelRect clip; // for PushClip
};

struct DrawList {
    Color clearColor = Color::Black();
    int screenWidth = 0, screenHeight = 0;
    std::vector<DrawItem> items;
};

// Measures text as the drawing backend will lay it out; labels size themselves with it.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Size in pixels of `text` at `fontPixels`, wrapped at `wrapWidth` pixels (0 = no wrap).
    virtual Vec2 Measure(const std::string& text, float fontPixels, FontStyle style,
                         float wrapWidth) = 0;
};

// A measurer for tests and headless runs without fonts: fixed advance per character.
class ApproxTextMeasurer : public TextMeasurer {
public:
    Vec2 Measure(const std::string& text, float fontPixels, FontStyle style,
                 float wrapWidth) override;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Draw(const DrawList& list) = 0;
};

} // namespace engine
