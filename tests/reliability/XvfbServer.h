#pragma once
// An X server of the test's own: Xvfb on a display number it picks itself from those free, so
// that tests running side by side never share one. Ended with the object.
#include <string>
#include <sys/types.h>

namespace reliability {

// The program named `name` on PATH; empty when there is none.
std::string FindOnPath(const std::string& name);

class XvfbServer {
public:
    // `screen` as Xvfb's -screen takes it ("1920x2400x24"). Running() says whether it started.
    explicit XvfbServer(const std::string& screen);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool Running() const { return pid_ > 0 && !display_.empty(); }
    const std::string& Display() const { return display_; } // ":N"
    // Why it did not start.
    const std::string& Problem() const { return problem_; }
    // Ends the server now, as a crash or a closed session would.
    void Kill();

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string problem_;
};

} // namespace reliability
