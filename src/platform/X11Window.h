#pragma once
// The game's window as the X server has it. SDL keeps a record of the window's size that can be
// out of step with the server's: ahead of it until the server has carried out a change, and for
// good where nobody carries it out (full screen asked of a window manager when there is none).
#include "platform/Damage.h"
#include <SDL.h>
#include <memory>

namespace platform {

class X11Window {
public:
    // Null unless the window is on X11.
    static std::unique_ptr<X11Window> Find(SDL_Window* window);
    X11Window(void* display, unsigned long window) : display_(display), window_(window) {}

    // Its size on the server; {0, 0} when the server cannot tell.
    PixelSize Size() const;
    // Whether a window manager runs, which places windows (and makes them full screen).
    bool Managed() const;
    // Moves and resizes it on the server, as only a window manager would otherwise.
    void Place(const SDL_Rect& area) const;

private:
    [[maybe_unused]] void* display_; // unused where SDL has no X11
    [[maybe_unused]] unsigned long window_;
};

} // namespace platform
