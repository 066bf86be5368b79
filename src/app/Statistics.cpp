/*
 * Keeps the counts of rounds, matches and hints in memory over a preference store: one set for all
 * play and one for each pairing of rule set and opponent level. Load reads them, lowers values
 * that contradict each other and restores the mark of the round counted last. Record adds a round
 * to two sets, replaces the mark and saves all of it together; the mark is what stops the same
 * round id from counting twice in a row. Load has to come before Record or CountHint, since a save
 * writes every count from memory over the stored ones.
 */
#include "app/Statistics.h"
#include "round/RoundId.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <variant>

namespace {

using Field = int StatisticsValues::*;
// Loading, saving, HoldsKind and OwnsKey all walk this table, so a counter missing from it is
// neither stored nor recognised. The names are keys in players' files: renaming one loses its
// stored count.
constexpr std::array<std::pair<const char*, Field>, 9> kFields{{
    {Statistics::kMatchesWon, &StatisticsValues::matchesWon},
    {Statistics::kMatchesLost, &StatisticsValues::matchesLost},
    {Statistics::kCurrentStreak, &StatisticsValues::currentStreak},
    {Statistics::kBestStreak, &StatisticsValues::bestStreak},
    {Statistics::kRoundsWon, &StatisticsValues::roundsWon},
    {Statistics::kRoundsLost, &StatisticsValues::roundsLost},
    {Statistics::kBestRoundScore, &StatisticsValues::bestRoundScore},
    {Statistics::kDiamondsEarned, &StatisticsValues::diamondsEarned},
    {Statistics::kHintsUsed, &StatisticsValues::hintsUsed},
}};

constexpr const char* kMarkId = "round_id";
constexpr const char* kMarkRound = "round";
constexpr const char* kMarkMyTotal = "my_total";
constexpr const char* kMarkOppTotal = "opp_total";
constexpr const char* kMarkOver = "match_over";
constexpr const char* kMarkWon = "match_won";
constexpr const char* kMarkDiamonds = "diamonds";
// OwnsKey accepts a mark only when it is listed here, so a mark added to Save and LoadMarks
// belongs here too.
constexpr std::array<const char*, 7> kMarks{kMarkId,   kMarkRound, kMarkMyTotal, kMarkOppTotal,
                                            kMarkOver, kMarkWon,   kMarkDiamonds};

std::string Mark(const char* name) {
    return std::string(Statistics::kLastCounted) + name;
}

// Far beyond any match: a total above it is no total a match reaches.
constexpr int kMostPoints = 1 << 20;

// Widened before multiplying: 100,000 matches at a prize of 50,000 make 5,000,000,000, which a
// 32-bit int cannot hold.
int64_t Times(int a, int b) {
    return static_cast<int64_t>(a) * b;
}

} // namespace

RecordKind KindOf(GameMode mode, OpponentLevel level) {
    const bool hard = level == OpponentLevel::HARD;
    switch (mode) {
    case GameMode::BLOCKED:
        return hard ? RecordKind::BLOCK_HARD : RecordKind::BLOCK_NORMAL;
    case GameMode::FIVES:
        return hard ? RecordKind::FIVES_HARD : RecordKind::FIVES_NORMAL;
    case GameMode::CLASSIC:
        break;
    }
    return hard ? RecordKind::CLASSIC_HARD : RecordKind::CLASSIC_NORMAL;
}

// ALL has no prefix, so its keys are the bare field names. The other prefixes end in a dot and are
// part of the stored keys.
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
    case RecordKind::FIVES_NORMAL:
        return "fives_normal.";
    case RecordKind::FIVES_HARD:
        return "fives_hard.";
    }
    return "";
}

// Works on its own copy of the values. With a current and best streak of 4, a won match makes both
// 5; a lost one then sets the current streak to 0 and leaves the best at 5. A round that does not
// end its match changes only the round count and the best score.
StatisticsValues AfterRound(StatisticsValues v, const RoundResult& round) {
    int& rounds = round.won ? v.roundsWon : v.roundsLost;
    rounds = AddCounts(rounds, 1);
    v.bestRoundScore = std::max(v.bestRoundScore, round.points);
    if (!round.matchOver) {
        return v;
    }
    if (round.matchWon) {
        v.matchesWon = AddCounts(v.matchesWon, 1);
        v.currentStreak = AddCounts(v.currentStreak, 1);
        v.bestStreak = std::max(v.bestStreak, v.currentStreak);
        v.diamondsEarned = AddCounts(v.diamondsEarned, std::max(round.diamonds, 0));
    } else {
        v.matchesLost = AddCounts(v.matchesLost, 1);
        v.currentStreak = 0;
    }
    return v;
}

// ALL takes the All Fives limit because it holds the rounds of every rule set, those included.
int Statistics::MostRoundPoints(RecordKind kind) {
    const bool fives = kind == RecordKind::ALL || kind == RecordKind::FIVES_NORMAL ||
                       kind == RecordKind::FIVES_HARD;
    return fives ? kMostFivesRoundPoints : kMostRoundPoints;
}

