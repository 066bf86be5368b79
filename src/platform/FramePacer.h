#pragma once
// Keeps the windowed game at the display's rate without spinning a core: sleeps out the rest
// of the frame unless presenting already waited for the display. A still screen may wait
// several frames' time, cut short by the next input event.
#include <SDL.h>

namespace platform {

class FramePacer {
public:
    // With vsync, presenting normally paces; the pacer only steps in when frames come back
    // much faster than the display rate (a driver that ignores vsync).
    FramePacer(double hz, bool vsync);
    // Waits out `periods` frame periods since the last frame; with `untilEvent`, an input or
    // window event that arrives first ends the wait.
    void Wait(int periods = 1, bool untilEvent = false);
    // The frame periods that pass before `seconds` have (at least one).
    int PeriodsIn(double seconds) const;

private:
    Uint64 period_;
    Uint64 last_;
    bool vsync_;
};

} // namespace platform
