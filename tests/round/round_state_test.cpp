// The round as a value: where a tile fits, the plays and draws, the hand-over, scoring and the
// match end, without a scene.
#include "round/RoundState.h"
#include <gtest/gtest.h>

namespace {

// The rules of a round are run here as plain functions on a RoundState value: a test builds a
// position, makes a call and compares the result with a row of a table or a literal. AfterPlay and
// AfterDraw decide what comes next, ApplyHandOver writes the decision into the state, and Pending
// has to find the same decision again from the turn alone. Deal and BeginRound reset parts of the
// state and must keep the others, while ScoreRound adds to the totals that MatchOver then judges.
// The tests share constants and builders but no mutable state, so a row can be added without
// touching the others.
constexpr auto C = GameMode::CLASSIC;
constexpr auto B = GameMode::BLOCKED;
constexpr auto P = Player::PLAYER;
constexpr auto I = Player::IA;

// A position: the open ends, both hands and `stock` undrawn tiles (the board's own tiles do
// not matter to the rules, only its ends).
RoundState Position(Ends ends, std::vector<TilePair> player, std::vector<TilePair> opponent,
                    int stock = 0, GameMode mode = C) {
    // The board stays empty even when the ends are set, so a successful play on such a position
    // leaves exactly one board tile.
    RoundState s;
    s.mode = mode;
    s.ends = ends;
    // Index 0 is the player's hand and index 1 the opponent's, the order the tests rely on when
    // they read `hands` directly.
    s.hands = {std::move(player), std::move(opponent)};
    for (int i = 0; i < stock; ++i) {
        s.stock.push_back({{4, 4}, false});
    }
    // It goes in last, at index `stock`, so the undrawn slots keep the indexes 0 to `stock` - 1
    // and the vector is one longer than the count asked for.
    s.stock.push_back({{5, 5}, true}); // a drawn slot never counts
    return s;
}

// `moves` is compared as a list, so its order matters: left comes before right. BOTH is an answer
// about fit and turns into two moves, while NONE gives an empty list.
struct FitCase {
    Ends ends;
    TilePair tile;
    Branch where;
    std::vector<Move> moves; // for a hand of that one tile
};

class Fitting : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fitting, ComparesValuesWithBothEndsAndOffersEachEndOnce) {
    const FitCase& c = GetParam();
    // The fit, the move list and CanPlay are checked on the same position, so they cannot drift
    // apart. With ends {2, 5}, the tile 5-5 must give RIGHT, the single move kRight, and true.
    EXPECT_EQ(WhereFits(c.ends, c.tile), c.where);
    const RoundState s = Position(c.ends, {c.tile}, {});
    EXPECT_EQ(LegalMoves(s, P), c.moves);
    EXPECT_EQ(CanPlay(s, P), !c.moves.empty());
    EXPECT_FALSE(CanPlay(s, I)) << "an empty hand plays nothing";
}

// The hand index is 0 in all three because the hand under test holds a single tile.
const Move kFirst{0, Branch::FIRST}, kLeft{0, Branch::LEFT}, kRight{0, Branch::RIGHT};

INSTANTIATE_TEST_SUITE_P(Ends, Fitting,
                         ::testing::Values(FitCase{{-1, -1}, {0, 1}, Branch::FIRST, {kFirst}},
                                           FitCase{{-1, -1}, {6, 6}, Branch::FIRST, {kFirst}},
                                           FitCase{{3, 3}, {3, 5}, Branch::BOTH, {kLeft, kRight}},
                                           FitCase{{3, 3}, {5, 6}, Branch::NONE, {}},
                                           FitCase{{2, 5}, {2, 5}, Branch::BOTH, {kLeft, kRight}},
                                           FitCase{{2, 5}, {5, 5}, Branch::RIGHT, {kRight}},
                                           FitCase{{2, 5}, {2, 2}, Branch::LEFT, {kLeft}},
                                           FitCase{{2, 5}, {0, 2}, Branch::LEFT, {kLeft}},
                                           FitCase{{2, 5}, {0, 1}, Branch::NONE, {}},
                                           FitCase{{0, 0}, {0, 0}, Branch::BOTH, {kLeft, kRight}}));

// `after` is read for legal plays alone; refused rows leave it as {} and are compared with the
// untouched state instead.
struct PlayCase {
    const char* name;
    Ends before;
    TilePair tile;
    Branch branch;
    bool legal;
    Ends after;
};

class Playing : public ::testing::TestWithParam<PlayCase> {};

