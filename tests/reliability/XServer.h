#pragma once
// A virtual X server (Xvfb) of one test's own, on a display number the server picks itself, so
// that tests running at once never share one. Stopped when the object goes.
#include <memory>
#include <string>
#include <sys/types.h>

namespace reliability {

class XServer {
public:
    // Null when Xvfb is not installed or does not start; `why` then says which.
    static std::unique_ptr<XServer> Start(std::string* why);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& display() const { return display_; } // ":N"

private:
    XServer(pid_t pid, std::string display) : pid_(pid), display_(std::move(display)) {}
    pid_t pid_;
    std::string display_;
};

} // namespace reliability
