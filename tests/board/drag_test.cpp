// Tapping and dragging hand tiles through the pointer: tap or drop, where a drop goes, the
// return to the hand, the drag target's clamping and the placing glide.
#include "board/AdaptingEventSystemDragThreshold.h"
#include "board/DraggingPieceTransform.h"
#include "board/DraggingThreshold.h"
#include "board/MyPiece.h"
#include "board/Piece.h"
#include "engine/Node.h"
#include "support/GameFixture.h"
#include "table/Game.h"
#include <gtest/gtest.h>

using testing_support::GameWorld;

namespace {

struct DragTest : ::testing::Test {
    GameWorld gw;
    void SetUp() override { gw.StartPlayerFirst(); }
    Game& g() { return gw.game(); }
    int BoardTiles() { return static_cast<int>(gw.BoardTiles().size()); }
    engine::Vec2 OverBoard() { return {0, 200}; }
    // Hands the player a turn with this hand on this first tile.
    void Arrange(const std::vector<TilePair>& hand, TilePair first) {
        gw.SetFirstTile(first);
        gw.SetPlayerHand(hand);
        g().hand().SetPiecesStatus(false);
        g().SetInteractable(true);
        gw.Frames(2);
    }
    // A deliberate drag: 0.4 s from press to release, well past the tap time.
    void Drag(int tile, engine::Vec2 to, int holdFrames = 24) {
        const engine::Vec2 from = gw.HandTilePoint(tile);
        gw.Press(from);
        gw.Frames(1);
        gw.Move(to);
        gw.Frames(holdFrames - 1);
        gw.Release(to);
        gw.Frames(1);
    }
    bool HandIsBack(int tile) {
        return g().isInteractable() && !gw.HandTile(tile).noPieceObj->activeSelf() &&
               g().draggingPieceContainer->childCount() == 0;
    }
};

struct PressCase {
    const char* press;
    int holdFrames; // at 60 frames a second
    bool plays;
};

// DragTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class PressLengthTest : public DragTest, public ::testing::WithParamInterface<PressCase> {};

// Released on the hand, a tap plays the first tile on the empty board while a drop sends it
// back. Clicks and relaxed finger taps last up to about 0.2 s and must count as taps.
TEST_P(PressLengthTest, OnlyThePressLengthTellsATapFromADrop) {
    const PressCase& c = GetParam();
    SCOPED_TRACE(c.press);
    // Press and release share one point on the hand, so the distance moved cannot decide the
    // outcome.
    const engine::Vec2 onHand = gw.HandTilePoint(1);
    gw.Press(onHand);
    gw.Frames(c.holdFrames);
    gw.Release(onHand);
    gw.Frames(1);
    EXPECT_EQ(BoardTiles(), c.plays ? 1 : 0);
    if (!c.plays) {
        EXPECT_TRUE(gw.RunUntil([&] { return HandIsBack(1); }, 10));
        EXPECT_EQ(gw.HandTile(1).CG->alpha, 1.0f);
    }
}

// The limit lies between the last two neighbours that differ: 14 frames, 0.23 s, still play as a
// tap, and 18 frames, 0.3 s, go back as a drop.
INSTANTIATE_TEST_SUITE_P(Lengths, PressLengthTest,
                         ::testing::Values(PressCase{"a quick click, 0.05 s", 3, true},
                                           PressCase{"a click, 0.1 s", 6, true},
                                           PressCase{"a finger tap, 0.15 s", 9, true},
                                           PressCase{"a relaxed tap, 0.2 s", 12, true},
                                           PressCase{"a relaxed tap seen a frame late", 14, true},
                                           PressCase{"held 0.3 s", 18, false},
                                           PressCase{"held 0.5 s", 30, false}));

// The copy rises out of the hand on the press itself, so a drag needs no wait to pick the tile
// up; the press turns into a drag once it outlasts a tap.
TEST_F(DragTest, APressLiftsTheTileAtOnceAndADragOutlastsTheTapTime) {
    const engine::Vec2 from = gw.HandTilePoint(1);
    MyPiece& tile = gw.HandTile(1);
    gw.Press(from);
    gw.Frames(1);
    // An assert, since child(0) is read below and needs the copy to be there.
    ASSERT_EQ(g().draggingPieceContainer->childCount(), 1);
    EXPECT_TRUE(tile.noPieceObj->activeSelf());
    gw.Move(OverBoard());
    gw.Frames(8);
    const engine::RectTransform& copy = g().draggingPieceContainer->child(0).rect();
    EXPECT_GT(copy.WorldPosition().y, from.y + 100) << "the copy follows the finger up";
    EXPECT_EQ(tile.state_, MyPiece::State::PRESSED) << "0.15 s in, it would still be a tap";
    // 1, 8 and 10 frames make 19, about 0.32 s, which is past the limit of a tap.
    gw.Frames(10);
    EXPECT_EQ(tile.state_, MyPiece::State::DRAGGING);
    gw.Release(OverBoard());
    gw.Frames(1);
    EXPECT_EQ(BoardTiles(), 1);
}

TEST_F(DragTest, ATapPlaysTheFirstTileAndTheTurnPassesOneFrameAfterItShows) {
    gw.Tap(gw.HandTilePoint(0), 3);
    ASSERT_EQ(BoardTiles(), 1);
    Piece* placed = g().pieceStructure.firstPiece_;
    EXPECT_EQ(placed->CG->alpha, 0) << "invisible until the copy lands";
    EXPECT_EQ(gw.PlayerHand().size(), 6u);
    EXPECT_TRUE(g().TileInFlight()) << "the turn waits while the tile moves";
    ASSERT_TRUE(gw.RunUntil([&] { return placed->CG->alpha == 1.0f; }, 60));
    EXPECT_TRUE(g().TileInFlight());
    gw.Frames(1);
    EXPECT_FALSE(g().TileInFlight());
    EXPECT_EQ(HandSize(g().Table(), Player::PLAYER), 6);
    EXPECT_FALSE(g().isInteractable());
}

// With a longer chain the player chooses the end: the tile is held up over both lit marks
// (tap_choice_test.cpp follows it from there).
TEST_F(DragTest, ATapOnATileThatFitsBothEndsPlaysOnlyWhileTheFirstTileIsAlone) {
    Arrange({{3, 4}, {0, 1}}, {3, 3});
    gw.Tap(gw.HandTilePoint(0), 2);
    EXPECT_EQ(BoardTiles(), 2) << "either end of a lone first tile";

    Arrange({{3, 4}, {0, 1}}, {3, 3});
    g().saves().LayTile({3, 0}, Branch::RIGHT); // ends {3, 0}
    g().hand().SetPiecesStatus(false);
    gw.SetPlayerHand({{3, 0}, {1, 1}});
    g().hand().SetPiecesStatus(false);
    gw.Frames(2);
    gw.Tap(gw.HandTilePoint(0), 2);
    EXPECT_EQ(BoardTiles(), 2);
    gw.Frames(10);
    EXPECT_EQ(g().draggingPieceContainer->childCount(), 1) << "the copy waits, held up";
    EXPECT_TRUE(g().leftMark->node().activeSelf() && g().rightMark->node().activeSelf());
}

TEST_F(DragTest, ADropThatFitsBothEndsGoesToTheNearerEndAndTiesGoLeft) {
    Arrange({{3, 4}}, {3, 3});
    Piece& right =
        g().saves().LayTile({3, 4}, Branch::RIGHT); // ends {3, 4}; the left end is the first
    right.SetAlpha(1);
    gw.SetPlayerHand({{3, 4}});
    g().hand().SetPiecesStatus(false);
    gw.Frames(30);
    const engine::Vec3 target = right.rect().WorldPosition();
    Drag(0, {target.x + 300, 300});
    ASSERT_EQ(BoardTiles(), 3);
    EXPECT_EQ(g().pieceStructure.branches[1].size(), 2u) << "the right end was nearer";

    const Piece* left = g().pieceStructure.EndTile(0);
    const Piece* rightEnd = g().pieceStructure.EndTile(1);
    engine::RectTransform& drag = g().draggingPieceContainer->rect();
    const engine::Vec3 a = left->rect().WorldPosition(), b = rightEnd->rect().WorldPosition();
    drag.SetWorldPosition({(a.x + b.x) / 2, (a.y + b.y) / 2 + 500, 0});
    EXPECT_EQ(g().board().NearerEnd(drag.WorldPosition()), Branch::LEFT);
}

TEST_F(DragTest, ADropExactlyOnTheLineReturns) {
    const engine::Vec2 on{0, 100};
    g().draggingThreshold->node().GetComponent<DraggingThreshold>()->enabled = false;
    const engine::Vec2 vp = gw.w().screen().PointerAt(gw.w().screen().WorldToPixel(on)).viewport;
    const float H = g().RT->Height();
    g().draggingThreshold->SetLocalY(vp.y * H - 0.5f * H);
    Drag(1, on);
    EXPECT_EQ(BoardTiles(), 0);
    EXPECT_TRUE(gw.RunUntil([&] { return HandIsBack(1); }, 10));
    g().draggingThreshold->SetLocalY(vp.y * H - 0.5f * H - 1);
    Drag(1, on);
    EXPECT_EQ(BoardTiles(), 1) << "one unit above the line plays";
}

TEST_F(DragTest, TheDragTargetStaysInsideTheGameArea) {
    const engine::Vec2 from = gw.HandTilePoint(1);
    gw.Press(from);
    gw.Frames(10);
    const engine::Vec2 size = g().RT->Size();
    struct Case {
        engine::Vec2 pixel;
        float x, y;
    };
    const float W = size.x, H = size.y;
    const float px = static_cast<float>(gw.w().screen().PixelWidth());
    const float py = static_cast<float>(gw.w().screen().PixelHeight());
    // -1 and 1 stand for the left and right limits, 50 copy-scales inside the edges.
    for (const Case& c :
         {Case{{0, 0}, -1, H / 2}, Case{{px, py}, 1, -H / 2}, Case{{px / 2, py / 2}, 0, 0}}) {
        const float s = g().draggingPieceTransform->draggingPieceRT_->scale.x; // read this frame
        gw.w().input().QueuePointer({engine::PointerEvent::Type::Move, c.pixel});
        gw.Frames(1);
        const engine::Vec3 t = g().draggingPieceTransform->targetPosition;
        EXPECT_NEAR(t.x, c.x * (W / 2 - 50 * s), 1e-2);
        EXPECT_NEAR(t.y, c.y, 1e-2);
    }
    gw.Release(from);
    gw.Frames(1);
}

TEST_F(DragTest, ThePlacingGlideFollowsTheBoardWhileItRefits) {
    gw.Tap(gw.HandTilePoint(0), 2);
    Piece* placed = g().pieceStructure.firstPiece_;
    gw.Frames(5);
    // A glide towards a position stored at the start would now land 120 units off, so the target
    // must be read anew as the copy moves.
    g().piecesContainer->rect().anchoredPosition.x += 120; // the board jumps mid-glide
    engine::Vec3 atLanding;
    ASSERT_TRUE(gw.RunUntil(
        [&] {
            // Noted before the check, so when the wait ends the value belongs to the very frame in
            // which the tile became visible.
            atLanding = g().draggingPieceContainer->rect().WorldPosition();
            return placed->CG->alpha == 1.0f;
        },
        60));
    const engine::Vec3 tile = placed->rect().WorldPosition();
    EXPECT_NEAR(atLanding.x, tile.x, 1e-3);
    EXPECT_NEAR(atLanding.y, tile.y, 1e-3);
    EXPECT_EQ(g().draggingPieceContainer->childCount(), 0) << "the copy is gone";
}

// Two things block a lift: a locked hand, and a copy that is already out. In the second case the
// press on tile 3 is ignored and the container still holds a single copy.
TEST_F(DragTest, PressesWhileTheHandIsLockedLiftNothing) {
    g().SetInteractable(false);
    gw.Tap(gw.HandTilePoint(2), 2);
    EXPECT_EQ(g().draggingPieceContainer->childCount(), 0);
    EXPECT_FALSE(gw.HandTile(2).noPieceObj->activeSelf());
    g().SetInteractable(true);
    gw.Press(gw.HandTilePoint(2));
    gw.Frames(1);
    gw.Press(gw.HandTilePoint(3)); // a second press while the first copy is out
    gw.Frames(1);
    EXPECT_EQ(g().draggingPieceContainer->childCount(), 1);
    gw.Release(gw.HandTilePoint(3));
    gw.Frames(1);
}

} // namespace

namespace {

TEST(DragThreshold, FollowsTheScreenDensityAndWarnsWithoutADispatcher) {
    GameWorld gw;
    gw.StartPlayerFirst();
    auto* adapter = gw.w().sceneRoot().GetComponentInChildren<AdaptingEventSystemDragThreshold>();
    ASSERT_NE(adapter, nullptr);
    adapter->UpdatePixelDrag(420);
    EXPECT_FLOAT_EQ(gw.w().input().dragThresholdPixels, 34);
    adapter->UpdatePixelDrag(100);
    EXPECT_FLOAT_EQ(gw.w().input().dragThresholdPixels, 8);
    adapter->eventSystem = nullptr;
    adapter->UpdatePixelDrag(420);
    EXPECT_FLOAT_EQ(gw.w().input().dragThresholdPixels, 8);
    EXPECT_EQ(gw.platform.logLines.back(), "Trying to set pixel drag for adapting to screen dpi, "
                                           "but there is no event system assigned to the script");
}

} // namespace
