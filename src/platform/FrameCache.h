#pragma once
// A texture the size of the window that keeps the frame last drawn. The next frame redraws
// only the regions that changed into it and is then copied whole onto the window, whose back
// buffer holds nothing dependable after presenting.
#include "platform/SdlHandles.h"

namespace platform {

class FrameCache {
public:
    explicit FrameCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    // Draws go into the cache from here on; false when none of that size can be made (then
    // they go straight to the window). `kept` tells whether it still holds the frame last shown.
    bool Begin(int width, int height, bool& kept);
    // Back to the window, and the cache copied onto it.
    void Show();
    // Its pixels may be gone (a lost device or target): the next frame draws everything.
    void Forget() { kept_ = false; }
    void Drop();
    size_t Bytes() const { return texture_ ? size_t(width_) * size_t(height_) * 4 : 0; }

private:
    SDL_Renderer* renderer_;
    SdlPtr<SDL_Texture> texture_;
    int width_ = 0, height_ = 0;
    bool kept_ = false;
    bool failed_ = false; // not tried again at the same size every frame
};

} // namespace platform
