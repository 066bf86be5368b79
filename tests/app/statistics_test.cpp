// The player's record: what each round's end adds, how the file is read, and a reset.
#include "app/Statistics.h"
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

// Checks how a player's record is counted, repaired on loading and written back. Rounds go through
// the plain function AfterRound or through Record, which adds them to the record of their rule set
// and level and to the one over all, then saves. The loading tests fill a PreferenceStore first,
// call Load and compare the values and often the lines sent to the log callback. A second
// Statistics over the same store stands for a restart, as it sees what was written there and
// nothing held in memory. Every store is local to its test, so no state passes between them.
constexpr int kMax = std::numeric_limits<int>::max();

// The cases fill these by position, so the order of the members in StatisticsValues and
// RoundResult matters: swapping two of the same type would still compile and compare the wrong
// counts. A round reads as score, round won, match over, match won, diamonds. Members left out,
// such as the mode, take their defaults.
struct RoundCase {
    const char* what;
    StatisticsValues before;
    RoundResult round;
    StatisticsValues after;
};

} // namespace

// AfterRound takes the old values and returns the new ones, so no store is needed. In the won
// match, {2, 1, 2, 2, 9, 7, 4, 4} and a round of 6 points with 2 diamonds give 3 matches won, both
// streaks at 3, 10 rounds won, a best score of 6 instead of 4 and 4 + 2 = 6 diamonds.
TEST(Statistics, WhatARoundsEndAdds) {
    // matchesWon, matchesLost, currentStreak, bestStreak, roundsWon, roundsLost,
    // bestRoundScore, diamondsEarned
    const std::vector<RoundCase> cases{
        {"a round won in a match that goes on",
         {},
         {3, true, false, false, 0},
         {0, 0, 0, 0, 1, 0, 3, 0}},
        {"a round lost keeps the best score",
         {0, 0, 0, 0, 1, 0, 5, 0},
         {2, false, false, false, 0},
         {0, 0, 0, 0, 1, 1, 5, 0}},
        {"a won match carries the streak and its diamonds",
         {2, 1, 2, 2, 9, 7, 4, 4},
         {6, true, true, true, 2},
         {3, 1, 3, 3, 10, 7, 6, 6}},
        {"a lost match ends the streak, the best stays",
         {3, 1, 3, 3, 10, 7, 6, 6},
         {0, false, true, false, 0},
         {3, 2, 0, 3, 10, 8, 6, 6}},
        {"a match won on a round shown as lost",
         {},
         {1, false, true, true, 2},
         {1, 0, 1, 1, 0, 1, 1, 2}},
        {"counts stop at the largest number instead of wrapping",
         {kMax, 0, kMax, kMax, kMax, 0, 0, kMax},
         {1, true, true, true, 2},
         {kMax, 0, kMax, kMax, kMax, 0, 1, kMax}},
    };
    // Round and match are counted apart: a match won on a round marked as lost adds to matchesWon
    // and to roundsLost. In the last case one more would overflow a signed int, so the full counts
    // stay at kMax. The best score is a maximum and not a sum, and still rises from 0 to 1.
    for (const RoundCase& c : cases) {
        EXPECT_EQ(AfterRound(c.before, c.round), c.after) << c.what;
    }
}

// 1 of 3 is 33.3 and gives 33, 2 of 3 is 66.7 and gives 67. With no match the divisor would be
// zero, so the rate is set to 0. The kMax pair cannot be added up as int without overflow, yet has
// to give 50.
TEST(Statistics, TheWinRateIsRoundedAndNoMatchIsNoRate) {
    struct Case {
        int won, lost, percent;
    };
    for (const Case c :
         {Case{0, 0, 0}, Case{1, 0, 100}, Case{1, 2, 33}, Case{2, 1, 67}, Case{kMax, kMax, 50}}) {
        StatisticsValues v;
        v.matchesWon = c.won;
        v.matchesLost = c.lost;
        EXPECT_EQ(v.WinRatePercent(), c.percent) << c.won << "/" << c.lost;
    }
}

