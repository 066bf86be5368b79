// All Fives as values: what the open ends count after a play and the points that gives, the
// points of a round's end, Normal's choice, the count the Hard search keeps for itself, and
// Hard playing for the points.
#include "round/BoardLayout.h"
#include "round/FivesChoice.h"
#include "round/FivesScore.h"
#include "round/HardOpponent.h"
#include "round/NormalOpponent.h"
#include <gtest/gtest.h>

namespace {

// A board laid tile by tile, as plays lay it.
RoundState Laid(const std::vector<BoardTile>& tiles) {
    RoundState s;
    for (const BoardTile& b : tiles) {
        Lay(s, b.tile, b.branch);
    }
    return s;
}

constexpr Branch F = Branch::FIRST, L = Branch::LEFT, R = Branch::RIGHT;

struct CountCase {
    const char* name;
    std::vector<BoardTile> board;
    int count;
    int points;
};

class FivesCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(FivesCount, TheOpenEndsAfterAPlay) {
    const CountCase& c = GetParam();
    const RoundState s = Laid(c.board);
    EXPECT_EQ(EndsCount(s.board, s.ends), c.count) << c.name;
    EXPECT_EQ(PlayPoints(s.board, s.ends), c.points) << c.name;
    // The same play weighed before it is made.
    std::vector<BoardTile> before = c.board;
    before.pop_back();
    const RoundState b = Laid(before);
    EXPECT_EQ(PointsIfLaid(b.board, b.ends, c.board.back().tile, c.board.back().branch), c.points)
        << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Boards, FivesCount,
    ::testing::Values(
        CountCase{"a lone tile counts its pips", {{{2, 3}, F}}, 5, 5},
        CountCase{"a lone tile that is no multiple of 5", {{{1, 3}, F}}, 4, 0},
        CountCase{"a lone double counts both halves once", {{{5, 5}, F}}, 10, 10},
        CountCase{"a lone blank double counts 0 and scores nothing", {{{0, 0}, F}}, 0, 0},
        CountCase{"each end its exposed number", {{{3, 5}, F}, {{5, 2}, R}}, 5, 5},
        CountCase{"a double at an end gives both halves", {{{4, 3}, F}, {{3, 3}, R}}, 10, 10},
        CountCase{"the first double stays an end", {{{5, 5}, F}, {{5, 0}, R}}, 10, 10},
        CountCase{"both ends doubles", {{{1, 4}, F}, {{4, 4}, R}, {{1, 1}, L}}, 10, 10},
        CountCase{
            "both ends doubles, no multiple of 5", {{{3, 5}, F}, {{5, 5}, R}, {{3, 3}, L}}, 16, 0},
        CountCase{"a double inside the chain counts no more",
                  {{{5, 5}, F}, {{5, 1}, L}, {{5, 4}, R}},
                  5,
                  5},
        CountCase{"a count that is no multiple of 5", {{{6, 2}, F}, {{2, 1}, R}}, 7, 0},
        CountCase{"a count of 0", {{{5, 6}, F}, {{6, 0}, R}, {{5, 0}, L}}, 0, 0},
        CountCase{"twenty on a long chain",
                  {{{5, 6}, F}, {{6, 6}, R}, {{5, 4}, L}, {{4, 4}, L}}, // 8 + 12
                  20,
                  20}));

TEST(FivesCount, TheEmptyBoardCountsNothing) {
    EXPECT_EQ(EndsCount({}, {-1, -1}), 0);
    EXPECT_EQ(PlayPoints({}, {-1, -1}), 0);
}

// The count takes every double at an end as lying across its line: the layout must keep
// laying them so. Random rounds, every play: each end tile that is a double lies across the
// way its branch grew when it was laid.
TEST(FivesCount, EveryDoubleAtAnEndLiesAcrossItsLine) {
    engine::IntRandom ints(7);
    int doublesAtEnds = 0;
    for (int round = 0; round < 300; ++round) {
        RoundState s;
        std::vector<TilePair> deck = DoubleSixSet();
        for (int i = static_cast<int>(deck.size()) - 1; i > 0; --i) {
            std::swap(deck[static_cast<std::size_t>(i)],
                      deck[static_cast<std::size_t>(ints.Range(0, i + 1))]);
        }
        Deal(s, deck);
        s.hands[0].insert(s.hands[0].end(), deck.begin() + 14, deck.end()); // no stock: all play
        s.stock.clear();
        SnakeLayout layout;
        std::array<std::size_t, 2> endAt{0, 0};
        for (HandOver next = Pending(s); next.next != Next::END_ROUND; next = Pending(s)) {
            s.turn = next.side;
            const std::vector<Move> moves = LegalMoves(s, s.turn);
            const Move m = moves[static_cast<std::size_t>(ints.Range(0, std::ssize(moves)))];
            const TilePair tile = s.hands[SideIndex(s.turn)][static_cast<std::size_t>(m.handIndex)];
            ASSERT_TRUE(ApplyPlay(s, s.turn, m));
            layout.Add(tile, m.branch);
            const std::size_t at = layout.spots().size() - 1;
            if (m.branch == Branch::FIRST) {
                endAt = {at, at};
            } else {
                endAt[m.branch == Branch::LEFT ? 0 : 1] = at;
            }
            for (int i = 0; i < 2; ++i) {
                const TilePair& end = EndTileOf(s.board, i);
                ASSERT_EQ(end, s.board[endAt[static_cast<std::size_t>(i)]].tile);
                if (end[0] != end[1]) {
                    continue;
                }
                const TileSpot& spot = layout.spots()[endAt[static_cast<std::size_t>(i)]];
                const bool alongX = spot.direction == BranchDirection::LEFT ||
                                    spot.direction == BranchDirection::RIGHT;
                const bool standing = spot.orientation == DominoPieceOrientation::VERTICAL;
                ASSERT_EQ(alongX, standing) << "round " << round << ", tile " << at;
                doublesAtEnds += 1;
            }
            s.turn = Other(s.turn);
        }
    }
    EXPECT_GT(doublesAtEnds, 1000);
}

struct EndCase {
    const char* name;
    std::vector<TilePair> mine, theirs;
    FivesRoundEnd end;
};

class FivesRoundEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(FivesRoundEndTest, FewerPipsScoreTheOtherHandToTheNearestFive) {
    const EndCase& c = GetParam();
    EXPECT_EQ(FivesEndOfRound(c.mine, c.theirs), c.end) << c.name;
    RoundState s;
    s.hands = {c.mine, c.theirs};
    EXPECT_EQ(FivesEndOfRound(s), c.end) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Hands, FivesRoundEndTest,
    ::testing::Values(
        EndCase{"out, 12 left over: 2 rounds down", {}, {{6, 6}}, {0, 12, 10, 0}},
        EndCase{"out, 13 left over: 3 rounds up", {}, {{6, 6}, {0, 1}}, {0, 13, 15, 0}},
        EndCase{"7 rounds down to 5", {}, {{3, 4}}, {0, 7, 5, 0}},
        EndCase{"8 rounds up to 10", {}, {{4, 4}}, {0, 8, 10, 0}},
        EndCase{"2 rounds down to nothing", {}, {{0, 2}}, {0, 2, 0, 0}},
        EndCase{"3 rounds up to 5", {}, {{1, 2}}, {0, 3, 5, 0}},
        EndCase{"a multiple of 5 stays", {}, {{5, 5}, {4, 6}}, {0, 20, 20, 0}},
        EndCase{"the opponent out", {{2, 6}, {3, 5}}, {}, {16, 0, 0, 15}},
        EndCase{"blocked, the player lower", {{0, 1}}, {{2, 3}, {4, 4}}, {1, 13, 15, 0}},
        EndCase{"blocked, the opponent lower", {{6, 5}, {3, 3}}, {{0, 4}}, {17, 4, 0, 15}},
        EndCase{"equal pips score nothing", {{1, 5}, {0, 3}}, {{4, 5}}, {9, 9, 0, 0}},
        EndCase{"out against a blank double: equal", {}, {{0, 0}}, {0, 0, 0, 0}}));

// Answers Range(0, 2) with scripted values and counts the calls.
class ScriptedInts : public engine::IntRandom {
public:
    explicit ScriptedInts(int value) : value_(value) {}
    int Range(int min, int max) override {
        ++calls;
        EXPECT_EQ(min, 0);
        EXPECT_EQ(max, 2);
        return value_;
    }
    int calls = 0;

private:
    int value_;
};

struct ChoiceCase {
    const char* name;
    std::vector<BoardTile> board;
    std::vector<TilePair> hand;
    Move whenZero, whenOne; // the move when the random integer is 0, and when it is 1
    int randomCalls;
};

class FivesNormal : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(FivesNormal, MostPointsThenMostPipsThenHandOrder) {
    const ChoiceCase& c = GetParam();
    const RoundState s = Laid(c.board);
    for (const int value : {0, 1}) {
        ScriptedInts ints(value);
        EXPECT_EQ(FivesNormalChoice(c.hand, s.board, s.ends, ints),
                  value == 0 ? c.whenZero : c.whenOne)
            << c.name << ", random " << value;
        EXPECT_EQ(ints.calls, c.randomCalls) << c.name;
    }
}

// Ends 5 and 0: a 5 on the left end scores what it leaves, a 0 on the right 5 more than that.
const std::vector<BoardTile> k50 = {{{5, 6}, F}, {{6, 0}, R}};
// Ends 3 and 3, the left one the first tile, a double.
const std::vector<BoardTile> k33 = {{{3, 3}, F}, {{3, 5}, R}, {{5, 6}, R}, {{6, 3}, R}};

INSTANTIATE_TEST_SUITE_P(
    Hands, FivesNormal,
    ::testing::Values(
        ChoiceCase{"points before pips: the blank double scores 5",
                   k50,
                   {{5, 4}, {0, 0}},
                   {1, R},
                   {1, R},
                   0},
        ChoiceCase{"the most points", k50, {{0, 0}, {0, 5}}, {1, R}, {1, R}, 0},
        ChoiceCase{"equal points: the most pips", k50, {{0, 5}, {5, 5}}, {1, L}, {1, L}, 0},
        ChoiceCase{"equal points and pips: the first in hand",
                   {{{4, 5}, F}, {{5, 1}, R}},
                   {{4, 2}, {1, 5}},
                   {0, L},
                   {0, L},
                   0},
        ChoiceCase{
            "it fits both ends and scores on one: that end", k50, {{0, 5}}, {0, R}, {0, R}, 0},
        ChoiceCase{"the same value at both ends, one a double", k33, {{3, 4}}, {0, R}, {0, R}, 0},
        ChoiceCase{"both ends score alike: the random integer",
                   {{{2, 6}, F}, {{6, 4}, R}, {{4, 2}, R}},
                   {{2, 3}},
                   {0, L},
                   {0, R},
                   1},
        ChoiceCase{"a lone double, both ends alike", {{{3, 3}, F}}, {{3, 4}}, {0, L}, {0, R}, 1},
        ChoiceCase{"nothing scores: the most pips, at random between the ends",
                   {{{3, 3}, F}},
                   {{1, 3}, {3, 5}},
                   {1, L},
                   {1, R},
                   1},
        ChoiceCase{"the opening: points, then pips, then hand order",
                   {},
                   {{6, 6}, {2, 3}, {6, 4}, {5, 5}},
                   {2, F},
                   {2, F},
                   0},
        ChoiceCase{"nothing fits: no move and no draw", k50, {{1, 2}, {3, 4}}, {}, {}, 0}));

TEST(FivesNormal, AsAnOpponentItChoosesFromWhatItSees) {
    const RoundState s = Laid(k50);
    Observation seen;
    seen.hand = {{5, 4}, {0, 0}};
    seen.board = s.board;
    seen.ends = s.ends;
    FivesNormalOpponent normal;
    engine::IntRandom ints(3);
    EXPECT_EQ(normal.Choose(seen, ints), (Move{1, R}));
}

// The search keeps its own count on tile masks: over random rounds it agrees with the board's,
// every play, and with the round's end.
TEST(FivesSearch, CountsEveryPlayAndTheRoundsEndAsTheBoardDoes) {
    engine::IntRandom ints(9);
    for (int round = 0; round < 300; ++round) {
        std::vector<TilePair> deck = DoubleSixSet();
        for (int i = static_cast<int>(deck.size()) - 1; i > 0; --i) {
            std::swap(deck[static_cast<std::size_t>(i)],
                      deck[static_cast<std::size_t>(ints.Range(0, i + 1))]);
        }
        RoundState s;
        s.mode = GameMode::BLOCKED;
        Deal(s, deck);
        SampledRound r;
        r.fives = true;
        r.mode = GameMode::BLOCKED;
        r.hands = {MaskOf(s.hands[0]), MaskOf(s.hands[1])};
        std::array<int, 2> points{};
        for (HandOver next = Pending(s); next.next != Next::END_ROUND; next = Pending(s)) {
            s.turn = next.side;
            TileMoveList moves;
            const int n = TileMoves(r, s.turn, moves);
            ASSERT_GT(n, 0);
            const TileMove m = moves[static_cast<std::size_t>(ints.Range(0, n))];
            const TilePair tile = TileOf(m.tile);
            const auto& hand = s.hands[SideIndex(s.turn)];
            const int index = static_cast<int>(
                std::find_if(hand.begin(), hand.end(),
                             [&](const TilePair& t) { return TileId(t) == m.tile; }) -
                hand.begin());
            const Branch branch = m.end == 2 ? F : m.end == 0 ? L : R;
            const int expected = PointsIfLaid(s.board, s.ends, tile, branch);
            EXPECT_EQ(MovePoints(r, m), expected);
            PlayTile(r, s.turn, m);
            ASSERT_TRUE(ApplyPlay(s, s.turn, {index, branch}));
            points[SideIndex(s.turn)] += expected;
            ASSERT_EQ(r.points, points) << "round " << round;
            ASSERT_EQ(r.ends, s.ends);
            s.turn = Other(s.turn);
        }
        const FivesRoundEnd end = FivesEndOfRound(s);
        const int apart = points[0] + end.myPoints - points[1] - end.oppPoints;
        const Payoff payoff;
        const float won = apart > 0 ? 1.0f : apart < 0 ? -1.0f : 0.0f;
        EXPECT_FLOAT_EQ(payoff.Of(r, Player::PLAYER),
                        won + payoff.perFivesPoint * static_cast<float>(apart));
    }
}

// Every tile not on the board nor in these hands.
std::vector<TilePair> Rest(const std::vector<BoardTile>& board,
                           const std::vector<std::vector<TilePair>>& hands) {
    TileMask held = 0;
    for (const BoardTile& b : board) {
        held |= Bit(TileId(b.tile));
    }
    for (const auto& h : hands) {
        held |= MaskOf(h);
    }
    std::vector<TilePair> rest;
    for (TileMask m = kAllTiles & ~held; m; m &= m - 1) {
        rest.push_back(TileOf(std::countr_zero(m)));
    }
    return rest;
}

// A table for the Hard opponent to move on: the board in play order, both hands, the stock.
// Any other tile lies inside the chain, on the right branch before its end tile (which
// `board` must have), where it changes neither end.
RoundState Table(const std::vector<BoardTile>& board, std::vector<TilePair> player,
                 std::vector<TilePair> opponent, const std::vector<TilePair>& stock) {
    RoundState s = Laid(board);
    for (const TilePair& t : Rest(board, {player, opponent, stock})) {
        s.board.insert(s.board.begin() + 1, {t, Branch::RIGHT});
    }
    s.hands = {std::move(player), std::move(opponent)};
    for (const TilePair& t : stock) {
        s.stock.push_back({t, false});
    }
    s.turn = Player::IA;
    return s;
}

// A table whose tiles off the board and out of the opponent's hand are dealt in set order:
// `playerTiles` to the player, the rest to the stock.
RoundState Unseen(const std::vector<BoardTile>& board, const std::vector<TilePair>& opponent,
                  int playerTiles) {
    const std::vector<TilePair> rest = Rest(board, {opponent});
    const auto split = rest.begin() + playerTiles;
    return Table(board, {rest.begin(), split}, opponent, {split, rest.end()});
}

struct HardCase {
    const char* name;
    RoundState table;
    Move best;
};

class FivesHard : public ::testing::TestWithParam<std::tuple<HardCase, bool>> {};

TEST_P(FivesHard, PlaysForThePoints) {
    const auto& [c, exact] = GetParam();
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        HardSettings settings = FivesHardSettings();
        settings.solveKnownEndings = exact;
        HardOpponent hard(settings);
        hard.NewRound();
        engine::IntRandom ints(seed);
        EXPECT_EQ(hard.Choose(Observe(c.table, Player::IA), ints), c.best)
            << c.name << (exact ? ", solved" : ", played out") << ", seed " << seed;
    }
}

