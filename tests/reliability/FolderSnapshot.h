#pragma once
// What a data folder holds, file by file: the bytes and the time each was last modified, so a
// test can tell that a run left the folder exactly as it found it.
#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

namespace reliability {

struct FolderSnapshot {
    struct File {
        std::string bytes;
        int64_t modifiedNs = 0;
        bool operator==(const File&) const = default;
    };
    std::map<std::string, File> files; // by name

    static FolderSnapshot Of(const std::filesystem::path& folder);
    // Only the stores (prefs.json, stats.json, match.json).
    FolderSnapshot Stores() const;
    bool operator==(const FolderSnapshot&) const = default;
};

std::ostream& operator<<(std::ostream& out, const FolderSnapshot& snapshot);

// A data folder as the real program leaves it after some play: the preferences, the record and
// a match in progress.
void FillDataFolder(const std::filesystem::path& folder);

} // namespace reliability
