// The recorded traces of the game (the draw game in both looks, All Fives) replayed through the
// match value: every deal, play, draw, pass and score of the game is one the match takes and
// gives alike.
#include "support/MatchReplay.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

TEST(RecordedTraces, ReplayThroughTheMatch) {
    int traces = 0;
    testing_support::ReplayTally all;
    for (const auto& entry : std::filesystem::directory_iterator(DOMINOES_TRACES)) {
        // pips_9.jsonl, fives_hard_8.jsonl: the runs with seeds 9 and 8.
        const std::string name = entry.path().stem().string();
        const uint64_t seed = std::stoull(name.substr(name.rfind('_') + 1));
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        testing_support::ReplayTally tally;
        EXPECT_TRUE(testing_support::ReplaysThroughTheMatch(text.str(), seed, tally)) << name;
        all.rounds += tally.rounds;
        all.draws += tally.draws;
        all.passes += tally.passes;
        all.plays += tally.plays;
        ++traces;
    }
    EXPECT_EQ(traces, 12);
    EXPECT_GT(all.rounds, 30);
    EXPECT_GT(all.draws, 100);
    EXPECT_GT(all.passes, 0);
}

} // namespace
