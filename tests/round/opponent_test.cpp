// The computer opponent: which tile it plays and where, and a play cut short by a new round.
#include "board/MyPiece.h"
#include "board/Piece.h"
#include "engine/Node.h"
#include "support/GameFixture.h"
#include "table/Game.h"
#include <gtest/gtest.h>
#include <optional>

using testing_support::BytesForDeck;
using testing_support::Deck;
using testing_support::GameWorld;

namespace {

// Each test sets up a position or a scripted deal in a running game scene, lets the opponent take
// its turn, and runs frames until its tile joins the chain or a frame limit is reached. The table
// of cases fixes the choice of tile, and the later tests cover the choice of end and the tiles'
// visibility during the flight. The last test restarts in mid-play and checks that nothing of the
// old play reaches the new round. The chain and the hands must be in place before the turn is
// started, since the choice is made from them.
struct ChoiceCase {
    const char* name;
    std::optional<TilePair> first;
    std::vector<TilePair> hand;
    TilePair played;
    int branchIndex; // -1 for the first tile
};

class OpponentChoice : public ::testing::TestWithParam<ChoiceCase> {
protected:
    GameWorld gw;
};

TEST_P(OpponentChoice, PlaysTheFirstFittingTileWithTheMostPips) {
    const ChoiceCase& c = GetParam();
    gw.StartPlayerFirst();
    Game& g = gw.game();
    if (c.first) {
        gw.SetFirstTile(*c.first);
    } else {
        // An empty chain makes the opponent open, so any tile fits and the sum alone decides: 5-6
        // (11) beats 4-4 (8).
        g.pieceStructure = PieceStructure{};
    }
    gw.SetOpponentHand(c.hand);
    g.opponent().IA_Turn();
    EXPECT_FALSE(g.isInteractable());
    // Read after the turn has started, so the wait below relies on the tile joining the chain in a
    // later frame.
    const int before = g.pieceStructure.pieceAmount;
    ASSERT_TRUE(gw.RunUntil([&] { return g.pieceStructure.pieceAmount == before + 1; }, 120));
    const PieceStructure& ps = g.pieceStructure;
    // A tile just laid is the last of its branch; an opening tile belongs to no branch and is
    // found as the first piece.
    const Piece* tile = c.branchIndex < 0
                            ? ps.firstPiece_
                            : ps.branches[static_cast<std::size_t>(c.branchIndex)].back();
    EXPECT_EQ(tile->values_, c.played) << c.name;
    gw.Frames(1);
    EXPECT_EQ(gw.OpponentCopies(), gw.OpponentHand()) << "the copies stay parallel";
    EXPECT_EQ(gw.OpponentHand().size(), c.hand.size() - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Hands, OpponentChoice,
    ::testing::Values(
        ChoiceCase{
            "only 2-3 fits, on the left", TilePair{3, 5}, {{1, 4}, {2, 3}, {6, 6}}, {2, 3}, 0},
        ChoiceCase{"equal sums: the first in hand", TilePair{4, 5}, {{1, 4}, {0, 5}}, {1, 4}, 0},
        ChoiceCase{"a fitting blank double waits", TilePair{0, 6}, {{0, 0}, {0, 1}}, {0, 1}, 0},
        ChoiceCase{"the blank double when alone", TilePair{0, 6}, {{0, 0}, {2, 3}}, {0, 0}, 0},
        ChoiceCase{"no preference for doubles", TilePair{2, 6}, {{4, 4}, {6, 2}}, {6, 2}, 0},
        ChoiceCase{"the highest sum opens", std::nullopt, {{4, 4}, {5, 6}}, {5, 6}, -1}));

// A fair choice gives about 30 of 60 to each end with a deviation near 4, so a bound of 15 leaves
// ample room for chance.
TEST(OpponentEnds, ATileThatFitsBothEndsGoesEitherWayAboutEquallyOften) {
    GameWorld gw(5);
    gw.StartPlayerFirst();
    Game& g = gw.game();
    int left = 0, right = 0;
    for (int i = 0; i < 60; ++i) {
        gw.SetFirstTile({3, 3});
        gw.SetOpponentHand({{3, 6}, {1, 1}});
        // Once 3-6 lies on 3-3 the ends are 3 and 6, and both of these tiles fit, so the turn
        // comes back to the player without a draw.
        gw.SetPlayerHand({{3, 1}, {6, 1}});
        g.opponent().IA_Turn();
        ASSERT_TRUE(gw.RunUntil([&] { return g.pieceStructure.pieceAmount == 2; }, 120));
        (g.pieceStructure.branches[0].empty() ? right : left) += 1;
        gw.RunUntil([&] { return g.isInteractable(); }, 60);
    }
    EXPECT_GT(left, 15);
    EXPECT_GT(right, 15);
}

TEST(OpponentEnds, ThePlayersFittingTilesAreEnabledOnceTheTileHasRisen) {
    GameWorld gw;
    gw.StartPlayerFirst();
    Game& g = gw.game();
    gw.SetFirstTile({3, 5});
    gw.SetOpponentHand({{5, 6}, {0, 0}});
    gw.SetPlayerHand({{6, 1}, {5, 2}, {0, 2}});
    g.hand().SetPiecesStatus(false);
    g.opponent().IA_Turn();
    ASSERT_TRUE(gw.RunUntil([&] { return g.pieceStructure.pieceAmount == 2; }, 120));
    EXPECT_EQ(g.pieceStructure.firstPiece_->CG->alpha, 1.0f);
    EXPECT_EQ(g.pieceStructure.branches[1].back()->CG->alpha, 0.0f) << "still landing";
    EXPECT_EQ(gw.HandTile(0).CG->alpha, 1.0f) << "6-1 fits the new 6 end";
    EXPECT_EQ(gw.HandTile(1).CG->alpha, 0.5f) << "5-2 no longer fits";
    EXPECT_EQ(gw.HandTile(2).CG->alpha, 0.5f);
}

// The opponent opens the first round; a restart lands in the middle of its play.
class StaleOpponentPlay : public ::testing::TestWithParam<int> {};

TEST_P(StaleOpponentPlay, ANewRoundLeavesTheOldPlayUnplayed) {
    GameWorld gw;
    // The two deals are used in order: 6-6 goes to the opponent for the first round and to the
    // player for the restarted one, so the turn itself shows which round is running.
    gw.bytes.Push(BytesForDeck(Deck({{0, 1}}, {{6, 6}})));
    gw.bytes.Push(BytesForDeck(Deck({{6, 6}}, {{0, 1}})));
    gw.Start();
    Game& g = gw.game();
    EXPECT_EQ(g.Table().turn, Player::IA);
    gw.Frames(GetParam());
    g.roundEnd().PressRestartButton();
    // Long enough for the interrupted play to have landed, had it survived the restart.
    gw.Frames(90);
    EXPECT_EQ(g.Table().turn, Player::PLAYER);
    EXPECT_EQ(g.pieceStructure.pieceAmount, 0);
    EXPECT_EQ(g.piecesContainer->childCount(), 2) << "only the background and the marks' holder";
    EXPECT_EQ(gw.OpponentHand().size(), 7u);
    EXPECT_EQ(gw.OpponentCopies(), gw.OpponentHand());
    EXPECT_EQ(HandSize(g.Table(), Player::IA), 7);
    EXPECT_EQ(g.opponentsMovingPieceContainer->childCount(), 0);
    EXPECT_TRUE(g.isInteractable());
}

// In the pause, in the rise and in the landing.
INSTANTIATE_TEST_SUITE_P(Moments, StaleOpponentPlay, ::testing::Values(10, 40, 55));

} // namespace
