// The preference store: round trip, atomic saves that survive a crash, damaged and hostile
// files, and stores that must be left as they are.
#include "engine/Prefs.h"
#include "support/Posix.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {

// Puts preference stores through saves, loads and failures in a temporary folder and judges them
// by what is left on the disk. A test typically plants a file or saves one store, then builds a
// fresh store on the same path, so that values can reach it only through the file. Messages of the
// stores made by the fixture collect in one list, and files moved aside are counted by the start
// of their names. Cases that hang on permissions run the store in an unprivileged helper, which
// hands back a small number as its verdict.
struct PrefsFixture : ::testing::Test {
    testing_support::TempDir temp;
    const fs::path& dir = temp.path;
    std::vector<std::string> log;
    std::string Path() const { return (dir / "prefs.json").string(); }
    PreferenceStore Store() {
        return PreferenceStore(Path(), [this](const std::string& l) { log.push_back(l); });
    }
    void Write(const std::string& text) { std::ofstream(Path(), std::ios::binary) << text; }
    // A file that is missing or cannot be opened reads as an empty string, not as an error.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string Read() const { return Read(Path()); }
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

// Every launch saves what it read; the disk is only touched when a value differs from the file.
TEST_F(PrefsFixture, ValuesTheFileAlreadyHoldsAreNotWrittenAgain) {
    {
        auto s = Store();
        s.SetInt("diamonds", 7);
        ASSERT_TRUE(s.Save());
    }
    // A save renames a new file over the old one. Both exist for a moment, so they cannot share an
    // inode number, and a changed number shows that a save wrote. 0 stands for no file.
    const auto inode = [this] {
        struct stat st {};
        return ::stat(Path().c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const auto before = inode();
    auto s = Store();
    s.Load();
    s.SetInt("diamonds", 7);
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(inode(), before) << "the same values: no new file took its place";
    s.SetInt("diamonds", 8);
    EXPECT_TRUE(s.Save());
    EXPECT_NE(inode(), before);
    // The comparison has to be with the last save, 8, and not with the 7 that was loaded;
    // otherwise this change would be taken for none and the file would keep 8.
    s.SetInt("diamonds", 7);
    EXPECT_TRUE(s.Save()) << "back to the old value is a change from the file";
    auto again = Store();
    again.Load();
    EXPECT_EQ(again.GetInt("diamonds"), 7);
    Write("{\"diamonds\": 7}"); // the same value in another hand's layout
    auto other = Store();
    other.Load();
    // Write truncates the file in place, and the number is read after the load, so only the save
    // below can account for a new one.
    const auto planted = inode();
    EXPECT_TRUE(other.Save());
    EXPECT_NE(inode(), planted) << "a file not in the store's own layout is written over";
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
    // The child must not return from the test body, or a second process would carry on with the
    // rest of the test program; both ways out below are `_exit`.
    if (child == 0) {
        auto s = Store();
        s.Load();
        s.SetInt("diamonds", 2);
        // Leaving with 0 from inside the hook proves that the save got as far as the rename. If
        // the hook is never called, the child ends with 1 and the parent's check fails.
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
    // Whatever the dead save left behind must not make the load take the intact store for a
    // damaged one.
    EXPECT_EQ(AsideFiles(), 0);
}

TEST_F(PrefsFixture, UnreadableFilesAreMovedAsideAndTheStoreStartsEmpty) {
    // Broken syntax, an empty file, valid JSON that is no object, and bytes that are no text: each
    // has to end the same way.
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
    // One copy per text: the store saved at the end of a pass is intact and is simply overwritten
    // by the next Write, so it adds none.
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
    // The smallest int is written as a difference because 2147483648 by itself does not fit an
    // int.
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
    SKIP_WITHOUT_POSIX("permissions that bind");
    {
        auto s = Store();
        s.SetInt("diamonds", 1);
        ASSERT_TRUE(s.Save());
    }
    // Creating and renaming files needs write permission on the folder, so taking that away stops
    // a save although the mode of the store file is untouched. Read and search stay on, since the
    // helper still has to load.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    const int saved = testing_support::RunUnprivileged([this] {
        auto s = Store();
        s.Load();
        s.SetInt("diamonds", 2);
        return s.Save() ? 1 : 0;
    });
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(saved, 0) << "a save into a folder nobody may write reported success";
    auto again = Store();
    again.Load();
    EXPECT_EQ(again.GetInt("diamonds"), 1);
}

TEST_F(PrefsFixture, AStoreThatCannotBeReadIsNeverReplacedAndNothingIsSaved) {
    SKIP_WITHOUT_POSIX("permissions that bind");
    Write(R"({"1dMkj_mkhghGy223": 40})");
    fs::permissions(Path(), fs::perms::none);
    const int outcome = testing_support::RunUnprivileged([this] {
        auto s = Store();
        s.Load();
        s.SetInt("1dMkj_mkhghGy223", 2); // what a first launch would write
        const bool saved = s.Save();
        // The reason is checked before the result of the save, so 1 can also hide a save that went
        // through; 2 means the store knew it could not read the file and wrote all the same.
        if (s.notKept() != PreferenceStore::NotKept::UnreadableStore) {
            return 1;
        }
        return saved ? 2 : 0;
    });
    EXPECT_EQ(outcome, 0) << "1: not marked unreadable, 2: saved over it";
    fs::permissions(Path(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Read(), R"({"1dMkj_mkhghGy223": 40})");
    EXPECT_EQ(AsideFiles(), 0);
}

TEST_F(PrefsFixture, ThingsThatAreNoFileAreMovedAsideWithoutBeingReadAndSavingWorks) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> plant;
        const char* logged;
    };
    // Reading would go wrong in its own way for each: opening a FIFO waits for a writer, /dev/zero
    // never ends, and the long text passes the cap by the 9 bytes around the x's.
    const Case cases[] = {
#if !defined(__EMSCRIPTEN__) // its file systems make no FIFOs
        {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "is not a regular file"},
#endif
        {"device behind a symlink",
         [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "is not a regular file"},
        {"oversized store",
         [](const std::string& p) {
             std::ofstream(p) << "{\"k\": \"" << std::string(PreferenceStore::kMaxFileBytes, 'x')
                              << "\"}";
         },
         "is larger than 1 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        c.plant(Path());
        auto s = Store();
        s.Load();
        EXPECT_TRUE(s.values().empty());
        ASSERT_FALSE(log.empty());
        EXPECT_NE(log.front().find(c.logged), std::string::npos) << log.front();
        // `symlink_status` looks at the link itself; plain `exists` would follow it to /dev/zero
        // and report on the device.
        EXPECT_FALSE(fs::exists(fs::symlink_status(Path())));
        s.SetInt("diamonds", 3);
        EXPECT_TRUE(s.Save());
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Path())));
        // The path has to be free again, since neither `mkfifo` nor `create_symlink` replaces an
        // existing entry.
        fs::remove(Path());
    }
    EXPECT_EQ(AsideFiles(), static_cast<int>(std::size(cases)));
}

