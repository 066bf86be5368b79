#pragma once
// Shows a frame on the window rectangle by rectangle, where OpenGL is drawn on the CPU under
// X11 (Mesa's software rasterisers). Presenting there copies every pixel of the back buffer to
// the window anyway; GLX_MESA_copy_sub_buffer copies only the rectangles that changed and, as
// nothing is swapped, leaves the back buffer holding the whole frame for the next one.
#include "platform/Damage.h"
#include <SDL.h>
#include <memory>
#include <span>

namespace platform {

class RegionPresenter {
public:
    // Null unless the window's current OpenGL context is Mesa's, unaccelerated, on X11, with
    // the extension.
    static std::unique_ptr<RegionPresenter> Create(SDL_Window* window);
    // Sends the drawn regions to the window (whole pixels, top-left origin).
    void Show(SDL_Renderer* renderer, std::span<const PixelBox> regions) const;

    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int w,
                                   int h);
    RegionPresenter(void* display, unsigned long drawable, CopySubBuffer copy)
        : display_(display), drawable_(drawable), copy_(copy) {}

private:
    void* display_;
    unsigned long drawable_;
    CopySubBuffer copy_;
};

} // namespace platform
