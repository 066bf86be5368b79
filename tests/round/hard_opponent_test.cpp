// The Hard opponent: what it remembers of the rival, how it deals the hidden tiles, that it
// decides from what it may see, and a few positions with only one good move.
#include "round/HardOpponent.h"
#include <functional>
#include <gtest/gtest.h>

namespace {

// Packs pip values into one byte, bit v standing for value v: Values({3, 5}) sets bits 3 and 5,
// which is 8 + 32 = 40. Values must stay within 0 to 7 to fit the byte, so the -1 of an empty
// board can't be passed here. An empty list gives 0, the mask of a tile about which nothing is
// known.
uint8_t Values(std::initializer_list<int> values) {
    uint8_t bits = 0;
    for (int v : values) {
        bits = static_cast<uint8_t>(bits | (1u << v));
    }
    return bits;
}

struct MemoryCase {
    const char* name;
    std::function<void(RivalMemory&)> events;
    // One mask per tile in the rival's hand, each holding the values that tile is known not to
    // show. The test compares the whole vector, so order counts as well as content.
    std::vector<uint8_t> lacking; // oldest first
};

class Remembering : public ::testing::TestWithParam<MemoryCase> {};

// Plays the events on a fresh memory and compares the full list. NewRound without an argument
// starts with seven tiles, as the first case shows.
TEST_P(Remembering, WhatADrawOrAPassTellsAndWhichTileAPlayTakes) {
    RivalMemory memory;
    memory.NewRound();
    GetParam().events(memory);
    EXPECT_EQ(memory.Lacking(), GetParam().lacking) << GetParam().name;
    EXPECT_EQ(memory.Tiles(), static_cast<int>(GetParam().lacking.size()));
}

const uint8_t k35 = Values({3, 5});
const uint8_t k2345 = Values({2, 3, 4, 5});

// Builds an expected list: n copies of one mask, then the newer tiles. Repeat(k35, 7, {0}) has
// eight entries, the last being the tile just drawn.
std::vector<uint8_t> Repeat(uint8_t lack, int n, std::vector<uint8_t> then = {}) {
    std::vector<uint8_t> out(static_cast<std::size_t>(n), lack);
    out.insert(out.end(), then.begin(), then.end());
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Events, Remembering,
    ::testing::Values(MemoryCase{"a fresh hand lacks nothing", [](RivalMemory&) {}, Repeat(0, 7)},
                      MemoryCase{"a pass: every tile misses both ends",
                                 [](RivalMemory& m) {
                                     m.Passed({3, 5});
                                 },
                                 Repeat(k35, 7)},
                      MemoryCase{"a draw: the old tiles miss, the new one is unknown",
                                 [](RivalMemory& m) {
                                     // Drawing with 3 and 5 open means none of the seven held
                                     // tiles could be played. The new tile is added after that
                                     // conclusion, so its mask is 0.
                                     m.Drew({3, 5});
                                 },
                                 Repeat(k35, 7, {0})},
                      MemoryCase{"a second draw: the first drawn tile missed too",
                                 [](RivalMemory& m) {
                                     m.Drew({3, 5});
                                     // The ends are unchanged, so the first drawn tile can't have
                                     // fitted either, or it would have been played. Its 0 becomes
                                     // k35 and a new 0 follows.
                                     m.Drew({3, 5});
                                 },
                                 Repeat(k35, 8, {0})},
                      MemoryCase{"the tile played after a draw is the drawn one",
                                 [](RivalMemory& m) {
                                     m.Drew({3, 5});
                                     // The seven old tiles lack 5, so 5-1 can only be the eighth,
                                     // and that entry goes.
                                     m.Played({5, 1});
                                 },
                                 Repeat(k35, 7)},
                      MemoryCase{"a play that any tile could be takes the oldest",
                                 [](RivalMemory& m) {
                                     m.Drew({3, 5});
                                     // Neither 0 nor 1 is ruled out for any of the eight tiles.
                                     // The first entry is removed, leaving six k35 masks and the
                                     // unknown one.
                                     m.Played({0, 1});
                                 },
                                 Repeat(k35, 6, {0})},
                      MemoryCase{"misses add up on the old tiles",
                                 [](RivalMemory& m) {
                                     m.Passed({3, 5});
                                     // A new miss is merged into the old mask and doesn't replace
                                     // it: lacking 3 and 5, then 2 and 4, gives k2345.
                                     m.Drew({2, 4});
                                 },
                                 Repeat(k2345, 7, {0})},
                      MemoryCase{"a play only a newer tile could be",
                                 [](RivalMemory& m) {
                                     m.Passed({3, 5});
                                     m.Drew({2, 4});
                                     m.Drew({2, 4});
                                     // Before this play the list is seven k2345, then {2, 4}, then
                                     // 0. A 2 is ruled out for the first eight, so 2-6 must be the
                                     // last tile, and the {2, 4} entry stays.
                                     m.Played({2, 6});
                                 },
                                 Repeat(k2345, 7, {Values({2, 4})})},
                      MemoryCase{"a play that agrees with nothing takes the newest",
                                 [](RivalMemory& m) {
                                     m.Passed({3, 5});
                                     // A 3 is ruled out for all seven tiles, yet an entry must
                                     // still go so that the memory keeps the same count as the
                                     // hand.
                                     m.Played({3, 3});
                                 },
                                 Repeat(k35, 6)},
                      MemoryCase{"the empty board tells nothing",
                                 [](RivalMemory& m) {
                                     // Ends of -1 are no pip values, so they must not turn into
                                     // mask bits.
                                     m.Passed({-1, -1});
                                 },
                                 Repeat(0, 7)},
                      MemoryCase{"following the table's count",
                                 [](RivalMemory& m) {
                                     m.Passed({3, 5});
                                     // Growing from seven to nine adds two tiles at the newest end
                                     // with mask 0, and what is known of the older ones is kept.
                                     m.Resize(9);
                                 },
                                 Repeat(k35, 7, {0, 0})}));

TileMask Tiles(std::initializer_list<TilePair> tiles) {
    return MaskOf(std::vector<TilePair>(tiles));
}

// After these events three places lack 2, 3, 4 and 5, and a fourth, the drawn tile, lacks nothing.
// Of the 27 hidden tiles only 0-1, 0-6, 1-1, 1-6 and 6-6 avoid those four values, so the three
// places must share these five tiles.
TEST(DealingTheHidden, EveryTileAgreesWithWhatItsPlaceLacks) {
    RivalMemory memory;
    memory.NewRound(3);
    memory.Passed({3, 5});
    memory.Drew({2, 4});
    const TileMask hidden = kAllTiles & ~Tiles({{0, 0}});
    const TileMask missed = TilesShowingAny(k2345);
    SearchRandom random(3);
    int drawnShowedOne = 0;
    for (int i = 0; i < 400; ++i) {
        const TileMask hand = memory.SampleHand(hidden, random);
        ASSERT_EQ(Count(hand), 4);
        // A dealt hand may hold hidden tiles only; 0-0 is already accounted for.
        ASSERT_EQ(hand & ~hidden, 0u);
        // Three tiles lack 2 to 5; only the drawn one may show any of them.
        ASSERT_LE(Count(hand & missed), 1);
        drawnShowedOne += (hand & missed) != 0 ? 1 : 0;
    }
    // 22 of the 27 hidden tiles show a value from 2 to 5, so a place with no restriction should
    // get one in well over half of the 400 deals. If the old misses were applied to the drawn tile
    // too, the count would stay at 0.
    EXPECT_GT(drawnShowedOne, 200) << "the drawn tile is free to show them";
}

// Two of four tiles are dealt each time, so each tile should turn up in half of the 4000 hands,
// about 2000 times. The standard deviation is about 32, which puts the limits of 1800 and 2200
// some six deviations away.
TEST(DealingTheHidden, WithoutMissesEachHiddenTileIsAsLikely) {
    RivalMemory memory;
    memory.NewRound(2);
    const TileMask hidden = Tiles({{0, 1}, {2, 3}, {4, 5}, {6, 6}});
    SearchRandom random(9);
    std::array<int, kSetTiles> seen{};
    for (int i = 0; i < 4000; ++i) {
        // Visits the tiles of the hand one by one: countr_zero gives the lowest set bit and hand
        // &= hand - 1 clears it, until the mask is 0.
        for (TileMask hand = memory.SampleHand(hidden, random); hand; hand &= hand - 1) {
            seen[static_cast<std::size_t>(std::countr_zero(hand))] += 1;
        }
    }
    for (TileMask h = hidden; h; h &= h - 1) {
        const int n = seen[static_cast<std::size_t>(std::countr_zero(h))];
        EXPECT_GT(n, 1800);
        EXPECT_LT(n, 2200);
    }
}

TEST(DealingTheHidden, APlaceNothingAgreesWithStillGetsATile) {
    RivalMemory memory;
    memory.NewRound(1);
    memory.Passed({3, 5});
    SearchRandom random(1);
    // Both hidden tiles contradict the only place, which lacks 3 and 5. The deal must still return
    // a hand of the right size, not an empty one.
    const TileMask hidden = Tiles({{3, 3}, {5, 5}});
    EXPECT_EQ(Count(memory.SampleHand(hidden, random)), 1);
}

// A round with every tile placed: the player's and the opponent's hands, the stock, the rest on
// the board (its order does not matter here, only the ends).
RoundState Table(Ends ends, std::vector<TilePair> player, std::vector<TilePair> opponent,
                 const std::vector<TilePair>& stock, GameMode mode = GameMode::CLASSIC) {
    RoundState s;
    s.mode = mode;
    s.ends = ends;
    s.hands = {std::move(player), std::move(opponent)};
    // Reads the hands from s because the parameters have been moved from by now. Whatever is in no
    // hand and not in the stock goes to the board below, so the set stays complete.
    const TileMask held = MaskOf(s.hands[0]) | MaskOf(s.hands[1]) | MaskOf(stock);
    for (const TilePair& t : stock) {
        s.stock.push_back({t, false});
    }
    for (TileMask rest = kAllTiles & ~held; rest; rest &= rest - 1) {
        s.board.push_back({TileOf(std::countr_zero(rest)), Branch::LEFT});
    }
    s.turn = Player::IA;
    return s;
}

TEST(HardSees, OnlyWhatItsSideMaySee) {
    // The same table twice, the player's hand and the stock holding other tiles.
    const RoundState a = Table({3, 5}, {{0, 0}, {1, 1}}, {{3, 1}, {5, 2}}, {{6, 6}, {0, 6}});
    const RoundState b = Table({3, 5}, {{6, 6}, {0, 6}}, {{3, 1}, {5, 2}}, {{0, 0}, {1, 1}});
    // The precondition of the test: the two tables differ only in what this side can't see.
    // Without it, equal choices below would prove nothing.
    ASSERT_EQ(Observe(a, Player::IA), Observe(b, Player::IA));
    // Two separate opponents, so that nothing kept from the first choice can reach the second.
    HardOpponent first, second;
    engine::IntRandom intsA(4), intsB(4);
    EXPECT_EQ(first.Choose(Observe(a, Player::IA), intsA),
              second.Choose(Observe(b, Player::IA), intsB));
    // Equal next values show that both choices also left their random streams at the same point.
    EXPECT_EQ(intsA.Range(0, 1000), intsB.Range(0, 1000));
}

TEST(HardSees, TwoOrdinaryIntegersForAChoiceAndNoneForAForcedMove) {
    // Each Range draws once from the stream, so a copy shows how far Choose went.
    const RoundState s = Table({3, 5}, {{0, 0}, {1, 1}}, {{3, 1}, {5, 2}, {4, 4}}, {{6, 6}});
    // Counts how many integers Choose took. The reference starts from the same seed, so the index
    // at which it yields the next value of the used stream is the number already taken. The wide
    // range makes a chance match unlikely, and -1 means no match within five values.
    const auto drawn = [](const Observation& seen) {
        engine::IntRandom ints(11), reference(11);
        HardOpponent hard;
        hard.Choose(seen, ints);
        const int next = ints.Range(0, 1 << 30);
        for (int n = 0; n < 5; ++n) {
            if (reference.Range(0, 1 << 30) == next) {
                return n;
            }
        }
        return -1;
    };
    EXPECT_EQ(drawn(Observe(s, Player::IA)), 2);
    Observation forced = Observe(s, Player::IA);
    // With 5-2 gone, 3-1 on the left is the only move, since 4-4 fits neither 3 nor 5.
    forced.hand = {{3, 1}, {4, 4}};
    EXPECT_EQ(drawn(forced), 0);
}

struct PositionCase {
    const char* name;
    RoundState table;
    Ends rivalPassedAt; // {-1, -1}: the rival has not passed
    Move best;
};

class HardPlays : public ::testing::TestWithParam<std::tuple<PositionCase, bool>> {};

// Each position is tried with five seeds, because the good move must not depend on luck. The pass
// is reported after NewRound and before Choose, so that it belongs to this round and can affect
// the choice.
TEST_P(HardPlays, TheOnlyGoodMove) {
    const auto& [c, exact] = GetParam();
    HardSettings settings;
    settings.solveKnownEndings = exact;
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        HardOpponent hard(settings);
        hard.NewRound();
        hard.RivalPassed(c.rivalPassedAt);
        engine::IntRandom ints(seed);
        EXPECT_EQ(hard.Choose(Observe(c.table, Player::IA), ints), c.best)
            << c.name << (exact ? ", solved" : ", played out") << ", seed " << seed;
    }
}

