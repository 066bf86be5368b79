#include "app/Statistics.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <variant>

namespace {

// Each count stops at the largest whole number rather than wrap round to a negative one.
int Add(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max()));
}

using Field = int StatisticsValues::*;
constexpr std::array<std::pair<const char*, Field>, 8> kFields{{
    {Statistics::kMatchesWon, &StatisticsValues::matchesWon},
    {Statistics::kMatchesLost, &StatisticsValues::matchesLost},
    {Statistics::kCurrentStreak, &StatisticsValues::currentStreak},
    {Statistics::kBestStreak, &StatisticsValues::bestStreak},
    {Statistics::kRoundsWon, &StatisticsValues::roundsWon},
    {Statistics::kRoundsLost, &StatisticsValues::roundsLost},
    {Statistics::kBestRoundScore, &StatisticsValues::bestRoundScore},
    {Statistics::kDiamondsEarned, &StatisticsValues::diamondsEarned},
}};

} // namespace

int StatisticsValues::MatchesPlayed() const {
    return Add(matchesWon, matchesLost);
}

int StatisticsValues::WinRatePercent() const {
    const int64_t played = static_cast<int64_t>(matchesWon) + matchesLost;
    return played == 0 ? 0 : static_cast<int>(std::llround(100.0 * matchesWon / played));
}

StatisticsValues AfterRound(StatisticsValues v, const RoundResult& round) {
    int& rounds = round.won ? v.roundsWon : v.roundsLost;
    rounds = Add(rounds, 1);
    v.bestRoundScore = std::max(v.bestRoundScore, round.points);
    if (!round.matchOver) {
        return v;
    }
    if (round.matchWon) {
        v.matchesWon = Add(v.matchesWon, 1);
        v.currentStreak = Add(v.currentStreak, 1);
        v.bestStreak = std::max(v.bestStreak, v.currentStreak);
        v.diamondsEarned = Add(v.diamondsEarned, std::max(round.diamonds, 0));
    } else {
        v.matchesLost = Add(v.matchesLost, 1);
        v.currentStreak = 0;
    }
    return v;
}

Statistics::Statistics(engine::PreferenceStore& store, LogFn log)
    : store_(store), log_(std::move(log)) {}

void Statistics::Load() {
    values_ = {};
    for (const auto& [key, field] : kFields) {
        const auto it = store_.values().find(key);
        if (it == store_.values().end()) {
            continue;
        }
        const int* value = std::get_if<int>(&it->second);
        if (value == nullptr || *value < 0) {
            if (log_) {
                log_(std::string("statistics: \"") + key +
                     "\" is not a whole number of zero or more; it reads as 0");
            }
            continue;
        }
        values_.*field = *value;
    }
}

void Statistics::Record(const RoundResult& round) {
    values_ = AfterRound(values_, round);
    Save();
}

// Everything in the file goes, records kept under other names included.
void Statistics::Reset() {
    while (!store_.values().empty()) {
        store_.DeleteKey(store_.values().begin()->first);
    }
    values_ = {};
    Save();
}

void Statistics::Save() {
    for (const auto& [key, field] : kFields) {
        store_.SetInt(key, values_.*field);
    }
    store_.Save();
}
