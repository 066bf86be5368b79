#pragma once
// X errors as lines in the game's log instead of the end of the game. Xlib's own handler prints
// the failed request and exits, and any request can fail: a window gone, a size the server did
// not take, a driver's copy outside its buffer. None of them is worth the player's game. While
// this lives an error is noted as it comes and logged with what failed (outside the handler,
// where asking the server for the names of its extensions is allowed), and the game plays on.
// Losing the server still ends the game, after a line that says so.
//
// SDL sets handlers of its own for a moment around requests it expects to fail, and puts back
// the one it found: ours. Its standing handler puts the desktop's video mode back and then lets
// Xlib's end the program; the game never changes the video mode (its full screen is the
// desktop's), so it is not called on. The loss of the server goes on to the handler that was
// there before (Xlib's, which ends the program) once it is logged.
#include "platform/SdlHandles.h"
#include <SDL.h>
#include <memory>

namespace platform {

class XErrorLog {
public:
    // Null unless the window is on X11.
    static std::unique_ptr<XErrorLog> Install(SDL_Window* window, LogFn log);
    ~XErrorLog(); // puts back the handlers it found
    XErrorLog(const XErrorLog&) = delete;
    XErrorLog& operator=(const XErrorLog&) = delete;

    // Logs the errors that came since the last call, a line each; true when there were any.
    bool Flush();

    struct State; // the display, the log, the handlers found, the names of requests
    explicit XErrorLog(std::unique_ptr<State> state);

private:
    std::unique_ptr<State> state_;
};

} // namespace platform