// Three kinds of odd entry: a negative count, text under a number's key, and a fraction, which
// reads as 0 and is not cut down to 2. matchesWon stays at 4 beside no rounds won, so loading does
// not hold matches against rounds.
TEST(Statistics, OddValuesInTheFileReadAsZeroAndAreNamed) {
    engine::PreferenceStore store;
    store.SetInt(Statistics::kMatchesWon, 4);
    store.SetInt(Statistics::kMatchesLost, -3);
    store.SetString(Statistics::kRoundsWon, "many");
    store.SetFloat(Statistics::kBestRoundScore, 2.5f);
    // The callback below keeps a reference to this vector, so it is declared before stats and
    // outlives it.
    std::vector<std::string> log;
    Statistics stats(store, [&](const std::string& line) { log.push_back(line); });
    stats.Load();
    EXPECT_EQ(stats.values().matchesWon, 4);
    EXPECT_EQ(stats.values().matchesLost, 0);
    EXPECT_EQ(stats.values().roundsWon, 0);
    EXPECT_EQ(stats.values().bestRoundScore, 0);
    // One line for each odd entry. The check after it expects matches lost in the first line, so
    // the order in which Load reads the fields matters here.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NE(log[0].find(Statistics::kMatchesLost), std::string::npos) << log[0];
}

TEST(Statistics, EachRecordIsSavedAtOnceBesideWhatOthersKeepThere) {
    engine::PreferenceStore store;
    store.SetInt("CLASSIC.hard.matches_won", 7); // kept by a later version
    Statistics stats(store, {});
    stats.Load();
    stats.Record({4, true, true, true, 2});
    // Setting values in the store and loading them do not count as saves. The one save is
    // Record's, made after it has written its keys.
    EXPECT_EQ(store.SaveCount(), 1);
    EXPECT_EQ(store.GetInt(Statistics::kMatchesWon), 1);
    EXPECT_EQ(store.GetInt(Statistics::kDiamondsEarned), 2);
    EXPECT_EQ(store.GetInt("CLASSIC.hard.matches_won"), 7);
}

// Record runs without a Load before it and counts from zero. Unlike Record, which left the same
// foreign key alone in the test above, Reset removes it from the store.
TEST(Statistics, AResetEmptiesTheWholeRecordAndSavesIt) {
    engine::PreferenceStore store;
    store.SetInt("CLASSIC.hard.matches_won", 7);
    Statistics stats(store, {});
    stats.Record({4, true, true, true, 2});
    stats.Reset();
    EXPECT_EQ(stats.values(), StatisticsValues{});
    EXPECT_EQ(store.SaveCount(), 2);
    EXPECT_FALSE(store.HasKey("CLASSIC.hard.matches_won"));
    // The fallback of -1 tells a stored zero from a missing key: Reset writes its zeros out.
    EXPECT_EQ(store.GetInt(Statistics::kMatchesWon, -1), 0);
}

// Mode and level together choose the record, and the round goes to that one and to ALL. For FIVES
// at HARD, FIVES_HARD and ALL show one match won and the remaining kinds show 0.
TEST(Statistics, EachRuleSetAndLevelKeepsItsOwnRecordBesideTheOneOverAll) {
    struct Case {
        GameMode mode;
        OpponentLevel level;
        RecordKind kind;
        const char* prefix;
    };
    for (const Case c :
         {Case{GameMode::CLASSIC, OpponentLevel::NORMAL, RecordKind::CLASSIC_NORMAL,
               "classic_normal."},
          Case{GameMode::CLASSIC, OpponentLevel::HARD, RecordKind::CLASSIC_HARD, "classic_hard."},
          Case{GameMode::BLOCKED, OpponentLevel::NORMAL, RecordKind::BLOCK_NORMAL, "block_normal."},
          Case{GameMode::BLOCKED, OpponentLevel::HARD, RecordKind::BLOCK_HARD, "block_hard."},
          Case{GameMode::FIVES, OpponentLevel::NORMAL, RecordKind::FIVES_NORMAL, "fives_normal."},
          Case{GameMode::FIVES, OpponentLevel::HARD, RecordKind::FIVES_HARD, "fives_hard."}}) {
        SCOPED_TRACE(c.prefix);
        engine::PreferenceStore store;
        Statistics stats(store, {});
        stats.Load();
        stats.Record({4, true, true, true, 1, c.mode, c.level});
        // Walking through all kinds also catches a round that lands in a neighbour's record. The
        // cast relies on the kinds being numbered from 0 without gaps.
        for (int k = 0; k < kRecordKinds; ++k) {
            const auto kind = static_cast<RecordKind>(k);
            const bool counted = kind == RecordKind::ALL || kind == c.kind;
            EXPECT_EQ(stats.values(kind).matchesWon, counted ? 1 : 0) << k;
        }
        EXPECT_EQ(store.GetInt(std::string(c.prefix) + Statistics::kMatchesWon), 1);
        EXPECT_EQ(store.GetInt(Statistics::kMatchesWon), 1) << "the file an older build reads";

        // Comparing the whole struct after a fresh Load shows a count that was added in memory but
        // not written, or written under another record's prefix.
        Statistics again(store, {});
        again.Load();
        EXPECT_EQ(again.values(c.kind), stats.values(c.kind)) << "read back";
    }
}

