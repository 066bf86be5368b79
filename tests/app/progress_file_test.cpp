// The progress file: the three stores as one file and back. A sound file loads to the very
// stores it was made of; a damaged, foreign, oversized or incoherent one is refused whole, with
// the reason the player is told; an import lands whole, and the manager reads the stores again
// as at a start, counting and paying nothing twice.
#include "app/ManagerTestSupport.h"
#include "app/ProgressFile.h"
#include "app/ProgressNotice.h"
#include "app/ProgressStores.h"
#include "engine/Node.h"
#include "round/MatchFile.h"
#include "round/RoundId.h"
#include "support/SavedMatches.h"
#include "support/TestName.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using manager_support::ScratchDir;
using nlohmann::json;
using GM = GameManager;
namespace fs = std::filesystem;

namespace {

// Read in binary so that comparisons see the exact bytes on disk. A file that cannot be opened
// reads as an empty string, which is why the tests check separately whether a file exists.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Stores as the game writes them: preferences with diamonds, themes and a paid prize, a record
// whose last counted round is that won match, and a match in progress.
ProgressParts SoundParts() {
    // A store made without a path serves here only to produce text: Text() gives what its file
    // would hold.
    engine::PreferenceStore prefs;
    prefs.SetInt(GM::PP_gameLaunched________, 1);
    prefs.SetInt(GM::PP_diamonds____________, 12);
    prefs.SetString(GM::PP_acquiredThemes______, "110");
    prefs.SetInt(GM::PP_theme_______________, 1);
    // A key the game does not know, holding a value with no exact binary form. Both the key and
    // the number have to survive the trip through the progress file unchanged.
    prefs.SetFloat("a later version's", 0.1f);
    engine::PreferenceStore records;
    records.SetInt(Statistics::kMatchesWon, 3);
    records.SetInt(Statistics::kRoundsWon, 17);
    records.SetString(std::string(Statistics::kLastCounted) + "round_id", RoundIdText(0xABCDEF));
    return {prefs.Text(), records.Text(), MatchToText(testing_support::MidwayMatch())};
}

json SoundFile() {
    return json::parse(ProgressToText(SoundParts()));
}

// One file that must be refused. The text is a function, so each file, including the very large
// ones, is built when its own test runs and not while the table is set up.
struct Refusal {
    const char* name;
    std::function<std::string()> text;
    ProgressFault fault;
    const char* why; // a part of the reason given
};

// Applies one change to an otherwise sound file, so that a refusal can only come from that change.
std::string Changed(const std::function<void(json&)>& change) {
    json file = SoundFile();
    change(file);
    return file.dump();
}

// The expected fault depends on how far a file is recognised. One that does not carry the progress
// format's name is NOT_PROGRESS, one that does but has a broken version, store or match is
// DAMAGED, and one with a version above 1 is NEWER. Each row also gives a piece of the reason,
// since several share a fault.
const Refusal kRefusals[] = {
    {"not JSON", [] { return std::string("\x89PNG\r\n\x1a\n"); }, ProgressFault::NOT_PROGRESS,
     "not valid JSON"},
    {"a list", [] { return std::string("[1, 2]"); }, ProgressFault::NOT_PROGRESS, "JSON object"},
    {"another program's file", [] { return std::string(R"({"name": "notes", "version": 1})"); },
     ProgressFault::NOT_PROGRESS, "not a progress file"},
    {"another format", [] { return Changed([](json& f) { f["format"] = "dominoes-replay"; }); },
     ProgressFault::NOT_PROGRESS, "not a progress file"},
    {"a store itself, not a progress file", [] { return SoundParts().prefs; },
     ProgressFault::NOT_PROGRESS, "not a progress file"},
    {"larger than any progress file", [] { return std::string(MaxProgressBytes() + 1, ' '); },
     ProgressFault::NOT_PROGRESS, "larger"},
    {"cut short",
     [] {
         // The first half of a sound file fails to parse, just as the first row's bytes do, but it
         // still begins as a progress file. The player should hear that the file is damaged, not
         // that it is something else.
         const std::string t = ProgressToText(SoundParts());
         return t.substr(0, t.size() / 2);
     },
     ProgressFault::DAMAGED, "not valid JSON"},
    {"a newer version", [] { return Changed([](json& f) { f["version"] = 2; }); },
     ProgressFault::NEWER, "newer version"},
    {"no version", [] { return Changed([](json& f) { f.erase("version"); }); },
     ProgressFault::DAMAGED, "version"},
    {"a version as text", [] { return Changed([](json& f) { f["version"] = "1"; }); },
     ProgressFault::DAMAGED, "version"},
    {"no preferences", [] { return Changed([](json& f) { f.erase("prefs.json"); }); },
     ProgressFault::DAMAGED, "\"prefs.json\""},
    {"preferences that are no object",
     [] { return Changed([](json& f) { f["prefs.json"] = json::array({1}); }); },
     ProgressFault::DAMAGED, "\"prefs.json\""},
    {"no record", [] { return Changed([](json& f) { f["stats.json"] = nullptr; }); },
     ProgressFault::DAMAGED, "\"stats.json\""},
    {"a record larger than its store may be",
     [] {
         // The padding of 1,048,576 characters makes this one store too large. The file as a whole
         // has to stay within MaxProgressBytes, or it would be refused as NOT_PROGRESS before its
         // stores were looked at.
         return Changed([](json& f) { f["stats.json"]["padding"] = std::string(1 << 20, 'x'); });
     },
     ProgressFault::DAMAGED, "larger than the store"},
    {"no match, not even null", [] { return Changed([](json& f) { f.erase("match.json"); }); },
     ProgressFault::DAMAGED, "\"match.json\""},
    {"a match that is a number", [] { return Changed([](json& f) { f["match.json"] = 4; }); },
     ProgressFault::DAMAGED, "\"match.json\""},
    {"a match holding a tile twice",
     [] {
         // The opponent's first tile is also put in the player's hand. The JSON stays well formed,
         // so only the check of the match itself can catch this.
         return Changed(
             [](json& f) { f["match.json"]["player"].push_back(f["match.json"]["opponent"][0]); });
     },
     ProgressFault::DAMAGED, "twice"},
    {"a match scored while play goes on",
     [] { return Changed([](json& f) { f["match.json"]["round_over"] = true; }); },
     ProgressFault::DAMAGED, "over"},
    {"a match without its round",
     [] { return Changed([](json& f) { f["match.json"].erase("round"); }); },
     ProgressFault::DAMAGED, "\"round\""},
};

class RefusedProgressFile : public ::testing::TestWithParam<Refusal> {};

} // namespace