TEST_P(Playing, LaysTheTileAndOpensItsFreeValueOrRefusesAndChangesNothing) {
    const PlayCase& c = GetParam();
    // The tile played sits at index 1 behind 6-6, so a rule that ignored the index and took the
    // front tile would fail here.
    RoundState s = Position(c.before, {{6, 6}, c.tile}, {{1, 1}});
    // The copy has to be taken before the call. Comparing the whole state shows that a refusal
    // leaves no partial change, such as a tile removed from the hand but not laid.
    const RoundState untouched = s;
    ASSERT_EQ(ApplyPlay(s, P, {1, c.branch}), c.legal) << c.name;
    if (!c.legal) {
        EXPECT_EQ(s, untouched) << c.name;
        return;
    }
    // The matched value is covered and the other one becomes the open end: 5-1 on the right of {3,
    // 5} covers the 5 and gives {3, 1}. A double shows the same value again, so 5-5 leaves {3, 5}.
    EXPECT_EQ(s.ends, c.after) << c.name;
    EXPECT_EQ(s.hands[0], (std::vector<TilePair>{{6, 6}})) << "the rest keeps its order";
    ASSERT_EQ(s.board.size(), 1u);
    EXPECT_EQ(s.board.back(), (BoardTile{c.tile, c.branch}));
}

INSTANTIATE_TEST_SUITE_P(
    Plays, Playing,
    ::testing::Values(
        PlayCase{
            "the first tile opens both its values", {-1, -1}, {3, 5}, Branch::FIRST, true, {3, 5}},
        PlayCase{"5-1 on the right of 3-5", {3, 5}, {5, 1}, Branch::RIGHT, true, {3, 1}},
        PlayCase{"1-5 the other way round", {3, 5}, {1, 5}, Branch::RIGHT, true, {3, 1}},
        PlayCase{"3-2 on the left", {3, 5}, {3, 2}, Branch::LEFT, true, {2, 5}},
        PlayCase{"a double leaves its value", {3, 5}, {5, 5}, Branch::RIGHT, true, {3, 5}},
        PlayCase{"both ends alike", {3, 3}, {6, 3}, Branch::LEFT, true, {6, 3}},
        PlayCase{"not on an end it misses", {3, 5}, {5, 1}, Branch::LEFT, false, {}},
        PlayCase{"FIRST only on the empty board", {3, 5}, {5, 1}, Branch::FIRST, false, {}},
        PlayCase{"the empty board takes FIRST only", {-1, -1}, {5, 1}, Branch::LEFT, false, {}},
        PlayCase{"BOTH is no end", {3, 5}, {3, 5}, Branch::BOTH, false, {}},
        PlayCase{"NONE is no end", {3, 5}, {0, 1}, Branch::NONE, false, {}}));

TEST(Playing, RefusesAHandIndexOutsideTheHand) {
    // FIRST would be legal on this empty board, so the index alone causes the refusals: 1 is just
    // past a hand of one tile and -1 is below it.
    RoundState s = Position({-1, -1}, {{1, 2}}, {});
    const RoundState untouched = s;
    EXPECT_FALSE(ApplyPlay(s, P, {1, Branch::FIRST}));
    EXPECT_FALSE(ApplyPlay(s, P, {-1, Branch::FIRST}));
    EXPECT_FALSE(ApplyPlay(s, I, {0, Branch::FIRST})) << "the opponent's hand is empty";
    EXPECT_EQ(s, untouched);
}

TEST(Drawing, TakesAnUndrawnSlotToTheEndOfTheHandAndKeepsTheSlot) {
    RoundState s = Position({3, 5}, {{0, 0}}, {}, 2);
    // The filler slots all hold 4-4; a different tile in slot 1 proves that the draw takes the
    // slot asked for.
    s.stock[1].tile = {2, 6};
    ASSERT_TRUE(ApplyDraw(s, P, 1));
    EXPECT_EQ(s.hands[0], (std::vector<TilePair>{{0, 0}, {2, 6}}));
    // Three slots remain, two from the argument and the drawn one added by Position. A draw marks
    // its slot instead of erasing it, so the indexes of the other slots do not shift.
    EXPECT_EQ(s.stock.size(), 3u);
    EXPECT_TRUE(s.stock[1].drawn);
    EXPECT_EQ(StockLeft(s), 1);
    const RoundState before = s;
    // The refused indexes are the slot just taken, the one Position marked as drawn, one past the
    // end and a negative one. The opponent is the one asking, so its hand must stay empty too.
    EXPECT_FALSE(ApplyDraw(s, I, 1)) << "a drawn slot";
    EXPECT_FALSE(ApplyDraw(s, I, 2)) << "drawn at the deal already";
    EXPECT_FALSE(ApplyDraw(s, I, 3));
    EXPECT_FALSE(ApplyDraw(s, I, -1));
    EXPECT_EQ(s, before);
}

