#include "engine/StoreFile.h"
#include "engine/FileRead.h"
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTemporaryMark = ".tmp";
constexpr std::size_t kTemporaryHexDigits = 16;
constexpr int kNameTries = 100;

std::string Hex(uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(kTemporaryHexDigits, '0');
    for (std::size_t i = kTemporaryHexDigits; i-- > 0; value >>= 4) {
        out[i] = kDigits[value & 0xF];
    }
    return out;
}

// A name nobody can guess in advance is not needed (the folder is locked); one that differs
// from every earlier one is, so a planted file or folder of that name cannot block saves.
uint64_t NextTemporaryNumber() {
    static std::atomic<uint64_t> counter{0};
    uint64_t z =
        static_cast<uint64_t>(::getpid()) << 40 ^
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (++counter * 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    return z ^ (z >> 27);
}

bool IsTemporaryName(const std::string& name, const std::string& base) {
    const std::string mark = base + kTemporaryMark;
    if (name == mark) {
        return true; // the single name older versions used
    }
    if (!name.starts_with(mark + "-") || name.size() != mark.size() + 1 + kTemporaryHexDigits) {
        return false;
    }
    return name.find_first_not_of("0123456789abcdef", mark.size() + 1) == std::string::npos;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// What a store may have of the mode its owner gave it: read and write for owner and group, read
// for others. No set-id, sticky or execute bits, and never writable by others, also when the
// store was a symlink to a file with odd bits, or the umask takes nothing away.
constexpr mode_t kStoreMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH;

std::string Why() {
    return std::strerror(errno);
}

bool IsPowerOfTen(int n) {
    while (n >= 10 && n % 10 == 0) {
        n /= 10;
    }
    return n == 1;
}

} // namespace

StoreFile::StoreFile(std::string path, std::string what, std::string fresh, std::size_t maxBytes,
                     LogFn log)
    : path_(std::move(path)), what_(std::move(what)), fresh_(std::move(fresh)), maxBytes_(maxBytes),
      log_(std::move(log)) {}

void StoreFile::Log(const std::string& line) const {
    if (log_) {
        log_(what_ + ": " + line);
    }
}

std::string StoreFile::FreeAsideName() const {
    const std::string stem = path_ + ".damaged-" + UtcStamp();
    std::string name = stem;
    struct stat st {};
    // Never over an earlier copy moved aside in the same second.
    for (int n = 2; ::lstat(name.c_str(), &st) == 0; ++n) {
        name = stem + "-" + std::to_string(n);
    }
    return name;
}

void StoreFile::MoveAside(const std::string& why) {
    if (path_.empty()) {
        return;
    }
    if (notKept_ != NotKept::No) {
        Log(path_ + " " + why + "; left as it is, as this run saves nothing; " + fresh_);
        return;
    }
    const std::string aside = FreeAsideName();
    std::error_code ec;
    fs::rename(path_, aside, ec); // the folder is locked: the name is still free
    if (ec) {
        // Left where it is, the first save would replace it: this run keeps nothing instead.
        notKept_ = NotKept::UnreadableStore;
        Log(path_ + " " + why + "; it cannot be moved aside (" + ec.message() +
            "), so it is left as it is and progress will not be kept this run");
        return;
    }
    movedAside_ = true;
    Log(path_ + " " + why + "; moved aside to " + aside + "; " + fresh_);
}

std::optional<std::string> StoreFile::Read() {
    if (path_.empty()) {
        return std::nullopt;
    }
    if (notKept_ == NotKept::No) {
        RemoveStaleTemporaries();
    }
    FileRead file = ReadRegularFile(path_, maxBytes_);
    switch (file.status) {
    case FileRead::Status::Missing:
        return std::nullopt;
    case FileRead::Status::Unreadable:
        // Someone's progress may be in it: it is neither replaced nor moved.
        Log(path_ + " " + file.problem + "; it is left as it is" +
            (notKept_ == NotKept::No ? " and progress will not be kept this run" : ""));
        if (notKept_ == NotKept::No) {
            notKept_ = NotKept::UnreadableStore;
        }
        return std::nullopt;
    case FileRead::Status::NotRegular:
    case FileRead::Status::TooLarge:
        MoveAside(file.problem); // out of the way, so this session's saves can land
        return std::nullopt;
    case FileRead::Status::Ok:
        return std::move(file.bytes);
    }
    return std::nullopt;
}

// What a save killed half-way left behind; with the folder locked, nobody else is writing.
void StoreFile::RemoveStaleTemporaries() const {
    const fs::path store(path_);
    const std::string base = store.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(store.parent_path().empty() ? "." : store.parent_path(), ec),
         end;
         !ec && it != end; it.increment(ec)) {
        const fs::file_status kind = it->symlink_status(ec);
        if (!ec && (fs::is_regular_file(kind) || fs::is_symlink(kind)) &&
            IsTemporaryName(it->path().filename().string(), base)) {
            fs::remove(it->path(), ec);
        }
    }
}

