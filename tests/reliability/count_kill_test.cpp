// A round's end is counted once whatever happens to the run: killed at every step of a round's
// end and of a match's end (before the record lands, between the record and the match file,
// between the prize and the match file's removal, after it), or with the disk refusing the
// match file, or the record, at a round's end. Started again on the same folder, the game plays
// on to the end of a match; the record then holds exactly the rounds the matches had, every won
// match and its diamonds once, and no round counted before the restart is played again.
#include "reliability/ChildProcess.h"
#include "support/JsonLines.h"
#include "support/TempDir.h"
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Step {
    const char* name;
    const char* stop;   // where the writer stops for good (settle_writer's STOP)
    long fileSizeLimit; // -1: the disk takes every save
    bool bigRecord;     // the record holds other programs' keys: larger than the limit
    bool mayFinish;     // the writer may end before the stop (nothing is saved after it)
};

const Step kSteps[] = {
    {"BeforeTheFirstRoundIsCounted", "first+0", -1, false, false},
    {"AfterTheFirstRoundIsCountedBeforeItsMatchFile", "first+1", -1, false, false},
    {"AfterTheFirstRoundsMatchFile", "first+2", -1, false, false},
    {"BeforeTheMatchEndIsCounted", "end+0", -1, false, false},
    {"AfterTheMatchEndIsCountedBeforeItsPrize", "end+1", -1, false, false},
    {"AfterThePrizeBeforeTheMatchFileGoes", "end+2", -1, false, false},
    {"AfterTheMatchFileWent", "end+3", -1, false, true},
    // A disk that takes the small files (the preferences, the record) but not a match file
    // late in a round; the writer stops once the game has moved on to the next round.
    {"AFullDiskRefusesTheMatchFileAtARoundsEnd", "refused+1", 1800, false, false},
    // One that takes the match file but not the record, stopped once the scored match landed.
    {"AFullDiskRefusesTheRecordAtARoundsEnd", "first+2", 12000, true, false},
};

void PrintTo(const Step& s, std::ostream* os) {
    *os << s.name;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<json> Lines(const std::string& text) {
    return testing_support::JsonLines(text);
}

// One line of the writer: "save stats round 3".
struct Save {
    bool landed = false; // tried: its rename was next (unless it is the line it stopped at)
    std::string file;
    int round = 0;
};

std::vector<Save> Saves(const std::string& out) {
    std::vector<Save> saves;
    std::istringstream in(out);
    for (std::string what, file, word; in >> what;) {
        if (what == "stopped") {
            break;
        }
        Save s;
        in >> file >> word >> s.round;
        s.landed = what == "save";
        s.file = file;
        saves.push_back(s);
    }
    return saves;
}

int Count(const json& record, const char* a, const char* b) {
    return record.value(a, 0) + record.value(b, 0);
}

class KilledOrRefused : public ::testing::TestWithParam<Step> {};

} // namespace

TEST_P(KilledOrRefused, EveryRoundIsCountedOnceAndEveryPrizePaidOnce) {
    const Step& step = GetParam();
    testing_support::TempDir dir;
    const fs::path data = dir.path / "data";
    fs::create_directories(data);
    if (step.bigRecord) {
        std::ofstream out(data / "stats.json");
        out << "{\"another.program\": \"" << std::string(20000, 'x') << "\"}";
    }
    reliability::Launch launch;
    if (step.fileSizeLimit >= 0) {
        launch.limits.emplace_back(RLIMIT_FSIZE, static_cast<rlim_t>(step.fileSizeLimit));
    }
    reliability::Child writer({SETTLE_WRITER, data.string(), "1", step.stop}, true, launch);
    const bool stopped = writer.ReadUntil(
        [](const std::string& out) { return out.find("stopped\n") != std::string::npos; });
    const reliability::Outcome first = stopped ? writer.Kill() : writer.Wait();
    ASSERT_TRUE(stopped || (step.mayFinish && first.exitCode == 0))
        << "the writer never reached " << step.stop << ": " << first.err.substr(0, 3000);
    const std::vector<Save> saves = Saves(writer.text());
    ASSERT_FALSE(saves.empty());
    if (step.fileSizeLimit >= 0) {
        ASSERT_TRUE(std::any_of(saves.begin(), saves.end(), [](const Save& s) {
            return !s.landed;
        })) << "the disk refused nothing";
    }
    // The rounds the record holds from the first run: each whose save landed before the stop.
    std::set<int> counted;
    int lastCountedRound = 0;
    for (size_t i = 0; i + (stopped ? 1 : 0) < saves.size(); ++i) {
        if (saves[i].file == "stats" && saves[i].landed) {
            counted.insert(saves[i].round);
        }
        if (saves[i].file == "stats") {
            lastCountedRound = saves[i].round;
        }
    }

    const fs::path trace = dir.path / "after.jsonl";
    const reliability::Outcome second = reliability::RunProgram(
        {DOMINOES_BINARY, "--headless", "--fast", "--autoplay", "--seed", "2", "--target", "25",
         "--matches", "1", "--data-dir", data.string(), "--trace", trace.string()});
    ASSERT_EQ(second.exitCode, 0) << second.err.substr(0, 3000);
    const std::vector<json> events = Lines(Read(trace));
    ASSERT_FALSE(events.empty());
    const bool newMatch =
        events.front()["event"] == "round_start" && events.front().value("new_match", false);
    int round = 0;
    int lastRound = 0;
    for (const json& e : events) {
        if (e["event"] == "resume" || e["event"] == "round_start") {
            round = e["round"].get<int>();
        }
        if (e["event"] == "round_end") {
            lastRound = round;
            EXPECT_TRUE(newMatch || counted.count(round) == 0)
                << "round " << round << " was counted, then played again";
        }
    }
    ASSERT_TRUE(events.back()["event"] == "round_end" && events.back()["match_over"].get<bool>());

    // The first match ended in the first run when the second began a new one; its rounds are
    // then those the first run reached, and the second run's match is another.
    const int rounds = newMatch ? lastCountedRound + lastRound : lastRound;
    const int matches = newMatch ? 2 : 1;
    const json record = json::parse(Read(data / "stats.json"), nullptr, false);
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(Count(record, "rounds_won", "rounds_lost"), rounds)
        << "each round once: " << record.dump();
    EXPECT_EQ(Count(record, "matches_won", "matches_lost"), matches) << record.dump();
    const int won = record.value("matches_won", 0);
    EXPECT_EQ(record.value("diamonds_earned", -1), won) << "a match to 25 earns one diamond";
    const json prefs = json::parse(Read(data / "prefs.json"), nullptr, false);
    EXPECT_EQ(prefs.value("1dMkj_mkhghGy223", -1), won) << "each prize paid once";
    EXPECT_FALSE(fs::exists(data / "match.json")) << "a match that is over is not kept";
    if (step.bigRecord) {
        EXPECT_TRUE(record.contains("another.program")) << "what others keep there stays";
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledOrRefused, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.name); });
