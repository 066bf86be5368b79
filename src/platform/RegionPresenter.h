#pragma once
// Shows a frame on the window rectangle by rectangle, where OpenGL is drawn on the CPU under
// X11 (Mesa's software rasterisers). Presenting there copies every pixel of the back buffer to
// the window anyway; GLX_MESA_copy_sub_buffer copies only the rectangles that changed and, as
// nothing is swapped, leaves the back buffer holding the whole frame for the next one.
//
// Mesa's back buffer takes the window's size only when it is drawn into after a swap; copying
// regions never resizes it, whatever SDL or the X server say since. A rectangle of SDL's new
// size would then reach outside it (the X server refuses the copy: a fatal error by default),
// and a frame drawn for the new size lands shifted in the old buffer. So after any change, and
// whenever in doubt, the buffer is swapped before the frame is drawn, the frame is drawn whole,
// and the window's size on the server is read before that swap and after the drawing: when
// both are the size the frame was drawn for, the buffer is that size too, the frame is copied
// whole and regions are copied from then on. Otherwise the frame is shown by a swap, which
// never reaches outside the buffer, and the next frame is checked the same way.
#include "platform/Damage.h"
#include "platform/X11Window.h"
#include <SDL.h>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace platform {

class RegionPresenter {
public:
    // What is done to the window: through GLX and Xlib in the game, stand-ins in tests.
    struct Window {
        // A rectangle of the back buffer to the window, in OpenGL's pixels (y up).
        std::function<void(int x, int y, int w, int h)> copy;
        // Presents the whole back buffer, whose size is taken again when it is next drawn
        // into; false when it could not.
        std::function<bool()> swap;
        // The window's size as the X server has it ({0, 0} when it cannot tell).
        std::function<PixelSize()> serverSize;
    };

    // Null unless the window's current OpenGL context is Mesa's, unaccelerated, on X11, with
    // the extension. `x11` (the same window) outlives it.
    static std::unique_ptr<RegionPresenter> Create(SDL_Window* window, const X11Window* x11);
    explicit RegionPresenter(Window window) : window_(std::move(window)) {}

    // The window may have changed size or lost what it showed: the next frame is shown whole.
    void Forget() { buffer_.reset(); }
    // Before a frame of `output` pixels is drawn: whether it may be drawn over the last one.
    // When not, it must be drawn whole (the back buffer is made to take the window's size).
    bool BeginFrame(PixelSize output);
    // Sends the drawn regions (whole pixels, top-left origin) to the window.
    void Show(PixelSize output, std::span<const PixelBox> regions);
    // While the window may not show the last frame as drawn (it was shown by a swap, as the
    // sizes did not agree): whether the server's size has changed since, so that the frame
    // should be drawn again even if it looks the same. SDL and the server may not agree for a
    // while (a window manager slow to carry a change out) or for good (one that refused it),
    // and SDL tells nothing when the server comes to agree with it. Only then is the server
    // asked, once a frame.
    bool ServerMoved();

private:
    void ShowInDoubt(PixelSize server);

    Window window_;
    std::optional<PixelSize> buffer_; // the back buffer's size, while it is known
    bool checking_ = false;           // the frame being drawn follows a swap
    PixelSize serverBefore_;
    std::optional<PixelSize> doubted_; // the server's size when a frame was last shown in doubt
};

} // namespace platform