// A file kept before All Fives has records by rules but none of its own: they start at zero,
// the others read as they were, and nothing is named in the log.
TEST(Statistics, AFileFromBeforeAllFivesLoadsWithItsRecordsAtZero) {
    engine::PreferenceStore store;
    store.SetInt(Statistics::kMatchesWon, 5);
    store.SetInt(Statistics::kRoundsWon, 30);
    store.SetInt("classic_normal.matches_won", 3);
    store.SetInt("block_hard.matches_won", 2);
    store.SetInt("block_hard.rounds_won", 30);
    std::vector<std::string> log;
    Statistics stats(store, [&](const std::string& line) { log.push_back(line); });
    stats.Load();
    // Calling front() on an empty vector is undefined, but gtest evaluates the streamed message
    // only when the check fails, and then the log has a line.
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(stats.values().matchesWon, 5);
    EXPECT_EQ(stats.values(RecordKind::BLOCK_HARD).matchesWon, 2);
    EXPECT_EQ(stats.values(RecordKind::FIVES_NORMAL), StatisticsValues{});
    EXPECT_EQ(stats.values(RecordKind::FIVES_HARD), StatisticsValues{});
    // Records that hold nothing but zeros are written too. Reading -1 below would mean that the
    // key is missing.
    stats.Save();
    EXPECT_EQ(store.GetInt("fives_hard.matches_won", -1), 0) << "written beside the others";
    EXPECT_TRUE(Statistics::OwnsKey("fives_normal.best_round_score"));
}

// An All Fives round gives far more than the 21 tiles a hand can hold: its best score stays as
// it is in its own record and the one over all games, and is still held to 21 in the others.
TEST(Statistics, ARoundScoreIsHeldToWhatItsGameCanGive) {
    struct Case {
        const char* prefix;
        int stored;
        int read;
    };
    // 590 passes and 591 comes down to 590, which is the limit of the All Fives records. 45 stands
    // in the record over all, as an All Fives round may have put it there, while under
    // classic_hard. it drops to 21.
    for (const Case& c : {Case{"fives_hard.", 45, 45}, Case{"fives_normal.", 590, 590},
                          Case{"fives_normal.", 591, 590}, Case{"", 45, 45},
                          Case{"classic_hard.", 45, 21}, Case{"block_normal.", 22, 21}}) {
        SCOPED_TRACE(std::string(c.prefix) + std::to_string(c.stored));
        engine::PreferenceStore store;
        // Without any key by rules Load would take this for a file with a single record and copy
        // the one over all to CLASSIC_NORMAL, which would disturb the case that stores its score
        // there.
        store.SetInt("fives_hard.rounds_won", 1); // a file with records by rules
        // A best score needs a round beside it. Otherwise Load would bring it down to 0 for that
        // reason and hide the limit under test.
        store.SetInt(std::string(c.prefix) + Statistics::kRoundsWon, 1);
        store.SetInt(std::string(c.prefix) + Statistics::kBestRoundScore, c.stored);
        std::vector<std::string> log;
        Statistics stats(store, [&](const std::string& line) { log.push_back(line); });
        stats.Load();
        // No score reads as negative, so a prefix that matches no kind fails the check below.
        int read = -1;
        for (int k = 0; k < kRecordKinds; ++k) {
            const auto kind = static_cast<RecordKind>(k);
            if (KindPrefix(kind) == c.prefix) {
                read = stats.values(kind).bestRoundScore;
            }
        }
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(log.size(), c.read == c.stored ? 0u : 1u);
    }
}

