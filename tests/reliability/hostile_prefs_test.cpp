// A damaged or hostile prefs.json (or stats.json, the record beside it) never stops the game:
// the real program starts, plays and exits normally, names the problem in its log, moves a
// damaged file aside and saves a whole store again wherever it can; a store it cannot read, or
// one another copy of the game is using, it leaves exactly as it was.
#include "engine/FolderLock.h"
#include "reliability/ChildProcess.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// One damaged file for the game to start on. The same type serves prefs.json in kStores and
// stats.json in kRecords.
struct HostileStore {
    const char* name;
    std::function<std::string()> text; // the file's content; null for the special cases
    const char* logged;                // a part of the log line that names the problem
    bool movedAside;
};

// A small store with the launch mark and a language, plus `more` pasted in before the closing
// brace. A non-empty `more` must therefore begin with a comma, as in Keys(", \"deep\": ...").
// Keys("").substr(0, 20) cuts right after the first key's colon and leaves a key without a value.
std::string Keys(const std::string& more) {
    return "{\"FgER6Dwvvx334PI1\": 1, \"cbgBgf46ndjw780d\": \"EN\"" + more + "}";
}

// The cases fall into two groups. Text that does not parse, or parses to something other than an
// object, is moved aside as a whole; an object with bad values stays in place and the log names
// the value.
const HostileStore kStores[] = {
    {"NotJson", [] { return std::string("diamonds=9000\n\x01\xff"); }, "is not valid JSON", true},
    {"Empty", [] { return std::string(); }, "is not valid JSON", true},
    {"NotAnObject", [] { return std::string("[1, 2, 3]"); }, "is not a JSON object", true},
    {"Truncated", [] { return Keys("").substr(0, 20); }, "is not valid JSON", true},
    {"WrongTypes",
     [] {
         // Valid JSON with a wrong type under four keys: a string, an array, an object and a
         // number. The log is searched for the first of them only.
         return Keys(", \"1dMkj_mkhghGy223\": \"lots\", \"7hgyty6_lkjhj7gh\": [1], "
                     "\"SB20q1h8Wjy76aeP\": {\"on\": true}, \"jNbh&trthH__MNUG\": 7");
     },
     "\"1dMkj_mkhghGy223\" is not a whole number", false},
    {"HugeNumbers",
     [] {
         // Both numbers are valid JSON, yet neither fits an integer: the second is above the
         // 64-bit unsigned maximum of about 1.8e19, so the parser holds it as floating point, like
         // 1e300.
         return Keys(", \"1dMkj_mkhghGy223\": 1e300, \"7hgyty6_lkjhj7gh\": 99999999999999999999");
     },
     "ignoring key \"1dMkj_mkhghGy223\"", false},
    {"NegativeDiamonds", [] { return Keys(", \"1dMkj_mkhghGy223\": -5"); },
     "the diamond count -5 is negative", false},
    {"ThemeIndexABillion", [] { return Keys(", \"7hgyty6_lkjhj7gh\": 1000000000"); },
     "theme 1000000000 is not one of the", false},
    {"MillionCharacterThemes",
     [] { return Keys(", \"jNbh&trthH__MNUG\": \"" + std::string(1000000, '1') + "\""); },
     "acquired-themes string (1000000 characters", false},
    {"UnknownLanguage",
     [] { return "{\"FgER6Dwvvx334PI1\": 1, \"cbgBgf46ndjw780d\": \"Klingon\"}"; },
     "names no language", false},
    {"DeeplyNested",
     [] { return Keys(", \"deep\": " + std::string(100000, '[') + std::string(100000, ']')); },
     "ignoring key \"deep\"", false},
    {"UnknownKeysOnly", [] { return std::string("{\"someone else's\": \"value\", \"x\": 3}"); }, "",
     false},
};

// Lets GoogleTest name the case in a failure message instead of dumping the struct's bytes.
void PrintTo(const HostileStore& c, std::ostream* os) {
    *os << c.name;
}

class HostilePrefs : public ::testing::TestWithParam<HostileStore> {};

