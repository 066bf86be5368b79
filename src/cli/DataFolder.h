#pragma once
// The data folder of one run: made when missing, locked for the whole run, and the preference
// store in it loaded. When the folder cannot be had, or another copy of the game holds it, the
// store keeps this run's values in memory only and one log line says why.
#include "engine/FolderLock.h"
#include "engine/Prefs.h"
#include <functional>
#include <string>

namespace cli {

struct DataFolder {
    engine::FolderLock lock;
    engine::PreferenceStore prefs;
};

// `dir` empty: the platform found no per-user folder. `lasting` false: whatever is written
// there is gone when the run ends.
DataFolder OpenDataFolder(const std::string& dir, bool lasting,
                          const std::function<void(const std::string&)>& log);

} // namespace cli