// With no keys by rules in the file, Load copies the record over all to CLASSIC_NORMAL and leaves
// BLOCK_HARD at zero.
TEST(Statistics, AFileFromBeforeTheRecordsByRulesIsTheDrawGameAtNormal) {
    engine::PreferenceStore store; // all it knew was one record
    store.SetInt(Statistics::kMatchesWon, 3);
    store.SetInt(Statistics::kRoundsWon, 20);
    store.SetInt(Statistics::kBestRoundScore, 5);
    Statistics stats(store, {});
    stats.Load();
    EXPECT_EQ(stats.values(RecordKind::CLASSIC_NORMAL), stats.values());
    EXPECT_EQ(stats.values(RecordKind::CLASSIC_NORMAL).matchesWon, 3);
    EXPECT_EQ(stats.values(RecordKind::BLOCK_HARD), StatisticsValues{});

    // The round brings the count over all from 20 to 21 while the copied record stays at 20. That
    // copy is written as well, and such keys in the file stop the next Load from copying again.
    stats.Record({2, true, false, false, 0, GameMode::BLOCKED, OpponentLevel::HARD});
    EXPECT_EQ(store.GetInt(Statistics::kRoundsWon), 21);
    EXPECT_EQ(store.GetInt("classic_normal.rounds_won"), 20) << "kept in the file from now on";
    EXPECT_EQ(store.GetInt("block_hard.rounds_won"), 1);

    // Once the file has records by rules, the one over all is no longer copied: matches an
    // older build played since count only there.
    store.SetInt(Statistics::kMatchesWon, 9);
    Statistics later(store, {});
    later.Load();
    EXPECT_EQ(later.values().matchesWon, 9);
    EXPECT_EQ(later.values(RecordKind::CLASSIC_NORMAL).matchesWon, 3);
}

