#pragma once
// An exclusive lock on a data folder, held for as long as the object lives, so that one copy
// of the game at a time writes the folder. A second copy finds it taken and plays on without
// saving. The lock is the operating system's (flock on the folder itself and on a file in it):
// it ends with the process, however the process ends, and leaves nothing stale behind. Deleting
// or replacing the file while it is held does not free the folder.
#include <string>

namespace engine {

class FolderLock {
public:
    enum class Result {
        Held,     // ours until this object goes
        Taken,    // another process holds it
        NoFolder, // the folder is missing, or something unusable sits where the lock belongs
        Unlocked, // no lock to be had (a read-only folder, no locking there): nothing is held
    };
    static constexpr const char* kFileName = "lock";

    static FolderLock Take(const std::string& folder);

    FolderLock() = default;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    Result result() const { return result_; }
    const std::string& problem() const { return problem_; } // why it is not Held

private:
    FolderLock(Result result, int fd, std::string problem)
        : result_(result), fd_(fd), problem_(std::move(problem)) {}
    bool FolderTaken(const std::string& folder); // locks it too, unless another process has
    void Release();

    Result result_ = Result::Unlocked;
    int fd_ = -1;       // the lock file, locked
    int folderFd_ = -1; // the folder, locked where its file system locks folders
    std::string problem_;
};

} // namespace engine
