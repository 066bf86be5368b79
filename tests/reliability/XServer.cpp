/*
 * Starts an Xvfb process for a test and ties its life to an object: Start forks, the child becomes
 * the server, and the parent blocks on a pipe until the display number arrives. An XServer is
 * built only on success, and its destructor terminates the process and reaps it.
 */
#include "reliability/XServer.h"
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace reliability {

namespace {

constexpr const char* kXvfb = "/usr/bin/Xvfb";

} // namespace

std::unique_ptr<XServer> XServer::Start(std::string* why) {
    if (::access(kXvfb, X_OK) != 0) {
        *why = std::string(kXvfb) + " is not installed (Debian's xvfb)";
        return nullptr;
    }
    int fds[2] = {-1, -1};
    if (::pipe(fds) != 0) {
        *why = "no pipe for Xvfb";
        return nullptr;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The server writes the display number it took to the pipe once it accepts clients.
        const std::string fd = std::to_string(fds[1]);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execl(kXvfb, kXvfb, "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                "1280x1024x24", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    char c = 0;
    // With the parent's write end closed above, read returns 0 once the child exits without
    // writing, so a failed exec ends the wait instead of hanging it.
    while (::read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    ::close(fds[0]);
    if (pid < 0 || number.empty()) {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
        *why = "Xvfb did not start";
        return nullptr;
    }
    return std::unique_ptr<XServer>(new XServer(pid, ":" + number));
}

XServer::~XServer() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

} // namespace reliability
