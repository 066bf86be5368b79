#include "platform/Offscreen.h"
#include <SDL_image.h>

namespace platform {

OffscreenCanvas::OffscreenCanvas(FontLibrary& fonts, std::string assetsDir, LogFn log)
    : fonts_(&fonts), assetsDir_(std::move(assetsDir)), log_(std::move(log)) {}

OffscreenCanvas::~OffscreenCanvas() {
    drawer_.reset();
    renderer_.reset();
    surface_.reset();
}

bool OffscreenCanvas::Prepare(int width, int height) {
    if (surface_ && surface_->w == width && surface_->h == height) {
        return true;
    }
    drawer_.reset();
    renderer_.reset();
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (surface_) {
        renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    }
    if (!renderer_) {
        surface_.reset();
        return false;
    }
    drawer_ = std::make_unique<SdlRenderer>(renderer_.get(), *fonts_, assetsDir_, log_);
    return true;
}

bool OffscreenCanvas::SavePng(const engine::DrawList& list, int fallbackWidth, int fallbackHeight,
                              const std::string& path) {
    const int w = list.screenWidth > 0 ? list.screenWidth : fallbackWidth;
    const int h = list.screenHeight > 0 ? list.screenHeight : fallbackHeight;
    if (w <= 0 || h <= 0 || !Prepare(w, h)) {
        log_("screenshot failed: " + path + ": cannot make a " + std::to_string(w) + "x" +
             std::to_string(h) + " canvas: " + SDL_GetError());
        return false;
    }
    drawer_->Draw(list);
    SDL_RenderFlush(renderer_.get());
    if (IMG_SavePNG(surface_.get(), path.c_str()) != 0) {
        log_("screenshot failed: " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

} // namespace platform
