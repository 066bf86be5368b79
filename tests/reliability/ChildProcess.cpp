/*
 * Starts a program with one of its output streams on a pipe, collects what it writes there and
 * reports how it ended. Child forks through Spawn, gathers text in ReadUntil and Wait, and forgets
 * the process id once Reap has asked for its status; RunProgram is the same path with stderr
 * watched. ProgramForAnyUser serves the step before a launch, choosing a path that a user without
 * root's powers can reach.
 */
#include "reliability/ChildProcess.h"
#include "support/Unprivileged.h"
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace reliability {

namespace {

pid_t Spawn(const std::vector<std::string>& argv, int outTo, int errTo, const Launch& launch) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(outTo, STDOUT_FILENO);
        ::dup2(errTo, STDERR_FILENO);
        // Removal comes before setting, so a name in both lists ends up set.
        for (const std::string& name : launch.unset) {
            ::unsetenv(name.c_str());
        }
        for (const auto& [name, value] : launch.set) {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
        for (const auto& [resource, limit] : launch.limits) {
            // Soft and hard limit alike, since a program may raise its soft limit up to the hard
            // one. This precedes DropRoot because raising a hard limit takes privilege.
            const rlimit both{limit, limit};
            // _exit skips the exit handlers and stdio buffers copied from the parent. 125, 126 and
            // 127 tell a failed limit, privilege drop and exec apart.
            if (::setrlimit(resource, &both) != 0) {
                ::_exit(125);
            }
        }
        if (launch.unprivileged && !testing_support::DropRoot()) {
            ::_exit(126);
        }
        // The pointers lead into argv, which lives until execv replaces the process. execv does
        // not search PATH, so argv[0] must be a path.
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
        // An exit with 3 gives exitCode 3 and signal 0; a SIGKILL gives -1 and 9.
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

bool OthersMayEnter(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IXOTH) != 0;
}

bool OthersMayRun(const std::filesystem::path& program) {
    // For /home/me/build/game this tests /home/me/build, /home/me and /home: one folder closed to
    // others is enough to bar the way.
    for (std::filesystem::path p = program.parent_path(); !p.empty() && p != p.root_path();
         p = p.parent_path()) {
        if (!OthersMayEnter(p)) {
            return false;
        }
    }
    return OthersMayEnter(program) && OthersMayEnter(program.parent_path() / "assets");
}

// A copy for the whole test run, removed when the run ends.
struct SharedCopy {
    std::filesystem::path dir;
    ~SharedCopy() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

} // namespace

std::string ProgramForAnyUser(const std::string& program) {
    namespace fs = std::filesystem;
    if (OthersMayRun(program)) {
        return program;
    }
    static SharedCopy copy;
    const fs::path source(program);
    if (copy.dir.empty()) {
        copy.dir = fs::temp_directory_path() / ("dominoes-any-user-" + std::to_string(::getpid()));
        fs::create_directories(copy.dir);
        fs::copy_file(source, copy.dir / source.filename());
        fs::copy(source.parent_path() / "assets", copy.dir / "assets", fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(copy.dir)) {
            fs::permissions(entry.path(), fs::perms::others_read | fs::perms::others_exec,
                            fs::perm_options::add);
        }
        // The recursive iterator does not yield the top folder itself.
        fs::permissions(copy.dir, fs::perms::others_read | fs::perms::others_exec,
                        fs::perm_options::add);
    }
    return (copy.dir / source.filename()).string();
}

Child::Child(const std::vector<std::string>& argv, bool watchStdout, const Launch& launch) {
    int fds[2] = {-1, -1};
    if (::pipe(fds) != 0) {
        return;
    }
    const int null = ::open("/dev/null", O_WRONLY);
    // The parent must close its own write end after this, or reads would never meet the end of the
    // stream.
    pid_ = Spawn(argv, watchStdout ? fds[1] : null, watchStdout ? null : fds[1], launch);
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
    // Drained before reaping: a child blocked on a full pipe would never exit, and waitpid would
    // not return.
    Drain(fd_, text_);
    Outcome o = Reap(pid_);
    pid_ = -1;
    o.err = text_;
    return o;
}

Outcome RunProgram(const std::vector<std::string>& argv, const Launch& launch) {
    Child child(argv, false, launch);
    return child.Wait();
}

} // namespace reliability
