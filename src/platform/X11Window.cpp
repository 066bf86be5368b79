/*
 * Asks the X server itself about the window SDL made, and moves it there, over the display
 * connection and window id that SDL hands out. Built without X11, it finds no window and the other
 * methods are stubs.
 */
#include "platform/X11Window.h"
#include <SDL_syswm.h>

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(DOMINOES_X11)

std::unique_ptr<X11Window> X11Window::Find(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version to know which layout of the struct it may fill, so it is set before
    // the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return nullptr;
    }
    return std::make_unique<X11Window>(info.info.x11.display, info.info.x11.window);
}

PixelSize X11Window::Size() const {
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;
    if (XGetGeometry(static_cast<Display*>(display_), window_, &root, &x, &y, &w, &h, &border,
                     &depth) == 0) {
        return {};
    }
    return {int(w), int(h)};
}

// Only one client at a time can redirect the root window's children: the window manager.
bool X11Window::Managed() const {
    auto* display = static_cast<Display*>(display_);
    XWindowAttributes root{};
    // all_event_masks joins what every client selected on the root, so another program's redirect
    // shows here too.
    return XGetWindowAttributes(display, DefaultRootWindow(display), &root) != 0 &&
           (root.all_event_masks & SubstructureRedirectMask) != 0;
}

void X11Window::Place(const SDL_Rect& area) const {
    auto* display = static_cast<Display*>(display_);
    XMoveResizeWindow(display, window_, area.x, area.y, unsigned(area.w), unsigned(area.h));
    // Xlib buffers requests; without the flush the move could wait for later traffic.
    XFlush(display);
}

#else

std::unique_ptr<X11Window> X11Window::Find(SDL_Window*) {
    return nullptr;
}

PixelSize X11Window::Size() const {
    return {};
}

bool X11Window::Managed() const {
    return true;
}

void X11Window::Place(const SDL_Rect&) const {}

#endif

} // namespace platform
