#pragma once
// Draws a DrawList with SDL's software renderer onto a memory surface and writes it as a PNG.
// Needs no video subsystem, so headless runs and the windowed game capture the same pixels.
#include "engine/Render.h"
#include "platform/Fonts.h"
#include "platform/SdlRenderer.h"
#include <memory>

namespace platform {

class OffscreenCanvas {
public:
    OffscreenCanvas(FontLibrary& fonts, std::string assetsDir, LogFn log);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // The list's own screen size wins; `fallbackWidth/Height` when it has none.
    bool SavePng(const engine::DrawList& list, int fallbackWidth, int fallbackHeight,
                 const std::string& path);

private:
    bool Prepare(int width, int height);

    FontLibrary* fonts_;
    std::string assetsDir_;
    LogFn log_;
    // Drawer before renderer before surface: members are destroyed in reverse order.
    SdlPtr<SDL_Surface> surface_;
    SdlPtr<SDL_Renderer> renderer_;
    std::unique_ptr<SdlRenderer> drawer_;
};

} // namespace platform
