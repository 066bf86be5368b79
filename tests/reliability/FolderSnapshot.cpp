/*
 * Captures the files of a folder as comparable values and makes such a folder by running the game.
 * Of reads the disk once, Stores narrows a snapshot without reading again, and the stream operator
 * lets a failed comparison print sizes and times.
 */
#include "reliability/FolderSnapshot.h"
#include "reliability/ChildProcess.h"
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace reliability {

FolderSnapshot FolderSnapshot::Of(const std::filesystem::path& folder) {
    FolderSnapshot snapshot;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        struct stat st {};
        // An entry that vanished between the listing and this call is left out.
        if (::lstat(it->path().c_str(), &st) != 0) {
            continue;
        }
        std::ifstream in(it->path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // One second and 5 ns become 1000000005. An empty file yields an empty string.
        snapshot.files[it->path().filename().string()] = {
            text.str(), int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    }
    return snapshot;
}

FolderSnapshot FolderSnapshot::Stores() const {
    FolderSnapshot stores;
    for (const char* name : {"prefs.json", "stats.json", "match.json"}) {
        if (const auto it = files.find(name); it != files.end()) {
            stores.files.insert(*it);
        }
    }
    return stores;
}

std::ostream& operator<<(std::ostream& out, const FolderSnapshot& snapshot) {
    for (const auto& [name, file] : snapshot.files) {
        out << name << " (" << file.bytes.size() << " bytes, modified " << file.modifiedNs << ") ";
    }
    return out;
}

// A failed ASSERT leaves only this function, so a caller that must stop has to check for a fatal
// failure itself.
void FillDataFolder(const std::filesystem::path& folder) {
    const Outcome run =
        RunProgram({DOMINOES_BINARY, "--headless", "--fast", "--autoplay", "--frames", "3000",
                    "--seed", "4", "--data-dir", folder.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* name : {"prefs.json", "stats.json", "match.json"}) {
        ASSERT_TRUE(std::filesystem::exists(folder / name)) << name;
    }
}

} // namespace reliability
