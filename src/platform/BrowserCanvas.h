#pragma once
// Where a browser has no WebGL, SDL's software renderer would draw into a picture of the
// page's size in CSS pixels and put it in the top-left corner of a canvas the device's
// density makes larger (a third of it at a density of 3), while touches are laid out on the
// whole. This draws into pixels of the canvas's own size instead and copies them to it whole.
#include "platform/Damage.h"
#include "platform/SdlHandles.h"
#include <memory>
#include <vector>

namespace platform {

class BrowserCanvas {
public:
    // Null (and SDL's error set) when not even a software renderer can be made.
    static std::unique_ptr<BrowserCanvas> Create(SDL_Window* window);
    ~BrowserCanvas();
    BrowserCanvas(const BrowserCanvas&) = delete;
    BrowserCanvas& operator=(const BrowserCanvas&) = delete;

    // Owned by the caller, who lets it go before this.
    SDL_Renderer* TakeRenderer() { return renderer_; }
    // Whether the canvas still has the size of the pixels (else make a new one).
    bool Fits() const;
    // Copies what the last frame drew to the canvas.
    void Show(const std::vector<PixelBox>& regions) const;

private:
    BrowserCanvas() = default;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace platform
