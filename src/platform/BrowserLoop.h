#pragma once
// The browser owns the frame loop: each animation frame calls the step, which must return
// without waiting (no sleeping, no busy loop). A hidden tab gets no animation frames, so it
// draws nothing.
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
    // Holds what the others use for as long as the page runs.
    std::shared_ptr<void> keepAlive;
};

// Returns at once; the page's animation frames step the run from then on.
void RunInBrowser(BrowserRun run);

// Whether the page has lasting storage behind the data folder (IndexedDB, read in).
bool PageKeepsStorage();

// Tells the page a scene has loaded (it times the first menu frame from it).
void ReportSceneToPage(const std::string& name);

} // namespace platform
