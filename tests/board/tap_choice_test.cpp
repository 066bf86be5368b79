// A tap on a hand tile that fits both ends of a chain holds it up with both placement marks lit,
// and the next touch decides: a lit mark lays it there, anywhere else puts it back, a press on
// the held tile drags it on. All of it through the pointer, as the player sees it.
#include "board/DraggingPieceTransform.h"
#include "board/MyPiece.h"
#include "board/Piece.h"
#include "engine/Node.h"
#include "support/GameFixture.h"
#include "table/Game.h"
#include "ui/OptionsWindow.h"
#include <functional>
#include <gtest/gtest.h>

using engine::Vec2;
using testing_support::GameWorld;

namespace {

// The player's turn on the chain [3,3][3,0]: open ends 3 on the left and 0 on the right, and
// the first tile of the hand, [0,3], fits both.
struct TapChoice : ::testing::Test {
    GameWorld gw;
    Game& g() { return gw.game(); }
    void SetUp() override {
        gw.StartPlayerFirst();
        gw.SetFirstTile({3, 3});
        gw.Lay({{{3, 0}, Branch::RIGHT}});
        gw.SetPlayerHand({{0, 3}, {1, 1}, {5, 3}});
        g().hand().SetPiecesStatus(false);
        g().SetInteractable(true);
        gw.Frames(30); // the board settles at its fitted scale
    }
    int BoardTiles() { return static_cast<int>(gw.BoardTiles().size()); }
    bool Lit(const engine::RectTransform* mark) { return mark->node().activeInHierarchy(); }
    engine::Color Colour(const engine::RectTransform* mark) {
        return mark->node().GetComponent<engine::Image>()->color;
    }
    Vec2 MarkPoint(const engine::RectTransform* mark) { return mark->WorldPosition().xy(); }
    engine::Node* Copy() {
        engine::Node& drag = *g().draggingPieceContainer;
        return drag.childCount() > 0 ? &drag.child(0) : nullptr;
    }
    // A quick tap on the first hand tile, and a few frames for the copy to rise.
    void TapTheTwoEndTile() {
        gw.Tap(gw.HandTilePoint(0), 3);
        gw.Frames(20);
    }
    bool BackInHand() {
        return gw.RunUntil(
            [&] {
                return g().isInteractable() && Copy() == nullptr &&
                       !gw.HandTile(0).noPieceObj->activeSelf();
            },
            30);
    }
};

} // namespace

TEST_F(TapChoice, ATapHoldsTheTileUpOverItsSlotWithBothMarksLit) {
    const Vec2 slot = gw.HandTilePoint(0);
    TapTheTwoEndTile();
    EXPECT_EQ(BoardTiles(), 2) << "nothing is played yet";
    ASSERT_NE(Copy(), nullptr) << "the tile stays lifted";
    const Vec2 copy = Copy()->rect().WorldPosition().xy();
    EXPECT_GT(copy.y, slot.y + 40) << "it rises over its slot";
    EXPECT_NEAR(copy.x, slot.x, 20) << "and stays above it";
    EXPECT_GT(Copy()->rect().LossyScale().x, g().myPiecesContainer->rect().LossyScale().x)
        << "a little larger than the hand's tiles";
    EXPECT_TRUE(gw.HandTile(0).noPieceObj->activeSelf()) << "its slot shows empty";
    EXPECT_FALSE(g().isInteractable()) << "the rest of the hand waits";
    for (const engine::RectTransform* mark : {g().leftMark, g().rightMark}) {
        EXPECT_TRUE(Lit(mark));
        EXPECT_EQ(Colour(mark), (engine::Color{0, 1, 0, 1})) << "both ends are open to it";
    }
    gw.Frames(120);
    EXPECT_NE(Copy(), nullptr) << "it waits for the player as long as it takes";
    EXPECT_TRUE(Lit(g().leftMark) && Lit(g().rightMark));
}

namespace {

struct ChoiceCase {
    const char* touch;
    // Where the second tap lands, from the lit marks and the held tile.
    std::function<Vec2(TapChoice&)> where;
    Branch lands; // NONE: back in the hand
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.touch;
}

class SecondTapTest : public TapChoice, public ::testing::WithParamInterface<ChoiceCase> {};

const ChoiceCase kChoices[] = {
    {"on the left mark", [](TapChoice& t) { return t.MarkPoint(t.g().leftMark); }, Branch::LEFT},
    {"on the right mark", [](TapChoice& t) { return t.MarkPoint(t.g().rightMark); }, Branch::RIGHT},
    {"a fingertip beside the right mark",
     [](TapChoice& t) {
         return t.MarkPoint(t.g().rightMark) + Vec2{0, 80};
     },
     Branch::RIGHT},
    {"on the board, away from both marks",
     [](TapChoice& t) {
         return Vec2{t.MarkPoint(t.g().leftMark).x, t.MarkPoint(t.g().leftMark).y + 420};
     },
     Branch::NONE},
    {"on the opponent's side",
     [](TapChoice&) {
         return Vec2{0, 800};
     },
     Branch::NONE},
    {"on another tile of the hand", [](TapChoice& t) { return t.gw.HandTilePoint(2); },
     Branch::NONE},
    {"on the held tile itself", [](TapChoice& t) { return t.Copy()->rect().WorldPosition().xy(); },
     Branch::NONE},
};

} // namespace