// Load holds the fields against each other: streaks against the matches won, the best score
// against the rounds played, and diamonds against 2 for a match won. With 3 wins, a best streak of
// 9 and a current one of 7 both become 3, which makes two lines. With 2 wins, 5 diamonds become 4,
// which makes one.
TEST(Statistics, ValuesNoPlayCouldCountReadAsTheNearestItCouldEachNamed) {
    struct Case {
        const char* what;
        // Fields not listed here are missing from the store and read as zero without a log line.
        std::vector<std::pair<const char*, int>> file;
        StatisticsValues expected;
        size_t lines;
    };
    // matchesWon, matchesLost, currentStreak, bestStreak, roundsWon, roundsLost,
    // bestRoundScore, diamondsEarned
    const std::vector<Case> cases{
        {"a streak of 50 with no match played", {{Statistics::kCurrentStreak, 50}}, {}, 1},
        {"a best streak longer than the matches won, and the current one with it",
         {{Statistics::kMatchesWon, 3},
          {Statistics::kBestStreak, 9},
          {Statistics::kCurrentStreak, 7},
          {Statistics::kRoundsWon, 30}},
         {3, 0, 3, 3, 30, 0, 0, 0},
         2},
        {"a round score above the 21 tiles a hand can hold",
         {{Statistics::kRoundsWon, 4}, {Statistics::kBestRoundScore, 22}},
         {0, 0, 0, 0, 4, 0, 21, 0},
         1},
        {"a round score before any round", {{Statistics::kBestRoundScore, 5}}, {}, 1},
        {"more diamonds than the matches won could earn",
         {{Statistics::kMatchesWon, 2},
          {Statistics::kBestStreak, 1},
          {Statistics::kRoundsWon, 9},
          {Statistics::kDiamondsEarned, 5}},
         {2, 0, 0, 1, 9, 0, 0, 4},
         1},
        {"a record play could leave is left as it is",
         {{Statistics::kMatchesWon, 2},
          {Statistics::kMatchesLost, 1},
          {Statistics::kCurrentStreak, 1},
          {Statistics::kBestStreak, 2},
          {Statistics::kRoundsWon, 20},
          {Statistics::kRoundsLost, 11},
          {Statistics::kBestRoundScore, 21},
          {Statistics::kDiamondsEarned, 4}},
         {2, 1, 1, 2, 20, 11, 21, 4},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PreferenceStore store;
        for (const auto& [key, value] : c.file) {
            store.SetInt(key, value);
        }
        store.SetString("someone.else", "kept"); // the rest of the file loads as it is
        std::vector<std::string> log;
        Statistics stats(store, [&](const std::string& line) { log.push_back(line); });
        stats.Load();
        EXPECT_EQ(stats.values(), c.expected);
        EXPECT_EQ(stats.values(RecordKind::CLASSIC_NORMAL), c.expected) << "the older file's";
        // Once for the record over all matches; the Draw game's at Normal is a copy of it.
        EXPECT_EQ(log.size(), c.lines) << (log.empty() ? "" : log.front());
        EXPECT_EQ(store.GetString("someone.else"), "kept");
    }
}

namespace {

// Makes a round inside a match that goes on, with the id by which Record knows a repeat. In totals
// the second number is the opponent's. The score of 3 or 1 is not derived from them.
RoundResult Round(uint64_t id, int round, std::array<int32_t, 2> totals, bool won = true) {
    RoundResult r{won ? 3 : 1, won, false, false, 0};
    r.roundId = id;
    r.round = round;
    r.totals = totals;
    return r;
}

} // namespace

// Record returns true for the repeat as well: the result says that the file holds the round, not
// that it was counted by this call. A caller may hand in the same round again and roundsWon stays
// at 1.
TEST(Statistics, ARoundIsCountedOnceForItsIdAndTheMarkGoesWithTheFile) {
    engine::PreferenceStore store;
    Statistics stats(store, {});
    stats.Load();
    EXPECT_FALSE(stats.lastCounted());
    EXPECT_TRUE(stats.Record(Round(0xabc, 1, {3, 1})));
    EXPECT_TRUE(stats.Record(Round(0xabc, 1, {3, 1}))) << "the file holds it already";
    EXPECT_EQ(stats.values().roundsWon, 1) << "not counted twice";
    EXPECT_TRUE(stats.Record(Round(0xdef, 2, {4, 7}, false)));
    EXPECT_EQ(stats.values().roundsLost, 1);
    // The id is stored as text of 16 hexadecimal digits with leading zeros, which has room for all
    // 64 bits; an int entry would not.
    EXPECT_EQ(store.GetString("last_counted.round_id"), "0000000000000def");
    EXPECT_EQ(store.GetInt("last_counted.opp_total"), 7);

    // The new object did not count the round itself and can know it only from the mark in the
    // file. Without that mark, roundsLost would become 2.
    Statistics again(store, {});
    again.Load();
    ASSERT_TRUE(again.lastCounted());
    EXPECT_EQ(*again.lastCounted(), (CountedRound{0xdef, 2, {4, 7}, false, false, 0}));
    again.Record(Round(0xdef, 2, {4, 7}, false));
    EXPECT_EQ(again.values().roundsLost, 1) << "nor after a restart";
    EXPECT_FALSE(again.FromBeforeMarks());
}

// Rounds won with no mark beside them are what FromBeforeMarks goes by. A mark that is present but
// unreadable is dropped with one log line instead of being taken for some round.
TEST(Statistics, MarksThatNameNoRoundAreLetGoAndAFileWithoutThemIsAnOlderBuilds) {
    engine::PreferenceStore store;
    store.SetInt(Statistics::kRoundsWon, 3);
    {
        Statistics stats(store, {});
        stats.Load();
        EXPECT_TRUE(stats.FromBeforeMarks());
    }
    store.SetString("last_counted.round_id", "not a round");
    std::vector<std::string> log;
    Statistics stats(store, [&](const std::string& line) { log.push_back(line); });
    stats.Load();
    EXPECT_FALSE(stats.lastCounted());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("names no round"), std::string::npos) << log[0];
    // A mark out of range (a prize larger than any match earns) reads within it.
    store.SetString("last_counted.round_id", "00000000000000ff");
    // The mark becomes that of a match over and won, the kind of round that can bring diamonds, so
    // what is left to correct is the amount: 500 reads as 2.
    store.SetInt("last_counted.match_over", 1);
    store.SetInt("last_counted.match_won", 1);
    store.SetInt("last_counted.diamonds", 500);
    // The same object loads a second time, so Load has to replace what the first call found, here
    // the absent mark.
    stats.Load();
    ASSERT_TRUE(stats.lastCounted());
    EXPECT_EQ(stats.lastCounted()->diamonds, 2);
}

