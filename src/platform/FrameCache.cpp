/*
 * Keeps one window-sized texture as the drawing target between frames: a Begin that returns true
 * redirects drawing into it, and Show must follow to restore the window and copy the picture over.
 */
#include "platform/FrameCache.h"

namespace platform {

bool FrameCache::Begin(int width, int height, bool& kept) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    if (width != width_ || height != height_) {
        texture_.reset(); // the old one goes first: both at once would double the memory
        width_ = width;
        height_ = height;
        failed_ = false;
        kept_ = false;
    }
    if (!texture_ && !failed_) {
        texture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, width, height));
        failed_ = !texture_;
        if (texture_) {
            // With blending off, the copy in Show replaces the window's pixels whatever alpha the
            // cache holds.
            SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
        }
    }
    if (!texture_ || SDL_SetRenderTarget(renderer_, texture_.get()) != 0) {
        kept_ = false; // this frame goes to the window only
        return false;
    }
    kept = kept_;
    kept_ = true;
    return true;
}

void FrameCache::Show() {
    SDL_SetRenderTarget(renderer_, nullptr);
    // A clip still set on the window would cut the copy short.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, texture_.get(), nullptr, nullptr);
}

void FrameCache::Drop() {
    texture_.reset();
    // Begin accepts no zero size, so its next call sees a changed size and clears failed_ too.
    width_ = height_ = 0;
    kept_ = false;
}

} // namespace platform
