#pragma once
// The browser owns the frame loop: each animation frame calls the step, which must return
// without waiting (no sleeping, no busy loop). A hidden tab gets no animation frames, so it
// draws nothing. A still screen asks for no animation frames either: it steps on a timer a few
// times a second (for the game's timed waits) until an input, a resize or the tab being shown
// brings the animation frames back.
#include <functional>
#include <memory>
#include <string>

namespace platform {

struct BrowserRun {
    // Gets the seconds since the previous frame; false once the run is over.
    std::function<bool(double)> step;
    // Then gives the exit code the page reports.
    std::function<int()> finish;
    // Called when the page's storage goes away during the run (full, or cleared).
    std::function<void()> storageLost;
    // After a step: how long the screen may go without a frame (0: at the next one).
    std::function<double()> quietSeconds;
    // The browser gave back a WebGL context it had taken away: everything drawn with the
    // old one must be made again.
    std::function<void()> contextRestored;
    // Holds what the others use for as long as the page runs.
    std::shared_ptr<void> keepAlive;
    // The fixed clock (--fast): as many frames as fit in part of each animation frame, not one.
    bool fast = false;
};

// Returns at once; the page's animation frames step the run from then on.
void RunInBrowser(BrowserRun run);

// Tells the page a scene has loaded (it times the first menu frame from it).
void ReportSceneToPage(const std::string& name);

} // namespace platform
