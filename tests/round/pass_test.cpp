// A side that can neither play nor draw passes, and says so: a short "Pass" by its hand while
// the other side plays on. Each way a pass comes about, from a play or from the last draw.
#include "board/RemainingPiece.h"
#include "board/RemainingPiecesWindow.h"
#include "engine/Node.h"
#include "support/GameFixture.h"
#include "table/Game.h"
#include <functional>
#include <gtest/gtest.h>

using testing_support::GameWorld;

namespace {

struct PassCase {
    const char* name;
    GameMode mode;
    std::vector<TilePair> player, opponent, stock; // on the chain [3,5]
    std::function<void(GameWorld&)> move;          // what leads to the pass
    Player passer;
};

void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.name;
}

void PlayerTapsFirstTile(GameWorld& gw) {
    gw.Tap(gw.HandTilePoint(0), 3);
}

void OpponentPlays(GameWorld& gw) {
    gw.game().SetInteractable(false);
    gw.game().SetTurn(Player::IA);
}

// The opponent plays, the player cannot and draws the stock's last tile, which does not fit.
void PlayerDrawsOut(GameWorld& gw) {
    OpponentPlays(gw);
    Game& g = gw.game();
    ASSERT_TRUE(gw.RunUntil([&] { return g.remainingPiecesWindow->CG->interactable; }, 300));
    gw.Tap(g.remainingPieces_.front()->rect().WorldPosition().xy(), 3);
}

const PassCase kPasses[] = {
    {"block game: the rival has nothing to play",
     GameMode::BLOCKED,
     {{3, 4}, {4, 6}},
     {{0, 0}, {1, 1}},
     {},
     PlayerTapsFirstTile,
     Player::IA},
    {"draw game, no stock: the rival has nothing to play",
     GameMode::CLASSIC,
     {{3, 4}, {4, 6}},
     {{0, 0}, {1, 1}},
     {},
     PlayerTapsFirstTile,
     Player::IA},
    {"block game: the player has nothing to play",
     GameMode::BLOCKED,
     {{0, 0}, {1, 1}},
     {{5, 6}, {6, 6}},
     {},
     OpponentPlays,
     Player::PLAYER},
    {"the rival draws the last tile and still cannot play",
     GameMode::CLASSIC,
     {{3, 4}, {4, 4}},
     {{0, 0}},
     {{1, 1}},
     PlayerTapsFirstTile,
     Player::IA},
    {"the player draws the last tile and still cannot play",
     GameMode::CLASSIC,
     {{0, 0}},
     {{5, 6}, {6, 6}},
     {{0, 1}},
     PlayerDrawsOut,
     Player::PLAYER},
};

class Passes : public ::testing::TestWithParam<PassCase> {
protected:
    GameWorld gw;
    Game& g() { return gw.game(); }
    engine::Node* BubbleNode(const char* name) { return gw.w().sceneRoot().FindDescendant(name); }
};

} // namespace

TEST_P(Passes, ThePassingSideSaysPassWhileTheOtherPlaysOn) {
    const PassCase& c = GetParam();
    gw.StartPlayerFirst(false, c.mode);
    ASSERT_EQ(g().Table().mode, c.mode);
    gw.SetFirstTile({3, 5});
    gw.SetPlayerHand(c.player);
    gw.SetOpponentHand(c.opponent);
    gw.SetStock(c.stock);
    g().hand().SetPiecesStatus(false);
    g().SetInteractable(true);
    gw.Frames(2);
    engine::Node* mine = BubbleNode("MyPassBubble");
    engine::Node* theirs = BubbleNode("OpponentPassBubble");
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_FALSE(mine->activeInHierarchy() || theirs->activeInHierarchy()) << "no pass yet";

    ASSERT_NO_FATAL_FAILURE(c.move(gw));
    engine::Node* said = c.passer == Player::PLAYER ? mine : theirs;
    engine::Node* quiet = c.passer == Player::PLAYER ? theirs : mine;
    ASSERT_TRUE(gw.RunUntil([&] { return said->activeInHierarchy(); }, 400)) << "no word of it";
    EXPECT_FALSE(quiet->activeInHierarchy());
    engine::Label* word = said->GetComponentInChildren<engine::Label>();
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->text, gw.Text("pass"));
    gw.Frames(15);
    const engine::Vec2 centre = said->rect().WorldPosition().xy();
    for (engine::Node* hit = gw.w().input().HitTest(gw.w().screen().WorldToPixel(centre));
         hit != nullptr; hit = hit->parent()) {
        EXPECT_NE(hit, said) << "it takes no touch";
    }
    // The other side moves again at once: its turn is under way while the bubble shows.
    if (c.passer == Player::IA) {
        EXPECT_TRUE(g().isInteractable()) << "the player plays on";
    } else {
        EXPECT_FALSE(g().isInteractable());
    }
    gw.Frames(30);
    EXPECT_TRUE(said->activeInHierarchy()) << "it stays long enough to read";
    EXPECT_TRUE(gw.RunUntil([&] { return !said->activeInHierarchy(); }, 60))
        << "and goes after about a second";
}

INSTANTIATE_TEST_SUITE_P(Ways, Passes, ::testing::ValuesIn(kPasses));

// A side that plays after the other one played leaves no bubble.
TEST(NoPass, AnOrdinaryHandOverSaysNothing) {
    GameWorld gw;
    gw.StartPlayerFirst();
    Game& g = gw.game();
    gw.SetFirstTile({3, 5});
    gw.SetPlayerHand({{3, 4}, {1, 1}});
    gw.SetOpponentHand({{4, 4}, {0, 0}});
    g.hand().SetPiecesStatus(false);
    g.SetInteractable(true);
    gw.Frames(2);
    gw.Tap(gw.HandTilePoint(0), 3);
    ASSERT_TRUE(gw.RunUntil([&] { return g.pieceStructure.pieceAmount == 3; }, 400));
    gw.Frames(60);
    for (const char* name : {"MyPassBubble", "OpponentPassBubble"}) {
        engine::Node* bubble = gw.w().sceneRoot().FindDescendant(name);
        ASSERT_NE(bubble, nullptr);
        EXPECT_FALSE(bubble->activeInHierarchy()) << name;
    }
}
