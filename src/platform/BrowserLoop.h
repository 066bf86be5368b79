#pragma once
// The browser owns the frame loop: each animation frame calls the step, which must return
// without waiting (no sleeping, no busy loop). A hidden tab gets no animation frames, so it
// draws nothing.
#include <functional>
#include <memory>
#include <string>

namespace platform {

// `step` gets the seconds since the previous frame and returns false once the run is over;
// `finish` then gets the exit code the page reports. `keepAlive` holds what the step uses for
// as long as the page runs. Returns at once.
void RunInBrowser(std::function<bool(double)> step, std::function<int()> finish,
                  std::shared_ptr<void> keepAlive);

// Tells the page a scene has loaded (it times the first menu frame from it).
void ReportSceneToPage(const std::string& name);

} // namespace platform
