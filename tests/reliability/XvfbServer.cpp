/*
 * Finds Xvfb on PATH, runs it in a child process and learns its display number through a pipe. A
 * failed start leaves display_ empty and the reason in problem_, so Running() is false; the
 * destructor ends the server through Kill.
 */
#include "reliability/XvfbServer.h"
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace reliability {

std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        // An empty PATH entry means the current directory by POSIX rules, so it is searched as
        // ".".
        std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

XvfbServer::XvfbServer(const std::string& screen) {
    const std::string program = FindOnPath("Xvfb");
    if (program.empty()) {
        problem_ = "Xvfb is not installed (Debian: xvfb)";
        return;
    }
    int ready[2];
    if (::pipe(ready) != 0) {
        problem_ = "no pipe for Xvfb";
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(ready[0]);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        const std::string fd = std::to_string(ready[1]);
        std::vector<std::string> argv{program, "-displayfd", fd,    "-screen", "0",
                                      screen,  "-nolisten",  "tcp", "-noreset"};
        // execv wants a null-terminated array of mutable pointers; these point into the strings of
        // argv, which must not change from here on.
        std::vector<char*> args;
        args.reserve(argv.size() + 1);
        for (std::string& a : argv) {
            args.push_back(a.data());
        }
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(ready[1]);
    // Xvfb writes the number it took once it accepts connections, or exits.
    std::string number;
    char c = 0;
    while (::read(ready[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    ::close(ready[0]);
    if (pid_ < 0 || number.empty()) {
        problem_ = "Xvfb did not start";
        Kill();
        return;
    }
    display_ = ":" + number;
}

// Waiting reaps the child, so no zombie stays. Resetting pid_ makes a second call do nothing and
// keeps a signal from reaching a reused process id; display_ keeps its value.
void XvfbServer::Kill() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    pid_ = -1;
}

XvfbServer::~XvfbServer() {
    Kill();
}

} // namespace reliability
