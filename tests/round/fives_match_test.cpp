// All Fives through the match value: each play's points in its event and in the totals at once,
// drawing as in the draw game, the round's end by pips, the match ending only at a round's end,
// the opponents the match picks for it, and a fives match saved, read back and continued.
#include "round/FivesChoice.h"
#include "round/Match.h"
#include "round/MatchFile.h"
#include "round/RoundId.h"
#include "round/TileSet.h"
#include "support/SavedMatches.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

static void PrintTo(const RoundScored& e, std::ostream* os) {
    *os << "counts " << e.myCount << "/" << e.oppCount << ", totals " << e.totals[0] << "-"
        << e.totals[1] << (e.playerWins ? ", player wins" : ", opponent wins")
        << (e.blocked ? ", blocked" : "") << (e.matchOver ? ", match over" : "") << ", pips "
        << e.myPips << "/" << e.oppPips << ", points " << e.myPoints << "/" << e.oppPoints;
}

namespace {

constexpr auto F = Branch::FIRST, L = Branch::LEFT, R = Branch::RIGHT;
constexpr auto P = Player::PLAYER;
constexpr auto I = Player::IA;

// A fives round by hand: the board in play order, both hands, the stock's undrawn tiles, whose
// turn it is and the standing.
struct Table {
    std::vector<BoardTile> board;
    std::vector<TilePair> mine, theirs;
    std::vector<TilePair> stock;
    Player turn = P;
    std::array<int32_t, 2> totals{0, 0};
    int target = 100;
    OpponentLevel level = OpponentLevel::NORMAL;
    std::vector<TilePair>& hands(Player side) { return side == P ? mine : theirs; }
};

SavedMatch Saved(const Table& t) {
    SavedMatch m;
    RoundState& r = m.round;
    r.mode = GameMode::FIVES;
    r.totals = t.totals;
    r.hands = {t.mine, t.theirs};
    for (const TilePair& tile : t.stock) {
        r.stock.push_back({tile, false});
    }
    r.turn = t.turn;
    for (const BoardTile& b : t.board) {
        Lay(r, b.tile, b.branch);
    }
    m.places = BoardPlaces(r.board);
    m.target = t.target;
    m.level = t.level;
    return m;
}

Match At(const Table& t) {
    return Match::Resume(Saved(t));
}

// The same with every other tile of the set inside the chain (on the right branch, before its
// end tile, changing neither end), so that the hidden tiles are the opponent's rival's hand.
Match Whole(const Table& t) {
    SavedMatch m = Saved(t);
    TileMask held = MaskOf(t.mine) | MaskOf(t.theirs) | MaskOf(t.stock);
    for (const BoardTile& b : t.board) {
        held |= Bit(TileId(b.tile));
    }
    for (TileMask rest = kAllTiles & ~held; rest; rest &= rest - 1) {
        m.round.board.insert(m.round.board.begin() + 1,
                             {TileOf(std::countr_zero(rest)), Branch::RIGHT});
    }
    return Match::Resume(m);
}

template <class E> std::vector<E> All(const std::vector<MatchEvent>& events) {
    std::vector<E> out;
    for (const MatchEvent& e : events) {
        if (const auto* x = std::get_if<E>(&e)) {
            out.push_back(*x);
        }
    }
    return out;
}

struct PlayCase {
    const char* name;
    std::vector<BoardTile> board;
    TilePair tile;
    Branch end;
    int points;
};

void PrintTo(const PlayCase& c, std::ostream* os) {
    *os << c.name;
}

class FivesPlay : public ::testing::TestWithParam<PlayCase> {};

// The play scores for the side that made it, in its event and in the totals, and the round
// goes on (the other side holds a tile and can draw).
TEST_P(FivesPlay, ScoresAtOnceForTheSideThatPlayed) {
    const PlayCase& c = GetParam();
    for (const Player side : {P, I}) {
        Table t{c.board, {{6, 6}}, {{6, 6}}, {{2, 2}}, side, {20, 30}};
        t.hands(side).insert(t.hands(side).begin(), c.tile);
        Match m = At(t);
        const MoveResult result = m.Submit(side, Play::Of(c.tile, c.end));
        ASSERT_TRUE(result.ok()) << c.name << ": " << RefusalText(result.refusal);
        const std::vector<Played> played = All<Played>(result.events);
        ASSERT_EQ(played.size(), 1u) << c.name;
        EXPECT_EQ(played[0].points, c.points) << c.name;
        std::array<int32_t, 2> totals{20, 30};
        totals[SideIndex(side)] += c.points;
        EXPECT_EQ(m.round().totals, totals) << c.name;
        EXPECT_EQ(m.round().points[SideIndex(side)], c.points) << c.name;
        EXPECT_EQ(m.round().points[SideIndex(Other(side))], 0) << c.name;
        EXPECT_FALSE(m.roundOver()) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, FivesPlay,
    ::testing::Values(
        PlayCase{"a lone tile counts its pips", {}, {2, 3}, F, 5},
        PlayCase{"a lone tile that is no multiple of 5", {}, {1, 3}, F, 0},
        PlayCase{"a lone double counts both halves once", {}, {5, 5}, F, 10},
        PlayCase{"each end its exposed number", {{{3, 5}, F}}, {5, 2}, R, 5},
        PlayCase{"a double laid at an end gives both halves", {{{4, 3}, F}}, {3, 3}, R, 10},
        PlayCase{"a tile beside the first double leaves it an end", {{{5, 5}, F}}, {5, 0}, R, 10},
        PlayCase{"both ends doubles", {{{1, 4}, F}, {{4, 4}, R}}, {1, 1}, L, 10},
        PlayCase{"both ends doubles, no multiple of 5", {{{3, 5}, F}, {{5, 5}, R}}, {3, 3}, L, 0},
        PlayCase{"a double covered counts no more", {{{5, 5}, F}, {{5, 1}, L}}, {5, 4}, R, 5},
        PlayCase{"twenty", {{{5, 6}, F}, {{6, 6}, R}, {{5, 4}, L}}, {4, 4}, L, 20}));

struct EndCase {
    const char* name;
    Table table;
    TilePair last; // the player's last play, which ends the round
    Branch end;
    RoundScored scored;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class FivesEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(FivesEnd, FewerPipsScoreTheOtherHandToTheNearestFive) {
    const EndCase& c = GetParam();
    Match m = At(c.table);
    const MoveResult result = m.Submit(P, Play::Of(c.last, c.end));
    ASSERT_TRUE(result.ok()) << c.name << ": " << RefusalText(result.refusal);
    const std::vector<RoundScored> scored = All<RoundScored>(result.events);
    ASSERT_EQ(scored.size(), 1u) << c.name;
    EXPECT_EQ(scored[0], c.scored) << c.name;
    EXPECT_EQ(m.Scored(), c.scored) << c.name;
    EXPECT_TRUE(m.roundOver()) << c.name;
    // The totals before the round's end keep what its plays scored.
    const std::array<int32_t, 2> before{c.scored.totals[0] - c.scored.myPoints,
                                        c.scored.totals[1] - c.scored.oppPoints};
    EXPECT_EQ(TotalsBeforeRoundEnd(m.round()), before) << c.name;
}

// Ends 4 and 1 after 4-5, 5-1: 2-1 on the right leaves 4 and 2, 6, nothing; 4-1 on the left
// leaves 1 and 1, 2, nothing.
const std::vector<BoardTile> k41{{{4, 5}, F}, {{5, 1}, R}};

RoundScored Score(int myCount, int oppCount, std::array<int32_t, 2> totals, bool playerWins,
                  bool blocked, int myPips, int oppPips, int myPoints, int oppPoints) {
    RoundScored s;
    s.myCount = myCount;
    s.oppCount = oppCount;
    s.totals = totals;
    s.playerWins = playerWins;
    s.blocked = blocked;
    s.myPips = myPips;
    s.oppPips = oppPips;
    s.myPoints = myPoints;
    s.oppPoints = oppPoints;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Hands, FivesEnd,
    ::testing::Values(EndCase{"out, 12 left over: 2 rounds down",
                              {k41, {{2, 1}}, {{6, 6}}, {}, P, {10, 20}},
                              {2, 1},
                              R,
                              Score(0, 1, {20, 20}, true, false, 0, 12, 10, 0)},
                      EndCase{"out, 13 left over: 3 rounds up",
                              {k41, {{2, 1}}, {{6, 6}, {0, 1}}, {}, P, {10, 20}},
                              {2, 1},
                              R,
                              Score(0, 2, {25, 20}, true, false, 0, 13, 15, 0)},
                      // 4-1 on the left makes ends 1 and 1: nobody holds a 1 and the stock is out.
                      EndCase{"blocked, the opponent holding fewer pips",
                              {k41, {{4, 1}, {6, 6}}, {{2, 2}}, {}, P, {10, 20}},
                              {4, 1},
                              L,
                              Score(1, 1, {10, 30}, false, true, 12, 4, 0, 10)},
                      EndCase{"blocked on equal pips: nothing",
                              {k41, {{4, 1}, {3, 3}}, {{2, 4}}, {}, P, {10, 20}},
                              {4, 1},
                              L,
                              Score(1, 1, {10, 20}, true, true, 6, 6, 0, 0)}));

TEST(FivesRound, TheRoundGoesToTheSideItGaveMorePointsPlaysAndEnd) {
    // 5-5 on the 5 end of a lone 0-5: ends 0 and 5-5 across, 10 for the player. The opponent
    // goes out with 0-3 (3 and 10: nothing) and the player's 1-2 left over gives it 5: the
    // opponent holds fewer tiles, but the round is the player's, 10 to 5.
    Match m = At({{{{0, 5}, F}}, {{5, 5}, {1, 2}}, {{0, 3}}, {}, P, {0, 0}});
    ASSERT_TRUE(m.Submit(P, Play::Of({5, 5}, R)).ok());
    EXPECT_EQ(m.round().totals, (std::array<int32_t, 2>{10, 0}));
    const MoveResult out = m.Submit(I, Play::Of({0, 3}, L));
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(All<RoundScored>(out.events),
              (std::vector<RoundScored>{Score(1, 0, {10, 5}, true, false, 3, 0, 0, 5)}));
}

TEST(FivesRound, ASideThatCannotPlayDrawsAsInTheDrawGame) {
    Match m = At({k41, {{6, 6}, {3, 3}}, {{4, 2}}, {{0, 0}, {1, 6}}, P});
    EXPECT_EQ(m.due(), Due::DRAW);
    EXPECT_EQ(m.Submit(P, Pass{}).refusal, Refusal::MUST_DRAW);
    const MoveResult drew = m.Submit(P, Draw{1});
    ASSERT_TRUE(drew.ok()) << RefusalText(drew.refusal);
    EXPECT_EQ(All<TurnTo>(drew.events), (std::vector<TurnTo>{{P, Due::PLAY}}));
    // 1-6 on the right: ends 4 and 6, 10.
    const MoveResult played = m.Submit(P, Play::Of({1, 6}, R));
    ASSERT_TRUE(played.ok());
    EXPECT_EQ(All<Played>(played.events).at(0).points, 10);
}

TEST(FivesRound, ATotalPastTheTargetByAPlayEndsTheMatchOnlyAtTheRoundsEnd) {
    // 95 to 90: 2-3 opens for 5, 100; the opponent's 3-5 leaves 2 and 5, nothing.
    Match m = At({{}, {{2, 3}, {6, 6}, {2, 0}}, {{3, 5}, {1, 1}}, {}, P, {95, 90}});
    const MoveResult opened = m.Submit(P, Play::Of({2, 3}, F));
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ(m.round().totals[0], 100);
    EXPECT_TRUE(All<RoundScored>(opened.events).empty());
    EXPECT_TRUE(All<MatchEnded>(opened.events).empty());
    EXPECT_FALSE(m.over());
    ASSERT_TRUE(m.Submit(I, Play::Of({3, 5}, R)).ok());
    // 2-0 on the left: ends 0 and 5, 5 more; then the opponent cannot play 0 or 5 with 1-1,
    // nor the player with 6-6: blocked. The player holds 12 pips, the opponent 2: 10 to it.
    const MoveResult last = m.Submit(P, Play::Of({2, 0}, L));
    ASSERT_TRUE(last.ok());
    const std::vector<RoundScored> scored = All<RoundScored>(last.events);
    ASSERT_EQ(scored.size(), 1u);
    EXPECT_EQ(scored[0].totals, (std::array<int32_t, 2>{105, 100}));
    EXPECT_TRUE(scored[0].matchOver);
    EXPECT_TRUE(scored[0].playerWins) << "the match's winner once it is over";
    EXPECT_EQ(All<MatchEnded>(last.events), (std::vector<MatchEnded>{{P}}));
    EXPECT_TRUE(m.over());
}

TEST(FivesRound, EqualTotalsAtTheTargetPlayAnotherRound) {
    // 90 to 100 after plays; the player goes out with 1-4 (ends 4 and 1, nothing) and the
    // opponent's 6-4 left over gives it 10: 100 to 100.
    Match m = At({k41, {{1, 4}}, {{6, 4}}, {}, P, {90, 100}});
    const MoveResult out = m.Submit(P, Play::Of({1, 4}, R));
    ASSERT_TRUE(out.ok());
    const std::vector<RoundScored> scored = All<RoundScored>(out.events);
    ASSERT_EQ(scored.size(), 1u);
    EXPECT_EQ(scored[0].totals, (std::array<int32_t, 2>{100, 100}));
    EXPECT_FALSE(scored[0].matchOver);
    EXPECT_FALSE(m.over());
    engine::SeededByteSource bytes(3);
    EXPECT_TRUE(m.Deal(true, bytes).ok());
    EXPECT_EQ(m.round().points, (std::array<int32_t, 2>{0, 0})) << "a new round scored nothing";
}

// Answers Range(0, 2) with one value.
class FixedInts : public engine::IntRandom {
public:
    explicit FixedInts(int value) : value_(value) {}
    int Range(int /*min*/, int /*max*/) override {
        ++calls;
        return value_;
    }
    int calls = 0;

private:
    int value_;
};

struct NormalCase {
    const char* name;
    Table table;
    Play whenZero, whenOne; // its play when the random integer is 0, and when it is 1
    Branch tileEnd;         // the end it names with the tile, before it is laid
};

void PrintTo(const NormalCase& c, std::ostream* os) {
    *os << c.name;
}

class FivesNormalInMatch : public ::testing::TestWithParam<NormalCase> {};

// The match asks Normal for its All Fives rule, in one step and in two, drawing the same.
TEST_P(FivesNormalInMatch, PlaysTheTileThatScoresMost) {
    const NormalCase& c = GetParam();
    for (const int value : {0, 1}) {
        Match m = At(c.table);
        FixedInts ints(value), split(value);
        engine::SeededByteSource bytes(1);
        const MatchMove move = m.OpponentMove(ints, bytes);
        const Play want = value == 0 ? c.whenZero : c.whenOne;
        EXPECT_EQ(std::get<Play>(move), want) << c.name << ", random " << value;
        const Play tile = m.OpponentTile(split);
        EXPECT_EQ(tile.handIndex, want.handIndex) << c.name;
        EXPECT_EQ(tile.end, c.tileEnd) << c.name;
        EXPECT_EQ(m.OpponentEnd(tile, split), want) << c.name << ", random " << value;
        EXPECT_EQ(split.calls, ints.calls) << c.name;
        EXPECT_TRUE(m.Submit(I, move).ok()) << c.name;
    }
}

// Ends 5 and 0.
const std::vector<BoardTile> k50{{{5, 6}, F}, {{6, 0}, R}};

INSTANTIATE_TEST_SUITE_P(
    Hands, FivesNormalInMatch,
    ::testing::Values(
        // The draw game's Normal would lay the 5-4 (9 pips); the blank double scores 5.
        NormalCase{"points before pips",
                   {k50, {{1, 1}}, {{5, 4}, {0, 0}}, {{6, 6}}, I},
                   Play::At(1, R),
                   Play::At(1, R),
                   R},
        NormalCase{"it fits both ends and scores on one: that end",
                   {k50, {{1, 1}}, {{0, 5}}, {{6, 6}}, I},
                   Play::At(0, R),
                   Play::At(0, R),
                   R},
        NormalCase{"both ends score alike: the random integer, as it is laid",
                   {{{{2, 6}, F}, {{6, 4}, R}, {{4, 2}, R}}, {{1, 1}}, {{2, 3}}, {{6, 6}}, I},
                   Play::At(0, L),
                   Play::At(0, R),
                   Branch::BOTH}));

TEST(FivesOpponents, TheMatchPicksTheLevelsAllFivesPlayer) {
    // The stock is out and the player cannot follow either way. 1-6 on the right scores 10
    // and 4-6 goes out after it; counting tiles alone, the two come to the same.
    const Table t{k41, {{0, 2}, {3, 3}}, {{4, 6}, {1, 6}}, {}, I, {0, 0}, 100, OpponentLevel::HARD};
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        Match m = Whole(t);
        engine::IntRandom ints(seed);
        engine::SeededByteSource bytes(seed);
        EXPECT_EQ(std::get<Play>(m.OpponentMove(ints, bytes)), Play::At(1, R)) << seed;
    }
    EXPECT_NE(
        dynamic_cast<const FivesNormalOpponent*>(&Match(MatchRules{GameMode::FIVES}).opponent()),
        nullptr);
    EXPECT_EQ(
        dynamic_cast<const FivesNormalOpponent*>(&Match(MatchRules{GameMode::CLASSIC}).opponent()),
        nullptr);
}

// Round 4 at 23 to 17 as an All Fives match: ends 0 (0-0 across) and 1, the opponent to move.
SavedMatch MidwayFives() {
    SavedMatch m = testing_support::MidwayMatch();
    m.round.mode = GameMode::FIVES;
    return m;
}

TEST(FivesFile, ASavedMatchGoesOnWithItsPoints) {
    Match m = Match::Resume(MidwayFives());
    ASSERT_TRUE(m.Submit(I, Play::Of({1, 5}, R)).ok()); // 0 and 5: 5
    const SavedMatch saved = m.Saved();
    const std::string text = MatchToText(saved);
    const nlohmann::json file = nlohmann::json::parse(text);
    EXPECT_EQ(file["mode"], "FIVES");
    EXPECT_EQ(file["play_points"], nlohmann::json::array({0, 5}));
    std::string why;
    const std::optional<SavedMatch> read = MatchFromText(text, why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(*read, saved);
    Match again = Match::Resume(*read);
    EXPECT_EQ(again.rules().mode, GameMode::FIVES);
    EXPECT_NE(dynamic_cast<const FivesNormalOpponent*>(&again.opponent()), nullptr);
    // 0-5 on the left: 5 and 5, 10 more for the player.
    const MoveResult played = again.Submit(P, Play::Of({0, 5}, L));
    ASSERT_TRUE(played.ok()) << RefusalText(played.refusal);
    EXPECT_EQ(All<Played>(played.events).at(0).points, 10);
    EXPECT_EQ(again.round().totals, (std::array<int32_t, 2>{33, 22}));
    EXPECT_EQ(again.round().points, (std::array<int32_t, 2>{10, 5}));
}

TEST(FivesFile, TheOtherGamesWriteNoPlayPointsAndAFileCannotClaimMoreThanItsTotals) {
    SavedMatch classic = MidwayFives();
    classic.round.mode = GameMode::CLASSIC;
    EXPECT_FALSE(MatchJson(classic).contains("play_points"));
    EXPECT_EQ(MatchJson(classic)["mode"], "CLASSIC");

    nlohmann::json file = MatchJson(MidwayFives());
    for (const nlohmann::json& bad :
         {nlohmann::json::array({45, 0}), nlohmann::json::array({-5, 0}),
          nlohmann::json::array({5}), nlohmann::json("10")}) {
        file["play_points"] = bad;
        std::string why;
        EXPECT_FALSE(MatchFromText(file.dump(), why)) << bad.dump();
        EXPECT_NE(why.find("play_points"), std::string::npos) << bad.dump() << ": " << why;
    }
}

TEST(FivesFile, ARoundIsNamedApartFromTheSameDealInAnotherGame) {
    SavedMatch m = MidwayFives();
    const uint64_t fives = RoundId(m);
    m.round.mode = GameMode::CLASSIC;
    const uint64_t draw = RoundId(m);
    m.round.mode = GameMode::BLOCKED;
    EXPECT_NE(fives, draw);
    EXPECT_NE(fives, RoundId(m));
}

} // namespace