TEST_P(RefusedProgressFile, IsRefusedWholeWithItsReason) {
    const Refusal& r = GetParam();
    const ProgressRead read = ProgressFromText(r.text());
    // No parts come back at all, not even the stores that were sound, so a caller has nothing it
    // could import by halves.
    EXPECT_FALSE(read.parts.has_value());
    EXPECT_EQ(read.fault, r.fault);
    // The table holds only a fragment of the reason, which leaves the rest of the wording free to
    // change. The full reason is printed on failure.
    EXPECT_NE(read.why.find(r.why), std::string::npos) << read.why;
    EXPECT_FALSE(ProgressFaultCode(read.fault).empty());
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedProgressFile, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the table's plain words are converted.
                             return testing_support::AsTestName(info.param.name);
                         });

TEST(ProgressFile, ASoundFileLoadsToTheStoresItWasMadeOfAndWritesTheSameText) {
    const ProgressParts parts = SoundParts();
    const std::string text = ProgressToText(parts);
    const ProgressRead read = ProgressFromText(text);
    ASSERT_TRUE(read.parts.has_value()) << read.why;
    // Equal parts show that nothing was lost in reading, and the equal text below shows that
    // writing the same parts again gives the same bytes.
    EXPECT_EQ(*read.parts, parts);
    EXPECT_EQ(ProgressToText(*read.parts), text);
    // Its own name and version first, then the stores by their files' names.
    const json file = json::parse(text);
    EXPECT_EQ(file.begin().key(), "format");
    EXPECT_EQ(file["format"], "dominoes-progress");
    EXPECT_EQ(file["version"], 1);
    // Indexing into the store works because it sits in the file as a nested object and not as a
    // quoted string.
    EXPECT_EQ(file["prefs.json"][GM::PP_diamonds____________], 12);
    EXPECT_EQ(file["match.json"]["round"], 4);
}

