/*
 * Keeps five records of the same eight counts in memory and mirrors them in the preference store.
 * AfterRound works out the new counts without touching the store; Record applies it to the overall
 * record and to the one for the round's rule set and level, then saves. One table pairs each
 * stored name with its member, and both loading and saving walk it, so the two cannot disagree
 * about names. Load has to come before Record, since each save overwrites every name with what is
 * in memory.
 */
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
    // The sum is taken in 64 bits because an int addition would overflow before it could be
    // capped.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max()));
}

using Field = int StatisticsValues::*;
// A new count needs a row here, or it is neither read nor written; the array size must grow with
// it.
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

RecordKind KindOf(GameMode mode, OpponentLevel level) {
    // Relies on the order of RecordKind: BLOCKED at HARD gives 1 + 2 + 1 = 4, which is BLOCK_HARD.
    // Reordering the enum would mix up the records.
    const int kind = 1 + (mode == GameMode::BLOCKED ? 2 : 0) + (level == OpponentLevel::HARD);
    return static_cast<RecordKind>(kind);
}

std::string KindPrefix(RecordKind kind) {
    switch (kind) {
    case RecordKind::ALL:
        return "";
    case RecordKind::CLASSIC_NORMAL:
        return "classic_normal.";
    case RecordKind::CLASSIC_HARD:
        return "classic_hard.";
    case RecordKind::BLOCK_NORMAL:
        return "block_normal.";
    case RecordKind::BLOCK_HARD:
        return "block_hard.";
    }
    return "";
}

int StatisticsValues::MatchesPlayed() const {
    return Add(matchesWon, matchesLost);
}

int StatisticsValues::WinRatePercent() const {
    // Widened so that two large counts cannot overflow; 2 won and 1 lost gives 66.67, rounded to
    // 67.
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
        // Must follow the streak's own increase, so that a record run counts the match just won.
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

// Reads one record; true when the file holds any of its names.
bool Statistics::LoadKind(RecordKind kind) {
    StatisticsValues& v = values_[static_cast<std::size_t>(kind)];
    // Cleared first, so names absent from the store read as 0 even when loading again.
    v = {};
    bool any = false;
    for (const auto& [name, field] : kFields) {
        const std::string key = KindPrefix(kind) + name;
        const auto it = store_.values().find(key);
        if (it == store_.values().end()) {
            continue;
        }
        any = true;
        // Null when the stored value is of another type than int.
        const int* value = std::get_if<int>(&it->second);
        if (value == nullptr || *value < 0) {
            if (log_) {
                log_("statistics: \"" + key +
                     "\" is not a whole number of zero or more; it reads as 0");
            }
            continue;
        }
        v.*field = *value;
    }
    return any;
}

void Statistics::Load() {
    LoadKind(RecordKind::ALL);
    bool anyKind = false;
    for (int kind = 1; kind < kRecordKinds; ++kind) {
        // LoadKind stands left of the ||; the other way round, the first record found would stop
        // the later ones from being read.
        anyKind = LoadKind(static_cast<RecordKind>(kind)) || anyKind;
    }
    if (!anyKind) {
        // The copy lives in memory until the next Save, which writes all the prefixed names, so
        // later loads no longer come here.
        values_[static_cast<std::size_t>(RecordKind::CLASSIC_NORMAL)] = values();
    }
}

void Statistics::Record(const RoundResult& round) {
    for (const RecordKind kind : {RecordKind::ALL, KindOf(round.mode, round.level)}) {
        auto& v = values_[static_cast<std::size_t>(kind)];
        v = AfterRound(v, round);
    }
    Save();
}

// Everything in the file goes, records kept under other names included.
void Statistics::Reset() {
    while (!store_.values().empty()) {
        // The first key is looked up afresh on each pass, so no iterator is held across a
        // deletion.
        store_.DeleteKey(store_.values().begin()->first);
    }
    values_ = {};
    // Writes zeros under all forty names, so the store is not left empty.
    Save();
}

void Statistics::Save() {
    for (int kind = 0; kind < kRecordKinds; ++kind) {
        const StatisticsValues& v = values_[static_cast<std::size_t>(kind)];
        for (const auto& [name, field] : kFields) {
            store_.SetInt(KindPrefix(static_cast<RecordKind>(kind)) + name, v.*field);
        }
    }
    store_.Save();
}
