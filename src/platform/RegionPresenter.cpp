#include "platform/RegionPresenter.h"
#include <SDL_syswm.h>
#include <cstring>
#include <string_view>
#include <utility>

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(DOMINOES_X11)
namespace {

// From GLX_MESA_query_renderer; the declarations are spelt out so no GL headers are needed.
constexpr int kRendererAccelerated = 0x8186;
using QueryExtensions = const char* (*)(Display*, int);
using QueryRenderer = int (*)(int attribute, unsigned int* value);
using CopySubBuffer = void (*)(Display* display, ::Window drawable, int x, int y, int w, int h);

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

std::unique_ptr<RegionPresenter> RegionPresenter::Create(SDL_Window* window, const X11Window* x11) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (std::strcmp(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "", "x11") != 0 ||
        x11 == nullptr || SDL_GL_GetCurrentWindow() != window ||
        !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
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
    unsigned int accelerated = 1;
    const auto copy = Lookup<CopySubBuffer>("glXCopySubBufferMESA");
    if (!query || !copy || !query(kRendererAccelerated, &accelerated) || accelerated != 0) {
        return nullptr;
    }
    const ::Window drawable = info.info.x11.window;
    Window calls;
    calls.copy = [display, drawable, copy](int x, int y, int w, int h) {
        copy(display, drawable, x, y, w, h);
    };
    // Only while the renderer's context is current does a swap reach this window's buffer.
    calls.swap = [window] {
        if (SDL_GL_GetCurrentWindow() != window) {
            return false;
        }
        SDL_GL_SwapWindow(window);
        return true;
    };
    calls.serverSize = [x11] {
        return x11->Size();
    };
    return std::make_unique<RegionPresenter>(std::move(calls));
}

#else

std::unique_ptr<RegionPresenter> RegionPresenter::Create(SDL_Window*, const X11Window*) {
    return nullptr;
}

#endif

bool RegionPresenter::BeginFrame(PixelSize output) {
    if (buffer_ && *buffer_ == output) {
        return true;
    }
    buffer_.reset();
    // Read before the swap: the buffer takes the window's size after it, at the first drawing.
    serverBefore_ = window_.serverSize();
    checking_ = window_.swap();
    return false;
}

namespace {
constexpr PixelSize kChanging{-1, -1}; // no window has this size
} // namespace

void RegionPresenter::Show(PixelSize output, std::span<const PixelBox> regions) {
    if (std::exchange(checking_, false)) {
        const PixelSize after = window_.serverSize();
        if (after == serverBefore_ && after == output && output.w > 0 && output.h > 0) {
            buffer_ = output;
            doubted_.reset();
            window_.copy(0, 0, output.w, output.h);
            return;
        }
        // A server still changing is asked again at once; one at rest, when it changes.
        ShowInDoubt(after == serverBefore_ ? after : kChanging);
    } else if (buffer_ && *buffer_ == output) {
        const PixelBox inside{0, 0, buffer_->w, buffer_->h};
        for (const PixelBox& region : regions) {
            const PixelBox r = Intersect(region, inside);
            if (!r.Empty()) {
                window_.copy(r.x0, buffer_->h - r.y1, r.x1 - r.x0, r.y1 - r.y0); // y up in GL
            }
        }
    } else {
        ShowInDoubt(kChanging);
    }
}

// The buffer's size is not known to be the frame's: a swap shows it whole at whatever size it
// has, never reaching outside it, and the next frame drawn is checked again.
void RegionPresenter::ShowInDoubt(PixelSize server) {
    doubted_ = server;
    buffer_.reset();
    window_.swap();
}

bool RegionPresenter::ServerMoved() {
    return doubted_ && window_.serverSize() != *doubted_;
}

} // namespace platform
