#pragma once
// The player's record as values: the counts of one record, and which records are kept. The
// statistics window shows them; the application's statistics count and keep them.

struct StatisticsValues {
    int matchesWon = 0;
    int matchesLost = 0;
    int currentStreak = 0; // matches won in a row, up to the last one
    int bestStreak = 0;
    int roundsWon = 0; // as the end-of-round window tells it: equal counts are the player's
    int roundsLost = 0;
    int bestRoundScore = 0; // the most points the player scored in one round
    int diamondsEarned = 0;
    int hintsUsed = 0; // hints shown at the player's asking

    int MatchesPlayed() const;
    // Matches won in hundredths of those played, rounded to the nearest; 0 before any match.
    int WinRatePercent() const;
    friend bool operator==(const StatisticsValues&, const StatisticsValues&) = default;
};

// Each count stops at the largest whole number rather than wrap round to a negative one.
int AddCounts(int a, int b);

// The records kept: the one over all matches, then one per rule set and level.
enum class RecordKind : int {
    ALL = 0,
    CLASSIC_NORMAL,
    CLASSIC_HARD,
    BLOCK_NORMAL,
    BLOCK_HARD,
    FIVES_NORMAL,
    FIVES_HARD
};
constexpr int kRecordKinds = 7;