bool Statistics::HoldsKind(RecordKind kind) const {
    return std::any_of(kFields.begin(), kFields.end(), [&](const auto& field) {
        return store_.HasKey(KindPrefix(kind) + field.first);
    });
}

Statistics::Statistics(engine::PreferenceStore& store, LogFn log, int largestPrize)
    : store_(store), log_(std::move(log)), largestPrize_(std::max(largestPrize, 0)) {}

void Statistics::Report(const std::string& line) const {
    if (log_) {
        log_("statistics: " + line);
    }
}

bool Statistics::OwnsKey(const std::string& key) {
    if (key.starts_with(kLastCounted)) {
        return std::any_of(kMarks.begin(), kMarks.end(),
                           [&](const char* name) { return key == Mark(name); });
    }
    for (int kind = 0; kind < kRecordKinds; ++kind) {
        const std::string prefix = KindPrefix(static_cast<RecordKind>(kind));
        // Tests for prefix plus field name exactly, without building the string. The length check
        // matters: a key with extra text between the prefix and the field name passes both other
        // tests.
        if (key.starts_with(prefix) &&
            std::any_of(kFields.begin(), kFields.end(), [&](const auto& field) {
                return key.size() == prefix.size() + std::strlen(field.first) &&
                       key.ends_with(field.first);
            })) {
            return true;
        }
    }
    return false;
}

namespace {

// One value brought down to the most the game could have counted, and named.
void AtMost(int& value, int64_t most, const std::string& key, const std::string& because,
            const std::function<void(const std::string&)>& report) {
    // The cast cannot overflow, as it is reached only when `most` is below a value that is itself
    // an int.
    if (value > most) {
        report("\"" + key + "\" is " + std::to_string(value) + ", more than play can count " +
               because + "; it reads as " + std::to_string(most));
        value = static_cast<int>(most);
    }
}

// What the file says, brought within what play could have counted.
void Possible(StatisticsValues& v, const std::string& prefix, int mostRoundPoints, int largestPrize,
              const std::function<void(const std::string&)>& report) {
    // The order matters, since each limit rests on a value already lowered. With 3 matches won, a
    // best streak of 10 and a current one of 8, the best becomes 3 and then the current becomes 3;
    // checked the other way round, the current streak would stay at 8.
    AtMost(v.bestStreak, v.matchesWon, prefix + Statistics::kBestStreak,
           "with " + std::to_string(v.matchesWon) + " matches won", report);
    AtMost(v.currentStreak, v.bestStreak, prefix + Statistics::kCurrentStreak,
           "with a best streak of " + std::to_string(v.bestStreak), report);
    const bool anyRound = v.roundsWon > 0 || v.roundsLost > 0;
    AtMost(v.bestRoundScore, anyRound ? mostRoundPoints : 0, prefix + Statistics::kBestRoundScore,
           anyRound ? "in one round" : "before any round", report);
    // With 3 matches won and a largest prize of 50, at most 150 diamonds stand.
    AtMost(v.diamondsEarned, Times(v.matchesWon, largestPrize),
           prefix + Statistics::kDiamondsEarned,
           "with " + std::to_string(v.matchesWon) + " matches won", report);
}

} // namespace

// Reads one record, a round's points up to `mostRoundPoints`; true when the file holds any of
// its names.
bool Statistics::LoadKind(RecordKind kind, int mostRoundPoints) {
    StatisticsValues& v = values_[static_cast<std::size_t>(kind)];
    // Load can run again after an import, and a key the new file lacks must not keep its earlier
    // count.
    v = {};
    bool any = false;
    for (const auto& [name, field] : kFields) {
        const std::string key = KindPrefix(kind) + name;
        const auto it = store_.values().find(key);
        if (it == store_.values().end()) {
            continue;
        }
        // Set before the value is checked: a key with an unusable value still shows that the file
        // held a record.
        any = true;
        const int* value = std::get_if<int>(&it->second);
        if (value == nullptr || *value < 0) {
            Report("\"" + key + "\" is not a whole number of zero or more; it reads as 0");
            continue;
        }
        v.*field = *value;
    }
    // Only the values in memory are corrected here; the store gets them with the next Save.
    Possible(v, KindPrefix(kind), mostRoundPoints, largestPrize_,
             [this](const std::string& l) { Report(l); });
    return any;
}

void Statistics::Load() {
    bool anyKind = false;
    // Settled before any record is read, because it decides which limit on round points ALL is
    // held to.
    for (int kind = 1; kind < kRecordKinds; ++kind) {
        anyKind = anyKind || HoldsKind(static_cast<RecordKind>(kind));
    }
    // A file from before the records by rule set holds Draw games only.
    const bool anyRecord =
        LoadKind(RecordKind::ALL, anyKind ? MostRoundPoints(RecordKind::ALL) : kMostRoundPoints);
    for (int kind = 1; kind < kRecordKinds; ++kind) {
        const auto k = static_cast<RecordKind>(kind);
        LoadKind(k, MostRoundPoints(k));
    }
    // Has to follow the loop, as LoadKind zeroes each record first and would wipe the copy.
    if (!anyKind) {
        values_[static_cast<std::size_t>(RecordKind::CLASSIC_NORMAL)] = values();
    }
    LoadMarks();
    // Needs the marks loaded. RoundCounting reads it to take a scored match on file as counted
    // already instead of counting it again.
    fromBeforeMarks_ = (anyRecord || anyKind) && !last_;
}

