// The Normal opponent as a value function: which tile, which end, and when it draws a random
// integer for the end.
#include "round/NormalOpponent.h"
#include <gtest/gtest.h>

namespace {

// Answers Range with scripted values and counts the calls.
class ScriptedInts : public engine::IntRandom {
public:
    // The list must not be empty, because Range takes the call number modulo its size.
    explicit ScriptedInts(std::vector<int> values) : values_(std::move(values)) {}
    // Hands out the values in turn and starts again at the end: {1, 0} gives 1, 0, 1. It also
    // checks that the caller always asks for the range 0 to 2.
    int Range(int min, int max) override {
        ++calls;
        EXPECT_EQ(min, 0);
        EXPECT_EQ(max, 2);
        return values_[static_cast<std::size_t>(calls - 1) % values_.size()];
    }
    int calls = 0;

private:
    std::vector<int> values_;
};

struct ChoiceCase {
    const char* name;
    Ends ends;
    std::vector<TilePair> hand;
    Move move; // when the random integer is 0
    // 1 only where the chosen tile fits both ends, as 6-2 does on 2 and 6. Any needless draw would
    // shift the random stream for later users.
    int randomCalls;
};

class NormalChoosing : public ::testing::TestWithParam<ChoiceCase> {};

// The script always answers 0, so a tile that fits both ends goes left. An empty Move stands for
// no move, and NormalTileIndex must agree with its index.
TEST_P(NormalChoosing, TheFirstFittingTileWithTheMostPips) {
    const ChoiceCase& c = GetParam();
    ScriptedInts zero({0});
    EXPECT_EQ(NormalChoice(c.hand, c.ends, zero), c.move) << c.name;
    EXPECT_EQ(NormalTileIndex(c.hand, c.ends), c.move.handIndex) << c.name;
    EXPECT_EQ(zero.calls, c.randomCalls) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Hands, NormalChoosing,
    ::testing::Values(
        ChoiceCase{
            "only 2-3 fits, on the left", {3, 5}, {{1, 4}, {2, 3}, {6, 6}}, {1, Branch::LEFT}, 0},
        ChoiceCase{"equal sums: the first in hand", {4, 5}, {{1, 4}, {0, 5}}, {0, Branch::LEFT}, 0},
        ChoiceCase{"a fitting blank double waits", {0, 6}, {{0, 0}, {0, 1}}, {1, Branch::LEFT}, 0},
        ChoiceCase{"the blank double when alone", {0, 6}, {{0, 0}, {2, 3}}, {0, Branch::LEFT}, 0},
        ChoiceCase{"no preference for doubles", {2, 6}, {{4, 4}, {6, 2}}, {1, Branch::LEFT}, 1},
        ChoiceCase{"the right end", {2, 6}, {{4, 4}, {6, 1}}, {1, Branch::RIGHT}, 0},
        ChoiceCase{"the highest sum opens", {-1, -1}, {{4, 4}, {5, 6}}, {1, Branch::FIRST}, 0},
        ChoiceCase{"nothing fits: no move and no draw", {3, 5}, {{0, 0}, {1, 2}}, {}, 0},
        ChoiceCase{"an empty hand", {3, 5}, {}, {}, 0}));

// With 3 open at both ends, 3-6 fits either side, so each call must use one integer.
TEST(NormalEnd, ARandomOneGoesRightAndAZeroLeft) {
    ScriptedInts ints({1, 0});
    EXPECT_EQ(NormalEnd({3, 3}, {3, 6}, ints), Branch::RIGHT);
    EXPECT_EQ(NormalEnd({3, 3}, {3, 6}, ints), Branch::LEFT);
    EXPECT_EQ(ints.calls, 2);
}

// About 200 of 400 should go right. The standard deviation is 10, so the limits lie four
// deviations away, and the fixed seed keeps the result repeatable.
TEST(NormalEnd, BothEndsAboutEquallyOftenFromTheOrdinaryIntegers) {
    engine::IntRandom ints(5);
    int right = 0;
    for (int i = 0; i < 400; ++i) {
        right += NormalEnd({3, 3}, {3, 6}, ints) == Branch::RIGHT ? 1 : 0;
    }
    EXPECT_GT(right, 160);
    EXPECT_LT(right, 240);
}

} // namespace
