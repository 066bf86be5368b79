#pragma once
// One frame as the SDL renderer issues it: draw commands, grouped by the draw-list item each
// comes from. Two frames compare item by item, so the renderer can tell what changed.
#include "platform/Damage.h"
#include <SDL.h>
#include <vector>

namespace platform {

struct DrawCommand {
    SDL_Texture* texture = nullptr;
    SDL_Color color{};
    int clip = -1;         // index into DrawnFrame::clipRects, -1 for none
    engine::PixelRect box; // the pixels it may touch
    bool exact = false;    // nearest sampling shows it as well as linear
    bool nearest = false;  // sampled nearest in this frame (every draw of its texture is exact)
    bool opaque = false;   // an opaque picture at full alpha, drawn without blending
    bool mesh = false;     // triangles from vertices/indices instead of a copy
    bool wholeTexture = true;
    SDL_Rect src{};
    SDL_FRect dst{};
    double angle = 0;
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
};

struct DrawnFrame {
    struct Item {
        int first = 0, end = 0; // its commands
        PixelBox box;           // the pixels they may touch, within their clips and the screen
    };

    std::vector<DrawCommand> commands;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<SDL_Rect> clipRects; // every clip of the frame, intersected down the stack
    std::vector<Item> items;         // one for each item of the draw list
    std::vector<PixelBox> boxes;     // the items' boxes again, side by side for comparing
    SDL_Color clear{};
    int width = 0, height = 0;

    void Reset(int screenWidth, int screenHeight, SDL_Color clearColour);
    // Ends item `items.size()`: its commands are those added since the last call.
    void EndItem();
    PixelBox Screen() const { return {0, 0, width, height}; }
    // The clip rectangle of a command as a box (the screen when it has none).
    PixelBox ClipOf(const DrawCommand& c) const;
};

// Item i of `a` and item j of `b` put the very same pixels on screen.
bool DrawnAlike(const DrawnFrame& a, size_t i, const DrawnFrame& b, size_t j);

// The regions of `shown` that `next` draws differently; the whole screen when nothing can be
// kept (another size or clear colour).
std::vector<PixelBox> ChangedRegions(const DrawnFrame& shown, const DrawnFrame& next);

} // namespace platform
