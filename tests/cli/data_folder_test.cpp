// The data folder of a run: where nothing lasts past the run, nothing is written and the
// store says why, so the player is told.
#include "cli/DataFolder.h"
#include "support/TempDir.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using NotKept = engine::PreferenceStore::NotKept;

// The false passed on opening says that the storage does not last. Values then live in memory
// alone: setting and reading work, while saving is refused.
TEST(DataFolder, StorageThatDoesNotLastKeepsNothingAndSaysSoOnce) {
    testing_support::TempDir dir;
    std::vector<std::string> log;
    cli::DataFolder folder = cli::OpenDataFolder(
        dir.path.string(), false, [&](const std::string& line) { log.push_back(line); });
    EXPECT_EQ(folder.prefs.notKept(), NotKept::NoLastingStorage);
    folder.prefs.SetInt("diamonds", 4);
    EXPECT_FALSE(folder.prefs.Save());
    EXPECT_EQ(folder.prefs.GetInt("diamonds"), 4) << "the run still has its values";
    // The refused save must leave no file behind either, or a later run could find progress the
    // player was told would be lost.
    EXPECT_FALSE(std::filesystem::exists(dir.path / "prefs.json"));
    EXPECT_EQ(folder.match.notKept(), NotKept::NoLastingStorage);
    EXPECT_FALSE(folder.match.Write("{}"));
    EXPECT_FALSE(std::filesystem::exists(dir.path / "match.json"));
    // Opening, a refused save and a refused match write together give one line in the log, not one
    // for each refusal.
    ASSERT_EQ(log.size(), 1U);
    EXPECT_NE(log.front().find("progress will not be kept"), std::string::npos) << log.front();
}

