/*
 * Draws a list into a memory surface, encodes the surface as a PNG held in a string, and only then
 * writes the file. SavePng drives these steps: Prepare supplies the surface, software renderer and
 * drawer, reusing them while the size stays the same, and EncodePng collects the bytes through a
 * custom SDL stream. A failure at any step is logged with the path and returned as false.
 */
#include "platform/Offscreen.h"
#include <SDL_image.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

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
    // The old drawer and renderer go before the surface is replaced, since the renderer draws into
    // that surface's memory.
    drawer_.reset();
    renderer_.reset();
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (surface_) {
        renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    }
    if (!renderer_) {
        // Cleared so that the size check above cannot pass later for a surface that has no
        // renderer.
        surface_.reset();
        return false;
    }
    drawer_ = std::make_unique<SdlRenderer>(renderer_.get(), *fonts_, assetsDir_, log_);
    return true;
}

namespace {

// An output stream that appends to a string: the PNG is made in memory first.
size_t AppendToString(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(rw->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of objects written, not bytes; a smaller number would mean a failed
    // write.
    return count;
}
size_t ReadNothing(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
Sint64 NoPosition(SDL_RWops*) {
    return -1;
}
Sint64 NoSeeking(SDL_RWops*, Sint64, int) {
    return -1;
}
int FreeStream(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

bool EncodePng(SDL_Surface& surface, std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) {
        return false;
    }
    rw->size = NoPosition;
    rw->seek = NoSeeking;
    rw->read = ReadNothing;
    rw->write = AppendToString;
    rw->close = FreeStream;
    rw->hidden.unknown.data1 = &out;
    // The 1 passes the stream to SDL_image, which closes it through FreeStream, so it is not freed
    // here. The string stays with the caller.
    return IMG_SavePNG_RW(&surface, rw, 1) == 0;
}

} // namespace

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
    // SDL may still hold queued draw commands; they must reach the surface before its pixels are
    // read.
    SDL_RenderFlush(renderer_.get());
    std::string png;
    if (!EncodePng(*surface_, png)) {
        log_("screenshot failed: " + path + ": " + IMG_GetError());
        return false;
    }
    // Written here rather than by SDL_image, which does not report a failed flush or close:
    // a full disk would leave an empty file behind a screenshot said to be saved.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    int error = file == nullptr ? errno : 0;
    if (file != nullptr) {
        if (std::fwrite(png.data(), 1, png.size(), file) != png.size()) {
            error = errno;
        }
        // The file is closed even after a failed write, to release the handle, and a close error
        // counts only if none came before it, so the log names the first cause.
        if (std::fclose(file) != 0 && error == 0) {
            error = errno;
        }
    }
    if (error != 0) {
        log_("screenshot failed: " + path + ": " + std::strerror(error));
        return false;
    }
    return true;
}

} // namespace platform