TEST_F(PrefsFixture, ASaveKeepsTheReadAndWriteBitsItsOwnerGaveTheStoreAndNoOthers) {
    struct Case {
        mode_t before;
        mode_t after;
        bool throughSymlink; // the store is a symlink to a file of that mode
    };
    // In each row `after` equals `before & 0664`: 0777 gives 0664, 04755 gives 0644 and 0604
    // stays. Set-id, sticky and execute bits and write for others are lost, and nothing is added.
    const Case cases[] = {
        {0400, 0400, false},  {0600, 0600, false},  {0640, 0640, false},  {0660, 0660, false},
        {0644, 0644, false},  {0666, 0664, false},  {0777, 0664, false},  {0700, 0600, false},
        {04755, 0644, false}, {02640, 0640, false}, {01666, 0664, false}, {07777, 0664, false},
        {06777, 0664, true},  {0604, 0604, true},
    };
    const fs::path target = dir / "elsewhere.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::oct << c.before << (c.throughSymlink ? " via a symlink" : ""));
        fs::remove(Path());
        const fs::path file = c.throughSymlink ? target : fs::path(Path());
        // Written first and restricted afterwards, because an ordinary user could not open a file
        // of mode 0400 for writing.
        std::ofstream(file) << "{}";
        ASSERT_EQ(::chmod(file.c_str(), c.before), 0);
        if (c.throughSymlink) {
            fs::create_symlink(target, Path());
        }
        auto s = Store();
        s.Load();
        s.SetInt("diamonds", 4);
        ASSERT_TRUE(s.Save());
        struct stat saved {};
        // `lstat` shows whether the save put a regular file where the link was; `stat` would
        // follow a link still in place and report its target as regular.
        ASSERT_EQ(::lstat(Path().c_str(), &saved), 0);
        EXPECT_TRUE(S_ISREG(saved.st_mode));
        EXPECT_EQ(saved.st_mode & 07777, c.after) << std::oct << (saved.st_mode & 07777);
        if (c.throughSymlink) {
            struct stat left {};
            ASSERT_EQ(::stat(target.c_str(), &left), 0);
            EXPECT_EQ(left.st_mode & 07777, c.before) << "the file it pointed to is left alone";
            EXPECT_EQ(Read(target), "{}");
        }
        ::chmod(Path().c_str(), 0600);
    }
}

