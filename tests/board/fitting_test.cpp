// Fitting the board into its area, and the placement marks at the ends.
#include "board/CenterContainer.h"
#include "board/Piece.h"
#include "engine/Node.h"
#include "support/GameFixture.h"
#include "table/Game.h"
#include <gtest/gtest.h>

using testing_support::GameWorld;

namespace {

// Lays exact chains on the board and checks two things: how CenterContainer scales and centres
// them in the area, and where the marks at the ends appear. Play goes through saves() instead of
// the hand, so a test can lay any tile on a named branch, with the FIRST tile before any other.
// Some tests let frames run the fitting, while others call Center() themselves to advance it by
// exactly one step.
struct FittingTest : ::testing::Test {
    GameWorld gw;
    void SetUp() override { gw.StartPlayerFirst(); }
    Game& g() { return gw.game(); }
    CenterContainer& cc() { return *g().CC; }
    Piece& Play(TilePair values, Branch branch) { return g().saves().LayTile(values, branch); }
    engine::Vec2 Area() { return cc().piecesAreaRT->Size(); }
};

struct OccupationCase {
    TilePair first;
    OccupationRect box;
};

class OccupationTest : public FittingTest, public ::testing::WithParamInterface<OccupationCase> {};

// The box is measured from the first tile's centre: 3-5 lies flat, 200 by 100, while the double
// 6-6 stands upright, 100 by 200.
TEST_P(OccupationTest, ASingleTileSpansItsOwnExtent) {
    Play(GetParam().first, Branch::FIRST);
    OccupationRect box;
    ASSERT_TRUE(cc().GetOccupationSize(box));
    EXPECT_FLOAT_EQ(box.minX, GetParam().box.minX);
    EXPECT_FLOAT_EQ(box.maxX, GetParam().box.maxX);
    EXPECT_FLOAT_EQ(box.minY, GetParam().box.minY);
    EXPECT_FLOAT_EQ(box.maxY, GetParam().box.maxY);
}

INSTANTIATE_TEST_SUITE_P(FirstTiles, OccupationTest,
                         ::testing::Values(OccupationCase{{3, 5}, {-100, 100, -50, 50}},
                                           OccupationCase{{6, 6}, {-50, 50, -100, 100}}));

TEST_F(FittingTest, AnEmptyBoardRestsAtScaleOneInTheMiddle) {
    OccupationRect box;
    // With no tiles there is no box to measure, which the return value reports; the fit then rests
    // at scale 1.
    EXPECT_FALSE(cc().GetOccupationSize(box));
    gw.Frames(2);
    EXPECT_FLOAT_EQ(cc().targetScale, 1);
    EXPECT_FLOAT_EQ(g().piecesContainer->rect().scale.x, 1);
}

TEST_F(FittingTest, TheTargetScaleIsTheTighterFitClampedToTheMaximum) {
    Play({3, 5}, Branch::FIRST);
    gw.Frames(1);
    // The box is 200 by 100 and the smaller ratio keeps both directions inside. An area of 1000 by
    // 300 would give min(5, 3) = 3, which the maximum then cuts to 2.168.
    const float k = std::min(Area().x / 200, Area().y / 100);
    EXPECT_FLOAT_EQ(cc().targetScale, std::min(k, 2.168f));
    EXPECT_FLOAT_EQ(cc().targetPosition.x, 0);
    EXPECT_FLOAT_EQ(cc().targetPosition.y, 0);
    // Widening by 200 to the right at an unchanged scale moves the target left by 100 x scale.
    cc().piecesAreaRT->sizeDelta.x += 100000; // make the height decide and the scale stay put
    Play({5, 1}, Branch::RIGHT);
    cc().Center();
    const float s = cc().targetScale;
    // The box now runs from -100 to 300, so its middle is at 100 and has to move back to 0.
    EXPECT_NEAR(cc().targetPosition.x, -100 * s, 1e-3);
}

TEST_F(FittingTest, TheBoardClosesThirtyPercentOfTheGapEachFrameAndIsWithinOnePercentAfter13) {
    Play({3, 5}, Branch::FIRST);
    // Three more tiles of 200 stretch the box to 800 wide, from -700 to 100.
    for (TilePair t : std::vector<TilePair>{{2, 3}, {4, 2}, {1, 4}}) {
        Play(t, Branch::LEFT);
    }
    engine::RectTransform& board = g().piecesContainer->rect();
    // A known start makes the gap below a plain fraction of the distance from 1 to the target. The
    // target must differ from 1, or that division would be by zero.
    board.SetUniformScale(1);
    board.SetLocalPosition({0, 0, 0});
    cc().Center();
    const float target = cc().targetScale;
    const float start = 1;
    for (int frame = 1; frame <= 13; ++frame) {
        // The call that supplied the target was already the first step, so frame 1 only measures
        // it. After two steps 0.49 of the gap is left, after thirteen about 0.0097, just under one
        // percent.
        if (frame > 1) {
            cc().Center();
        }
        const float gap = std::fabs(board.scale.x - target) / std::fabs(start - target);
        EXPECT_NEAR(gap, std::pow(0.7f, static_cast<float>(frame)), 1e-4) << frame;
    }
    EXPECT_LT(std::fabs(board.scale.x - target), 0.01f * std::fabs(start - target));
}

TEST_F(FittingTest, AZeroSizedAreaGivesScaleZero) {
    Play({3, 5}, Branch::FIRST);
    cc().piecesAreaRT->sizeDelta = {0, 0};
    // With both anchors on one point the area's size comes from sizeDelta alone, so it is zero
    // both ways and the scale has no lower limit to stop it.
    cc().piecesAreaRT->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    cc().Center();
    EXPECT_FLOAT_EQ(cc().targetScale, 0);
}

struct MarkExpect {
    float x, y, rotation;
};

void ExpectMark(const engine::RectTransform& mark, MarkExpect e, engine::Color color) {
    EXPECT_TRUE(mark.node().activeSelf());
    EXPECT_FLOAT_EQ(mark.LocalPosition().x, e.x);
    EXPECT_FLOAT_EQ(mark.LocalPosition().y, e.y);
    EXPECT_FLOAT_EQ(mark.rotation, e.rotation);
    EXPECT_EQ(mark.node().GetComponent<engine::Image>()->color, color);
}

const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kWhite{1, 1, 1, 1};

// Each mark's centre is 15 past the tile's edge: 100 + 15 = 115 for the flat tile and 50 + 15 = 65
// for the upright double.
TEST_F(FittingTest, MarksSitJustBeyondAHorizontalOrAnUprightFirstTile) {
    Play({3, 5}, Branch::FIRST);
    g().board().MarkPossibleEdges({3, 5}, false);
    ExpectMark(*g().leftMark, {-115, 0, 0}, kGreen);
    ExpectMark(*g().rightMark, {115, 0, 0}, kGreen);
    gw.SetFirstTile({6, 6});
    // Clears the marks of the previous tile, so the next checks can only pass on newly set ones.
    g().board().HideMarks();
    g().board().MarkPossibleEdges({6, 1}, true);
    ExpectMark(*g().leftMark, {-65, 0, 0}, kGreen);
    ExpectMark(*g().rightMark, {65, 0, 0}, kGreen);
}

TEST_F(FittingTest, OnlyTheFittingEndIsMarked) {
    Play({3, 5}, Branch::FIRST);
    g().board().HideMarks();
    // The ends are 3 on the left and 5 on the right, so 5-6 fits only the right, and 0-6 further
    // down fits neither.
    g().board().MarkPossibleEdges({5, 6}, true);
    EXPECT_FALSE(g().leftMark->node().activeSelf());
    ExpectMark(*g().rightMark, {115, 0, 0}, kGreen);
    g().board().HideMarks();
    g().board().MarkPossibleEdges({0, 6}, true);
    EXPECT_FALSE(g().leftMark->node().activeSelf());
    EXPECT_FALSE(g().rightMark->node().activeSelf());
}

TEST_F(FittingTest, AfterTheTurnTheMarkOfAHorizontalEndSitsAboveItsFreeHalf) {
    Play({3, 5}, Branch::FIRST);
    for (TilePair t : std::vector<TilePair>{{2, 3}, {4, 2}, {1, 4}, {0, 1}}) {
        Play(t, Branch::LEFT); // (0,1) at (-800, 0), laid heading LEFT; the branch now goes UP
    }
    g().board().SetMark(Branch::LEFT, kWhite);
    // The free half of the tile at -800 is centred on -850. Its top edge is at 50, and 15 more
    // gives 65; the mark is turned by 90 because the next tile goes up.
    ExpectMark(*g().leftMark, {-850, 65, 90}, kWhite);
}

TEST_F(FittingTest, ABothEndsTileOverTheBoardMarksTheNearerEndGreen) {
    Play({3, 3}, Branch::FIRST);
    Play({3, 4}, Branch::RIGHT);
    Play({3, 4}, Branch::LEFT); // ends {4, 4}: two different end tiles
    // Lets the board settle first, since the drag position is taken from an end tile's world
    // position and would be outdated if the board were still moving.
    gw.Frames(20);
    engine::RectTransform& drag = g().draggingPieceContainer->rect();
    // Puts the dragged copy right on the right end tile, so that end is nearer beyond doubt.
    drag.SetWorldPosition(g().pieceStructure.EndTile(1)->rect().WorldPosition());
    g().board().MarkPossibleEdges({4, 6}, true);
    EXPECT_EQ(g().leftMark->node().GetComponent<engine::Image>()->color, kWhite);
    EXPECT_EQ(g().rightMark->node().GetComponent<engine::Image>()->color, kGreen);
    g().board().MarkPossibleEdges({4, 6}, false);
    EXPECT_EQ(g().leftMark->node().GetComponent<engine::Image>()->color, kGreen)
        << "below the line both ends are green";
}

} // namespace