// A missing or unreadable file gives an empty string, not an error, so a store that was never
// saved shows up later as text that does not parse.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file name is a parameter because the record, stats.json, is moved aside under the same
// pattern as the preferences.
bool MovedAside(const fs::path& dir, const std::string& file = "prefs.json") {
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with(file + ".damaged-")) {
            return true;
        }
    }
    return false;
}

// Plays 3000 frames with a fixed seed, longer than a bare start needs: the tests of the record
// rely on at least one round ending within the run.
reliability::Outcome PlayWith(const fs::path& dataDir, const reliability::Launch& launch = {}) {
    const std::string program =
        launch.unprivileged ? reliability::ProgramForAnyUser(DOMINOES_BINARY) : DOMINOES_BINARY;
    return reliability::RunProgram({program, "--headless", "--fast", "--autoplay", "--frames",
                                    "3000", "--seed", "11", "--data-dir", dataDir.string()},
                                   launch);
}

// The folder's entries other than the lock, by name.
std::set<std::string> Entries(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        // A run leaves its lock file behind, and leaving it out here lets the tests compare the
        // whole set of names and so catch any extra file.
        if (e.path().filename() != engine::FolderLock::kFileName) {
            names.insert(e.path().filename().string());
        }
    }
    return names;
}

// Permissions bind the user the game runs as: not root, which reads and writes through them.
const reliability::Launch kAsOwner{true, {}};

// Compared byte for byte after a run, so even a rewrite with the same values in another layout
// would be noticed.
const std::string kFortyDiamonds = "{\"FgER6Dwvvx334PI1\": 1, \"1dMkj_mkhghGy223\": 40}";

} // namespace