// A missing mark reads as `low` and is not reported. Out of range, the nearest bound is used: a
// stored round of 0 reads as 1, and a flag of 5 reads as 1.
int Statistics::MarkInt(const char* name, int low, int high) const {
    const int stored = store_.GetInt(Mark(name), low);
    if (stored < low || stored > high) {
        Report("\"" + Mark(name) + "\" is " + std::to_string(stored) +
               ", which no round leaves; it reads as " +
               std::to_string(std::clamp(stored, low, high)));
    }
    return std::clamp(stored, low, high);
}

void Statistics::LoadMarks() {
    last_.reset();
    if (!store_.HasKey(Mark(kMarkId))) {
        return;
    }
    const std::optional<uint64_t> id = ParseRoundId(store_.GetString(Mark(kMarkId)));
    if (!id) {
        Report("\"" + Mark(kMarkId) + "\" names no round; no round counts as counted");
        return;
    }
    CountedRound c;
    c.id = *id;
    c.round = MarkInt(kMarkRound, 1, kMostPoints);
    c.totals = {MarkInt(kMarkMyTotal, 0, kMostPoints), MarkInt(kMarkOppTotal, 0, kMostPoints)};
    c.matchOver = MarkInt(kMarkOver, 0, 1) == 1;
    // A win stands only for a match that is over, and diamonds only for a win, so PayOwedPrize
    // finds nothing to pay for an unfinished match. The upper bound on the diamonds also limits
    // what it can pay out.
    c.matchWon = c.matchOver && MarkInt(kMarkWon, 0, 1) == 1;
    c.diamonds = c.matchWon ? MarkInt(kMarkDiamonds, 0, largestPrize_) : 0;
    last_ = c;
}

bool Statistics::Record(const RoundResult& round) {
    if (round.roundId && last_ && last_->id == *round.roundId) {
        Report("round " + std::to_string(round.round) +
               " was counted already; it is not "
               "counted again");
        // A repeat reports whether the last save landed, so SettleRound does not drop the match
        // file while the count exists only in memory.
        return !unsaved_;
    }
    // An All Fives round against the hard opponent, for example, goes into ALL and FIVES_HARD.
    for (const RecordKind kind : {RecordKind::ALL, KindOf(round.mode, round.level)}) {
        auto& v = values_[static_cast<std::size_t>(kind)];
        v = AfterRound(v, round);
    }
    // Set before Save, so that the counts and the mark reach the file in one write; apart, a run
    // ending between them could count the round twice or not at all. A round without an id leaves
    // the earlier mark in place.
    if (round.roundId) {
        last_ = CountedRound{*round.roundId,
                             round.round,
                             round.totals,
                             round.matchOver,
                             round.matchOver && round.matchWon,
                             round.matchOver && round.matchWon ? std::max(round.diamonds, 0) : 0};
    }
    return Save();
}

bool Statistics::CountHint(GameMode mode, OpponentLevel level) {
    for (const RecordKind kind : {RecordKind::ALL, KindOf(mode, level)}) {
        int& hints = values_[static_cast<std::size_t>(kind)].hintsUsed;
        hints = AddCounts(hints, 1);
    }
    return Save();
}

// Everything in the file goes, records kept under other names included; the marks of what
// was counted stay, or the round counted last could be counted again.
void Statistics::Reset() {
    for (auto it = store_.values().begin(); it != store_.values().end();) {
        // The key is copied and the iterator moved on before the deletion, since erasing an entry
        // invalidates an iterator that stands on it.
        const std::string key = (it++)->first;
        if (!key.starts_with(kLastCounted)) {
            store_.DeleteKey(key);
        }
    }
    // `last_` is left alone, so this Save writes zero counts together with the unchanged mark.
    values_ = {};
    Save();
}

// Writes every count of every kind, not just what changed, so a save that lands also carries
// whatever earlier failed saves left in memory.
bool Statistics::Save() {
    for (int kind = 0; kind < kRecordKinds; ++kind) {
        const StatisticsValues& v = values_[static_cast<std::size_t>(kind)];
        for (const auto& [name, field] : kFields) {
            store_.SetInt(KindPrefix(static_cast<RecordKind>(kind)) + name, v.*field);
        }
    }
    // With no round known as counted, the marks in the store are left as they are.
    if (last_) {
        store_.SetString(Mark(kMarkId), RoundIdText(last_->id));
        store_.SetInt(Mark(kMarkRound), last_->round);
        store_.SetInt(Mark(kMarkMyTotal), last_->totals[0]);
        store_.SetInt(Mark(kMarkOppTotal), last_->totals[1]);
        store_.SetInt(Mark(kMarkOver), last_->matchOver ? 1 : 0);
        store_.SetInt(Mark(kMarkWon), last_->matchWon ? 1 : 0);
        store_.SetInt(Mark(kMarkDiamonds), last_->diamonds);
    }
    unsaved_ = !store_.Save();
    return !unsaved_;
}
