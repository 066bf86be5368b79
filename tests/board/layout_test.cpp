// Where played tiles go: rotation, the double snake, the corners and the branch geometry.
#include "board/Piece.h"
#include "engine/Node.h"
#include "support/GameFixture.h"
#include "table/Game.h"
#include <gtest/gtest.h>

using testing_support::Deck;
using testing_support::GameWorld;

namespace {

// A round whose player opens (6-6 in hand) and has not played yet: the board is free.
struct BoardTest : ::testing::Test {
    GameWorld gw;
    void SetUp() override {
        // The deck bytes are queued before Start so that the deal gives the player 6-6, the tile
        // that opens the round.
        gw.bytes.Push(testing_support::BytesForDeck(Deck({{6, 6}}, {})));
        gw.Start();
        gw.Frames(1);
    }
    Game& g() { return gw.game(); }
    // Lays the tile straight on the branch, with no turn or drag between, so a test can put a
    // whole chain on one end in a row.
    Piece& Play(TilePair values, Branch branch) { return g().saves().LayTile(values, branch); }
    static void ExpectAt(const Piece& p, float x, float y, const char* what) {
        const engine::Vec3 at = p.rect().LocalPosition();
        EXPECT_FLOAT_EQ(at.x, x) << what;
        EXPECT_FLOAT_EQ(at.y, y) << what;
    }
};

// With rotation 0 the first value is the upper half, and positive angles turn counterclockwise: 90
// brings the first value to the left, -90 to the right. The value is the one that must end up
// facing the position.
struct RotateCase {
    Positions position;
    TilePair values;
    int32_t value;
    float angle;
    DominoPieceOrientation orientation;
};

class RotateTest : public BoardTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateTest, TurnsTheHalfWithTheValueToTheSide) {
    const RotateCase& c = GetParam();
    // The tile is created but not laid on a branch, so the turn checked here comes from Rotate
    // alone.
    Piece& tile = g().board().CreateBoardTile(c.values);
    EXPECT_EQ(tile.Rotate(PieceRotator(c.position, c.value)), c.orientation);
    EXPECT_FLOAT_EQ(tile.rect().rotation, c.angle);
    EXPECT_EQ(tile.orientation_, c.orientation);
}

using O = DominoPieceOrientation;
// For 3-5 the two values always need opposite turns, half a circle apart. A double matches as its
// first half, so 4-4 to the left gives 90. A value on neither half, the 6 in the last case, leaves
// the angle at 0 while the orientation still follows the side.
INSTANTIATE_TEST_SUITE_P(
    Table, RotateTest,
    ::testing::Values(RotateCase{Positions::LEFT, {3, 5}, 3, 90, O::HORIZONTAL},
                      RotateCase{Positions::LEFT, {3, 5}, 5, -90, O::HORIZONTAL},
                      RotateCase{Positions::TOP, {3, 5}, 3, 0, O::VERTICAL},
                      RotateCase{Positions::TOP, {3, 5}, 5, 180, O::VERTICAL},
                      RotateCase{Positions::RIGHT, {3, 5}, 3, -90, O::HORIZONTAL},
                      RotateCase{Positions::RIGHT, {3, 5}, 5, 90, O::HORIZONTAL},
                      RotateCase{Positions::BOT, {3, 5}, 3, 180, O::VERTICAL},
                      RotateCase{Positions::BOT, {3, 5}, 5, 0, O::VERTICAL},
                      RotateCase{Positions::LEFT, {4, 4}, 4, 90, O::HORIZONTAL},
                      RotateCase{Positions::RIGHT, {3, 5}, 6, 0, O::HORIZONTAL}));

// Positions are tile centres, a tile being 100 by 200. The direction is read after the tile is
// laid, so it tells where the next one goes: 0-1 still lies flat at -800, yet leaves the branch
// heading UP.
struct Step {
    TilePair values;
    float x, y, rotation;
    DominoPieceOrientation orientation;
    BranchDirection leftDirection; // the left branch's direction after the tile
};

