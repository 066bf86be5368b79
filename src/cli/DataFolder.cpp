#include "cli/DataFolder.h"
#include "app/ProgressStores.h"
#include <array>
#include <filesystem>
#include <sys/stat.h>

namespace cli {

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 4> kStoreNames = {"prefs.json", "stats.json", "match.json",
                                                    kImportFileName};

// The folder's own names: each store, the temporaries a save writes and the copies a damaged
// store is moved aside to, and the lock.
bool IsDataFolderName(const std::string& name) {
    if (name == engine::FolderLock::kFileName) {
        return true;
    }
    for (const std::string store : kStoreNames) {
        if (name == store || name.starts_with(store + ".tmp") ||
            name.starts_with(store + ".damaged-")) {
            return true;
        }
    }
    return false;
}

// Where writing `path` lands: the last name followed through its symlinks, the folders above it
// resolved.
fs::path WrittenPlace(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        const fs::path target = fs::read_symlink(p, ec);
        if (ec) {
            break;
        }
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    const fs::path name = p.filename();
    if (name.empty() || name == "." || name == "..") {
        return fs::weakly_canonical(p, ec);
    }
    return fs::weakly_canonical(p.parent_path(), ec) / name;
}

// A folder file that `path` names under another name (a hard link, a bind mount).
std::string SameFileIn(const fs::path& folder, const std::string& path) {
    struct stat out {};
    if (::stat(path.c_str(), &out) != 0) {
        return {};
    }
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        struct stat kept {};
        if (IsDataFolderName(name) && ::stat(it->path().c_str(), &kept) == 0 &&
            kept.st_dev == out.st_dev && kept.st_ino == out.st_ino) {
            return name;
        }
    }
    return {};
}

using NotKept = engine::PreferenceStore::NotKept;
constexpr const char* kNotKept = "; progress will not be kept this run";

// The store's place, or the reason this run has none.
NotKept TakeFolder(const std::string& dir, bool lasting, bool heldElsewhere,
                   engine::FolderLock& lock, std::string& line) {
    if (heldElsewhere) {
        line = "preferences: another tab of the game keeps the progress" + std::string(kNotKept);
        return NotKept::FolderInUse;
    }
    if (!lasting) {
        line = "preferences: the platform keeps nothing past this run (a browser without lasting "
               "storage)" +
               std::string(kNotKept);
        return NotKept::NoLastingStorage;
    }
    if (dir.empty()) {
        line = "preferences: there is no per-user data folder (XDG_DATA_HOME and HOME name none, "
               "or it cannot be made)" +
               std::string(kNotKept) + "; --data-dir DIR names a folder";
        return NotKept::NoFolder;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        line = "preferences: cannot make the data folder " + dir + " (" + ec.message() + ")" +
               kNotKept;
        return NotKept::NoFolder;
    }
    lock = engine::FolderLock::Take(dir);
    switch (lock.result()) {
    case engine::FolderLock::Result::Held:
        return NotKept::No;
    case engine::FolderLock::Result::Taken:
        line = "preferences: another copy of the game is using " + dir + kNotKept;
        return NotKept::FolderInUse;
    case engine::FolderLock::Result::NoFolder:
        line = "preferences: the data folder cannot be used (" + lock.problem() + ")" + kNotKept;
        return NotKept::NoFolder;
    case engine::FolderLock::Result::Unlocked:
        // Nothing can be created there, so nobody else writes it either; each save that fails
        // says so.
        line = "preferences: cannot lock the data folder (" + lock.problem() + ")";
        return NotKept::No;
    }
    return NotKept::No;
}

} // namespace

std::string DataFolderFileAt(const std::string& dir, const std::string& path) {
    if (dir.empty() || path.empty()) {
        return {};
    }
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(fs::absolute(dir, ec), ec);
    const fs::path place = WrittenPlace(path);
    if (!folder.empty() && place.parent_path() == folder &&
        IsDataFolderName(place.filename().string())) {
        return place.filename().string();
    }
    return SameFileIn(folder, path);
}

DataFolder OpenDataFolder(const std::string& dir, bool lasting,
                          const std::function<void(const std::string&)>& log, bool heldElsewhere) {
    auto place = [&dir](const char* name) {
        return dir.empty() ? "" : dir + "/" + name;
    };
    // A match file is a few kilobytes; the stores' cap serves it too.
    DataFolder folder{{},
                      engine::PreferenceStore(place("prefs.json"), log),
                      engine::PreferenceStore(place("stats.json"), log),
                      engine::StoreFile(place("match.json"), "saved match",
                                        "there is no match to continue",
                                        engine::PreferenceStore::kMaxFileBytes, log)};
    std::string line;
    NotKept why = TakeFolder(dir, lasting, heldElsewhere, folder.lock, line);
    if (!line.empty()) {
        log(line);
    }
    // An import a killed run left half-done is finished before any store is read.
    const UnfinishedImport unfinished =
        why == NotKept::No ? FinishImport({folder.prefs, folder.records, folder.match, log})
                           : UnfinishedImport::NONE;
    folder.importFinished = unfinished == UnfinishedImport::FINISHED;
    if (unfinished == UnfinishedImport::FAILED) {
        why = NotKept::UnreadableStore;
    }
    // The folder keeps a run's progress whole or not at all: once one store is left as it was
    // (another user's, unreadable), the other reads but moves and saves nothing either, and the
    // run says so.
    NotKept reason = why;
    for (engine::PreferenceStore* store : {&folder.prefs, &folder.records}) {
        if (reason != NotKept::No) {
            store->KeepInMemory(reason);
        }
        store->Load();
        reason = store->notKept();
    }
    if (reason != NotKept::No) {
        folder.prefs.KeepInMemory(reason);
        folder.match.KeepInMemory(reason); // nor the match: what the player is told holds
    }
    return folder;
}

} // namespace cli