// The fields up to `lastFits` describe the table just after `last` has laid a tile; `expected` is
// the decision. `otherFits` is about the side that would move next, and `stock` counts undrawn
// tiles.
struct HandOverCase {
    const char* row;
    Player last;
    bool lastHandEmpty;
    bool otherFits;
    GameMode mode;
    int stock;
    bool lastFits;
    HandOver expected;
};

const TilePair kFits{3, 1}; // the ends are {3, 5}
const TilePair kMisfit{0, 2};

// Builds the position a row describes. With the ends {3, 5}, 3-1 or 5-6 makes a hand playable, and
// 0-2 and 6-6 fit nowhere.
RoundState AfterLanding(const HandOverCase& c) {
    const std::vector<TilePair> lastHand =
        c.lastHandEmpty ? std::vector<TilePair>{}
                        : std::vector<TilePair>{c.lastFits ? kFits : kMisfit};
    const std::vector<TilePair> otherHand{c.otherFits ? TilePair{5, 6} : TilePair{6, 6}, kMisfit};
    const bool playerLast = c.last == P;
    // The hands are given by seat, not by who moved last, so they are swapped when the opponent
    // was last.
    return Position({3, 5}, playerLast ? lastHand : otherHand, playerLast ? otherHand : lastHand,
                    c.stock, c.mode);
}

class HandOverAfterPlay : public ::testing::TestWithParam<HandOverCase> {};

TEST_P(HandOverAfterPlay, FollowsTheTable) {
    const HandOverCase& c = GetParam();
    RoundState s = AfterLanding(c);
    const HandOver h = AfterPlay(s, c.last);
    EXPECT_EQ(h.next, c.expected.next) << c.row;
    // When the round ends nobody is to move, so the side is not compared and no hand-over is
    // applied; the side in those rows is a filler.
    if (h.next != Next::END_ROUND) {
        EXPECT_EQ(h.side, c.expected.side) << c.row;
        // This must come before Pending, which works from `turn`; without it Pending would judge
        // whichever side the state happened to name.
        ApplyHandOver(s, h);
        EXPECT_EQ(s.turn, h.side);
        // Once the pass is made, the side it went back to simply has the turn.
        const HandOver now{h.next == Next::PASS ? Next::TURN : h.next, h.side};
        // In the row where the player passes in block mode, AfterPlay gives a pass back to the
        // opponent, who holds 3-1, so Pending must report a plain turn for the opponent. A draw
        // stays a draw, because the side to move still has no fitting tile and the stock is
        // unchanged.
        EXPECT_EQ(Pending(s), now) << "the turn alone tells what is to be done: " << c.row;
    }
}

HandOverCase Row(const char* row, Player last, bool lastHandEmpty, bool otherFits, GameMode mode,
                 int stock, bool lastFits, Next next, Player side) {
    return {row, last, lastHandEmpty, otherFits, mode, stock, lastFits, {next, side}};
}

// The rows follow the order of precedence. An emptied hand ends the round even if the other side
// fits; then the other side plays if it can; then it draws in classic mode with stock left, even
// when the last side could go on; then it passes if the last side fits; otherwise the round ends.
// Stock left in block mode does not lead to a draw.
INSTANTIATE_TEST_SUITE_P(
    Rows, HandOverAfterPlay,
    ::testing::Values(
        Row("player emptied the hand", P, true, true, C, 3, false, Next::END_ROUND, P),
        Row("opponent emptied the hand", I, true, true, B, 0, false, Next::END_ROUND, I),
        Row("the opponent can answer", P, false, true, C, 3, true, Next::TURN, I),
        Row("the opponent can answer (block)", P, false, true, B, 3, true, Next::TURN, I),
        Row("the player can answer", I, false, true, C, 0, false, Next::TURN, P),
        Row("the opponent draws though the player could go on", P, false, false, C, 3, true,
            Next::DRAW, I),
        Row("the player draws the last tile", I, false, false, C, 1, false, Next::DRAW, P),
        Row("the opponent passes (block)", P, false, false, B, 3, true, Next::PASS, P),
        Row("the player passes (empty stock)", I, false, false, C, 0, true, Next::PASS, I),
        Row("the player passes (block)", I, false, false, B, 5, true, Next::PASS, I),
        Row("blocked board", P, false, false, C, 0, false, Next::END_ROUND, P),
        Row("blocked board (block, stock left)", I, false, false, B, 4, false, Next::END_ROUND,
            I)));

