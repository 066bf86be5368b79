// The glide's turn and the opponent's rise and landing.
#include "board/GlideMath.h"
#include "board/OpponentsMovingPieceTransform.h"
#include "board/Piece.h"
#include "engine/Node.h"
#include "support/GameFixture.h"
#include "table/Game.h"
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using testing_support::Deck;
using testing_support::GameWorld;

namespace {

TEST(ShortestTurn, TakesTheBoardAngleIntoMinus180To180) {
    struct Case {
        float rotation, turn;
    };
    // Whole turns are taken off: 270 becomes -90 and 450 becomes 90. The half turn keeps its sign,
    // so 180 stays 180.
    for (const Case& c : {Case{0, 0}, Case{90, 90}, Case{-90, -90}, Case{270, -90}, Case{180, 180},
                          Case{450, 90}}) {
        EXPECT_FLOAT_EQ(ShortestTurn(c.rotation), c.turn) << c.rotation;
    }
}

// The opponent opens (it holds 6-6) with its highest sum.
struct OpponentOpens : ::testing::Test {
    GameWorld gw;
    void SetUp() override {
        // Queued before Start, which deals from these bytes: 0-1 goes to the player, 6-6 and 5-6
        // to the opponent.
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

// A new match is dealt while the opponent's tile rises from its hand or glides onto the board:
// clearing the table stops every routine of the old round at once, wherever it waits, and the
// new round shows its own deal alone, with nothing of the old one landing on it later.
TEST(RoundRoutines, ANewDealWhileTheOpponentsTileFliesLeavesNoRoutineOfTheOldRound) {
    struct Case {
        const char* name;
        std::function<bool(Game&)> moment;
    };
    const auto lander = [](Game& g) -> OpponentsMovingPieceTransform& {
        return *g.opponentsMovingPieceContainer->GetComponent<OpponentsMovingPieceTransform>();
    };
    const std::vector<Case> cases = {
        {"rising from the hand",
         [](Game& g) {
             return g.opponentsMovingPieceContainer->childCount() > 0 &&
                    g.pieceStructure.pieceAmount == 0;
         }},
        {"gliding onto the board",
         [&](Game& g) {
             return lander(g).IsLanding();
         }},
    };
    for (const Case& c : cases) {
        GameWorld gw;
        gw.bytes.Push(testing_support::BytesForDeck(Deck({{0, 1}}, {{6, 6}, {5, 6}})));
        gw.Start();
        Game& g = gw.game();
        ASSERT_TRUE(gw.RunUntil([&] { return c.moment(g); }, 120)) << c.name;
        const int oldRound = g.roundRoutines().Running();
        EXPECT_GT(oldRound, 0) << c.name;
        const int running = gw.w().scheduler().RunningRoutines();

        // The next deal gives the player 6-6: the new round waits for the player's move.
        gw.bytes.Push(testing_support::BytesForDeck(Deck({{6, 6}}, {{0, 1}})));
        g.StartRound(false);
        EXPECT_EQ(g.roundRoutines().Running(), 0) << c.name;
        EXPECT_EQ(gw.w().scheduler().RunningRoutines(), running - oldRound + 1)
            << c.name << ": only the new round's start runs";

        gw.Frames(90);
        EXPECT_EQ(g.Table().board.size(), 0u) << c.name;
        EXPECT_TRUE(gw.BoardTiles().empty()) << c.name << ": no tile of the old round lands";
        EXPECT_EQ(g.opponentsMovingPieceContainer->childCount(), 0) << c.name;
        EXPECT_FALSE(lander(g).IsLanding()) << c.name;
        EXPECT_EQ(gw.OpponentHand().size(), 7u) << c.name;
        EXPECT_EQ(gw.PlayerHand().size(), 7u) << c.name;
        EXPECT_TRUE(g.isInteractable()) << c.name << ": the player's move";
    }
}

} // namespace