// Combine crosses the two positions with both values of solveKnownEndings, giving four tests. In
// the first, 3-6 on the left turns the ends 3 and 5 into 6 and 5, where 4-4 has no place. In the
// second, 3-6 on the right turns 4 and 3 into 4 and 6, the very ends the rival passed on.
INSTANTIATE_TEST_SUITE_P(
    Positions, HardPlays,
    ::testing::Combine(
        ::testing::Values(
            // The stock is out, so every tile is known. 5-4 on the right lets the player's 4-4
            // out; 3-6 on the left shuts it out, and 5-4 then goes out.
            PositionCase{"shut the last tile out",
                         Table({3, 5}, {{4, 4}}, {{5, 4}, {3, 6}}, {}),
                         {-1, -1},
                         {1, Branch::LEFT}},
            // Block game, fourteen tiles unseen. The player passed on 4 and 6: 3-6 leaves it
            // those ends again and 6-6 follows; 3-0 would open a 0 it may hold.
            PositionCase{"leave the ends the rival lacks",
                         Table({4, 3}, {{0, 1}, {0, 2}, {1, 2}, {1, 5}, {2, 5}},
                               {{3, 0}, {3, 6}, {6, 6}},
                               {{0, 4},
                                {1, 4},
                                {2, 4},
                                {4, 4},
                                {4, 5},
                                {0, 6},
                                {1, 6},
                                {2, 6},
                                {4, 6},
                                {5, 6},
                                {0, 0},
                                {1, 1},
                                {2, 2},
                                {5, 5}},
                               GameMode::BLOCKED),
                         {4, 6},
                         {1, Branch::RIGHT}}),
        ::testing::Bool()));

} // namespace
