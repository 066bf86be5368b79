#pragma once
// The player's record over all matches, kept in its own store (stats.json in the data folder,
// beside the preferences and under the same rules: atomic saves, the folder's lock, a size cap,
// a damaged file moved aside). The game counts it when a round ends and when a match ends, and
// saves it at once. The file is one JSON object of whole numbers under the names below, the
// record over all matches; each rule set and level has its own record beside it, under the same
// names behind its prefix ("block_hard.matches_won"). Beside them, under "last_counted."
// names, the round counted last and what it left, so that no round is counted twice.
#include "engine/Prefs.h"
#include "round/MatchRules.h"
#include "ui/StatisticsValues.h"
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// What a round's end adds.
struct RoundResult {
    int points = 0; // scored by the player
    bool won = false;
    bool matchOver = false;
    bool matchWon = false;
    int diamonds = 0; // earned by the match
    GameMode mode = GameMode::CLASSIC;
    OpponentLevel level = OpponentLevel::NORMAL;
    // The round's name (RoundId) and the standing it left; none counts it whatever was counted.
    std::optional<uint64_t> roundId{};
    int round = 0;
    std::array<int32_t, 2> totals{0, 0};
};

// The round counted last and what it left: its match's totals, whether it ended the match and
// who won, and the diamonds the match earned. Bookkeeping, not statistics: a reset keeps it.
struct CountedRound {
    uint64_t id = 0;
    int round = 0;
    std::array<int32_t, 2> totals{0, 0};
    bool matchOver = false;
    bool matchWon = false;
    int diamonds = 0;
    friend bool operator==(const CountedRound&, const CountedRound&) = default;
};

RecordKind KindOf(GameMode mode, OpponentLevel level);
// The prefix of a kind's names in the file; empty for the record over all matches.
std::string KindPrefix(RecordKind kind);

StatisticsValues AfterRound(StatisticsValues values, const RoundResult& round);

class Statistics {
public:
    static constexpr const char* kMatchesWon = "matches_won";
    static constexpr const char* kMatchesLost = "matches_lost";
    static constexpr const char* kCurrentStreak = "current_streak";
    static constexpr const char* kBestStreak = "best_streak";
    static constexpr const char* kRoundsWon = "rounds_won";
    static constexpr const char* kRoundsLost = "rounds_lost";
    static constexpr const char* kBestRoundScore = "best_round_score";
    static constexpr const char* kDiamondsEarned = "diamonds_earned";
    static constexpr const char* kHintsUsed = "hints_used"; // a file from before hints has none
    static constexpr const char* kLastCounted = "last_counted."; // the prefix of the marks

    // The most points one round can give a side: the tiles left in the other's hand, its seven
    // and, in the draw game, the whole stock.
    static constexpr int kMostRoundPoints = 21;
    // In All Fives: the plays' points, at most 20 a play (the ends a double 4 and a double 6)
    // over the 21 tiles a side can lay, and the round's end, the other hand's pips rounded to
    // 5, at most the set's 168, so 170.
    static constexpr int kMostFivesRoundPoints = 21 * 20 + 170;
    // The most a record of this kind can hold as one round's points.
    static int MostRoundPoints(RecordKind kind);

    using LogFn = std::function<void(const std::string&)>;
    // `largestPrize`: the most diamonds one won match earns.
    Statistics(engine::PreferenceStore& store, LogFn log, int largestPrize = 2);

    // A value that is missing, not a whole number or below zero reads as 0, and one no play
    // could have counted (a streak longer than the matches won, a round score above what a
    // round gives) as the nearest one it could; each is named in the log. The store has been
    // loaded by whoever opened the data folder. A file kept before the records by rule set and
    // level has only the record over all matches: every one of them was a Draw game at Normal,
    // so that record is theirs too.
    void Load();
    const StatisticsValues& values(RecordKind kind = RecordKind::ALL) const {
        return values_[static_cast<std::size_t>(kind)];
    }
    // Counts the round and saves, unless its id is the one counted last. True when the file
    // holds the count: saved now, or counted and saved before.
    bool Record(const RoundResult& round);
    // A hint shown in a match under `mode` and `level`: counted and saved; true when it landed.
    bool CountHint(GameMode mode, OpponentLevel level);
    // The record and its marks written again; true when they landed.
    bool Save();
    // Every record to zero; the marks stay.
    void Reset();
    const std::optional<CountedRound>& lastCounted() const { return last_; }
    // The file holds records from a build that kept no marks.
    bool FromBeforeMarks() const { return fromBeforeMarks_; }
    // Names this class writes; any other may be dropped to keep the file under its cap.
    static bool OwnsKey(const std::string& key);

private:
    bool LoadKind(RecordKind kind, int mostRoundPoints);
    bool HoldsKind(RecordKind kind) const;
    void LoadMarks();
    int MarkInt(const char* name, int low, int high) const;
    void Report(const std::string& line) const;
    engine::PreferenceStore& store_;
    LogFn log_;
    int largestPrize_;
    std::array<StatisticsValues, kRecordKinds> values_;
    std::optional<CountedRound> last_;
    bool fromBeforeMarks_ = false;
    bool unsaved_ = false; // the last save did not land
};