const std::vector<BoardTile> k41 = {{{4, 5}, F}, {{5, 1}, R}};              // ends 4 and 1
const std::vector<BoardTile> k46 = {{{5, 6}, F}, {{6, 6}, R}, {{5, 4}, L}}; // 4, and 6-6

INSTANTIATE_TEST_SUITE_P(
    Positions, FivesHard,
    ::testing::Combine(::testing::Values(
                           // The stock is out and the player cannot follow either way. 1-6 on the
                           // right scores 10 and 4-6 goes out after it; 4-6 first scores nothing.
                           HardCase{"score now when it costs nothing",
                                    Table(k41, {{0, 2}, {3, 3}}, {{4, 6}, {1, 6}}, {}),
                                    {1, R}},
                           // The stock is out. 1-6 scores 10, but then the player goes out with 6-5
                           // and scores the 4-0 left over (5): 5 net. 4-0 shuts the 6-5 out, and
                           // 1-6 goes out after it: the player's 11 pips, 10 net.
                           HardCase{"the round's end outweighs 10 now",
                                    Table(k41, {{6, 5}}, {{1, 6}, {4, 0}}, {}),
                                    {1, L}},
                           // Twenty-two tiles unseen, seven of them the player's. 3-4 on the left
                           // makes 3 and 12: 15 now; 6-0 on the right would leave 4 and 0.
                           HardCase{"fifteen now", Unseen(k46, {{6, 0}, {3, 4}}, 7), {1, L}}),
                       ::testing::Bool()));

} // namespace
