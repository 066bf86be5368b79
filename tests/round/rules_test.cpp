// The shuffle's rejection bound, the placement rule and who opens a round.
#include "round/LeadTile.h"
#include "round/RoundState.h"
#include "round/Shuffle.h"
#include "round/Types.h"
#include <gtest/gtest.h>

namespace {

// Checks the round's pure rules from tables of small cases: how a random byte becomes an index,
// how a shuffle spends such bytes, which open end takes a tile and who opens. Scripted byte
// sources stand in for chance and count what was drawn, so a result and its cost in bytes are both
// pinned. The cases are independent and share no state.
struct BoundCase {
    int n;
    std::vector<uint8_t> bytes; // rejected bytes, then the one that is used
    int index;
};

class UnbiasedIndexTest : public ::testing::TestWithParam<BoundCase> {};

TEST_P(UnbiasedIndexTest, RejectsExactlyTheBytesAtOrAboveTheBound) {
    const BoundCase& c = GetParam();
    engine::ScriptedByteSource source(c.bytes);
    EXPECT_EQ(UnbiasedIndex(source, c.n), c.index);
    // The count catches a byte skipped or drawn too many, which the index alone could miss.
    EXPECT_EQ(source.Used(), c.bytes.size());
}

// The bound is the largest multiple of n up to 255. For 28 that is 252, so 252 to 255 are thrown
// away and 251 gives 27. For 16 it is 240, not 256: 240 is rejected although 256 divides evenly.
INSTANTIATE_TEST_SUITE_P(Bounds, UnbiasedIndexTest,
                         ::testing::Values(BoundCase{28, {252, 253, 254, 255, 251}, 251 % 28},
                                           BoundCase{28, {30}, 2},
                                           BoundCase{16, {240, 255, 247, 239}, 239 % 16},
                                           BoundCase{3, {255, 254}, 254 % 3}, BoundCase{3, {0}, 0},
                                           BoundCase{2, {254, 255, 253}, 1},
                                           BoundCase{2, {252}, 0}));

TEST(ByteShuffle, SwapsFromTheTopAndKeepsEachPairsOrder) {
    std::vector<TilePair> items{{0, 1}, {2, 3}, {4, 5}};
    engine::ScriptedByteSource zeros({0});
    // The tiles go 0-1, 2-3, 4-5, then 4-5, 2-3, 0-1, then 2-3, 4-5, 0-1.
    ByteShuffle(items, zeros); // n=3: swap 0 and 2; n=2: swap 0 and 1
    EXPECT_EQ(items, (std::vector<TilePair>{{2, 3}, {4, 5}, {0, 1}}));
    EXPECT_EQ(zeros.Used(), 2u);
    std::vector<TilePair> single{{6, 6}};
    ByteShuffle(single, zeros);
    EXPECT_EQ(zeros.Used(), 2u) << "a single entry draws nothing";
}

struct PlaceCase {
    std::array<int32_t, 2> ends;
    TilePair tile;
    Branch where;
};

class WherePlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(WherePlaceTest, ComparesValuesWithBothEnds) {
    EXPECT_EQ(WhereFits(GetParam().ends, GetParam().tile), GetParam().where);
}

// Ends are left, then right, and -1 on both means an empty board, which takes any tile as FIRST.
// With ends 2 and 5, 0-2 goes LEFT by its second half.
INSTANTIATE_TEST_SUITE_P(Ends, WherePlaceTest,
                         ::testing::Values(PlaceCase{{3, 3}, {3, 5}, Branch::BOTH},
                                           PlaceCase{{3, 3}, {5, 6}, Branch::NONE},
                                           PlaceCase{{2, 5}, {2, 5}, Branch::BOTH},
                                           PlaceCase{{2, 5}, {5, 5}, Branch::RIGHT},
                                           PlaceCase{{2, 5}, {2, 2}, Branch::LEFT},
                                           PlaceCase{{2, 5}, {0, 2}, Branch::LEFT},
                                           PlaceCase{{2, 5}, {0, 1}, Branch::NONE},
                                           PlaceCase{{-1, -1}, {0, 1}, Branch::FIRST},
                                           PlaceCase{{-1, -1}, {6, 6}, Branch::FIRST}));

struct StartCase {
    const char* name;
    std::vector<TilePair> player;
    std::vector<TilePair> opponent;
    bool playerStarts;
};

class WhoStartsTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(WhoStartsTest, DoublesFirstThenPipSumsAndTiesGoToTheOpponent) {
    EXPECT_EQ(PlayerStarts(GetParam().player, GetParam().opponent), GetParam().playerStarts)
        << GetParam().name;
}

// Doubles are compared before sums, so 0-0 opens against 5-6 with its 11 pips. On equal best sums,
// 11 each, the result is false: the opponent opens.
INSTANTIATE_TEST_SUITE_P(
    Cases, WhoStartsTest,
    ::testing::Values(
        StartCase{"66 beats 55", {{5, 5}, {1, 2}}, {{6, 6}, {0, 1}}, false},
        StartCase{"55 beats 44", {{5, 5}, {0, 1}}, {{4, 4}, {5, 6}}, true},
        StartCase{"any double beats no double", {{0, 0}, {1, 2}}, {{5, 6}, {4, 6}}, true},
        StartCase{"00 beats every sum", {{5, 6}, {4, 6}}, {{0, 0}, {0, 1}}, false},
        StartCase{"equal sums go to the opponent", {{5, 6}, {0, 1}}, {{1, 2}, {5, 6}}, false},
        StartCase{"higher sum starts", {{5, 6}, {0, 1}}, {{4, 6}, {1, 2}}, true}));

TEST(LeadTile, IsTheFirstTileWithTheHighestSumOrTheHighestDouble) {
    EXPECT_EQ(LeadTile({{2, 4}, {1, 5}, {0, 6}}), (TilePair{2, 4}));
    // A double leads over 5-6 wherever it lies in the hand, and the highest double wins, not the
    // first.
    EXPECT_EQ(LeadTile({{5, 6}, {1, 1}, {3, 3}, {2, 2}}), (TilePair{3, 3}));
    EXPECT_EQ(LeadTile({{0, 1}, {2, 3}, {1, 4}, {3, 3}, {6, 5}}), (TilePair{3, 3}));
}

} // namespace
