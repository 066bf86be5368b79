// Drawing from the stock: the player's taps in the stock window and the opponent's picks.
#include "board/MyPiece.h"
#include "board/RemainingPiece.h"
#include "board/RemainingPiecesWindow.h"
#include "engine/Node.h"
#include "support/GameFixture.h"
#include "table/Game.h"
#include <gtest/gtest.h>

using testing_support::GameWorld;

namespace {

// Fixture for the stock tests. Each test starts with the tile 3-5 on the board, sets both hands
// and the stock by hand, then calls CheckEndMatch with the side that has just moved, which opens
// the draw for the other side. From there taps and passing frames drive the game, so the results
// are read from the window, the hands and the table.
struct StockTest : ::testing::Test {
    GameWorld gw;
    void SetUp() override {
        gw.StartPlayerFirst();
        // The open ends are 3 and 5, so whether a tile fits in these tests depends on its having a
        // 3 or a 5.
        gw.SetFirstTile({3, 5});
    }
    Game& g() { return gw.game(); }
    RemainingPiecesWindow& window() { return *g().remainingPiecesWindow; }
    // The opponent's turn as the player sees it: its tile leaves its hand for the board.
    bool OpponentsTileRises() { return g().opponentsMovingPieceContainer->childCount() > 0; }
    // `i` is a slot, not a count of tiles left: a drawn tile's slot stays in the list, so the
    // other indexes do not shift.
    void TapStock(int i) {
        gw.Tap(g().remainingPieces_[static_cast<std::size_t>(i)]->rect().WorldPosition().xy());
    }
    // The opponent has just landed a tile and the player holds no fitting one.
    void PlayerMustDraw(const std::vector<TilePair>& hand, const std::vector<TilePair>& stock,
                        const std::vector<TilePair>& opponent = {{6, 6}, {0, 0}}) {
        // Hands and stock must be in place before CheckEndMatch, which decides from them whether
        // the player has to draw.
        gw.SetPlayerHand(hand);
        gw.SetOpponentHand(opponent);
        gw.SetStock(stock);
        g().hand().SetPiecesStatus(false);
        g().CheckEndMatch(Player::IA);
    }
};

TEST_F(StockTest, ThePlayerDrawsUntilATileFitsAndTheWindowThenFadesOut) {
    // Against the ends 3 and 5, 0-1 and 2-2 are misfits and 5-6 is the first tile that fits; 4-4
    // stays in the stock.
    PlayerMustDraw({{0, 0}, {1, 1}}, {{0, 1}, {2, 2}, {5, 6}, {4, 4}});
    EXPECT_TRUE(window().node().activeSelf());
    EXPECT_EQ(window().titleText->text, gw.Text("pickOne"));
    TapStock(0); // the fade-in has not ended: the tap is ignored
    EXPECT_EQ(StockLeft(g().Table()), 4);
    gw.RunUntil([&] { return window().CG->interactable; }, 30);
    EXPECT_FLOAT_EQ(window().CG->alpha, 1);

    TapStock(0);
    TapStock(0); // the drawn slot ignores a second tap
    TapStock(1);
    EXPECT_EQ(gw.PlayerHand(), (std::vector<TilePair>{{0, 0}, {1, 1}, {0, 1}, {2, 2}}));
    EXPECT_EQ(StockLeft(g().Table()), 2);
    EXPECT_EQ(HandSize(g().Table(), Player::PLAYER), 4);
    EXPECT_TRUE(window().CG->interactable) << "still open after two misfits";
    gw.Frames(1);
    // Index 3 is the 2-2 just drawn, after the two dealt tiles and 0-1; a tile that does not fit
    // is dimmed to half.
    EXPECT_EQ(gw.HandTile(3).CG->alpha, 0.5f);
    EXPECT_TRUE(g().remainingPieces_[0]->noPieceObj->activeSelf());

    TapStock(2);
    EXPECT_EQ(gw.PlayerHand().back(), (TilePair{5, 6}));
    // The fitting tile shuts the window to taps at once, while the table stays locked until the
    // fade is over.
    EXPECT_FALSE(window().CG->interactable);
    EXPECT_FALSE(g().isInteractable());
    ASSERT_TRUE(gw.RunUntil([&] { return g().isInteractable(); }, 30));
    EXPECT_LE(window().CG->alpha, 0.0f);
    EXPECT_EQ(gw.HandTile(4).CG->alpha, 1.0f);
}

TEST_F(StockTest, TheLastStockTileThatDoesNotFitHandsTheTurnToTheOpponent) {
    // The opponent's 5-6 fits the end 5, so the round goes on once the stock is empty; a misfit
    // there would block it.
    PlayerMustDraw({{0, 0}}, {{0, 1}}, {{5, 6}});
    gw.RunUntil([&] { return window().CG->interactable; }, 30);
    TapStock(0);
    // The window closes, and after the opponent's pause its tile rises from its hand.
    ASSERT_TRUE(gw.RunUntil([&] { return OpponentsTileRises(); }, 90));
    EXPECT_EQ(StockLeft(g().Table()), 0);
}

TEST_F(StockTest, TheLastStockTileEndsABlockedRound) {
    // No tile here has a 3 or a 5, so after the last draw neither side can move.
    PlayerMustDraw({{0, 0}}, {{0, 1}}, {{6, 6}});
    gw.RunUntil([&] { return window().CG->interactable; }, 30);
    TapStock(0);
    ASSERT_TRUE(gw.RunUntil([&] { return g().endRoundWindow->activeSelf(); }, 30));
    EXPECT_EQ(g().Table().totals[0], 1);
    EXPECT_EQ(g().Table().totals[1], 2);
}

TEST_F(StockTest, TheOpponentDrawsUnseenOneTileEveryOneAndAHalfSeconds) {
    gw.SetPlayerHand({{3, 1}});
    gw.SetOpponentHand({{6, 6}});
    // None of the four tiles fits, so the opponent must empty the stock; the player's 3-1 still
    // fits, which gives the turn back instead of ending the round.
    gw.SetStock({{0, 0}, {1, 1}, {2, 2}, {0, 6}});
    g().CheckEndMatch(Player::PLAYER);
    EXPECT_TRUE(window().node().activeSelf());
    EXPECT_EQ(window().titleText->text, gw.Text("IApick"));
    std::vector<long> drawFrames;
    // The opponent starts with one tile, so each growth of its hand past `known` marks one draw
    // and its frame.
    int known = 1;
    const bool done = gw.RunUntil(
        [&] {
            EXPECT_EQ(window().CG->alpha, 0.0f) << "the opponent's draw is never seen";
            if (static_cast<int>(gw.OpponentHand().size()) > known) {
                ++known;
                drawFrames.push_back(gw.w().frameCount());
                EXPECT_EQ(gw.OpponentCopies(), gw.OpponentHand());
                EXPECT_EQ(HandSize(g().Table(), Player::IA), known);
            }
            return g().isInteractable();
        },
        600);
    ASSERT_TRUE(done);
    ASSERT_EQ(drawFrames.size(), 4u);
    // Four draws give three gaps; at 60 frames a second, 1.5 s is 90 frames. The wait before the
    // first draw is not measured.
    for (std::size_t i = 1; i < drawFrames.size(); ++i) {
        EXPECT_NEAR(drawFrames[i] - drawFrames[i - 1], 90, 2) << "1.0 s pause and 0.5 s flight";
    }
    EXPECT_EQ(StockLeft(g().Table()), 0);
    for (const RemainingPiece* stock : g().remainingPieces_) {
        EXPECT_TRUE(stock->alreadyUsed);
    }
}

TEST_F(StockTest, ADrawnTileThatFitsStartsTheOpponentsTurnWithoutAFade) {
    gw.SetPlayerHand({{3, 1}});
    gw.SetOpponentHand({{6, 6}});
    // 5-2 fits the end 5, so a single draw is enough and the opponent plays next.
    gw.SetStock({{5, 2}});
    g().CheckEndMatch(Player::PLAYER);
    ASSERT_TRUE(gw.RunUntil([&] { return OpponentsTileRises(); }, 200));
    EXPECT_EQ(window().CG->alpha, 0.0f);
    EXPECT_TRUE(g().remainingPieces_[0]->noPieceObj->activeSelf()) << "an empty slot from now on";
}

} // namespace
