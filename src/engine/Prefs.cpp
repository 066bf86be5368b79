#include "engine/Prefs.h"
#include "engine/FileRead.h"
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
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

PreferenceStore::PreferenceStore(std::string path, LogFn log)
    : path_(std::move(path)), log_(std::move(log)) {}

void PreferenceStore::Log(const std::string& line) const {
    if (log_) {
        log_(line);
    }
}

std::string PreferenceStore::FreeAsideName() const {
    const std::string stem = path_ + ".damaged-" + UtcStamp();
    std::string name = stem;
    struct stat st {};
    // Never over an earlier copy moved aside in the same second.
    for (int n = 2; ::lstat(name.c_str(), &st) == 0; ++n) {
        name = stem + "-" + std::to_string(n);
    }
    return name;
}

void PreferenceStore::MoveAside(const std::string& why) {
    if (notKept_ != NotKept::No) {
        Log("preferences: " + path_ + " " + why +
            "; left as it is, as this run saves nothing; starting from first-launch values");
        return;
    }
    const std::string aside = FreeAsideName();
    std::error_code ec;
    fs::rename(path_, aside, ec); // the folder is locked: the name is still free
    if (ec) {
        // Left where it is, the first save would replace it: this run keeps nothing instead.
        notKept_ = NotKept::UnreadableStore;
        Log("preferences: " + path_ + " " + why + "; it cannot be moved aside (" + ec.message() +
            "), so it is left as it is and progress will not be kept this run");
        return;
    }
    Log("preferences: " + path_ + " " + why + "; moved aside to " + aside +
        "; starting from first-launch values");
}

void PreferenceStore::Load() {
    values_.clear();
    if (path_.empty()) {
        return;
    }
    if (notKept_ == NotKept::No) {
        RemoveStaleTemporaries();
    }
    FileRead file = ReadRegularFile(path_, kMaxFileBytes);
    switch (file.status) {
    case FileRead::Status::Missing:
        return;
    case FileRead::Status::Unreadable:
        // Someone's progress may be in it: it is neither replaced nor moved.
        Log("preferences: " + path_ + " " + file.problem + "; it is left as it is" +
            (notKept_ == NotKept::No ? " and progress will not be kept this run" : ""));
        if (notKept_ == NotKept::No) {
            notKept_ = NotKept::UnreadableStore;
        }
        return;
    case FileRead::Status::NotRegular:
    case FileRead::Status::TooLarge:
        MoveAside(file.problem); // out of the way, so this session's saves can land
        return;
    case FileRead::Status::Ok:
        Parse(file.bytes);
        return;
    }
}

void PreferenceStore::Parse(const std::string& text) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        MoveAside(json.is_discarded() ? "is not valid JSON" : "is not a JSON object");
        return;
    }
    for (const auto& [key, v] : json.items()) {
        if (v.is_number_integer() && v >= std::numeric_limits<int>::min() &&
            v <= std::numeric_limits<int>::max()) {
            values_[key] = v.get<int>();
        } else if (v.is_number() &&
                   std::abs(v.get<double>()) <= std::numeric_limits<float>::max()) {
            values_[key] = v.get<float>();
        } else if (v.is_string()) {
            values_[key] = v.get<std::string>();
        } else {
            Log("preferences: ignoring key \"" + key +
                "\" with a value that is not a storable number or string");
        }
    }
}

// What a save killed half-way left behind; with the folder locked, nobody else is writing.
void PreferenceStore::RemoveStaleTemporaries() const {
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

bool PreferenceStore::WriteTemporary(const std::string& text, std::string& tmp) const {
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
        Log("preferences: cannot write " + tmp + " (" + Why() +
            "); the stored values stay as they were");
        return false;
    }
    // A store its owner made read-only, or private, stays so.
    struct stat old {};
    bool written = ::stat(path_.c_str(), &old) != 0 || !S_ISREG(old.st_mode) ||
                   ::fchmod(fd, old.st_mode & 07777) == 0;
    written = written && WriteAll(fd, text) && ::fsync(fd) == 0;
    const std::string why = written ? "" : Why();
    written = ::close(fd) == 0 && written;
    if (!written) {
        ::unlink(tmp.c_str());
        Log("preferences: writing " + tmp + " failed (" + (why.empty() ? Why() : why) +
            "); the stored values stay as they were");
    }
    return written;
}

void PreferenceStore::SyncFolder() const {
    const fs::path folder = fs::path(path_).parent_path();
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Some file systems cannot sync a folder (EINVAL); the rename has happened all the same.
    if (fd < 0 || (::fsync(fd) != 0 && errno != EINVAL)) {
        Log("preferences: saved, but the folder of " + path_ + " could not be synced (" + Why() +
            "); a power cut now could still lose this save");
    }
    if (fd >= 0) {
        ::close(fd);
    }
}

bool PreferenceStore::Save() {
    ++saves_;
    if (notKept_ != NotKept::No) {
        return false;
    }
    if (path_.empty()) {
        return true;
    }
    nlohmann::json json = nlohmann::json::object();
    for (const auto& entry : values_) {
        std::visit([&](const auto& x) { json[entry.first] = x; }, entry.second);
    }
    std::string tmp;
    if (!WriteTemporary(json.dump(2) + "\n", tmp)) {
        return false;
    }
    if (beforeRenameForTesting) {
        beforeRenameForTesting();
    }
    if (::rename(tmp.c_str(), path_.c_str()) != 0) {
        Log("preferences: cannot replace " + path_ + " (" + Why() +
            "); the stored values stay as they were");
        ::unlink(tmp.c_str());
        return false;
    }
    SyncFolder();
    return true;
}

int PreferenceStore::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    if (const int* i = std::get_if<int>(&it->second)) {
        return *i;
    }
    return fallback;
}

float PreferenceStore::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    if (const float* f = std::get_if<float>(&it->second)) {
        return *f;
    }
    if (const int* i = std::get_if<int>(&it->second)) {
        return static_cast<float>(*i);
    }
    return fallback;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    if (const std::string* s = std::get_if<std::string>(&it->second)) {
        return *s;
    }
    return fallback;
}

} // namespace engine