// `stockAfter` is what remains undrawn once the tile is in the hand, so 0 means that the last tile
// was just taken.
struct DrawCase {
    const char* name;
    bool drawnFits;
    int stockAfter;
    bool otherFits;
    HandOver expected;
};

class HandOverAfterDraw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(HandOverAfterDraw, PlaysDrawsOnPassesOrEnds) {
    const DrawCase& c = GetParam();
    // Both seats run through the same rows, which shows that the rule does not favour one of them.
    for (const Player drawer : {P, I}) {
        // The new tile stands at the end of the hand, where ApplyDraw puts it, behind a tile that
        // fits nowhere; the drawn tile alone decides whether the drawer can play.
        const std::vector<TilePair> drawerHand{kMisfit, c.drawnFits ? kFits : TilePair{6, 6}};
        const std::vector<TilePair> otherHand{c.otherFits ? TilePair{5, 6} : TilePair{6, 6}};
        const RoundState s = Position({3, 5}, drawer == P ? drawerHand : otherHand,
                                      drawer == P ? otherHand : drawerHand, c.stockAfter);
        const HandOver h = AfterDraw(s, drawer);
        EXPECT_EQ(h.next, c.expected.next) << c.name;
        // Translates the row's relative side into a seat: when the opponent draws and the row
        // expects I, the turn must go to Other(I), the player.
        const Player side = c.expected.side == P ? drawer : Other(drawer);
        if (h.next != Next::END_ROUND) {
            EXPECT_EQ(h.side, side) << c.name;
        }
    }
}

// `side` is P for the drawer and I for the other side.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandOverAfterDraw,
    ::testing::Values(DrawCase{"the drawn tile fits", true, 3, true, {Next::TURN, P}},
                      DrawCase{"the last tile fits", true, 0, false, {Next::TURN, P}},
                      DrawCase{"no fit, stock left", false, 2, true, {Next::DRAW, P}},
                      DrawCase{"no fit, stock out", false, 0, true, {Next::PASS, I}},
                      DrawCase{"nobody fits, stock out", false, 0, false, {Next::END_ROUND, P}}));

TEST(Dealing, SevenSevenAndFourteenInDeckOrderAndTheOpenerMoves) {
    std::vector<TilePair> deck = DoubleSixSet();
    ASSERT_EQ(deck.size(), 28u);
    std::swap(deck[0], deck[27]); // the player holds 6-6
    RoundState s;
    // Values left over from an earlier round are put in first, so the checks below show which of
    // them Deal clears (board and ends) and which it keeps (round and totals).
    s.round = 4;
    s.totals = {20, 30};
    s.board = {{{1, 2}, Branch::FIRST}};
    s.ends = {1, 2};
    Deal(s, deck);
    // The deck is cut in order: entries 0 to 6 go to the player, 7 to 13 to the opponent and 14 to
    // 27 to the stock, so stock slot 13 is deck entry 27.
    EXPECT_EQ(s.hands[0], std::vector<TilePair>(deck.begin(), deck.begin() + 7));
    EXPECT_EQ(s.hands[1], std::vector<TilePair>(deck.begin() + 7, deck.begin() + 14));
    ASSERT_EQ(s.stock.size(), 14u);
    EXPECT_EQ(s.stock[13], (StockTile{deck[27], false}));
    EXPECT_TRUE(s.board.empty());
    EXPECT_EQ(s.ends, (Ends{-1, -1}));
    EXPECT_EQ(s.turn, P) << "6-6 opens";
    EXPECT_EQ(Pending(s), (HandOver{Next::TURN, P}));
    EXPECT_EQ(s.round, 4);
    EXPECT_EQ(s.totals, (std::array<int32_t, 2>{20, 30}));
    std::swap(deck[0], deck[27]);
    Deal(s, deck);
    EXPECT_EQ(s.turn, I) << "the opponent holds 6-6 now";
}

TEST(Dealing, ANewMatchStartsAtRoundOneWithNoPointsAndAContinuedOneCountsOn) {
    RoundState s;
    s.round = 7;
    s.totals = {40, 51};
    // The flag tells whether the match continues: true takes round 7 to 8 and keeps the totals,
    // false goes back to round 1 with both totals at zero.
    BeginRound(s, true);
    EXPECT_EQ(s.round, 8);
    EXPECT_EQ(s.totals, (std::array<int32_t, 2>{40, 51}));
    BeginRound(s, false);
    EXPECT_EQ(s.round, 1);
    EXPECT_EQ(s.totals, (std::array<int32_t, 2>{0, 0}));
}

