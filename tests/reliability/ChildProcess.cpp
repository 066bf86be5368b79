#include "reliability/ChildProcess.h"
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace reliability {

namespace {

pid_t Spawn(const std::vector<std::string>& argv, int outTo, int errTo) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(outTo, STDOUT_FILENO);
        ::dup2(errTo, STDERR_FILENO);
        std::vector<char*> args;
        for (const std::string& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    return pid;
}

Outcome Reap(pid_t pid) {
    int status = 0;
    Outcome o;
    if (::waitpid(pid, &status, 0) == pid) {
        o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        o.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    return o;
}

void Drain(int fd, std::string& into) {
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) {
        into.append(buf, static_cast<size_t>(n));
    }
}

} // namespace

Child::Child(const std::vector<std::string>& argv, bool watchStdout) {
    int fds[2] = {-1, -1};
    if (::pipe(fds) != 0) {
        return;
    }
    const int null = ::open("/dev/null", O_WRONLY);
    pid_ = Spawn(argv, watchStdout ? fds[1] : null, watchStdout ? null : fds[1]);
    ::close(null);
    ::close(fds[1]);
    fd_ = fds[0];
}

Child::~Child() {
    if (pid_ > 0) {
        Kill();
    }
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool Child::ReadUntil(const std::function<bool(const std::string& soFar)>& enough) {
    char buf[4096];
    while (!enough(text_)) {
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n <= 0) {
            return false;
        }
        text_.append(buf, static_cast<size_t>(n));
    }
    return true;
}

Outcome Child::Kill() {
    ::kill(pid_, SIGKILL);
    return Wait();
}

Outcome Child::Wait() {
    Drain(fd_, text_);
    Outcome o = Reap(pid_);
    pid_ = -1;
    o.err = text_;
    return o;
}

Outcome RunProgram(const std::vector<std::string>& argv) {
    Child child(argv, false);
    return child.Wait();
}

} // namespace reliability