TEST_F(PrefsFixture, AFirstStoreTakesTheUmaskButIsNeverWritableByOthers) {
    SKIP_WITHOUT_POSIX("umask that reaches the files it makes");
    // Each pair is a umask and the mode expected under it, which is 0664 with the umask's bits
    // taken out: 0022 leaves 0644, 0077 leaves 0600.
    const mode_t cases[][2] = {{0000, 0664}, {0002, 0664}, {0022, 0644}, {0077, 0600}};
    for (const auto& [umask, after] : cases) {
        SCOPED_TRACE(testing::Message() << "umask " << std::oct << umask);
        fs::remove(Path());
        // The `::` is needed because the loop variable hides the function. The mask belongs to the
        // whole process, so it is put back before the assertion, which may leave the test early.
        const mode_t was = ::umask(umask);
        auto s = Store();
        s.SetInt("diamonds", 4);
        const bool saved = s.Save();
        ::umask(was);
        ASSERT_TRUE(saved);
        EXPECT_EQ(fs::status(Path()).permissions(), static_cast<fs::perms>(after));
    }
}

TEST_F(PrefsFixture, AnythingPlantedWhereTheOldTemporaryFileWentNeitherBlocksNorRedirects) {
    const fs::path victim = dir / "victim.txt";
    std::ofstream(victim) << "someone's file";
    // A save that still used this fixed name would fail on the folder, or write through the link
    // into the victim's text.
    const std::string tmp = Path() + ".tmp";
    for (const bool symlink : {false, true}) {
        SCOPED_TRACE(symlink ? "symlink" : "directory");
        fs::remove_all(tmp);
        if (symlink) {
            fs::create_symlink(victim, tmp);
        } else {
            fs::create_directories(tmp + "/inside");
        }
        auto s = Store();
        s.SetInt("diamonds", 5);
        ASSERT_TRUE(s.Save());
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Path())));
        auto again = Store();
        again.Load();
        EXPECT_EQ(again.GetInt("diamonds"), 5);
    }
    EXPECT_EQ(Read(victim), "someone's file");
}

TEST_F(PrefsFixture, TemporaryFilesOfAnInterruptedSaveAreClearedOnLoad) {
    const std::string ours = Path() + ".tmp-0123456789abcdef";
    for (const std::string& name : {Path() + ".tmp", ours, Path() + ".tmp-notours"}) {
        std::ofstream(name) << "{";
    }
    // Named in the same form as `ours`, so that only its being a folder can spare it.
    fs::create_directories(Path() + ".tmp-fedcba9876543210");
    auto s = Store();
    s.Load();
    EXPECT_FALSE(fs::exists(Path() + ".tmp"));
    EXPECT_FALSE(fs::exists(ours));
    EXPECT_TRUE(fs::exists(Path() + ".tmp-notours")) << "not a name a save uses";
    EXPECT_TRUE(fs::is_directory(Path() + ".tmp-fedcba9876543210")) << "folders are left alone";
}

TEST_F(PrefsFixture, StoresMovedAsideInTheSameSecondKeepEveryCopy) {
    // Copies moved aside earlier in this second and the next, under the names a move would take.
    std::vector<fs::path> earlier;
    const std::time_t now = std::time(nullptr);
    // A load below may fall into the second after `now`, so the names of both seconds are taken to
    // make sure it meets one.
    for (std::time_t t : {now, now + 1}) {
        std::tm parts{};
        ::gmtime_r(&t, &parts);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
        earlier.push_back(Path() + ".damaged-" + stamp);
        std::ofstream(earlier.back()) << "earlier copy";
    }
    for (const char* damaged : {"{first", "{second"}) {
        Write(damaged);
        Store().Load();
    }
    for (const fs::path& copy : earlier) {
        EXPECT_EQ(Read(copy), "earlier copy") << copy;
    }
    std::set<std::string> contents;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().starts_with("prefs.json.damaged-")) {
            contents.insert(Read(e.path()));
        }
    }
    // The two earlier copies have the same text and count once in the set: three texts, but four
    // files.
    EXPECT_EQ(contents, (std::set<std::string>{"earlier copy", "{first", "{second"}));
    EXPECT_EQ(AsideFiles(), 4);
}