TEST_P(HostilePrefs, TheGamePlaysNamesTheProblemAndSavesAWholeStore) {
    const HostileStore& c = GetParam();
    testing_support::TempDir dir;
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before the program starts.
    std::ofstream(dir.path / "prefs.json", std::ios::binary) << c.text();
    const reliability::Outcome run = PlayWith(dir.path);
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    EXPECT_NE(run.err.find(c.logged), std::string::npos) << run.err.substr(0, 2000);
    EXPECT_EQ(MovedAside(dir.path), c.movedAside);
    // With exceptions turned off, a broken file parses to a discarded value, which is_object()
    // then reports as false.
    const auto saved = nlohmann::json::parse(Read(dir.path / "prefs.json"), nullptr, false);
    ASSERT_TRUE(saved.is_object()) << "the store saved after the start is whole";
    // The keys every start writes back (the launch mark, sound, language, themes, the theme).
    for (const char* key : {"FgER6Dwvvx334PI1", "SB20q1h8Wjy76aeP", "cbgBgf46ndjw780d",
                            "jNbh&trthH__MNUG", "7hgyty6_lkjhj7gh"}) {
        EXPECT_TRUE(saved.contains(key)) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, HostilePrefs, ::testing::ValuesIn(kStores),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HostilePrefsPlace, ADirectoryWhereTheFileBelongsIsMovedAsideAndTheGameSaves) {
    testing_support::TempDir dir;
    // The inner folder marks the directory, so that it can be recognised later under whatever name
    // it was moved to.
    fs::create_directories(dir.path / "prefs.json" / "inside");
    const reliability::Outcome run = PlayWith(dir.path);
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    EXPECT_NE(run.err.find("prefs.json is a directory"), std::string::npos)
        << run.err.substr(0, 2000);
    EXPECT_TRUE(fs::is_regular_file(dir.path / "prefs.json")) << "this session's saves land";
    bool keptAside = false;
    for (const auto& e : fs::directory_iterator(dir.path)) {
        keptAside |= fs::is_directory(e.path() / "inside"); // nothing of it is lost
    }
    EXPECT_TRUE(keptAside);
}

TEST(HostilePrefsPlace, AReadOnlyStoreIsKeptAndEachFailedSaveIsNamed) {
    testing_support::TempDir dir;
    const std::string store = "{\"FgER6Dwvvx334PI1\": 1, \"1dMkj_mkhghGy223\": 42}";
    std::ofstream(dir.path / "prefs.json") << store;
    testing_support::HandOver(dir.path); // run as its owner would, whoever runs the suite
    fs::permissions(dir.path / "prefs.json", fs::perms::owner_read);
    // A file's own mode does not stop another file from being renamed over it; that needs write
    // permission on the folder, so the folder loses it too. Read and search permission stay, so
    // the store can still be opened.
    fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
    const reliability::Outcome run = PlayWith(dir.path, kAsOwner);
    // Restored before the first ASSERT, which may leave the test early, so that the folder can be
    // emptied again in every outcome.
    fs::permissions(dir.path, fs::perms::owner_all);
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err.substr(0, 2000);
    EXPECT_EQ(Read(dir.path / "prefs.json"), store);
}

namespace {

// What is found where the store belongs, and how the game must treat it.
struct HostilePlace {
    const char* name;
    // Returns nothing, as ASSERT requires of the function it is used in. A failed ASSERT inside
    // ends only the planting, and the test body goes on.
    std::function<void(const fs::path& store)> plant;
    const char* logged;
    bool keptAsItWas; // else moved aside, and this run's saves land
};

const HostilePlace kPlaces[] = {
    // Written by another user: someone's progress, unreadable to this one.
    {"Unreadable",
     [](const fs::path& store) {
         std::ofstream(store) << kFortyDiamonds;
         fs::permissions(store, fs::perms::none);
     },
     "prefs.json cannot be read (Permission denied); it is left as it is and progress will not "
     "be kept this run",
     true},
    // Opening it to read would wait for a writer for ever.
    {"Fifo", [](const fs::path& store) { ASSERT_EQ(::mkfifo(store.c_str(), 0644), 0); },
     "prefs.json is not a regular file; moved aside", false},
    // Endless bytes: read as a store it would fill the memory.
    {"EndlessDevice", [](const fs::path& store) { fs::create_symlink("/dev/zero", store); },
     "prefs.json is not a regular file; moved aside", false},
    // Millions of keys nobody wrote: rewritten at every save, hundreds of megabytes.
    {"Oversized",
     [](const fs::path& store) {
         std::ofstream out(store);
         out << "{\"FgER6Dwvvx334PI1\": 1";
         // Each key takes 14 characters and its digits, for example 19 for number 54321. The
         // 100,000 keys come to about 1.9 million bytes, well past the limit of 1,048,576.
         for (int i = 0; i < 100000; ++i) {
             out << ", \"unknown" << i << "\": 1";
         }
         out << "}";
     },
     "prefs.json is larger than 1 MB; moved aside", false},
};

void PrintTo(const HostilePlace& c, std::ostream* os) {
    *os << c.name;
}

class HostilePlaces : public ::testing::TestWithParam<HostilePlace> {};

} // namespace

TEST_P(HostilePlaces, TheGameStartsAtOnceAndKeepsOrMovesWhatItFound) {
    const HostilePlace& c = GetParam();
    testing_support::TempDir dir;
    const fs::path store = dir.path / "prefs.json";
    c.plant(store);
    testing_support::HandOver(dir.path);
    // Taken after HandOver, so that only what the game itself changes counts as a difference, and
    // without following a link, since one case plants a link to a device.
    const auto before = fs::symlink_status(store);
    const reliability::Outcome run = PlayWith(dir.path, kAsOwner);
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    EXPECT_NE(run.err.find(c.logged), std::string::npos) << run.err.substr(0, 2000);
    if (c.keptAsItWas) {
        // The exact set shows more than that the store stayed: no copy was moved aside, and no
        // record or match was written next to it.
        EXPECT_EQ(Entries(dir.path), std::set<std::string>{"prefs.json"});
        EXPECT_EQ(fs::symlink_status(store).permissions(), before.permissions());
        // Only after the mode has been checked may the test open the file for itself to compare
        // the content.
        fs::permissions(store, fs::perms::owner_read);
        EXPECT_EQ(Read(store), kFortyDiamonds);
    } else {
        EXPECT_TRUE(MovedAside(dir.path));
        // symlink_status looks at the entry itself, so a link left in place would fail here even
        // if it led to a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(store)));
        EXPECT_TRUE(nlohmann::json::parse(Read(store), nullptr, false).is_object());
    }
}

INSTANTIATE_TEST_SUITE_P(Places, HostilePlaces, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HostilePrefsPlace, ASecondCopyOnTheSameFolderPlaysWithoutSavingAndSaysSo) {
    // What may happen to the first copy's lock file before the second copy starts.
    struct Case {
        const char* name;
        // Runs while the first copy's lock is held, and before the second copy looks at the
        // folder.
        std::function<void(const fs::path& lock)> meddle;
    };
    const Case cases[] = {
        {"left alone",
         [](const fs::path&) {
         }},
        {"deleted",
         [](const fs::path& lock) {
             // The name no longer leads to the file the first copy locked, yet the second copy
             // must still find the folder in use.
             fs::remove(lock);
         }},
        {"replaced",
         [](const fs::path& lock) {
             std::ofstream(lock.string() + ".new") << "";
             // The rename puts a different file under the lock's name in one step; the first
             // copy's lock is still on the old one.
             fs::rename(lock.string() + ".new", lock);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        std::ofstream(dir.path / "prefs.json") << kFortyDiamonds;
        // The test process plays the part of the first copy. The object has to live past the run
        // below, as its lock is what the second copy must run into.
        const engine::FolderLock first = engine::FolderLock::Take(dir.path.string());
        // Without the lock in hand the second copy would have no reason to hold back, and the
        // checks below would say nothing about it.
        ASSERT_EQ(first.result(), engine::FolderLock::Result::Held);
        c.meddle(dir.path / engine::FolderLock::kFileName);
        const reliability::Outcome run = PlayWith(dir.path);
        ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
        EXPECT_NE(run.err.find("another copy of the game is using " + dir.path.string() +
                               "; progress will not be kept this run"),
                  std::string::npos)
            << run.err.substr(0, 2000);
        EXPECT_EQ(Read(dir.path / "prefs.json"), kFortyDiamonds) << "the first copy's store";
        EXPECT_EQ(Entries(dir.path), std::set<std::string>{"prefs.json"})
            << "no statistics of the second copy's rounds either";
    }
}

TEST(HostilePrefsPlace, WithoutAPerUserFolderTheGameSaysSoAndWritesNothing) {
    // A file already there would make the last check fail for a reason that has nothing to do with
    // this run.
    ASSERT_FALSE(fs::exists("/prefs.json"));
    // No --data-dir is given and the two variables a per-user folder is derived from are named to
    // the launch, so the program has no place to save to.
    const reliability::Outcome run = reliability::RunProgram(
        {DOMINOES_BINARY, "--headless", "--fast", "--autoplay", "--frames", "600"},
        reliability::Launch{false, {"HOME", "XDG_DATA_HOME"}});
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    EXPECT_NE(run.err.find("there is no per-user data folder"), std::string::npos)
        << run.err.substr(0, 2000);
    EXPECT_FALSE(fs::exists("/prefs.json")) << "the store landed at the root of the file system";
}

namespace {

// The same split as for the preferences: text that is not JSON is moved aside, while an object
// with impossible counts stays and is corrected.
const HostileStore kRecords[] = {
    {"NotJson", [] { return std::string("rounds=12\n\x01\xff"); },
     "stats.json is not valid JSON; moved aside", true},
    {"OddCounts",
     [] { return std::string("{\"rounds_won\": -4, \"matches_won\": \"many\", \"x\": 1}"); },
     "statistics: \"matches_won\" is not a whole number", false},
    // A streak of 50 with no match played: no play counts that.
    {"ImpossibleCounts",
     [] { return std::string("{\"current_streak\": 50, \"best_round_score\": 99}"); },
     "statistics: \"current_streak\" is 50, more than play can count", false},
};

class HostileRecords : public ::testing::TestWithParam<HostileStore> {};

} // namespace

TEST_P(HostileRecords, TheGamePlaysAndCountsAgainInAWholeFile) {
    const HostileStore& c = GetParam();
    testing_support::TempDir dir;
    std::ofstream(dir.path / "stats.json", std::ios::binary) << c.text();
    const reliability::Outcome run = PlayWith(dir.path);
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    EXPECT_NE(run.err.find(c.logged), std::string::npos) << run.err.substr(0, 2000);
    EXPECT_EQ(MovedAside(dir.path, "stats.json"), c.movedAside);
    const auto saved = nlohmann::json::parse(Read(dir.path / "stats.json"), nullptr, false);
    ASSERT_TRUE(saved.is_object()) << "the record saved at a round's end is whole";
    ASSERT_TRUE(saved.contains("rounds_won") && saved.contains("rounds_lost"));
    // Whatever the old file held, the rounds of this run must be counted in the new one, so the
    // sum is at least 1.
    EXPECT_GE(saved["rounds_won"].get<int>() + saved["rounds_lost"].get<int>(), 1)
        << "counted afresh from zero";
    // Checked apart from the sum, which could hide a negative count: a kept -4 beside five lost
    // rounds would still add up to 1.
    EXPECT_GE(saved["rounds_won"].get<int>(), 0);
}

INSTANTIATE_TEST_SUITE_P(Records, HostileRecords, ::testing::ValuesIn(kRecords),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HostileRecordPlace, AnUnreadableRecordIsLeftAsItIsAndTheRunKeepsNothing) {
    testing_support::TempDir dir;
    const fs::path record = dir.path / "stats.json";
    std::ofstream(record) << "{\"matches_won\": 12}";
    fs::permissions(record, fs::perms::none);
    testing_support::HandOver(dir.path);
    const reliability::Outcome run = PlayWith(dir.path, kAsOwner);
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    EXPECT_NE(run.err.find("stats.json cannot be read (Permission denied); it is left as it is"),
              std::string::npos)
        << run.err.substr(0, 2000);
    // One file that cannot be read stops the saving of all the others, so the record must be the
    // sole entry besides the lock.
    EXPECT_EQ(Entries(dir.path), std::set<std::string>{"stats.json"})
        << "no preferences saved either: the folder keeps a run whole or not at all";
    fs::permissions(record, fs::perms::owner_read);
    EXPECT_EQ(Read(record), "{\"matches_won\": 12}");
}

namespace {

// A store another program filled up to just under the cap, compactly: rewritten in the game's
// layout, a key a line, the same keys would pass it.
struct NearTheCap {
    const char* file;
    // A plain function pointer is enough, since the lambdas that fill it capture nothing; the
    // large text is built only when the test runs.
    std::string (*text)();
    const char* key; // a value of the game's own, which must survive
    int value;
};

// `own` must hold at least one key, because each filler key is added with a comma before it.
std::string Filled(const std::string& own) {
    std::string text = "{" + own;
    // The size is tested before each key, so the text ends at most one short key past 793 * 1024 =
    // 812,032 bytes, with roughly 75,000 keys. Four more bytes for each, say a line break, two
    // spaces of indent and one after the colon, would add about 300,000 and pass 1,048,576.
    for (int i = 0; text.size() < 793 * 1024; ++i) {
        text += ",\"k" + std::to_string(i) + "\":1";
    }
    return text + "}";
}

const NearTheCap kNearTheCap[] = {
    {"stats.json", [] { return Filled("\"rounds_won\":40,\"matches_won\":3"); }, "rounds_won", 40},
    {"prefs.json", [] { return Filled("\"FgER6Dwvvx334PI1\":1,\"1dMkj_mkhghGy223\":30"); },
     "1dMkj_mkhghGy223", 30},
};

class StoresNearTheCap : public ::testing::TestWithParam<NearTheCap> {};

void PrintTo(const NearTheCap& c, std::ostream* os) {
    *os << c.file;
}

} // namespace

TEST_P(StoresNearTheCap, AreNeverWrittenPastWhatTheNextStartReads) {
    const NearTheCap& c = GetParam();
    testing_support::TempDir dir;
    std::ofstream(dir.path / c.file, std::ios::binary) << c.text();
    // The second start is the real test: it has to read what the first one wrote, and would move
    // that file aside if it had grown past the limit.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        const reliability::Outcome run = PlayWith(dir.path);
        ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
        EXPECT_EQ(run.err.find("larger than 1 MB; moved aside"), std::string::npos)
            << run.err.substr(0, 2000);
        // 1u << 20 is 1,048,576 bytes, the size above which a start refuses the file.
        EXPECT_LE(fs::file_size(dir.path / c.file), 1u << 20);
        EXPECT_FALSE(MovedAside(dir.path, c.file));
        // Foreign keys are expected to be dropped in the first start; the second makes no demand
        // on that message either way.
        if (start == 0) {
            EXPECT_NE(run.err.find("keys this game does not use are dropped"), std::string::npos)
                << run.err.substr(0, 2000);
        }
    }
    const auto saved = nlohmann::json::parse(Read(dir.path / c.file), nullptr, false);
    ASSERT_TRUE(saved.is_object());
    // At least, not exactly: the rounds and prizes of the two runs may have raised the value, but
    // it must not have been lost or reset.
    EXPECT_GE(saved.value(c.key, -1), c.value) << "the game's own values are kept";
}

INSTANTIATE_TEST_SUITE_P(Files, StoresNearTheCap, ::testing::ValuesIn(kNearTheCap),
                         [](const auto& info) {
                             // Five characters turn "stats.json" into "stats" and "prefs.json"
                             // into "prefs"; the dot would not be allowed in a test name.
                             return std::string(info.param.file).substr(0, 5);
                         });

// A folder the game may not write: the run plays on, the player is told once with the reason,
// and the log names the failure once and counts, rather than a line for every save.
TEST(HostilePrefsPlace, AFolderThatRefusesEverySaveIsToldOnceAndLoggedOnce) {
    testing_support::TempDir dir;
    std::ofstream(dir.path / "prefs.json") << kFortyDiamonds;
    testing_support::HandOver(dir.path);
    // The store keeps its own mode, and just the folder refuses: it can be listed and searched,
    // but no file can be created or renamed in it.
    fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
    const reliability::Outcome run = PlayWith(dir.path, kAsOwner);
    fs::permissions(dir.path, fs::perms::owner_all);
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    const auto count = [&](const std::string& part) {
        size_t n = 0;
        // The search goes on one character after each hit, so each place where the text occurs is
        // counted once.
        for (size_t at = run.err.find(part); at != std::string::npos;
             at = run.err.find(part, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count("notice shown: progress could not be saved (saveFailed_notAllowed)"), 1u)
        << run.err.substr(0, 3000);
    // An exact count, so both a repeated line for one file and a file whose failure went unnamed
    // would fail.
    EXPECT_EQ(count("cannot write"), 3u) << "once for each file: " << run.err.substr(0, 3000);
    EXPECT_GE(count("saves in a row have failed"), 1u) << "and a count";
}

// Counts no play leaves read as the nearest it could, the start writes them so, and the rest
// of the file stays as it was.
TEST(HostileRecordPlace, CountsNoPlayLeavesAreBroughtWithinWhatItCould) {
    testing_support::TempDir dir;
    // One count is out of range and the theme beside it is in range, so the test sees both the
    // correction and that it leaves its neighbour alone.
    std::ofstream(dir.path / "prefs.json")
        << "{\"FgER6Dwvvx334PI1\": 1, \"1dMkj_mkhghGy223\": -1, \"7hgyty6_lkjhj7gh\": 2}";
    // A streak of 50 without any match won cannot come from play, while the 6 rounds won are
    // plausible and have to survive.
    std::ofstream(dir.path / "stats.json") << "{\"current_streak\": 50, \"rounds_won\": 6}";
    const reliability::Outcome run = PlayWith(dir.path);
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    const auto prefs = nlohmann::json::parse(Read(dir.path / "prefs.json"), nullptr, false);
    // The fallback of -2 is neither the planted -1 nor the expected 0, so a key missing from the
    // file is told apart from both.
    EXPECT_EQ(prefs.value("1dMkj_mkhghGy223", -2), 0) << "diamonds of -1 read as none";
    EXPECT_EQ(prefs.value("7hgyty6_lkjhj7gh", -2), 2);
    const auto record = nlohmann::json::parse(Read(dir.path / "stats.json"), nullptr, false);
    // A streak counts matches won in a row, so it can be no longer than the number of matches won.
    EXPECT_LE(record.value("current_streak", -1), record.value("matches_won", -1)) << record.dump();
    // The 6 rounds from the planted file and at least one ended in this run make 7; a record
    // started from zero would normally fall short.
    EXPECT_GE(record.value("rounds_won", 0) + record.value("rounds_lost", 0), 7);
}
