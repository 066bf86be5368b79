// The data folder of a run: where nothing lasts past the run, nothing is written and the
// store says why, so the player is told.
#include "cli/DataFolder.h"
#include "support/TempDir.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using NotKept = engine::PreferenceStore::NotKept;

TEST(DataFolder, StorageThatDoesNotLastKeepsNothingAndSaysSoOnce) {
    testing_support::TempDir dir;
    std::vector<std::string> log;
    cli::DataFolder folder = cli::OpenDataFolder(
        dir.path.string(), false, [&](const std::string& line) { log.push_back(line); });
    EXPECT_EQ(folder.prefs.notKept(), NotKept::NoLastingStorage);
    folder.prefs.SetInt("diamonds", 4);
    EXPECT_FALSE(folder.prefs.Save());
    EXPECT_EQ(folder.prefs.GetInt("diamonds"), 4) << "the run still has its values";
    EXPECT_FALSE(std::filesystem::exists(dir.path / "prefs.json"));
    ASSERT_EQ(log.size(), 1U);
    EXPECT_NE(log.front().find("progress will not be kept"), std::string::npos) << log.front();
}

TEST(DataFolder, LastingStorageSaves) {
    testing_support::TempDir dir;
    cli::DataFolder folder =
        cli::OpenDataFolder(dir.path.string(), true, [](const std::string&) {});
    EXPECT_EQ(folder.prefs.notKept(), NotKept::No);
    folder.prefs.SetInt("diamonds", 4);
    EXPECT_TRUE(folder.prefs.Save());
    EXPECT_TRUE(std::filesystem::exists(dir.path / "prefs.json"));
}

} // namespace
