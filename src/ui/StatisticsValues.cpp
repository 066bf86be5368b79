/*
 * Sums and a rate over the win and loss counts, worked in 64 bits so that two large counts cannot
 * overflow on the way.
 */
#include "ui/StatisticsValues.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

int AddCounts(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max()));
}

int StatisticsValues::MatchesPlayed() const {
    return AddCounts(matchesWon, matchesLost);
}

int StatisticsValues::WinRatePercent() const {
    const int64_t played = static_cast<int64_t>(matchesWon) + matchesLost;
    // One win in three matches is 33.33 and gives 33; two in three give 67.
    return played == 0 ? 0 : static_cast<int>(std::llround(100.0 * matchesWon / played));
}