TEST_F(PrefsFixture, ADamagedStoreThatCannotBeMovedAsideIsNotSavedOver) {
    SKIP_WITHOUT_POSIX("permissions that bind");
    Write("{damaged");
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    const int outcome = testing_support::RunUnprivileged([this] {
        auto s = Store();
        s.Load();
        s.SetInt("diamonds", 7);
        // 0 needs both answers; the save is tried only when the store has marked itself
        // unreadable.
        return s.notKept() == PreferenceStore::NotKept::UnreadableStore && !s.Save() ? 0 : 1;
    });
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(Read(), "{damaged");
}

TEST_F(PrefsFixture, AStoreKeptInMemoryLeavesTheFileAsItIsEvenWhenDamaged) {
    Write("{damaged");
    auto s = Store();
    // Comes before the load, because the load is what would otherwise move the damaged file aside.
    s.KeepInMemory(PreferenceStore::NotKept::FolderInUse);
    s.Load();
    EXPECT_TRUE(s.values().empty());
    s.SetInt("diamonds", 6);
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(Read(), "{damaged");
    EXPECT_EQ(AsideFiles(), 0);
}

// A saved file's removal (a finished match): it goes, a file already gone counts as removed,
// and a run that keeps nothing leaves it where it is.
TEST_F(PrefsFixture, ARemovedFileIsGoneUnlessTheRunKeepsNothing) {
    struct Case {
        bool there;
        bool kept;
        bool removed;
        bool remains;
    };
    for (const Case c : {Case{true, true, true, false}, Case{false, true, true, false},
                         Case{true, false, false, true}}) {
        const std::string path = (dir / "match.json").string();
        if (c.there) {
            std::ofstream(path) << "{}";
        }
        engine::StoreFile file(path, "saved match", "", PreferenceStore::kMaxFileBytes);
        if (!c.kept) {
            file.KeepInMemory(PreferenceStore::NotKept::FolderInUse);
        }
        // Remove reports the state reached, not the work done, which is why the case with no file
        // expects true as well.
        EXPECT_EQ(file.Remove(), c.removed) << c.there << c.kept;
        EXPECT_EQ(fs::exists(path), c.remains) << c.there << c.kept;
        fs::remove(path);
    }
}

namespace {

// Small unknown keys until the file holds about `bytes`, written compactly, as another program
// might: the store's own layout, a key a line, makes the same keys a third larger.
std::string CompactStoreOf(std::size_t bytes) {
    std::string text = R"({"1dMkj_mkhghGy223":7,"cbgBgf46ndjw780d":"EN")";
    // Stops with the first key that reaches `bytes`, so the text runs over by less than one entry,
    // plus the closing brace.
    for (int i = 0; text.size() < bytes; ++i) {
        text += ",\"k" + std::to_string(i) + "\":1";
    }
    return text + "}";
}

// Says which keys a store that is too large has to keep: the two that CompactStoreOf begins with
// and the `mine.` ones added later. The numbered `k` keys it fills up with are not among them and
// may be dropped.
bool OwnedHere(const std::string& key) {
    return key == "1dMkj_mkhghGy223" || key == "cbgBgf46ndjw780d" || key.starts_with("mine.");
}

} // namespace

