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

std::string Why() {
    return std::strerror(errno);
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

bool StoreFile::WriteTemporary(const std::string& text, std::string& tmp) const {
    int fd = -1;
    for (int i = 0; i < kNameTries && fd < 0; ++i) {
        tmp = path_ + kTemporaryMark + "-" + Hex(NextTemporaryNumber());
        // O_EXCL | O_NOFOLLOW: never through a planted symlink, never into someone's file.
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        Log("cannot write " + tmp + " (" + Why() + "); the stored values stay as they were");
        return false;
    }
    // A file its owner made read-only, or private, stays so.
    struct stat old {};
    bool written = ::stat(path_.c_str(), &old) != 0 || !S_ISREG(old.st_mode) ||
                   ::fchmod(fd, old.st_mode & 07777) == 0;
    written = written && WriteAll(fd, text) && ::fsync(fd) == 0;
    const std::string why = written ? "" : Why();
    written = ::close(fd) == 0 && written;
    if (!written) {
        ::unlink(tmp.c_str());
        Log("writing " + tmp + " failed (" + (why.empty() ? Why() : why) +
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
    std::string tmp;
    if (!WriteTemporary(text, tmp)) {
        return false;
    }
    if (beforeRenameForTesting) {
        beforeRenameForTesting(text);
    }
    if (::rename(tmp.c_str(), path_.c_str()) != 0) {
        Log("cannot replace " + path_ + " (" + Why() + "); the stored values stay as they were");
        ::unlink(tmp.c_str());
        return false;
    }
    SyncFolder("saved", "lose this save");
    return true;
}

bool StoreFile::Remove() {
    if (notKept_ != NotKept::No) {
        return false;
    }
    if (path_.empty()) {
        return true;
    }
    if (::unlink(path_.c_str()) != 0) {
        if (errno == ENOENT) {
            return true;
        }
        Log("cannot remove " + path_ + " (" + Why() + ")");
        return false;
    }
    SyncFolder("removed", "bring it back");
    return true;
}

} // namespace engine
