// The preference store: round trip, atomic saves that survive a crash, and damaged files.
#include "engine/Prefs.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {

struct PrefsFixture : ::testing::Test {
    fs::path dir;
    std::vector<std::string> log;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("prefs-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path() const { return (dir / "prefs.json").string(); }
    PreferenceStore Store() {
        return PreferenceStore(Path(), [this](const std::string& l) { log.push_back(l); });
    }
    void Write(const std::string& text) { std::ofstream(Path(), std::ios::binary) << text; }
    int AsideFiles() const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir)) {
            n += e.path().filename().string().find("prefs.json.damaged-") == 0;
        }
        return n;
    }
};

} // namespace

TEST_F(PrefsFixture, ValuesSurviveASaveAndLoad) {
    {
        auto s = Store();
        s.SetInt("diamonds", 7);
        s.SetFloat("volume", 0.25f);
        s.SetString("jNbh&trthH__MNUG", "100");
        ASSERT_TRUE(s.Save());
    }
    auto s = Store();
    s.Load();
    EXPECT_EQ(s.GetInt("diamonds"), 7);
    EXPECT_FLOAT_EQ(s.GetFloat("volume"), 0.25f);
    EXPECT_EQ(s.GetString("jNbh&trthH__MNUG"), "100");
    EXPECT_EQ(s.GetInt("missing", 42), 42);
    EXPECT_EQ(s.GetInt("jNbh&trthH__MNUG", -1), -1) << "a string does not read as an integer";
}

TEST_F(PrefsFixture, ACrashBetweenWritingAndRenamingKeepsTheOldStore) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "WebAssembly has no processes to kill";
#endif
    {
        auto s = Store();
        s.SetInt("diamonds", 1);
        ASSERT_TRUE(s.Save());
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto s = Store();
        s.Load();
        s.SetInt("diamonds", 2);
        s.beforeRenameForTesting = [] {
            ::_exit(0);
        }; // the process dies here
        s.Save();
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    auto s = Store();
    s.Load();
    EXPECT_EQ(s.GetInt("diamonds"), 1);
    EXPECT_EQ(AsideFiles(), 0);
}

TEST_F(PrefsFixture, UnreadableFilesAreMovedAsideAndTheStoreStartsEmpty) {
    const char* damaged[] = {"{not json", "", "[1, 2, 3]", "\x01\x02\xff\xfe"};
    for (const char* text : damaged) {
        Write(text);
        auto s = Store();
        s.Load();
        EXPECT_TRUE(s.values().empty()) << text;
        EXPECT_FALSE(fs::exists(Path()));
        s.SetInt("diamonds", 3);
        EXPECT_TRUE(s.Save());
    }
    EXPECT_EQ(AsideFiles(), 4);
    EXPECT_FALSE(log.empty());
}

TEST_F(PrefsFixture, ValuesOfOtherTypesAreSkippedNotFatal) {
    Write(R"({"a": 5, "b": [1], "c": true, "d": null, "e": 1e20, "f": "x", "g": -2147483648,
              "h": 1e308})");
    auto s = Store();
    s.Load();
    EXPECT_EQ(s.GetInt("a"), 5);
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_FALSE(s.HasKey("c"));
    EXPECT_EQ(s.GetInt("e", -1), -1) << "too big for an integer: kept as a float";
    EXPECT_EQ(s.GetString("f"), "x");
    EXPECT_EQ(s.GetInt("g"), -2147483647 - 1);
    EXPECT_FALSE(s.HasKey("h")) << "beyond a float: dropped, not stored as infinity";
}

TEST_F(PrefsFixture, ADirectoryInPlaceOfTheFileIsMovedAsideAndSavingWorks) {
    fs::create_directories(Path());
    auto s = Store();
    s.Load();
    EXPECT_TRUE(s.values().empty());
    s.SetInt("diamonds", 1);
    EXPECT_TRUE(s.Save());
    EXPECT_TRUE(fs::is_regular_file(Path()));
    EXPECT_EQ(AsideFiles(), 1);
    EXPECT_FALSE(log.empty());
}

TEST_F(PrefsFixture, AFolderThatCannotBeWrittenFailsTheSaveAndKeepsTheOldStore) {
    {
        auto s = Store();
        s.SetInt("diamonds", 1);
        ASSERT_TRUE(s.Save());
    }
    fs::create_directories(Path() + ".tmp"); // the temporary file cannot be made
    auto s = Store();
    s.Load();
    s.SetInt("diamonds", 2);
    EXPECT_FALSE(s.Save());
    auto again = Store();
    again.Load();
    EXPECT_EQ(again.GetInt("diamonds"), 1);
}
