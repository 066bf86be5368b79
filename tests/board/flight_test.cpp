// The glide's turn and the opponent's rise and landing.
#include "board/GlideMath.h"
#include "board/OpponentsMovingPieceTransform.h"
#include "board/Piece.h"
#include "engine/Node.h"
#include "support/GameFixture.h"
#include "table/Game.h"
#include <gtest/gtest.h>

using testing_support::Deck;
using testing_support::GameWorld;

namespace {

TEST(ShortestTurn, TakesTheBoardAngleIntoMinus180To180) {
    struct Case {
        float rotation, turn;
    };
    for (const Case& c : {Case{0, 0}, Case{90, 90}, Case{-90, -90}, Case{270, -90}, Case{180, 180},
                          Case{450, 90}}) {
        EXPECT_FLOAT_EQ(ShortestTurn(c.rotation), c.turn) << c.rotation;
    }
}

// The opponent opens (it holds 6-6) with its highest sum.
struct OpponentOpens : ::testing::Test {
    GameWorld gw;
    void SetUp() override {
        gw.bytes.Push(testing_support::BytesForDeck(Deck({{0, 1}}, {{6, 6}, {5, 6}})));
        gw.Start();
    }
    Game& g() { return gw.game(); }
};

TEST_F(OpponentOpens, TheTileRisesLandsOnItsBoardTileAndHandsOverAFrameLater) {
    auto& lander =
        *g().opponentsMovingPieceContainer->GetComponent<OpponentsMovingPieceTransform>();
    ASSERT_TRUE(gw.RunUntil([&] { return g().pieceStructure.pieceAmount == 1; }, 120));
    Piece* placed = g().pieceStructure.firstPiece_;
    EXPECT_EQ(placed->values_, (TilePair{6, 6}));
    EXPECT_EQ(placed->CG->alpha, 0);
    EXPECT_TRUE(lander.IsLanding());
    EXPECT_FALSE(g().isInteractable());
    g().piecesContainer->rect().anchoredPosition.y -= 80; // the board moves under the landing
    engine::Vec3 flight;
    ASSERT_TRUE(gw.RunUntil(
        [&] {
            flight = g().opponentsMovingPieceContainer->rect().WorldPosition();
            return placed->CG->alpha == 1.0f;
        },
        60));
    EXPECT_NEAR(flight.x, placed->rect().WorldPosition().x, 1e-3);
    EXPECT_NEAR(flight.y, placed->rect().WorldPosition().y, 1e-3);
    EXPECT_TRUE(g().TileInFlight()) << "its move goes on once it has landed";
    gw.Frames(1);
    EXPECT_FALSE(g().TileInFlight());
    EXPECT_EQ(HandSize(g().Table(), Player::IA), 6);
    EXPECT_TRUE(g().isInteractable()) << "the player holds 0-6, which fits";
}

} // namespace
