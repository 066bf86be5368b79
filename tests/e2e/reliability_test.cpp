// The autoplay run end to end: the real program plays whole matches headless from a byte
// file and a seed, and its event trace, exit code and saved state tell one consistent story.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A match lasts a hundred rounds or so; the sanitizer build plays one, the others two.
constexpr int kMatches = DOMINOES_AUTOPLAY_MATCHES;

// What one finished run left behind: its exit code, and the text it wrote to standard error for
// tests to search and to quote in failures.
struct RunResult {
    int exitCode = -1;
    std::string err;
};

// Blocks until the program ends, then reads back the file its standard error went to. The shell
// splits args at spaces, so one string can carry many options. Runs that overlap need an errFile
// each, since each run truncates its own at the start.
RunResult Play(const std::string& args, const fs::path& errFile) {
    const std::string cmd =
        std::string(DOMINOES_BINARY) + " " + args + " >/dev/null 2>" + errFile.string();
    const int status = std::system(cmd.c_str());
    RunResult r;
    // A process ended by a signal has no exit code; it becomes -1, which matches none of the codes
    // the tests expect (0, 2 and 3).
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    r.err = text.str();
    return r;
}

// Reads in binary so that two traces can be compared byte for byte. A file that can't be opened
// yields an empty string, which callers catch later: an empty trace has no round_start, and empty
// JSON text doesn't parse to an object.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The keys of each event in the trace table, beyond event, frame and time.
const std::map<std::string, std::vector<std::string>> kTraceKeys = {
    {"round_start",
     {"round", "new_match", "mode", "images", "my_total", "opp_total", "player", "opponent",
      "stock"}},
    {"turn", {"side"}},
    {"play", {"side", "hand_index", "tile", "branch", "x", "y", "rotation", "orientation", "ends"}},
    {"draw", {"side", "stock_index", "tile"}},
    {"landed", {"side"}},
    {"round_end",
     {"my_count", "opp_count", "my_total", "opp_total", "player_wins", "match_over", "diamonds"}},
};

// One parameter set for a run: the name labels the test, the option goes on the command line as it
// is, and byteSeed picks the contents of the random byte file.
struct Look {
    const char* name;
    const char* option;
    uint32_t byteSeed;
};

// Gives each test a fresh folder for its byte files, traces, error output and data directories,
// and removes it all afterwards.
class AutoplayDir : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info->name();
        // A parameterised test's name has a slash before its parameter, as in "Test/PipsBytesA".
        // Left in, it would split the folder name into two nested levels, and TearDown would
        // remove only the inner one.
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id keeps two runs of the suite at once from sharing a folder.
        dir = fs::temp_directory_path() /
              ("dominoes-autoplay-" + name + "-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left; removing a folder that
        // isn't there is no error.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The standard fixes the mt19937 sequence for a given seed, so the same seed and count give
    // the same file on every machine. Each byte is the low eight bits of one draw. Seed 3 with
    // count 10 is written to bytes-3-10.
    fs::path Bytes(uint32_t seed, size_t count) const {
        std::mt19937 random(seed);
        std::string bytes(count, '\0');
        for (char& b : bytes) {
            b = static_cast<char>(random() & 0xFF);
        }
        const fs::path file = dir / ("bytes-" + std::to_string(seed) + "-" + std::to_string(count));
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    // The tag keeps runs in one folder apart: "first" traces to first.jsonl and keeps its data
    // under first/. The seed stays 17 throughout, so runs differ in their random input only
    // through the byte file.
    std::string Args(const Look& look, const fs::path& bytes, const std::string& tag) const {
        return std::string("--headless --fast --autoplay --matches " + std::to_string(kMatches) +
                           " ") +
               look.option + " --random-bytes " + bytes.string() + " --seed 17 --trace " +
               (dir / (tag + ".jsonl")).string() + " --data-dir " + (dir / tag).string();
    }
};

class AutoplayRun : public AutoplayDir, public ::testing::WithParamInterface<Look> {};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Look.
// Failures then show the name instead of the struct's raw bytes.
void PrintTo(const Look& l, std::ostream* os) {
    *os << l.name;
}

// Every line is an object with the keys of its event; the counts add up across the run, and
// the record the game kept beside its store tells the same story.
void ExpectTraceAddsUp(const std::string& trace, const fs::path& prefsFile, bool images) {
    std::istringstream lines(trace);
    std::map<std::string, int> count;
    json lastEnd;
    for (std::string line; std::getline(lines, line);) {
        // With exceptions turned off, a broken line parses to a discarded value, which is not an
        // object, so the next check fails and quotes the line. An ASSERT here leaves only this
        // helper; the calling test carries on.
        const json e = json::parse(line, nullptr, false);
        ASSERT_TRUE(e.is_object()) << line;
        ASSERT_TRUE(e.contains("event") && e.contains("frame") && e.contains("time")) << line;
        const std::string event = e["event"];
        // An event that isn't in the table fails the run, so a new kind of event needs its entry
        // in kTraceKeys as well.
        ASSERT_TRUE(kTraceKeys.count(event)) << line;
        for (const std::string& key : kTraceKeys.at(event)) {
            EXPECT_TRUE(e.contains(key)) << key << " in " << line;
        }
        ++count[event];
        if (event == "round_start") {
            EXPECT_EQ(e["images"], images) << line;
            // No tile may be lost or dealt twice in number: hands of 7 and 7 with 14 in the stock
            // make 28.
            EXPECT_EQ(e["player"].size() + e["opponent"].size() + e["stock"].size(), 28u);
        } else if (event == "round_end") {
            count["match_over"] += e["match_over"] == true ? 1 : 0;
            count["match_won"] += e["match_over"] == true && e["my_total"] > e["opp_total"] ? 1 : 0;
            // Equal counts go to the player: 5 against 5 is a round won, and so is 3 against the
            // opponent's 12.
            count["round_won"] += e["opp_count"] >= e["my_count"] ? 1 : 0;
            // The best round is the highest opp_count at any round's end, whoever won that round.
            // The map starts a missing entry at 0.
            count["best_round"] = std::max(count["best_round"], e["opp_count"].get<int>());
            lastEnd = e;
        } else if (event == "play") {
            ++count[std::string("play ") + e["side"].get<std::string>()];
        }
    }
    // Without this an empty trace would pass the next check as 0 equal to 0.
    ASSERT_GT(count["round_start"], 0) << "the trace is empty";
    EXPECT_EQ(count["round_start"], count["round_end"]);
    EXPECT_EQ(count["match_over"], kMatches);
    EXPECT_EQ(count["play"], count["landed"]);
    const json prefs = json::parse(Slurp(prefsFile), nullptr, false);
    ASSERT_TRUE(prefs.is_object());
    // The diamonds at the last round's end must be the amount saved, so a change made after that
    // event, or one not written out, shows up here.
    EXPECT_EQ(lastEnd["diamonds"], prefs["1dMkj_mkhghGy223"]);
    const json record = json::parse(Slurp(prefsFile.parent_path() / "stats.json"), nullptr, false);
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record["matches_won"], count["match_won"]);
    EXPECT_EQ(record["matches_lost"], kMatches - count["match_won"]);
    EXPECT_EQ(record["rounds_won"], count["round_won"]);
    EXPECT_EQ(record["rounds_lost"], count["round_end"] - count["round_won"]);
    EXPECT_EQ(record["best_round_score"], count["best_round"]);
    EXPECT_EQ(record["diamonds_earned"], prefs["1dMkj_mkhghGy223"]) << "from none at the start";
}

} // namespace

