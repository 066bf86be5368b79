#include "engine/FolderLock.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine {

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

// O_NOFOLLOW: a planted symlink cannot point the lock elsewhere. O_CLOEXEC: a program the game
// starts (the link opener) does not inherit it and hold the folder after the game has quit.
constexpr int kOpenFlags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

bool Unwritable(int error) {
    return error == EACCES || error == EROFS || error == EPERM || error == ENOSPC ||
           error == EDQUOT;
}

int OpenLockFile(const std::string& path, int& error) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0644);
    error = fd < 0 ? errno : 0;
    if (fd < 0 && Unwritable(error)) {
        // A lock file left by an earlier run can still be locked in a folder we cannot write.
        fd = ::open(path.c_str(), O_RDONLY | kOpenFlags);
        if (fd < 0 && errno != ENOENT) {
            error = errno;
        }
    }
    return fd;
}

} // namespace

FolderLock FolderLock::Take(const std::string& folder) {
    const std::string path = folder + "/" + kFileName;
    int error = 0;
    const int fd = OpenLockFile(path, error);
    if (fd < 0) {
        // Where no file can be made, no other copy can save either; saves fail and say so.
        return {Unwritable(error) ? Result::Unlocked : Result::NoFolder, -1,
                path + ": " + Reason(error)};
    }
    FolderLock lock(Result::Held, fd, {});
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        lock.Release();
        return {Result::NoFolder, -1, path + " is not a regular file"};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        lock.Release();
        if (why == EWOULDBLOCK) {
            return {Result::Taken, -1, path + " is locked by another process"};
        }
        return {Result::Unlocked, -1, path + ": " + Reason(why)};
    }
    if (lock.FolderTaken(folder)) {
        lock.Release();
        return {Result::Taken, -1, folder + " is locked by another process"};
    }
    return lock;
}

// The file's lock alone is undone by deleting or replacing the file: the next copy locks a new
// one. The folder's own lock stays with the folder for as long as it is held, and the file stays
// locked too, so a build that knows only the file still finds the folder taken. Where the folder
// cannot be opened, or its file system locks no folders, the file's lock is the one there is. A
// data folder that is a symlink is followed: the stores are written through it.
bool FolderLock::FolderTaken(const std::string& folder) {
    folderFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0 || ::flock(folderFd_, LOCK_EX | LOCK_NB) == 0) {
        return false;
    }
    const bool taken = errno == EWOULDBLOCK;
    ::close(std::exchange(folderFd_, -1));
    return taken;
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : result_(other.result_), fd_(std::exchange(other.fd_, -1)),
      folderFd_(std::exchange(other.folderFd_, -1)), problem_(std::move(other.problem_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        result_ = other.result_;
        fd_ = std::exchange(other.fd_, -1);
        folderFd_ = std::exchange(other.folderFd_, -1);
        problem_ = std::move(other.problem_);
    }
    return *this;
}

FolderLock::~FolderLock() {
    Release();
}

void FolderLock::Release() {
    for (int* fd : {&fd_, &folderFd_}) {
        if (*fd >= 0) {
            ::close(std::exchange(*fd, -1)); // closing the last descriptor drops the lock
        }
    }
}

} // namespace engine
