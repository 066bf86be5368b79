#pragma once
// The player's record over all matches, kept in its own store (stats.json in the data folder,
// beside the preferences and under the same rules: atomic saves, the folder's lock, a size cap,
// a damaged file moved aside). The game counts it when a round ends and when a match ends, and
// saves it at once. The file is one JSON object of whole numbers under the names below; records
// kept later for a rule set or a level go under names of their own beside these.
#include "engine/Prefs.h"
#include <functional>
#include <string>

struct StatisticsValues {
    int matchesWon = 0;
    int matchesLost = 0;
    int currentStreak = 0; // matches won in a row, up to the last one
    int bestStreak = 0;
    int roundsWon = 0; // as the end-of-round window tells it: equal counts are the player's
    int roundsLost = 0;
    int bestRoundScore = 0; // the most points the player scored in one round
    int diamondsEarned = 0;

    int MatchesPlayed() const;
    // Matches won in hundredths of those played, rounded to the nearest; 0 before any match.
    int WinRatePercent() const;
    friend bool operator==(const StatisticsValues&, const StatisticsValues&) = default;
};

// What a round's end adds.
struct RoundResult {
    int points = 0; // scored by the player
    bool won = false;
    bool matchOver = false;
    bool matchWon = false;
    int diamonds = 0; // earned by the match
};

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

    using LogFn = std::function<void(const std::string&)>;
    Statistics(engine::PreferenceStore& store, LogFn log);

    // A value that is missing, not a whole number or below zero reads as 0 (and is named in
    // the log); the store has been loaded by whoever opened the data folder.
    void Load();
    const StatisticsValues& values() const { return values_; }
    void Record(const RoundResult& round);
    void Reset();

private:
    void Save();
    engine::PreferenceStore& store_;
    LogFn log_;
    StatisticsValues values_;
};
