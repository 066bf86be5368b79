// The round value against the scene: set-ups by hand change both, and the check names each
// part that a change of the scene alone leaves different.
#include "board/MyPiece.h"
#include "board/OponentsPiece.h"
#include "board/Piece.h"
#include "board/RemainingPiece.h"
#include "engine/Node.h"
#include "support/GameFixture.h"
#include "table/Game.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>

using testing_support::GameWorld;

namespace {

// Compares two views of one game, the round value and the scene's pieces, through the check that
// names where they differ. The fixture's test changes both together through the set-up helpers and
// expects agreement, while the table-driven test changes the scene behind the round's back and
// expects the changed part to be named. Each starts from a fresh deal with the player first.
struct SceneCheck : ::testing::Test {
    GameWorld gw;
    void SetUp() override { gw.StartPlayerFirst(); }
    Game& g() { return gw.game(); }
};

TEST_F(SceneCheck, APositionSetByHandIsTheRoundsValueToo) {
    EXPECT_EQ(g().saves().SceneDifference(), "") << "after the deal";
    gw.SetFirstTile({3, 5});
    gw.Lay({{{5, 6}, Branch::RIGHT}, {{1, 3}, Branch::LEFT}});
    gw.SetPlayerHand({{1, 1}, {6, 6}});
    gw.SetOpponentHand({{0, 0}});
    gw.SetStock({{2, 2}, {4, 4}});
    g().saves().SetStanding(3, {40, 12});
    EXPECT_EQ(g().saves().SceneDifference(), "");
    const RoundState& r = g().Table();
    EXPECT_EQ(r.board,
              (std::vector<BoardTile>{
                  {{3, 5}, Branch::FIRST}, {{5, 6}, Branch::RIGHT}, {{1, 3}, Branch::LEFT}}));
    // 3-5 opens with ends 3 and 5, 5-6 turns the right end to 6, and 1-3 turns the left one to 1.
    EXPECT_EQ(r.ends, (Ends{1, 6}));
    EXPECT_EQ(r.hands[0], (std::vector<TilePair>{{1, 1}, {6, 6}}));
    EXPECT_EQ(r.hands[1], (std::vector<TilePair>{{0, 0}}));
    EXPECT_EQ(r.stock, (std::vector<StockTile>{{{2, 2}, false}, {{4, 4}, false}}));
    EXPECT_EQ(r.round, 3);
    EXPECT_EQ(r.totals, (std::array<int32_t, 2>{40, 12}));
    EXPECT_TRUE(CanPlay(r, Player::PLAYER)) << "6-6 fits the right end";
    // 0-0 matches neither 1 nor 6.
    EXPECT_FALSE(CanPlay(r, Player::IA));
}

// One change made to the scene without telling the round, and the exact text the check must give;
// naming a further part fails the case too.
struct Divergence {
    const char* what;
    std::function<void(GameWorld&)> sceneOnly;
    const char* named;
};

TEST(SceneCheckAlone, NamesWhatTheSceneAloneChanged) {
    const Divergence cases[] = {
        {"a hand tile gone",
         [](GameWorld& w) {
             w.w().lifecycle().DestroyImmediate(w.game().myPiecesContainer->child(0));
         },
         "the player's hand"},
        {"an opponent's tile gone",
         [](GameWorld& w) { w.game().opponentsPiecesContainer->child(6).Destroy(); },
         "the opponent's hand"},
        {"a stock slot shown drawn", [](GameWorld& w) { w.game().remainingPieces_[3]->MarkUsed(); },
         "the stock"},
        {"a board tile laid by the layout alone",
         [](GameWorld& w) {
             Game& g = w.game();
             // Going straight to the layout skips the round's own move, so one tile leaves two
             // parts different: the board and the ends it opens.
             g.board().AddPiece(g.board().CreateBoardTile({2, 5}), Branch::FIRST);
         },
         "the board, the open ends"},
    };
    for (const Divergence& c : cases) {
        // A new world for each case keeps one divergence from showing up in the next.
        GameWorld w;
        w.StartPlayerFirst();
        c.sceneOnly(w);
        EXPECT_EQ(w.game().saves().SceneDifference(), c.named) << c.what;
        w.platform.logLines.clear(); // this one differs on purpose
    }
}

} // namespace
