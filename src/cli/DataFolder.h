#pragma once
// The data folder of one run: made when missing, locked for the whole run, and the two stores
// in it loaded: the preferences and the player's records; beside them, the file of the match in
// progress. When the folder cannot be had, or another copy of the game holds it, or either store
// is there but cannot be read, nothing is written there this run and a log line says why.
#include "engine/FolderLock.h"
#include "engine/Prefs.h"
#include <functional>
#include <string>

namespace cli {

struct DataFolder {
    engine::FolderLock lock;
    engine::PreferenceStore prefs;
    engine::PreferenceStore records; // stats.json
    engine::StoreFile match;         // match.json
    bool importFinished = false;     // an import a killed run left was finished on opening
};

// The name of the data folder's own file (a store, a store's temporary or moved-aside copy, an
// import under way, the lock) that writing `path` would write over, or empty. Symlinks and ".." are
// followed, and a file that exists counts as the same when it is one of those files under another
// name.
std::string DataFolderFileAt(const std::string& dir, const std::string& path);

// `dir` empty: the platform found no per-user folder. `lasting` false: whatever is written
// there is gone when the run ends. `heldElsewhere`: another copy that the folder's lock cannot
// see (a browser's other tab) keeps the progress.
DataFolder OpenDataFolder(const std::string& dir, bool lasting,
                          const std::function<void(const std::string&)>& log,
                          bool heldElsewhere = false);

} // namespace cli
