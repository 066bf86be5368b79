#include "cli/DataFolder.h"
#include <filesystem>

namespace cli {

namespace {

using NotKept = engine::PreferenceStore::NotKept;
constexpr const char* kNotKept = "; progress will not be kept this run";

// The store's place, or the reason this run has none.
NotKept TakeFolder(const std::string& dir, bool lasting, engine::FolderLock& lock,
                   std::string& line) {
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
    std::filesystem::create_directories(dir, ec);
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

DataFolder OpenDataFolder(const std::string& dir, bool lasting,
                          const std::function<void(const std::string&)>& log) {
    DataFolder folder{{}, engine::PreferenceStore(dir.empty() ? "" : dir + "/prefs.json", log)};
    std::string line;
    const NotKept why = TakeFolder(dir, lasting, folder.lock, line);
    if (!line.empty()) {
        log(line);
    }
    if (why != NotKept::No) {
        folder.prefs.KeepInMemory(why);
    }
    folder.prefs.Load();
    return folder;
}

} // namespace cli
