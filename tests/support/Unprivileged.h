#pragma once
// Permissions only bind a user without root's powers, and CI runs the suite as root: tests of
// unreadable and unwritable files run their checks in a forked child that has dropped to
// `nobody` first (when the suite runs as another user, the child simply stays that user).
#include <filesystem>
#include <functional>
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

constexpr uid_t kNobody = 65534;

// In a child process: false when root could not be given up.
inline bool DropRoot() {
    if (::geteuid() != 0) {
        return true;
    }
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 &&
           ::geteuid() == kNobody;
}

// Makes everything under `path` belong to the user the child becomes, so that the child meets
// the permissions as their owner would (nothing to do when not root).
inline void HandOver(const std::filesystem::path& path) {
    if (::geteuid() != 0) {
        return;
    }
    ::lchown(path.c_str(), kNobody, kNobody);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
        ::lchown(entry.path().c_str(), kNobody, kNobody);
    }
}

// Runs `body` in a child without root's powers; its result is the child's exit code, or -1
// when the child could not drop root or died.
inline int RunUnprivileged(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(DropRoot() ? body() : 255);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == 255) {
        return -1;
    }
    return WEXITSTATUS(status);
}

} // namespace testing_support