TEST_F(BoardTest, TheWorkedExampleWindsTheLeftBranchUpAndBack) {
    using D = BranchDirection;
    const Piece& first = Play({3, 5}, Branch::FIRST);
    ExpectAt(first, 0, 0, "first");
    EXPECT_FLOAT_EQ(first.rect().rotation, 90);
    EXPECT_EQ(g().pieceStructure.branchValues, (std::array<int32_t, 2>{3, 5}));
    // At a corner the next tile joins the outer half of the last. 0-1 covers x -900 to -700, so
    // 6-0 stands over its left half at x -850, with its centre 150 up (50 to the edge, then half
    // of 200). 2-6 reaches up to y 450, and 5-2 starts the new row beside its upper half, at y
    // 400.
    const std::vector<Step> steps{
        {{2, 3}, -200, 0, 90, O::HORIZONTAL, D::LEFT},
        {{4, 2}, -400, 0, 90, O::HORIZONTAL, D::LEFT},
        {{1, 4}, -600, 0, 90, O::HORIZONTAL, D::LEFT},
        {{0, 1}, -800, 0, 90, O::HORIZONTAL, D::UP},
        {{6, 0}, -850, 150, 0, O::VERTICAL, D::UP},
        {{2, 6}, -850, 350, 0, O::VERTICAL, D::RIGHT},
        {{5, 2}, -700, 400, -90, O::HORIZONTAL, D::RIGHT},
        {{4, 5}, -500, 400, -90, O::HORIZONTAL, D::RIGHT},
        {{0, 4}, -300, 400, -90, O::HORIZONTAL, D::RIGHT},
        {{3, 0}, -100, 400, -90, O::HORIZONTAL, D::RIGHT},
        {{6, 3}, 100, 400, -90, O::HORIZONTAL, D::UP},
        {{1, 6}, 150, 550, 0, O::VERTICAL, D::UP},
    };
    // One entry for each step, so the two lists must grow together. The corner tile 5-2 leaves 0,
    // the next three add 200 each, and the fourth, 6-3, turns the branch UP and the count is back
    // at 0.
    const std::vector<float> occupations{0, 0, 0, 0, 0, 0, 0, 200, 400, 600, 0, 0};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        const std::string what = std::to_string(s.values[0]) + "-" + std::to_string(s.values[1]);
        const Piece& tile = Play(s.values, Branch::LEFT);
        ExpectAt(tile, s.x, s.y, what.c_str());
        EXPECT_FLOAT_EQ(tile.rect().rotation, s.rotation) << what;
        EXPECT_EQ(tile.orientation_, s.orientation) << what;
        EXPECT_EQ(g().pieceStructure.branchDirections[0], s.leftDirection) << what;
        EXPECT_FLOAT_EQ(g().pieceStructure.branchLineOccupations[0], occupations[i]) << what;
        // The first tile counts too, hence 2 after the step with index 0.
        EXPECT_EQ(g().pieceStructure.pieceAmount, static_cast<int>(i) + 2);
    }
    const PieceStructure& ps = g().pieceStructure;
    // Only the left end moved, from 3 to 1; the right end still shows the 5 of the first tile.
    EXPECT_EQ(ps.branchValues, (std::array<int32_t, 2>{1, 5}));
    EXPECT_EQ(ps.branchNextDirections[0], BranchDirection::LEFT);
    EXPECT_FLOAT_EQ(ps.branchLastHorizontalYcoords[0], 400);
    EXPECT_EQ(ps.branchDirections[1], BranchDirection::DOWN) << "the first line turned both";
    // The first tile belongs to neither branch, so the left one holds just the twelve steps.
    EXPECT_EQ(ps.branches[0].size(), 12u);
    EXPECT_TRUE(ps.branches[1].empty());
}

TEST_F(BoardTest, TheEndsAreTheFreeValuesOnEitherSide) {
    Play({3, 5}, Branch::FIRST);
    const Piece& right = Play({5, 1}, Branch::RIGHT);
    ExpectAt(right, 200, 0, "5-1");
    EXPECT_FLOAT_EQ(right.rect().rotation, 90);
    EXPECT_EQ(right.direction_, BranchDirection::RIGHT);
    // 3-2 has its matching 3 as the first half, so it turns -90 to put the 3 inward, and 2 becomes
    // the open end.
    const Piece& left = Play({3, 2}, Branch::LEFT);
    ExpectAt(left, -200, 0, "3-2");
    EXPECT_FLOAT_EQ(left.rect().rotation, -90);
    EXPECT_EQ(g().pieceStructure.branchValues, (std::array<int32_t, 2>{2, 1}));
    // An upright double takes 100 of the line, not 200: 5-1 ends at 300, 1-1 covers 300 to 400,
    // and 1-4 is centred at 500.
    const Piece& dbl = Play({1, 1}, Branch::RIGHT);
    ExpectAt(dbl, 350, 0, "1-1");
    EXPECT_EQ(dbl.orientation_, O::VERTICAL);
    ExpectAt(Play({1, 4}, Branch::RIGHT), 500, 0, "1-4 after the double");
}

