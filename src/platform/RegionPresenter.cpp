/*
 * Copies changed rectangles of the OpenGL back buffer straight to an X11 window. Create checks the
 * driver, the current context, the extensions and the renderer in turn, and returns null at the
 * first that does not fit. Show then uses the function pointer, display and window id found there.
 * The presenter owns none of these, so it must go before the window does.
 */
#include "platform/RegionPresenter.h"
#include <SDL_syswm.h>
#include <cstring>
#include <string_view>

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// From GLX_MESA_query_renderer; the declarations are spelt out so no GL headers are needed.
constexpr int kRendererAccelerated = 0x8186;
using QueryExtensions = const char* (*)(Display*, int);
using QueryRenderer = int (*)(int attribute, unsigned int* value);

template <class Fn> Fn Lookup(const char* name) {
    return reinterpret_cast<Fn>(SDL_GL_GetProcAddress(name));
}

// Compares whole space-separated words, since a plain substring search would also accept a longer
// name that merely contains this one. A null list counts as empty.
bool Lists(const char* extensions, std::string_view name) {
    for (std::string_view rest = extensions ? extensions : ""; !rest.empty();) {
        const size_t space = rest.find(' ');
        if (rest.substr(0, space) == name) {
            return true;
        }
        rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
    }
    return false;
}

} // namespace

std::unique_ptr<RegionPresenter> RegionPresenter::Create(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads this version to know the struct's layout, so it must be set first.
    SDL_VERSION(&info.version);
    if (std::strcmp(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "", "x11") != 0 ||
        SDL_GL_GetCurrentWindow() != window || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11) {
        return nullptr;
    }
    Display* display = info.info.x11.display;
    const auto extensions = Lookup<QueryExtensions>("glXQueryExtensionsString");
    const char* names = extensions ? extensions(display, DefaultScreen(display)) : nullptr;
    // Only a listed extension may be called: GLX hands out an address for any name.
    if (!Lists(names, "GLX_MESA_copy_sub_buffer") || !Lists(names, "GLX_MESA_query_renderer")) {
        return nullptr;
    }
    const auto query = Lookup<QueryRenderer>("glXQueryCurrentRendererIntegerMESA");
    // Starts as accelerated, so a query that leaves it untouched ends in null.
    unsigned int accelerated = 1;
    const auto copy = Lookup<CopySubBuffer>("glXCopySubBufferMESA");
    if (!query || !copy || !query(kRendererAccelerated, &accelerated) || accelerated != 0) {
        return nullptr;
    }
    return std::make_unique<RegionPresenter>(display, info.info.x11.window, copy);
}

#else

std::unique_ptr<RegionPresenter> RegionPresenter::Create(SDL_Window*) {
    return nullptr;
}

#endif

void RegionPresenter::Show(SDL_Renderer* renderer, std::span<const PixelBox> regions) const {
    // SDL batches its draw calls; without the flush the copy could miss the latest ones.
    SDL_RenderFlush(renderer);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    for (const PixelBox& r : regions) {
        // With h 600, a region from y 10 to 30 is copied from y 570 with height 20.
        copy_(display_, drawable_, r.x0, h - r.y1, r.x1 - r.x0, r.y1 - r.y0); // y up in GL
    }
}

} // namespace platform