TEST_P(SecondTapTest, LaysTheTileOnTheMarkTappedOrPutsItBack) {
    const ChoiceCase& c = GetParam();
    TapTheTwoEndTile();
    ASSERT_NE(Copy(), nullptr);
    const Vec2 at = c.where(*this);
    gw.Tap(at, 3);
    if (c.lands == Branch::NONE) {
        EXPECT_TRUE(BackInHand()) << "the tile goes back to its slot";
        EXPECT_EQ(BoardTiles(), 2);
        EXPECT_FALSE(Lit(g().leftMark) || Lit(g().rightMark)) << "the marks go out";
        EXPECT_EQ(gw.PlayerHand().front(), (TilePair{0, 3}));
        gw.Tap(gw.HandTilePoint(2), 3); // the hand takes taps again: [5,3] fits the left only
        EXPECT_EQ(BoardTiles(), 3);
        return;
    }
    ASSERT_EQ(BoardTiles(), 3) << "laid through the play a drop ends in";
    const int side = c.lands == Branch::LEFT ? 0 : 1;
    const Piece* placed = g().pieceStructure.EndTile(side);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->values_, (TilePair{0, 3}));
    EXPECT_EQ(g().Table().board.back().branch, c.lands);
    EXPECT_EQ(g().Table().ends[static_cast<size_t>(side)], c.lands == Branch::LEFT ? 0 : 3);
    EXPECT_EQ(gw.PlayerHand(), (std::vector<TilePair>{{1, 1}, {5, 3}}));
    ASSERT_TRUE(gw.RunUntil([&] { return placed->CG->alpha == 1.0f; }, 60)) << "it glides there";
    EXPECT_EQ(Copy(), nullptr);
    EXPECT_FALSE(Lit(g().leftMark) || Lit(g().rightMark));
}

INSTANTIATE_TEST_SUITE_P(Touches, SecondTapTest, ::testing::ValuesIn(kChoices));

TEST_F(TapChoice, EscapePutsTheHeldTileBack) {
    TapTheTwoEndTile();
    ASSERT_NE(Copy(), nullptr);
    gw.w().input().QueueKey({engine::Key::Escape, false});
    gw.Frames(3);
    EXPECT_TRUE(BackInHand());
    EXPECT_FALSE(g().optionsWindow->node().activeSelf()) << "the key only put the tile back";
    EXPECT_EQ(BoardTiles(), 2);
}

// From the held state, a press on the tile picks it up as a press in the hand does: a drop over
// the board goes to the nearer end, one over the hand sends it back.
struct DragCase {
    const char* drop;
    std::function<Vec2(TapChoice&)> where;
    Branch lands; // NONE: back in the hand
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.drop;
}

class DragFromHeld : public TapChoice, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragFromHeld, TheHeldTileIsDraggedOnAsBefore) {
    const DragCase& c = GetParam();
    TapTheTwoEndTile();
    ASSERT_NE(Copy(), nullptr);
    const Vec2 to = c.where(*this);
    gw.Press(Copy()->rect().WorldPosition().xy());
    gw.Frames(1);
    gw.Move(to);
    gw.Frames(29); // half a second: a drag, not a tap
    ASSERT_TRUE(g().isDragging) << "it follows the finger";
    gw.Release(to);
    gw.Frames(1);
    if (c.lands == Branch::NONE) {
        EXPECT_TRUE(BackInHand());
        EXPECT_EQ(BoardTiles(), 2);
        return;
    }
    ASSERT_EQ(BoardTiles(), 3);
    EXPECT_EQ(g().Table().board.back().branch, c.lands) << "the end nearer the drop";
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DragFromHeld,
    ::testing::Values(DragCase{"over the board beyond the right end",
                               [](TapChoice& t) {
                                   const Vec2 end =
                                       t.g().pieceStructure.EndTile(1)->rect().WorldPosition().xy();
                                   return Vec2{end.x + 150, end.y + 250};
                               },
                               Branch::RIGHT},
                      DragCase{"over the board beyond the left end",
                               [](TapChoice& t) {
                                   const Vec2 end =
                                       t.g().pieceStructure.EndTile(0)->rect().WorldPosition().xy();
                                   return Vec2{end.x - 150, end.y + 250};
                               },
                               Branch::LEFT},
                      DragCase{"over the hand", [](TapChoice& t) { return t.gw.HandTilePoint(1); },
                               Branch::NONE}));