// What a save writes, a load reads: a store that would pass the cap once written drops the
// keys its owner does not use, saying how many once; one whose own keys pass it is not
// written at all, the old file stays, and the failure is told.
TEST_F(PrefsFixture, ASaveNeverWritesWhatALoadWouldTakeForDamaged) {
    // 793 KB is under the cap as planted, but a third more in the store's layout makes about 1057
    // KB, past 1 MB. The load therefore accepts the file, and the save has to leave something out.
    Write(CompactStoreOf(793 * 1024));
    ASSERT_LT(fs::file_size(Path()), PreferenceStore::kMaxFileBytes);
    {
        auto s = Store();
        s.SetOwnedKeys(&OwnedHere);
        s.Load();
        s.SetInt("1dMkj_mkhghGy223", 8);
        ASSERT_TRUE(s.Save());
        EXPECT_LE(fs::file_size(Path()), PreferenceStore::kMaxFileBytes);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("keys this game does not use are dropped"), std::string::npos)
            << log[0];
        s.SetInt("1dMkj_mkhghGy223", 9);
        ASSERT_TRUE(s.Save());
        EXPECT_EQ(log.size(), 1u) << "told once";
    }
    auto again = Store();
    again.Load();
    EXPECT_EQ(again.GetInt("1dMkj_mkhghGy223"), 9) << "read back whole, not moved aside";
    EXPECT_EQ(again.GetString("cbgBgf46ndjw780d"), "EN");
    EXPECT_EQ(AsideFiles(), 0);

    // The owner's own values past the cap: nothing is written over the file.
    const std::string before = Read();
    again.SetOwnedKeys(&OwnedHere);
    std::vector<int> told;
    again.SetSaveListener([&](int error) { told.push_back(error); });
    // 30000 values of 40 characters are 1.2 million characters before keys and quotes, and the
    // `mine.` prefix makes them all the owner's, so dropping other keys cannot make enough room.
    for (int i = 0; i < 30000; ++i) {
        again.SetString("mine." + std::to_string(i), std::string(40, 'y'));
    }
    EXPECT_FALSE(again.Save());
    EXPECT_EQ(Read(), before);
    EXPECT_EQ(told, std::vector<int>{EFBIG});
    // And a store whose owner names no keys keeps every one: too large, it is refused too.
    auto unowned = Store();
    unowned.SetString("big", std::string(PreferenceStore::kMaxFileBytes, 'z'));
    EXPECT_FALSE(unowned.Save());
    EXPECT_EQ(Read(), before);
}

// Each save that reached the disk is told with its error number (0 when it landed); the log
// names a failure when it begins or its reason changes, counts a long run of them, and says
// when saving works again.
TEST_F(PrefsFixture, EverySaveIsToldAndTheLogNamesEachChangeOnce) {
    const fs::path inner = dir / "inner";
    fs::create_directories(inner);
    // Lives one folder further down, so that its folder can be renamed away while the fixture's
    // own stays in place.
    PreferenceStore s((inner / "prefs.json").string(),
                      [this](const std::string& l) { log.push_back(l); });
    std::vector<int> told;
    s.SetSaveListener([&](int error) { told.push_back(error); });
    s.SetInt("n", 0);
    ASSERT_TRUE(s.Save());
    fs::rename(inner, dir / "renamed"); // the folder goes while the game runs
    for (int i = 1; i <= 100; ++i) {
        // A new value in each pass, so that no save can be skipped as unchanged.
        s.SetInt("n", i);
        EXPECT_FALSE(s.Save());
    }
    // Failure 101, with nothing set since the one before: a failed save must not mark the values
    // as written.
    EXPECT_FALSE(s.Save()) << "values the file does not hold are tried again";
    fs::rename(dir / "renamed", inner);
    s.SetInt("n", 500);
    ASSERT_TRUE(s.Save());
    // The first save, 100 failures in the loop, the repeated one and the save after the folder
    // came back make 103.
    ASSERT_EQ(told.size(), 103u);
    EXPECT_EQ(told.front(), 0);
    EXPECT_EQ(told[1], ENOENT);
    EXPECT_EQ(told.back(), 0);
    // The first failure, the tenth and the hundredth in a row, and the save that landed.
    ASSERT_EQ(log.size(), 4u) << (log.empty() ? "" : log.back());
    EXPECT_NE(log[0].find("No such file or directory"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("10 saves in a row have failed"), std::string::npos) << log[1];
    EXPECT_NE(log[2].find("100 saves in a row have failed"), std::string::npos) << log[2];
    EXPECT_NE(log[3].find("saved again, after 101 failed saves"), std::string::npos) << log[3];
    // A store that keeps nothing tries nothing, and tells nothing.
    s.KeepInMemory(PreferenceStore::NotKept::FolderInUse);
    s.SetInt("n", 501);
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(told.size(), 103u);
}

TEST_F(PrefsFixture, AMatchFileTooLargeToReadBackIsNotWritten) {
    const std::string path = (dir / "match.json").string();
    std::ofstream(path) << "{}";
    // The cap is 64 bytes here and is itself allowed: 65 are refused and leave the old text, 64
    // are written. Blanks do for content, as Write accepts them without asking for JSON.
    engine::StoreFile file(path, "saved match", "", 64);
    int told = 0;
    file.SetSaveListener([&](int error) { told = error; });
    EXPECT_FALSE(file.Write(std::string(65, ' ')));
    EXPECT_EQ(told, EFBIG);
    EXPECT_EQ(Read(path), "{}");
    EXPECT_TRUE(file.Write(std::string(64, ' ')));
    EXPECT_EQ(told, 0);
}