// Plays the same look twice from one byte file, checks the first trace in depth, and then needs
// only equality to cover the second.
TEST_P(AutoplayRun, TwoMatchesTraceFullyAndTheSameRunTracesTheSameBytes) {
    const Look look = GetParam();
    // Written before the second thread starts, because both runs read this one file.
    const fs::path bytes = Bytes(look.byteSeed, 65536);
    // The two runs go side by side: each plays its matches out frame by frame.
    auto pending = std::async(std::launch::async,
                              [&] { return Play(Args(look, bytes, "again"), dir / "again.err"); });
    const RunResult first = Play(Args(look, bytes, "first"), dir / "first.err");
    // Both programs have ended before the first check that can leave the test, so no run is still
    // writing when the folder is removed.
    const RunResult again = pending.get();
    // Shows the last 2000 characters: an output of 5000 starts at 3000. A shorter one starts at 0,
    // since the unsigned subtraction would wrap around.
    ASSERT_EQ(first.exitCode, 0) << first.err.substr(
        first.err.size() > 2000 ? first.err.size() - 2000 : 0);
    const std::string trace = Slurp(dir / "first.jsonl");
    ExpectTraceAddsUp(trace, dir / "first/prefs.json", std::string(look.option).empty());
    ASSERT_EQ(again.exitCode, 0);
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole traces. The frame and
    // time of each event are part of the bytes, so timing has to repeat too.
    EXPECT_TRUE(Slurp(dir / "again.jsonl") == trace)
        << "two runs from the same bytes and seed differ";
}