TEST(ProgressFile, NoMatchIsNullAndKeysOfALaterVersionAreLeftAlone) {
    ProgressParts parts = SoundParts();
    parts.match.reset();
    json file = json::parse(ProgressToText(parts));
    // A missing match is written as null and not left out, because the reader refuses a file
    // without the key, as the table of refusals shows.
    EXPECT_TRUE(file["match.json"].is_null());
    // An unknown store is neither a reason to refuse nor carried along: the parts read back equal
    // those without it.
    file["themes.json"] = {{"new", true}};
    const ProgressRead read = ProgressFromText(file.dump());
    ASSERT_TRUE(read.parts.has_value()) << read.why;
    EXPECT_EQ(*read.parts, parts);
}

TEST(ProgressFile, IsNamedForTheLocalDay) {
    // The value is copied into a string before the variable is changed, since the pointer from
    // getenv may not stay valid after setenv.
    const char* tz = std::getenv("TZ");
    const std::string was = tz != nullptr ? tz : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // This time is exactly midnight UTC at the start of 29 January 2027. Any zone behind UTC would
    // still be on the 28th, hence the fixed zone above.
    EXPECT_EQ(ProgressFileName(1801180800), "dominoes-progress-2027-01-29.json");
    // A variable that was not set is removed again and not left as an empty one, so later tests
    // see the environment they would have had.
    if (tz != nullptr) {
        ::setenv("TZ", was.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

namespace {

// A data folder's three stores on disk.
struct Folder {
    // Declared first because the stores below build their paths from it, and members are
    // initialised in the order of declaration.
    ScratchDir dir;
    // The tests write files first and then call Load where they need the contents, as constructing
    // a Folder puts nothing into its stores.
    engine::PreferenceStore prefs{(dir.path / "prefs.json").string()};
    engine::PreferenceStore records{(dir.path / "stats.json").string()};
    engine::StoreFile match{(dir.path / "match.json").string(), "saved match", "", 1 << 20};
    // The import works on this folder's own stores, so its effect can be read from prefs and
    // records afterwards.
    ProgressStores Stores() { return {prefs, records, match, {}}; }
    std::string File(const char* name) const { return Slurp(dir.path / name); }
};

} // namespace

TEST(ProgressStores, AFolderExportedAndImportedElsewhereHoldsTheSameStoresByteForByte) {
    Folder from;
    const ProgressParts parts = SoundParts();
    from.dir.Write("prefs.json", parts.prefs);
    from.dir.Write("stats.json", parts.stats);
    from.dir.Write("match.json", *parts.match);
    from.prefs.Load();
    from.records.Load();
    // The text is made from what was loaded from disk, so the comparison at the end covers
    // reading, writing and importing together.
    const std::string text = ProgressToText(CurrentProgress(from.Stores()));

    Folder to;
    // The target folder starts with other preferences, another match and no record, so the import
    // has to replace two files and create the third.
    to.dir.Write("prefs.json", "{\"other\": 1}\n");
    to.dir.Write("match.json", MatchToText(testing_support::PlayedOutMatch()));
    to.prefs.Load();
    to.records.Load();
    const ProgressRead read = ProgressFromText(text);
    ASSERT_TRUE(read.parts.has_value()) << read.why;
    // Starting at -1 shows that a successful import sets the error to 0 and does not merely leave
    // it alone.
    int error = -1;
    EXPECT_EQ(ImportProgress(to.Stores(), *read.parts, error), ImportResult::DONE);
    EXPECT_EQ(error, 0);
    for (const char* name : {"prefs.json", "stats.json", "match.json"}) {
        EXPECT_EQ(to.File(name), from.File(name)) << name;
    }
    // The import's own copy has to be gone once all the stores are in place, or the next start
    // would take the import for unfinished.
    EXPECT_FALSE(fs::exists(to.dir.path / kImportFileName));
    EXPECT_EQ(to.prefs.GetInt(GM::PP_diamonds____________), 12); // read in with the file
    EXPECT_EQ(to.records.GetInt(Statistics::kRoundsWon), 17);

    // A file without a match takes the folder's away.
    ProgressParts none = *read.parts;
    none.match.reset();
    EXPECT_EQ(ImportProgress(to.Stores(), none, error), ImportResult::DONE);
    EXPECT_FALSE(fs::exists(to.dir.path / "match.json"));
}

TEST(ProgressStores, ADamagedMatchIsLeftOutOfTheFileAsAStartWouldLeaveIt) {
    Folder folder;
    // Valid JSON, but far too little to be a match.
    folder.dir.Write("match.json", "{\"round\": 3}");
    const ProgressParts parts = CurrentProgress(folder.Stores());
    EXPECT_FALSE(parts.match.has_value());
    // Nothing was loaded into this store, and an empty store writes an empty object and a newline.
    EXPECT_EQ(parts.prefs, "{}\n");
    // Leaving the match out still gives a file that can be loaded, whereas including the damaged
    // one would get the whole file refused.
    EXPECT_TRUE(ProgressFromText(ProgressToText(parts)).parts.has_value());
}

TEST(ProgressStores, StoresThatKeepNothingAreNotReplaced) {
    Folder folder;
    folder.dir.Write("prefs.json", "{}\n");
    // Only the preferences are kept in memory. One store that cannot be saved is enough to stop
    // the import before it writes a record or its own copy.
    folder.prefs.KeepInMemory(engine::StoreFile::NotKept::FolderInUse);
    int error = 0;
    EXPECT_EQ(ImportProgress(folder.Stores(), SoundParts(), error), ImportResult::UNCHANGED);
    EXPECT_EQ(folder.File("prefs.json"), "{}\n");
    EXPECT_FALSE(fs::exists(folder.dir.path / "stats.json"));
    EXPECT_FALSE(fs::exists(folder.dir.path / kImportFileName));
}

// A run killed at any step of an import leaves the folder as it was (before the import's own copy
// landed) or, once the next start has finished it, holding the whole file: never a mix.
TEST(ProgressStores, AnImportKilledAtAnyStepIsFinishedWholeByTheNextStart) {
    const ProgressParts parts = SoundParts();
    // The same old text serves for both stores, so whichever one is not replaced shows up in the
    // comparisons below.
    const std::string old = "{\"" + std::string(GM::PP_diamonds____________) + "\": 3}\n";
    // Step 0 stops before the record's rename, step 1 before the preferences' and step 2 before
    // the match's.
    for (int step = 0; step < 3; ++step) {
        Folder folder;
        folder.dir.Write("prefs.json", old);
        folder.dir.Write("stats.json", old);
        folder.prefs.Load();
        folder.records.Load();
        // The kill: what the folder holds just before this step's rename is all a run killed
        // there leaves (copied, as the web build's tests cannot catch an exception thrown out).
        const fs::path killed = folder.dir.path.string() + "-killed";
        // Clears what an aborted earlier run may have left, since the hook below copies only when
        // this folder does not exist yet.
        fs::remove_all(killed);
        const auto kill = [&folder, &killed] {
            // Only the first call copies. Should the hook run again, the later state must not
            // overwrite what the folder held at the moment of the kill.
            if (!fs::exists(killed)) {
                fs::copy(folder.dir.path, killed, fs::copy_options::recursive);
            }
        };
        if (step == 0) {
            folder.records.beforeRenameForTesting = kill;
        } else if (step == 1) {
            folder.prefs.beforeRenameForTesting = kill;
        } else {
            // This store's hook receives a string, so the shared function is wrapped to fit.
            folder.match.beforeRenameForTesting = [kill](const std::string&) {
                kill();
            };
        }
        int error = 0;
        // The import itself runs to its end in the original folder, and its result does not matter
        // here. What counts is the copy taken on the way.
        ImportProgress(folder.Stores(), parts, error);
        // The import's copy has to be on disk before any store is renamed. It holds all the parts,
        // so it is what lets the next start complete a folder that is half replaced.
        ASSERT_TRUE(fs::exists(killed / kImportFileName)) << step;

        // The next start, on what the killed run left.
        engine::PreferenceStore prefs((killed / "prefs.json").string());
        // Fresh stores on the copied folder stand for a new process: nothing the killed run had in
        // memory can help.
        engine::PreferenceStore records((killed / "stats.json").string());
        engine::StoreFile match((killed / "match.json").string(), "saved match", "", 1 << 20);
        EXPECT_EQ(FinishImport({prefs, records, match, {}}), UnfinishedImport::FINISHED) << step;
        EXPECT_EQ(Slurp(killed / "prefs.json"), parts.prefs) << step;
        EXPECT_EQ(Slurp(killed / "stats.json"), parts.stats) << step;
        EXPECT_EQ(Slurp(killed / "match.json"), *parts.match) << step;
        EXPECT_FALSE(fs::exists(killed / kImportFileName)) << step;
        // A second start finds nothing to finish. If the copy were still there, it would overwrite
        // whatever was played since the import.
        EXPECT_EQ(FinishImport({prefs, records, match, {}}), UnfinishedImport::NONE);
        fs::remove_all(killed);
    }
}

TEST(ProgressStores, AnImportCopyThatIsNoProgressFileIsSetAsideAndTheStoresStay) {
    Folder folder;
    folder.dir.Write("prefs.json", "{}\n");
    // The text breaks off inside the key "version", as a half-written file would.
    folder.dir.Write(kImportFileName, "{\"format\": \"dominoes-progress\", \"vers");
    // An unreadable copy counts as no import at all, so the start goes on with the stores it has.
    EXPECT_EQ(FinishImport(folder.Stores()), UnfinishedImport::NONE);
    EXPECT_EQ(folder.File("prefs.json"), "{}\n");
    EXPECT_FALSE(fs::exists(folder.dir.path / kImportFileName));
    // The file is renamed and not deleted. The end of its new name is not fixed, so the folder is
    // searched for the beginning of it.
    bool asideFound = false;
    for (const auto& entry : fs::directory_iterator(folder.dir.path)) {
        asideFound = asideFound || entry.path().filename().string().starts_with(
                                       std::string(kImportFileName) + ".damaged-");
    }
    EXPECT_TRUE(asideFound);
}

namespace {

// One run of the game on a data folder, its manager awake; files can be handed over.
struct GameRun : manager_support::FolderRun {
    GameManager* gm = nullptr;
    explicit GameRun(const fs::path& dir,
                     engine::StoreFile::NotKept held = engine::StoreFile::NotKept::No)
        : FolderRun(dir, dir / "stats.json", held) {
        // Set before the manager wakes, so it never sees a platform that cannot hand files over.
        platform.offersFiles = true;
        gm = &Wake();
    }
    // Finds out what the player would have been told. These runs show no notices, so the manager
    // logs them, and the whole line has to match. Headline and detail are codes of texts, such as
    // "progressLoaded", not the translated words.
    bool Told(const std::string& headline, const std::string& detail) const {
        const std::string line = "notice not shown: " + headline + " (" + detail + ")";
        return std::find(platform.logLines.begin(), platform.logLines.end(), line) !=
               platform.logLines.end();
    }
};

// Builds the record's key for one detail of the round counted last.
std::string Mark(const char* name) {
    return std::string(Statistics::kLastCounted) + name;
}

// Stores another folder left: 12 diamonds and a record whose marks agree with them.
struct Exported {
    const char* name;
    std::optional<SavedMatch> match;
    // When this is false, match has to hold a value, because PartsOf reads the round's id and
    // totals from it.
    bool lastWasWonMatch; // else the round of the match in progress, scored
};

// Builds three stores that agree with each other: the record's marks describe the round counted
// last, and a won match's prize is marked as paid in the preferences. Reading them as at a start
// should therefore find nothing to catch up on.
ProgressParts PartsOf(const Exported& e) {
    engine::PreferenceStore prefs;
    prefs.SetInt(GM::PP_gameLaunched________, 1);
    prefs.SetInt(GM::PP_audioOnOff__________, 1);
    prefs.SetString(GM::PP_language____________, "English");
    prefs.SetInt(GM::PP_diamonds____________, 12);
    prefs.SetString(GM::PP_acquiredThemes______, "110");
    prefs.SetInt(GM::PP_theme_______________, 1);
    engine::PreferenceStore records;
    records.SetInt(Statistics::kMatchesWon, 3);
    records.SetInt(Statistics::kRoundsWon, 17);
    records.SetInt(Statistics::kDiamondsEarned, 6);
    records.SetInt(Statistics::kBestStreak, 3);
    // A won match gets an id of its own, different from that of any match in progress. Otherwise
    // the id is that of the saved match, so its scored round is recognised as counted.
    const uint64_t id = e.lastWasWonMatch ? 0x5EED : RoundId(*e.match);
    records.SetString(Mark("round_id"), RoundIdText(id));
    records.SetInt(Mark("round"), e.lastWasWonMatch ? 6 : e.match->round.round);
    records.SetInt(Mark("my_total"), e.lastWasWonMatch ? 104 : e.match->round.totals[0]);
    records.SetInt(Mark("opp_total"), e.lastWasWonMatch ? 31 : e.match->round.totals[1]);
    records.SetInt(Mark("match_over"), e.lastWasWonMatch ? 1 : 0);
    records.SetInt(Mark("match_won"), e.lastWasWonMatch ? 1 : 0);
    records.SetInt(Mark("diamonds"), e.lastWasWonMatch ? 2 : 0);
    // Without this mark the start would take the prize for unpaid and add its 2 diamonds, giving
    // 14 where the tests expect 12.
    if (e.lastWasWonMatch) {
        prefs.SetString(GM::PP_prizePaidRound______, RoundIdText(id)); // its prize is in the 12
    }
    return {prefs.Text(), records.Text(),
            e.match ? std::optional<std::string>(MatchToText(*e.match)) : std::nullopt};
}

// The rows cover a folder with nothing to continue, a scored round that must not be counted again,
// and a match in play whose round is not the one the record counted last.
const Exported kExported[] = {
    {"a won match paid, no match in progress", std::nullopt, true},
    {"a match whose scored round was counted", testing_support::PlayedOutMatch(), false},
    {"a match in play", testing_support::MidwayMatch(), true},
};

class LoadedProgress : public ::testing::TestWithParam<Exported> {};

} // namespace

// The folder had progress of its own, with marks of other rounds: after the load the stores are
// the file's, and neither that run nor the next start counts a round or pays a prize again.
TEST_P(LoadedProgress, ReplacesTheStoresAndIsReadAsAtAStartCountingNothingTwice) {
    const ProgressParts parts = PartsOf(GetParam());
    ScratchDir dir;
    // The folder's own 5 diamonds and its marks for round 0x01D are there to be replaced. If the
    // manager held on to any of them after the load, it would compare the new stores with the
    // wrong round.
    dir.Write("prefs.json", "{\"" + std::string(GM::PP_gameLaunched________) + "\": 1, \"" +
                                GM::PP_diamonds____________ + "\": 5, \"" +
                                GM::PP_prizePaidRound______ + "\": \"" + RoundIdText(0x01D) +
                                "\"}");
    dir.Write("stats.json",
              "{\"matches_won\": 1, \"" + Mark("round_id") + "\": \"" + RoundIdText(0x01D) + "\"}");
    {
        // The first run lives in a block of its own, so it has ended before the next one opens the
        // same folder.
        GameRun run(dir.path);
        // Shows that the old progress was really in use before the load, so the 12 below can only
        // come from the file.
        ASSERT_EQ(run.gm->diamonds_, 5);
        run.gm->progress().LoadProgressText(ProgressToText(parts));
        EXPECT_TRUE(run.Told("progressLoaded", "progressLoaded_detail"));
        // The bytes are compared after the manager has read the stores again, so a round counted a
        // second time would show here as a changed record.
        EXPECT_EQ(Slurp(dir.path / "stats.json"), parts.stats);
        EXPECT_EQ(run.gm->diamonds_, 12);
        EXPECT_EQ(run.gm->statistics().values().matchesWon, 3);
        EXPECT_EQ(run.gm->statistics().values().roundsWon, 17);
        EXPECT_EQ(run.gm->AcquiredThemesString(), "110");
        EXPECT_EQ(run.gm->savedMatch_.has_value(), GetParam().match.has_value());
        EXPECT_FALSE(fs::exists(dir.path / kImportFileName));
    }
    // A second start repeats the catching up from disk alone, where a mark missing from the files
    // would lead to a second count or prize.
    GameRun next(dir.path);
    EXPECT_EQ(next.gm->diamonds_, 12);
    EXPECT_EQ(next.gm->statistics().values().roundsWon, 17);
    EXPECT_EQ(Slurp(dir.path / "stats.json"), parts.stats);
    if (GetParam().match) {
        ASSERT_TRUE(next.gm->savedMatch_.has_value());
        EXPECT_EQ(next.gm->savedMatch_->round, GetParam().match->round);
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, LoadedProgress, ::testing::ValuesIn(kExported),
                         [](const auto& info) {
                             return testing_support::AsTestName(info.param.name);
                         });

TEST(LoadingProgress, ARefusedFileLeavesEveryStoreByteForByteAndSaysWhy) {
    ScratchDir dir;
    GameRun run(dir.path);
    // Gives the folder a preferences file with something to lose, which is then compared byte for
    // byte.
    run.gm->AddDiamonds(4);
    const std::string prefs = Slurp(dir.path / "prefs.json");
    // The file has no stores at all, yet the player is told it is newer: the version is judged
    // before the contents, which a later version may arrange differently.
    run.gm->progress().LoadProgressText("{\"format\": \"dominoes-progress\", \"version\": 9}");
    EXPECT_TRUE(run.Told("progressNotLoaded", "progressRefused_newer"));
    run.gm->progress().LoadProgressText("hello");
    EXPECT_TRUE(run.Told("progressNotLoaded", "progressRefused_notProgress"));
    EXPECT_EQ(Slurp(dir.path / "prefs.json"), prefs);
    // No round was counted in this run, so a record file could only have come from a refused load.
    EXPECT_FALSE(fs::exists(dir.path / "stats.json"));
    EXPECT_FALSE(fs::exists(dir.path / kImportFileName));
    EXPECT_EQ(run.gm->diamonds_, 4);
}

TEST(LoadingProgress, ARunThatAnotherCopyKeepsFromSavingNeitherLoadsNorSavesAFile) {
    ScratchDir dir;
    dir.Write("prefs.json", "{}\n");
    // The run is told that another copy is using the folder, so its stores stay in memory.
    GameRun run(dir.path, engine::StoreFile::NotKept::FolderInUse);
    run.gm->progress().LoadProgressFile();
    EXPECT_TRUE(run.Told("progressNotLoaded", "notKept_inUse"));
    EXPECT_TRUE(run.platform.pickLimits.empty()); // the picker is not even opened
    // Hands the text over directly, past the picker that was refused above, so this way in has to
    // refuse on its own as well.
    run.gm->progress().LoadProgressText(ProgressToText(SoundParts()));
    run.gm->progress().SaveProgressFile();
    EXPECT_TRUE(run.Told("progressFileNotMade", "notKept_inUse"));
    // Nothing is offered either, since the stores in memory may differ from what the other copy
    // has on disk.
    EXPECT_TRUE(run.platform.offeredFiles.empty());
    EXPECT_EQ(Slurp(dir.path / "prefs.json"), "{}\n");
    EXPECT_FALSE(fs::exists(dir.path / "stats.json"));
    EXPECT_FALSE(fs::exists(dir.path / kImportFileName));
}

TEST(SavingProgress, TheFileHandedOverHoldsTheStoresAndLoadsBackPickedInAnotherFolder) {
    ScratchDir dir;
    std::string offered;
    {
        GameRun run(dir.path);
        // Both the diamonds and the match are on disk as soon as they change, so the file handed
        // over can be compared with the folder while the run goes on.
        run.gm->AddDiamonds(9);
        run.gm->SaveMatch(testing_support::MidwayMatch());
        run.gm->progress().SaveProgressFile();
        EXPECT_TRUE(run.Told("progressSaved", "progressSaved_detail"));
        ASSERT_EQ(run.platform.offeredFiles.size(), 1u);
        const auto& [name, text] = run.platform.offeredFiles[0];
        EXPECT_TRUE(name.starts_with("dominoes-progress-") && name.ends_with(".json")) << name;
        const ProgressRead read = ProgressFromText(text);
        ASSERT_TRUE(read.parts.has_value()) << read.why;
        EXPECT_EQ(read.parts->prefs, Slurp(dir.path / "prefs.json"));
        // The left side is optional, so a file without a match would fail here too.
        EXPECT_EQ(read.parts->match, Slurp(dir.path / "match.json"));
        // Copied out because the name and text above refer into the run's platform, which is gone
        // after this block.
        offered = text;
    }
    ScratchDir other;
    GameRun run(other.path);
    run.gm->progress().LoadProgressFile();
    // The picker gets the same limit the reader applies, so a file it lets through is not then
    // refused for its size.
    ASSERT_EQ(run.platform.pickLimits, std::vector<std::size_t>{MaxProgressBytes()});
    ASSERT_TRUE(run.gm->progress().AwaitingPickedFile());
    // Asking too early has to be harmless: the manager goes on waiting, and the call after the
    // file arrives takes it.
    run.gm->progress().TakePickedProgress(); // nothing picked yet
    run.platform.pickedFiles.push_back(offered);
    run.gm->progress().TakePickedProgress();
    EXPECT_FALSE(run.gm->progress().AwaitingPickedFile());
    EXPECT_EQ(run.gm->diamonds_, 9);
    ASSERT_TRUE(run.gm->savedMatch_.has_value());
    // The match went from one folder through the file into the other without changing a byte.
    EXPECT_EQ(Slurp(other.path / "match.json"), Slurp(dir.path / "match.json"));
}
