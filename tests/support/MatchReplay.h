#pragma once
// An event trace of the game replayed through the match value. Each deal is dealt again by the
// match from the bytes that shuffle the set into the traced deck; each traced play and draw is
// submitted to it and must be taken, with the ends, the tile and the place the trace shows; a
// turn must come where the match hands it (a side that can do nothing passing first); the
// opponent's play must be the Normal choice (the draw game's rule, or All Fives'), its end too,
// from the ordinary random integers; every play and every round must score as the match scores
// them. A Hard opponent's plays are taken on the rules alone: its search draws integers no
// replay follows.
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace testing_support {

struct ReplayTally {
    int rounds = 0, plays = 0, draws = 0, passes = 0, matches = 0;
    int opponentPlays = 0, opponentBothEnds = 0;
};

// Replays every line of `trace`; the result names the first line that disagrees. `intSeed` is
// the seed of the run's ordinary random integers.
::testing::AssertionResult ReplaysThroughTheMatch(const std::string& trace, uint64_t intSeed,
                                                  ReplayTally& tally);

} // namespace testing_support