TEST(Pending, APositionWhereTheSideToMoveIsStuckPassesOrEnds) {
    // The stock is empty, so the player, holding just 0-2, cannot draw and the opponent's 3-1
    // turns the position into a pass. Once that tile is replaced by a misfit, neither side can
    // move and the round is over.
    RoundState s = Position({3, 5}, {kMisfit}, {kFits}, 0);
    s.turn = P;
    EXPECT_EQ(Pending(s), (HandOver{Next::PASS, I}));
    s.hands[1] = {kMisfit};
    EXPECT_EQ(Pending(s).next, Next::END_ROUND);
    s.hands[0].clear();
    s.hands[1] = {kFits};
    EXPECT_EQ(Pending(s).next, Next::END_ROUND) << "an empty hand has ended the round";
}

// `myLeft` and `oppLeft` are numbers of tiles still in hand, not pips; `playerWins` and
// `matchOver` are what ScoreRound should report.
struct ScoreCase {
    const char* name;
    std::array<int32_t, 2> before;
    int myLeft, oppLeft;
    std::array<int32_t, 2> after;
    bool playerWins;
    bool matchOver;
};

class Scoring : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(Scoring, EachSideScoresTheTilesLeftInTheOtherHand) {
    const ScoreCase& c = GetParam();
    // The hands are filled with default tiles, because scoring counts the tiles and does not look
    // at their values.
    RoundState s = Position({3, 5}, std::vector<TilePair>(static_cast<std::size_t>(c.myLeft)),
                            std::vector<TilePair>(static_cast<std::size_t>(c.oppLeft)));
    s.totals = c.before;
    // ScoreRound updates the totals in place and also returns the summary. From {10, 10} with 2
    // and 5 tiles left, the player gains 5 and the opponent 2, giving {15, 12}.
    const RoundScore score = ScoreRound(s, 100);
    EXPECT_EQ(s.totals, c.after) << c.name;
    EXPECT_EQ(score, (RoundScore{c.myLeft, c.oppLeft, c.playerWins, c.matchOver})) << c.name;
    // MatchOver gets the totals already raised by ScoreRound and must agree with the flag in its
    // result.
    EXPECT_EQ(MatchOver(s.totals, 100), c.matchOver);
}

// The last two rows reach 100 to 100, which does not end the match; the winner shown is then the
// side with fewer tiles left, and a tie in tiles goes to the player.
INSTANTIATE_TEST_SUITE_P(
    Rounds, Scoring,
    ::testing::Values(
        ScoreCase{"the player goes out", {0, 0}, 0, 3, {3, 0}, true, false},
        ScoreCase{"the opponent goes out", {0, 0}, 4, 0, {0, 4}, false, false},
        ScoreCase{"blocked, fewer tiles wins", {10, 10}, 2, 5, {15, 12}, true, false},
        ScoreCase{"blocked, a tie is the player's", {0, 0}, 3, 3, {3, 3}, true, false},
        ScoreCase{"the target reached", {97, 60}, 0, 3, {100, 60}, true, true},
        ScoreCase{"the opponent reaches it", {60, 99}, 2, 0, {60, 101}, false, true},
        ScoreCase{"both over, the higher wins", {98, 99}, 4, 3, {101, 103}, false, true},
        ScoreCase{"equal at the target goes on", {98, 99}, 1, 2, {100, 100}, true, false},
        ScoreCase{"equal, the round's loser shown", {99, 98}, 2, 1, {100, 100}, false, false}));

struct MatchCase {
    std::array<int32_t, 2> totals;
    int target;
    bool over;
};

class MatchEnd : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchEnd, ATotalAtTheTargetWithTheTotalsApart) {
    EXPECT_EQ(MatchOver(GetParam().totals, GetParam().target), GetParam().over);
}

// Reaching the target exactly is enough, as 25 to 24 shows with a target of 25, but equal totals
// keep the match open even at 100 to 100.
INSTANTIATE_TEST_SUITE_P(
    Totals, MatchEnd,
    ::testing::Values(MatchCase{{99, 98}, 100, false}, MatchCase{{100, 98}, 100, true},
                      MatchCase{{98, 100}, 100, true}, MatchCase{{100, 100}, 100, false},
                      MatchCase{{130, 112}, 100, true}, MatchCase{{25, 24}, 25, true},
                      MatchCase{{24, 24}, 25, false}));

} // namespace