TEST_F(BoardTest, TheMirroredPairTakesTheOppositeTurn) {
    Play({3, 5}, Branch::FIRST);
    // 5-1 on this same end turns 90; with the 5 as the second half, -90 is what brings it against
    // the first tile.
    const Piece& tile = Play({1, 5}, Branch::RIGHT);
    EXPECT_FLOAT_EQ(tile.rect().rotation, -90);
    EXPECT_EQ(g().pieceStructure.branchValues[1], 1);
}

TEST_F(BoardTest, AFirstDoubleStandsUpright) {
    const Piece& tile = Play({6, 6}, Branch::FIRST);
    ExpectAt(tile, 0, 0, "6-6");
    EXPECT_FLOAT_EQ(tile.rect().rotation, 0);
    EXPECT_EQ(tile.orientation_, O::VERTICAL);
    EXPECT_EQ(g().pieceStructure.branchValues, (std::array<int32_t, 2>{6, 6}));
    EXPECT_EQ(tile.rect().node().tag(), "Piece");
}

TEST_F(BoardTest, ADoubleCountsItselfInTheFirstLineButANonDoubleDoesNot) {
    // Width 800 before the double (-700..100): it turns the line only once counted itself.
    Play({3, 5}, Branch::FIRST);
    Play({2, 3}, Branch::LEFT);
    Play({4, 2}, Branch::LEFT);
    Play({1, 4}, Branch::LEFT); // -700..100, width 800 not yet measured
    // Checked before the double, so that it must be the 5-5 that fills the line.
    EXPECT_FALSE(g().pieceStructure.isFirstLineFilled);
    Play({5, 5}, Branch::RIGHT); // double at 250: width 950 with itself
    EXPECT_TRUE(g().pieceStructure.isFirstLineFilled);
}

TEST_F(BoardTest, AnEmptyBranchTurnsFromTheFirstTile) {
    Play({3, 5}, Branch::FIRST);
    Play({2, 3}, Branch::LEFT);
    Play({4, 2}, Branch::LEFT);
    Play({1, 4}, Branch::LEFT);
    Play({0, 1}, Branch::LEFT); // the first line turns for both
    // The right branch has no tile of its own, so its corner hangs from the first tile: the right
    // half is centred at x 50, its lower edge is at -50, and half of the upright 200 puts the
    // centre at y -150.
    const Piece& corner = Play({5, 6}, Branch::RIGHT);
    ExpectAt(corner, 50, -150, "below the first tile's right half");
    EXPECT_FLOAT_EQ(corner.rect().rotation, 0) << "TOP with the 5 as the A half";
    EXPECT_EQ(corner.orientation_, O::VERTICAL);
}

TEST_F(BoardTest, ADoubleOpeningANewLineSitsBesideTheMatchingHalf) {
    Play({3, 5}, Branch::FIRST);
    for (TilePair t : std::vector<TilePair>{{2, 3}, {4, 2}, {1, 4}, {0, 1}, {6, 0}, {2, 6}}) {
        Play(t, Branch::LEFT);
    }
    // (2,6) stands at (-850, 350) and the branch now heads RIGHT: the double is row 2.
    const Piece& dbl = Play({2, 2}, Branch::LEFT);
    // 2-6 has its right edge at -800, and half the double's width of 100 gives -750. Its 2 is the
    // upper half, centred at y 400, and the double is centred on that half.
    ExpectAt(dbl, -750, 400, "row 2");
    EXPECT_EQ(dbl.orientation_, O::VERTICAL);
    EXPECT_FLOAT_EQ(g().pieceStructure.branchLastHorizontalYcoords[0], 0) << "row 2 keeps it";
}

TEST_F(BoardTest, AfterACornerFourTilesTurnTheBranchAndADoubleAddsOnlyAHundred) {
    Play({3, 5}, Branch::FIRST);
    for (TilePair t :
         std::vector<TilePair>{{2, 3}, {4, 2}, {1, 4}, {0, 1}, {6, 0}, {2, 6}, {5, 2}}) {
        Play(t, Branch::LEFT);
    }
    // 5-2 has just turned the corner and left the count at 0, so the 100 is the double's own
    // width; 4-5 in the same place adds 200.
    Play({5, 5}, Branch::LEFT); // double after a horizontal tile: row 1
    EXPECT_FLOAT_EQ(g().pieceStructure.branchLineOccupations[0], 100);
}

} // namespace