// Reset clears the counts but leaves the mark in the file. If it went too, handing in round 0x77
// again after the restart would bring roundsWon from 0 to 1.
TEST(Statistics, AResetKeepsWhatWasCountedSoTheLastRoundIsNotCountedAgain) {
    engine::PreferenceStore store;
    Statistics stats(store, {});
    stats.Load();
    stats.Record(Round(0x77, 3, {20, 9}));
    stats.Reset();
    EXPECT_EQ(stats.values(), StatisticsValues{});
    EXPECT_EQ(store.GetString("last_counted.round_id"), "0000000000000077");
    Statistics again(store, {});
    again.Load();
    again.Record(Round(0x77, 3, {20, 9}));
    EXPECT_EQ(again.values().roundsWon, 0);
}

// The whole key has to match: a field name, alone or after a known prefix, or last_counted. with a
// field of its own. Comparing just the beginning would let matches_won2 through, and block_hard.
// is a prefix with no field after it.
TEST(Statistics, OnlyItsOwnNamesAreTheRecordsToKeepWhenTheFileIsFull) {
    for (const char* key :
         {"matches_won", "block_hard.best_streak", "classic_normal.diamonds_earned",
          "last_counted.round_id", "last_counted.diamonds"}) {
        EXPECT_TRUE(Statistics::OwnsKey(key)) << key;
    }
    for (const char* key : {"x", "matches_won2", "CLASSIC.hard.matches_won", "last_counted.other",
                            "block_hard.", "classic_normal.matches_won.more"}) {
        EXPECT_FALSE(Statistics::OwnsKey(key)) << key;
    }
}

// CountHint adds to the record of the mode and level and to the one over all, as Record does, but
// counts no round. Two hints for BLOCKED at HARD and one for CLASSIC at NORMAL give 2, 1 and 3
// over all.
TEST(Statistics, HintsAreCountedInTheirRecordAndTheOneOverAllAndSavedAtOnce) {
    engine::PreferenceStore store; // a file from before hints: it has no count of them
    store.SetInt(Statistics::kMatchesWon, 3);
    store.SetInt("block_hard.matches_won", 1);
    std::vector<std::string> lines;
    Statistics stats(store, [&](const std::string& l) { lines.push_back(l); });
    stats.Load();
    EXPECT_EQ(stats.values().hintsUsed, 0);
    EXPECT_TRUE(lines.empty()) << "no count of hints is nothing odd";
    EXPECT_TRUE(stats.CountHint(GameMode::BLOCKED, OpponentLevel::HARD));
    EXPECT_TRUE(stats.CountHint(GameMode::BLOCKED, OpponentLevel::HARD));
    EXPECT_TRUE(stats.CountHint(GameMode::CLASSIC, OpponentLevel::NORMAL));
    EXPECT_EQ(store.SaveCount(), 3) << "each one saved as it is shown";
    EXPECT_EQ(store.GetInt(Statistics::kHintsUsed), 3);
    EXPECT_EQ(store.GetInt("block_hard.hints_used"), 2);
    EXPECT_EQ(store.GetInt("classic_normal.hints_used"), 1);
    EXPECT_EQ(stats.values().matchesWon, 3) << "the rest of the record stays";
    EXPECT_TRUE(Statistics::OwnsKey("block_hard.hints_used"));

    Statistics again(store, {});
    again.Load();
    EXPECT_EQ(again.values().hintsUsed, 3);
    EXPECT_EQ(again.values(RecordKind::BLOCK_HARD).hintsUsed, 2);
    EXPECT_EQ(again.values(RecordKind::BLOCK_NORMAL).hintsUsed, 0);
    again.Reset();
    EXPECT_EQ(again.values().hintsUsed, 0);
}