TEST(DataFolder, TheRecordBesideTheStoreKeepsToTheSameFate) {
    struct Case {
        const char* what;
        bool lasting;
        const char* prefs; // written there first; null for none
        NotKept expected;
        bool heldElsewhere = false;
    };
    const Case cases[] = {
        {"a fresh folder", true, nullptr, NotKept::No},
        {"storage that does not last", false, nullptr, NotKept::NoLastingStorage},
        {"a damaged store is moved aside, and both save", true, "{not json", NotKept::No},
        {"another tab keeps the progress", true, "{}", NotKept::FolderInUse, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir dir;
        if (c.prefs != nullptr) {
            std::ofstream(dir.path / "prefs.json") << c.prefs;
        }
        cli::DataFolder folder = cli::OpenDataFolder(
            dir.path.string(), c.lasting, [](const std::string&) {}, c.heldElsewhere);
        EXPECT_EQ(folder.prefs.notKept(), c.expected);
        EXPECT_EQ(folder.match.notKept(), c.expected);
        EXPECT_EQ(folder.records.notKept(), c.expected);
        folder.records.SetInt("rounds_won", 1);
        EXPECT_EQ(folder.records.Save(), c.expected == NotKept::No);
        EXPECT_EQ(std::filesystem::exists(dir.path / "stats.json"), c.expected == NotKept::No);
    }
}

// The counterpart of the first test: with lasting storage the same calls succeed and leave files.
// The match file goes through its whole life here, from written to read back to removed.
TEST(DataFolder, LastingStorageSaves) {
    testing_support::TempDir dir;
    cli::DataFolder folder =
        cli::OpenDataFolder(dir.path.string(), true, [](const std::string&) {});
    EXPECT_EQ(folder.prefs.notKept(), NotKept::No);
    folder.prefs.SetInt("diamonds", 4);
    EXPECT_TRUE(folder.prefs.Save());
    EXPECT_TRUE(std::filesystem::exists(dir.path / "prefs.json"));
    EXPECT_TRUE(folder.match.Write("{}"));
    EXPECT_EQ(folder.match.Read(), "{}");
    EXPECT_TRUE(folder.match.Remove());
    EXPECT_FALSE(std::filesystem::exists(dir.path / "match.json"));
}

// An import a killed run left half-done is finished when the folder is taken, before any store
// is read; a tab that does not hold the folder leaves it for the one that does.
TEST(DataFolder, AnImportLeftUnfinishedIsFinishedBeforeTheStoresAreRead) {
    namespace fs = std::filesystem;
    for (const bool heldElsewhere : {false, true}) {
        testing_support::TempDir dir;
        std::ofstream(dir.path / "prefs.json") << "{\"diamonds\": 3}\n";
        std::ofstream(dir.path / "stats.json") << "{\"rounds_won\": 9}\n"; // the import's, landed
        std::ofstream(dir.path / "progress-import.json")
            << R"({"format": "dominoes-progress", "version": 1, "prefs.json": {"diamonds": 12},)"
            << R"( "stats.json": {"rounds_won": 9}, "match.json": null})";
        cli::DataFolder folder = cli::OpenDataFolder(
            dir.path.string(), true, [](const std::string&) {}, heldElsewhere);
        EXPECT_EQ(folder.importFinished, !heldElsewhere);
        EXPECT_EQ(folder.prefs.GetInt("diamonds"), heldElsewhere ? 3 : 12);
        EXPECT_EQ(fs::exists(dir.path / "progress-import.json"), heldElsewhere);
    }
}

// Outputs of the command line must never land on the folder's own files, whatever way the path
// takes there.
TEST(DataFolder, AnOutputIsTheFolderFileItWouldWriteOver) {
    namespace fs = std::filesystem;
    testing_support::TempDir dir;
    const fs::path data = dir.path / "data";
    fs::create_directories(data / "sub");
    fs::create_directories(dir.path / "other");
    std::ofstream(data / "prefs.json") << "{}";
    std::ofstream(data / "stats.json") << "{}";
    std::ofstream(data / "lock") << "";
    fs::create_directory_symlink(data, dir.path / "data-link");
    fs::create_symlink(data / "prefs.json", dir.path / "to-prefs");
    fs::create_symlink("data/match.json", dir.path / "to-match"); // no match yet: dangling
    fs::create_symlink("to-prefs", dir.path / "to-to-prefs");
    // Not every file system has hard links (the browser build's tests run on Node's).
    std::error_code noHardLinks;
    fs::create_hard_link(data / "stats.json", dir.path / "other/stats-copy", noHardLinks);
    const std::string d = data.string(), top = dir.path.string();
    struct Case {
        std::string folder, output, kept;
    };
    const Case cases[] = {
        {d, d + "/prefs.json", "prefs.json"},
        {d, d + "/stats.json", "stats.json"},
        {d, d + "/match.json", "match.json"}, // not there yet: a save would make it
        {d, d + "/lock", "lock"},
        {d, d + "/progress-import.json", "progress-import.json"}, // an import under way
        {d, d + "/prefs.json.tmp-0123456789abcdef", "prefs.json.tmp-0123456789abcdef"},
        {d, d + "/match.json.damaged-20260101T120000Z", "match.json.damaged-20260101T120000Z"},
        {d, d + "/sub/../prefs.json", "prefs.json"},
        {d, top + "/other/../data/stats.json", "stats.json"},
        {d + "/", d + "//match.json", "match.json"},
        {top + "/data-link", d + "/prefs.json", "prefs.json"},
        {d, top + "/data-link/lock", "lock"},
        {d, top + "/to-prefs", "prefs.json"},
        {d, top + "/to-to-prefs", "prefs.json"},
        {d, top + "/to-match", "match.json"},
        {d, top + "/other/stats-copy", "stats.json"},
        {top + "/new-data", top + "/new-data/prefs.json", "prefs.json"}, // made at the start
        {d, d + "/shot.png", ""},
        {d, d + "/prefs.json.png", ""},
        {d, d + "/sub/prefs.json", ""},
        {d, top + "/other/prefs.json", ""},
        {d, d, ""},
        {d, "", ""},
        {"", d + "/prefs.json", ""}, // no folder this run: nothing to write over
    };
    for (const Case& c : cases) {
        if (noHardLinks && c.output.ends_with("stats-copy")) {
            continue;
        }
        EXPECT_EQ(cli::DataFolderFileAt(c.folder, c.output), c.kept)
            << c.output << " with the folder " << c.folder;
    }
}

} // namespace
