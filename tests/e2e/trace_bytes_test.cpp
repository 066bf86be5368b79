// Recorded autoplay runs, played again: the same seed, look, rules and frame count must trace
// the same bytes as the reference kept beside this file. The table covers draws by both sides,
// passes, doubles laid at a corner of the snake and several round ends in each look, and All
// Fives against both levels.
// DOMINOES_RECORD_TRACES=1 writes the references anew instead of comparing.
#include "support/TempDir.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

constexpr long kFrames = 4000;

struct RecordedArgs {
    const char* name;
    int seed;
    bool pips;
    const char* rules = ""; // options of the rule set and the opponent
};

void PrintTo(const RecordedArgs& r, std::ostream* os) {
    *os << r.name;
}

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The line where two texts first differ, for the failure message.
std::string FirstDifference(const std::string& want, const std::string& got) {
    std::istringstream a(want), b(got);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, la));
        const bool moreB = static_cast<bool>(std::getline(b, lb));
        if (!moreA && !moreB) {
            return "the texts differ only in their last line break";
        }
        if (la != lb || moreA != moreB) {
            return "line " + std::to_string(line) + "\n  recorded: " + (moreA ? la : "(end)") +
                   "\n  now:      " + (moreB ? lb : "(end)");
        }
    }
}

class RecordedRun : public ::testing::TestWithParam<RecordedArgs> {
protected:
    testing_support::TempDir scratch;
};

TEST_P(RecordedRun, TracesTheRecordedBytes) {
    const RecordedArgs run = GetParam();
    const fs::path trace = scratch.path / "trace.jsonl";
    const std::string command =
        std::string(DOMINOES_BINARY) + " --headless --autoplay --fast --language English" +
        " --seed " + std::to_string(run.seed) + (run.pips ? " --pips" : "") + " " + run.rules +
        " --frames " + std::to_string(kFrames) + " --trace " + trace.string() + " --data-dir " +
        (scratch.path / "data").string() + " >/dev/null 2>" + (scratch.path / "err").string();
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Slurp(scratch.path / "err");
    // A debug build checks its round value against the scene at every save and logs a gap.
    const std::string log = Slurp(scratch.path / "err");
    const auto gap = log.find("round value and scene differ");
    EXPECT_EQ(gap, std::string::npos) << log.substr(gap == std::string::npos ? 0 : gap, 200);
    const fs::path reference = fs::path(DOMINOES_TRACES) / (std::string(run.name) + ".jsonl");
    const std::string now = Slurp(trace);
    ASSERT_FALSE(now.empty());
    if (std::getenv("DOMINOES_RECORD_TRACES") != nullptr) {
        std::ofstream(reference, std::ios::binary) << now;
        GTEST_SKIP() << "recorded " << reference;
    }
    ASSERT_TRUE(fs::exists(reference)) << reference;
    const std::string recorded = Slurp(reference);
    EXPECT_TRUE(now == recorded) << FirstDifference(recorded, now);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, RecordedRun,
    ::testing::Values(RecordedArgs{"pictures_4", 4, false}, RecordedArgs{"pictures_7", 7, false},
                      RecordedArgs{"pictures_13", 13, false},
                      RecordedArgs{"pictures_16", 16, false},
                      RecordedArgs{"pictures_23", 23, false}, RecordedArgs{"pips_2", 2, true},
                      RecordedArgs{"pips_9", 9, true}, RecordedArgs{"pips_14", 14, true},
                      RecordedArgs{"pips_19", 19, true}, RecordedArgs{"pips_21", 21, true},
                      // All Fives: every play's points and the round's ends by pips.
                      RecordedArgs{"fives_normal_3", 3, false, "--mode fives"},
                      RecordedArgs{"fives_hard_8", 8, true, "--mode fives --opponent hard"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
