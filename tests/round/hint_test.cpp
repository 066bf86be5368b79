// The hint: Hard's move for the player, decided from what the player sees. Two rounds that
// differ only in what is hidden give the same hint; what the player saw the opponent draw on is
// remembered for it; and the hint names the move the table offers (a play, the draw, the pass)
// only when the move is the player's.
#include "round/Hint.h"
#include "round/Match.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

constexpr auto P = Player::PLAYER;
constexpr auto I = Player::IA;

bool Has(const TilePair& t, int v) {
    return t[0] == v || t[1] == v;
}
bool Same(const TilePair& a, const TilePair& b) {
    return a == b || (a[0] == b[1] && a[1] == b[0]);
}

// The double six alone on the board and the player's hand fixed; the opponent holds seven tiles
// without a six, picked from the rest by `seed`, and the stock the others in an order of the
// seed's, the 4-6 on top. The opponent is to move: it must draw.
Match Seeded(uint32_t seed, GameMode mode = GameMode::CLASSIC) {
    const std::vector<TilePair> mine{{1, 6}, {2, 6}, {4, 5}, {0, 0}, {1, 3}, {2, 5}, {3, 3}};
    std::vector<TilePair> sixes, others;
    for (const TilePair& t : DoubleSixSet()) {
        if (Same(t, {6, 6}) || Same(t, {4, 6}) ||
            std::any_of(mine.begin(), mine.end(), [&](const TilePair& m) { return Same(m, t); })) {
            continue;
        }
        (Has(t, 6) ? sixes : others).push_back(t);
    }
    std::mt19937 shuffle(seed);
    std::shuffle(others.begin(), others.end(), shuffle);
    SavedMatch saved;
    RoundState& r = saved.round;
    r.mode = mode;
    r.hands[0] = mine;
    r.hands[1].assign(others.begin(), others.begin() + kHandTiles);
    std::vector<TilePair> stock(others.begin() + kHandTiles, others.end());
    stock.insert(stock.end(), sixes.begin(), sixes.end());
    std::shuffle(stock.begin(), stock.end(), shuffle);
    r.stock.push_back({{4, 6}, false});
    for (const TilePair& t : stock) {
        r.stock.push_back({t, false});
    }
    Lay(r, {6, 6}, Branch::FIRST);
    r.turn = I;
    saved.places = {{0, 0, 0}};
    return Match::Resume(saved);
}

// The opponent draws the 4-6 from the top and lays it: the player is to play on 4 and 6.
Match AfterOpponentDrew(uint32_t seed, GameMode mode = GameMode::CLASSIC) {
    Match m = Seeded(seed, mode);
    EXPECT_TRUE(m.Submit(I, Draw{0}).ok());
    EXPECT_TRUE(m.Submit(I, Play::Of({4, 6}, Branch::LEFT)).ok());
    EXPECT_EQ(m.turn(), P);
    EXPECT_EQ(m.due(), Due::PLAY);
    return m;
}

TEST(Hint, HiddenTilesAndTheStockOrderChangeNothing) {
    for (const GameMode mode : {GameMode::CLASSIC, GameMode::FIVES}) {
        const Match first = AfterOpponentDrew(1, mode);
        const std::optional<MatchMove> hint = HintFor(first);
        ASSERT_TRUE(hint.has_value());
        const auto* play = std::get_if<Play>(&*hint);
        ASSERT_NE(play, nullptr);
        const TilePair tile = first.round().hands[0].at(static_cast<std::size_t>(play->handIndex));
        EXPECT_NE(WhereFits(first.round().ends, tile), Branch::NONE) << "a tile that fits";
        for (const uint32_t seed : {2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
            const Match other = AfterOpponentDrew(seed, mode);
            ASSERT_NE(other.round().hands[1], first.round().hands[1]) << "hidden tiles differ";
            EXPECT_EQ(HintFor(other), hint) << "seed " << seed;
        }
    }
}

TEST(Hint, RemembersWhatTheOpponentDrewOn) {
    const Match m = AfterOpponentDrew(1);
    const std::vector<uint8_t>& lacking = m.playerSeat().memory().Lacking();
    ASSERT_EQ(lacking.size(), static_cast<std::size_t>(kHandTiles));
    for (const uint8_t missing : lacking) {
        EXPECT_TRUE(missing & (1u << 6)) << "it drew on the sixes: none of its tiles shows one";
    }
}

TEST(Hint, IsTheSameAsItsSearchAndLeavesTheMatchAsItWas) {
    Match m = AfterOpponentDrew(1);
    const SavedMatch before = m.Saved();
    HardOpponent seat = m.playerSeat();
    engine::IntRandom ints(HintSeed(m.round()));
    const Move hard = seat.Choose(Observe(m.round(), P), ints);
    EXPECT_EQ(HintFor(m), MatchMove{Play::At(hard.handIndex, hard.branch)});
    EXPECT_EQ(HintFor(m), HintFor(m)) << "asked again, the same";
    EXPECT_EQ(m.Saved(), before);
    EXPECT_TRUE(m.Submit(P, *HintFor(m)).ok()) << "the match takes it as it is";
}

struct DueCase {
    const char* name;
    GameMode mode;
    std::vector<TilePair> mine;
    bool stock; // a tile left to draw
    Player turn;
    std::optional<MatchMove> hint;
};

void PrintTo(const DueCase& c, std::ostream* os) {
    *os << c.name;
}

class HintOffers : public ::testing::TestWithParam<DueCase> {};

TEST_P(HintOffers, WhatTheTableOffers) {
    const DueCase& c = GetParam();
    SavedMatch saved;
    RoundState& r = saved.round;
    r.mode = c.mode;
    r.hands = {c.mine, {{0, 0}, {0, 3}}}; // the opponent could go on
    if (c.stock) {
        r.stock.push_back({{0, 2}, false});
    }
    Lay(r, {3, 5}, Branch::FIRST);
    r.turn = c.turn;
    saved.places = {{0, 0, 0}};
    const Match m = Match::Resume(saved);
    EXPECT_EQ(HintFor(m), c.hint);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, HintOffers,
    ::testing::Values(
        DueCase{"OneTileFits",
                GameMode::CLASSIC,
                {{1, 1}, {5, 2}},
                true,
                P,
                Play::At(1, Branch::RIGHT)},
        DueCase{"NoFitDraws", GameMode::CLASSIC, {{1, 1}, {2, 2}}, true, P, Draw{}},
        DueCase{"NoFitEmptyStockPasses", GameMode::CLASSIC, {{1, 1}}, false, P, Pass{}},
        DueCase{"BlockGamePasses", GameMode::BLOCKED, {{1, 1}}, true, P, Pass{}},
        DueCase{"OpponentsTurn", GameMode::CLASSIC, {{3, 1}, {5, 2}}, true, I, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Hint, NoneOnceTheRoundIsOver) {
    Match m = AfterOpponentDrew(1);
    m.ScoreNow();
    EXPECT_EQ(HintFor(m), std::nullopt);
}

} // namespace