INSTANTIATE_TEST_SUITE_P(Looks, AutoplayRun,
                         ::testing::Values(Look{"PicturesBytesA", "", 1},
                                           Look{"PipsBytesA", "--pips", 1},
                                           Look{"PicturesBytesB", "", 2},
                                           Look{"PipsBytesB", "--pips", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// An All Fives run: every play carries its points and every round's end its pips and points;
// each round's totals are those it started with, its plays' points and its end's; the match ends
// at a round's end once a total has reached the target with the totals apart, and only there;
// and the record counts the rounds the side scoring more in them won.
void ExpectFivesTotalsAddUp(const std::string& trace, const fs::path& prefsFile,
                            const std::string& level) {
    std::istringstream lines(trace);
    // Index 0 is the player and 1 the opponent. Both arrays are set again at each round_start, so
    // the sums depend on the events coming in order.
    std::array<int, 2> totals{}, played{};
    int rounds = 0, roundsWon = 0, matches = 0, matchesWon = 0, bestRound = 0, scoringPlays = 0;
    for (std::string line; std::getline(lines, line);) {
        const json e = json::parse(line, nullptr, false);
        ASSERT_TRUE(e.is_object()) << line;
        const std::string event = e["event"];
        if (event == "round_start") {
            EXPECT_EQ(e["mode"], "FIVES") << line;
            EXPECT_EQ(e["opponent_level"], level) << line;
            totals = {e["my_total"], e["opp_total"]};
            played = {0, 0};
        } else if (event == "play") {
            ASSERT_TRUE(e.contains("points")) << line;
            const int points = e["points"];
            EXPECT_TRUE(points >= 0 && points % 5 == 0) << line;
            played[e["side"] == "PLAYER" ? 0 : 1] += points;
            scoringPlays += points > 0 ? 1 : 0;
        } else if (event == "round_end") {
            for (const char* key : {"my_pips", "opp_pips", "my_points", "opp_points"}) {
                ASSERT_TRUE(e.contains(key)) << key << " in " << line;
            }
            // A player who starts at 40, scores 10 and 5 in plays and gets 10 at the end has mine
            // at 25 and must show a total of 65.
            const int mine = played[0] + e["my_points"].get<int>();
            const int theirs = played[1] + e["opp_points"].get<int>();
            EXPECT_EQ(e["my_total"], totals[0] + mine) << line;
            EXPECT_EQ(e["opp_total"], totals[1] + theirs) << line;
            const int my = e["my_total"], opp = e["opp_total"];
            // 105 to 95 ends the match; 100 to 100 plays on because the totals are level, and 95
            // to 90 because neither has reached 100.
            EXPECT_EQ(e["match_over"], (my >= 100 || opp >= 100) && my != opp) << line;
            // An even round counts as the player's. In the round that ends the match, player_wins
            // is left unchecked.
            if (e["match_over"] == false) {
                EXPECT_EQ(e["player_wins"], mine >= theirs) << line;
            }
            ++rounds;
            roundsWon += mine >= theirs ? 1 : 0;
            bestRound = std::max(bestRound, mine);
            matches += e["match_over"] == true ? 1 : 0;
            matchesWon += e["match_over"] == true && my > opp ? 1 : 0;
        }
    }
    EXPECT_EQ(matches, kMatches);
    // Points of 0 pass the multiple-of-five check, so at least one play must score for that check
    // to mean something.
    EXPECT_GT(scoringPlays, 0);
    const json record = json::parse(Slurp(prefsFile.parent_path() / "stats.json"), nullptr, false);
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record["matches_won"], matchesWon);
    EXPECT_EQ(record["rounds_won"], roundsWon);
    EXPECT_EQ(record["rounds_lost"], rounds - roundsWon);
    EXPECT_EQ(record["best_round_score"], bestRound);
}

class FivesRun : public AutoplayDir, public ::testing::WithParamInterface<const char*> {};

// The level is used twice: it is passed as the opponent option, and each round_start must report
// it back.
TEST_P(FivesRun, AllFivesMatchesFinishAndTheirTotalsAddUp) {
    const std::string level = GetParam();
    const Look look{"Fives", "", 4};
    const std::string args =
        Args(look, Bytes(look.byteSeed, 65536), "fives") + " --mode fives --opponent " + level;
    const RunResult run = Play(args, dir / "fives.err");
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    // A run can exit with 0 and still have printed this message, so the error text is searched as
    // well.
    EXPECT_EQ(run.err.find("round value and scene differ"), std::string::npos);
    ExpectFivesTotalsAddUp(Slurp(dir / "fives.jsonl"), dir / "fives/prefs.json", level);
}

INSTANTIATE_TEST_SUITE_P(Levels, FivesRun, ::testing::Values("normal", "hard"),
                         [](const auto& info) { return std::string(info.param); });

// Ten bytes stand against the 65536 of the full runs, so the file runs dry before the matches are
// done.
TEST_F(AutoplayDir, AByteFileThatRunsOutEndsWithThreeAndSaysSo) {
    const Look look{"Short", "", 3};
    const RunResult r = Play(Args(look, Bytes(3, 10), "short"), dir / "short.err");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find("random byte file exhausted"), std::string::npos)
        << r.err.substr(r.err.size() > 2000 ? r.err.size() - 2000 : 0);
}

// The bare "--matches" works as a missing value because it ends the command line. Each case reuses
// bad.err, which the shell empties before the next run, so the text searched belongs to that case
// alone.
TEST_F(AutoplayDir, ABadMatchCountIsAUsageError) {
    for (const char* bad :
         {"--matches x", "--matches -1", "--matches", "--matches 0", "--matches 1.5"}) {
        const RunResult r =
            Play(std::string("--headless --fast --autoplay ") + bad, dir / "bad.err");
        EXPECT_EQ(r.exitCode, 2) << bad << ": " << r.err;
        EXPECT_NE(r.err.find("--matches"), std::string::npos) << bad << ": " << r.err;
    }
}
