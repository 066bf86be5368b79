#include "cli/DataFolder.h"
#include <filesystem>

namespace cli {

namespace {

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
    const NotKept why = TakeFolder(dir, lasting, heldElsewhere, folder.lock, line);
    if (!line.empty()) {
        log(line);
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
