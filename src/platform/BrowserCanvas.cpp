/*
 * Pairs a surface of the window's pixel size with a software renderer that draws into it, then
 * hands the drawn boxes to the page. The surface keeps its size, so a resized window needs a new
 * canvas.
 */
#include "platform/BrowserCanvas.h"
#include "platform/BrowserPage.h"

namespace platform {

std::unique_ptr<BrowserCanvas> BrowserCanvas::Create(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    std::unique_ptr<BrowserCanvas> canvas(new BrowserCanvas());
    canvas->window_ = window;
    // Bytes R, G, B, A in memory, as the canvas's image data has them.
    canvas->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w > 0 ? w : 1, h > 0 ? h : 1, 32,
                                                      SDL_PIXELFORMAT_ABGR8888);
    if (canvas->surface_ == nullptr) {
        return nullptr;
    }
    canvas->renderer_ = SDL_CreateSoftwareRenderer(canvas->surface_);
    if (canvas->renderer_ == nullptr) {
        return nullptr;
    }
    return canvas;
}

BrowserCanvas::~BrowserCanvas() {
    // The renderer draws into this surface, so its holder must have destroyed it by now.
    SDL_FreeSurface(surface_);
}

bool BrowserCanvas::Fits() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return w == surface_->w && h == surface_->h;
}

void BrowserCanvas::Show(const std::vector<PixelBox>& regions) const {
    for (const PixelBox& r : regions) {
        if (!r.Empty()) {
            page::ShowPixels(surface_->pixels, surface_->w, surface_->h, r.x0, r.y0, r.x1 - r.x0,
                             r.y1 - r.y0);
        }
    }
}

} // namespace platform