bool StoreFile::WriteTemporary(const std::string& text, std::string& tmp) {
    int fd = -1;
    for (int i = 0; i < kNameTries && fd < 0; ++i) {
        tmp = path_ + kTemporaryMark + "-" + Hex(NextTemporaryNumber());
        // O_EXCL | O_NOFOLLOW: never through a planted symlink, never into someone's file.
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kStoreMode);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        return Failed(errno, "cannot write " + tmp + " (" + Why() +
                                 "); the stored values stay as they were");
    }
    // A file its owner made read-only, or private, stays so.
    struct stat old {};
    bool written = ::stat(path_.c_str(), &old) != 0 || !S_ISREG(old.st_mode) ||
                   ::fchmod(fd, old.st_mode & kStoreMode) == 0;
    written = written && WriteAll(fd, text) && ::fsync(fd) == 0;
    int error = written ? 0 : errno;
    written = ::close(fd) == 0 && written;
    if (!written) {
        error = error != 0 ? error : errno;
        ::unlink(tmp.c_str());
        return Failed(error, "writing " + tmp + " failed (" + std::strerror(error) +
                                 "); the stored values stay as they were");
    }
    return written;
}

void StoreFile::SyncFolder(const std::string& done, const std::string& undone) const {
    const fs::path folder = fs::path(path_).parent_path();
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Some file systems cannot sync a folder (EINVAL); the rename has happened all the same.
    if (fd < 0 || (::fsync(fd) != 0 && errno != EINVAL)) {
        Log(done + ", but the folder of " + path_ + " could not be synced (" + Why() +
            "); a power cut now could still " + undone);
    }
    if (fd >= 0) {
        ::close(fd);
    }
}

bool StoreFile::Write(const std::string& text) {
    if (notKept_ != NotKept::No) {
        return false;
    }
    if (path_.empty()) {
        return true;
    }
    if (text.size() > maxBytes_) {
        // Read back, it would be taken for a damaged file and moved aside.
        return Failed(EFBIG, "the new content (" + std::to_string(text.size()) +
                                 " bytes) is larger than the file may be when it is read (" +
                                 std::to_string(maxBytes_) +
                                 " bytes); nothing is written and the stored values stay as they "
                                 "were");
    }
    std::string tmp;
    if (!WriteTemporary(text, tmp)) {
        return false;
    }
    if (beforeRenameForTesting) {
        beforeRenameForTesting(text);
    }
    if (::rename(tmp.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        ::unlink(tmp.c_str());
        return Failed(error, "cannot replace " + path_ + " (" + std::strerror(error) +
                                 "); the stored values stay as they were");
    }
    SyncFolder("saved", "lose this save");
    Landed();
    return true;
}

bool StoreFile::Failed(int error, const std::string& line) {
    error = error != 0 ? error : EIO; // a failure always has a reason to tell
    ++failedSaves_;
    if (error != lastError_) {
        Log(line); // the first failure, or a new reason
    } else if (IsPowerOfTen(failedSaves_)) {
        Log(std::to_string(failedSaves_) + " saves in a row have failed (" + std::strerror(error) +
            ")");
    }
    lastError_ = error;
    if (listener_) {
        listener_(error);
    }
    return false;
}

void StoreFile::Landed() {
    if (failedSaves_ > 0) {
        Log("saved again, after " + std::to_string(failedSaves_) + " failed " +
            (failedSaves_ == 1 ? "save" : "saves"));
    }
    failedSaves_ = 0;
    lastError_ = 0;
    if (listener_) {
        listener_(0);
    }
}

bool StoreFile::Remove() {
    if (notKept_ != NotKept::No) {
        return false;
    }
    if (path_.empty()) {
        return true;
    }
    if (beforeRemoveForTesting) {
        beforeRemoveForTesting();
    }
    if (::unlink(path_.c_str()) != 0) {
        const int error = errno;
        const fs::path folder = fs::path(path_).parent_path();
        std::error_code ec;
        if (error == ENOENT && fs::is_directory(folder.empty() ? "." : folder, ec)) {
            return true; // nothing was there: nothing reached the disk either
        }
        return Failed(error, "cannot remove " + path_ + " (" + std::strerror(error) + ")");
    }
    SyncFolder("removed", "bring it back");
    Landed();
    return true;
}

} // namespace engine
