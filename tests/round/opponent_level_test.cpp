// The match's rules in the game scene: the level a match starts with decides the opponent, Hard
// is told what the player shows when drawing, passing and playing, a match ends at its own
// length with the prize for it, and a continued match keeps the level and length it began with
// whatever the settings say since.
#include "app/GameManager.h"
#include "board/MatchResultPanel.h"
#include "board/RemainingPiece.h"
#include "board/RemainingPiecesWindow.h"
#include "engine/Node.h"
#include "round/HardOpponent.h"
#include "support/GameFixture.h"
#include "support/SavedMatches.h"
#include "table/Game.h"
#include <gtest/gtest.h>

using testing_support::GameWorld;

namespace {

const HardOpponent* Hard(const Game& g) {
    return dynamic_cast<const HardOpponent*>(&g.match().opponent());
}

// The side holds `tiles` once the tile on its way has landed.
bool Holds(const Game& g, Player side, int tiles) {
    return !g.TileInFlight() && HandSize(g.Table(), side) == tiles;
}

// Cannot show a 3 or a 5: what a draw or a pass on the ends 3 and 5 tells.
constexpr uint8_t kLacks35 = (1u << 3) | (1u << 5);

struct HardFixture : ::testing::Test {
    GameWorld gw;
    Game& g() { return gw.game(); }
    const RivalMemory& memory() { return Hard(g())->memory(); }
    void Begin(GameMode mode) {
        gw.rules.level = OpponentLevel::HARD;
        gw.StartPlayerFirst(false, mode);
        ASSERT_NE(Hard(g()), nullptr);
        gw.SetFirstTile({3, 5});
    }
    // The opponent's tile has just landed on the ends 3 and 5 and the player has none that fits.
    void PlayerCannotPlay(const std::vector<TilePair>& stock) {
        gw.SetPlayerHand({{0, 0}, {1, 1}});
        gw.SetOpponentHand({{3, 4}, {6, 6}});
        gw.SetStock(stock);
        // What it knows of the hand laid out here: nothing yet, as of any position set by hand.
        g().hand().SetPiecesStatus(false);
        g().CheckEndMatch(Player::IA);
    }
    void TapStock(int i) {
        gw.Tap(g().remainingPieces_[static_cast<std::size_t>(i)]->rect().WorldPosition().xy());
    }
};

} // namespace

TEST(OpponentLevel, TheLevelAMatchStartsWithPicksTheOpponent) {
    for (const OpponentLevel level : {OpponentLevel::NORMAL, OpponentLevel::HARD}) {
        GameWorld gw;
        gw.rules.level = level;
        gw.StartPlayerFirst();
        EXPECT_EQ(gw.game().match().rules().level, level);
        EXPECT_EQ(Hard(gw.game()) != nullptr, level == OpponentLevel::HARD);
    }
}

TEST_F(HardFixture, IsToldOfEachTileThePlayerDrawsAndOfThePlayThatFollows) {
    Begin(GameMode::CLASSIC);
    PlayerCannotPlay({{0, 1}, {2, 2}, {5, 6}});
    ASSERT_TRUE(gw.RunUntil([&] { return g().remainingPiecesWindow->CG->interactable; }, 30));
    TapStock(0); // 0-1 does not fit
    TapStock(1); // 2-2 neither
    TapStock(2); // 5-6 does
    // Every tile held while the player drew lacks both ends; the one drawn last, nothing yet.
    EXPECT_EQ(memory().Lacking(),
              (std::vector<uint8_t>{kLacks35, kLacks35, kLacks35, kLacks35, 0}));
    ASSERT_TRUE(gw.RunUntil([&] { return g().isInteractable(); }, 60));
    gw.Tap(gw.HandTilePoint(4), 2);
    ASSERT_TRUE(gw.RunUntil([&] { return Holds(g(), Player::PLAYER, 4); }, 120));
    EXPECT_EQ(memory().Tiles(), 4) << "the played tile has left what it remembers";
}

TEST_F(HardFixture, InTheBlockGameIsToldOfAPassAndPlaysAgain) {
    Begin(GameMode::BLOCKED);
    PlayerCannotPlay({{5, 6}}); // a stock that fits, never drawn from in this game
    EXPECT_FALSE(g().remainingPiecesWindow->node().activeSelf()) << "no drawing in Block";
    EXPECT_EQ(memory().Lacking(), (std::vector<uint8_t>{kLacks35, kLacks35}));
    ASSERT_TRUE(gw.RunUntil([&] { return Holds(g(), Player::IA, 1); }, 300))
        << "the opponent plays again: its 3-4 is the one tile that fits";
    EXPECT_EQ(gw.OpponentHand(), (std::vector<TilePair>{{6, 6}}));
    EXPECT_EQ(StockLeft(g().Table()), 1);
}

namespace {

struct LengthCase {
    int target;
    int myTotal; // before the player goes out against two tiles
    bool over;
    int prize;
};

class MatchLength : public ::testing::TestWithParam<LengthCase> {};

} // namespace

TEST_P(MatchLength, EndsTheMatchAtItsOwnLengthWithItsPrize) {
    const LengthCase c = GetParam();
    GameWorld gw;
    gw.rules.target = c.target;
    gw.StartPlayerFirst();
    Game& g = gw.game();
    g.saves().SetStanding(1, {c.myTotal, 0});
    gw.SetFirstTile({3, 5});
    gw.SetPlayerHand({{3, 4}});
    gw.SetOpponentHand({{0, 0}, {1, 1}});
    g.hand().SetPiecesStatus(false);
    g.SetInteractable(true);
    gw.Frames(2);
    const int diamonds = GameManager::Instance->diamonds_;
    gw.Tap(gw.HandTilePoint(0), 2);
    ASSERT_TRUE(gw.RunUntil([&] { return Holds(g, Player::PLAYER, 0); }, 120));
    gw.Frames(30);
    EXPECT_EQ(g.Table().totals[0], c.myTotal + 2);
    EXPECT_EQ(g.matchResultPanel->IsShown(), c.over);
    EXPECT_EQ(g.endRoundWindow->activeSelf(), !c.over);
    EXPECT_EQ(GameManager::Instance->diamonds_, diamonds + c.prize);
    EXPECT_EQ(GameManager::Instance->statistics().values().diamondsEarned, c.prize);
}

INSTANTIATE_TEST_SUITE_P(Targets, MatchLength,
                         ::testing::Values(LengthCase{25, 23, true, 1}, LengthCase{50, 48, true, 1},
                                           LengthCase{100, 98, true, 2},
                                           LengthCase{100, 48, false, 0},
                                           LengthCase{50, 23, false, 0}));

TEST(ContinuedMatch, KeepsTheLevelAndLengthItBeganWithWhateverTheSettingsSayNow) {
    SavedMatch saved = testing_support::MidwayMatch(); // 23 to 17, the opponent to play
    saved.level = OpponentLevel::HARD;
    saved.target = 25;
    // The player drew on the ends 0 and 2 with five tiles in hand.
    const uint8_t lacks02 = (1u << 0) | (1u << 2);
    saved.rivalLacking = {lacks02, lacks02, lacks02, lacks02, lacks02, 0};
    GameWorld gw;
    gw.rules = {GameMode::CLASSIC, OpponentLevel::NORMAL, 100}; // changed since
    gw.Resume(saved);
    Game& g = gw.game();
    EXPECT_EQ(g.match().rules(), (MatchRules{GameMode::CLASSIC, OpponentLevel::HARD, 25}));
    ASSERT_NE(Hard(g), nullptr);
    EXPECT_EQ(Hard(g)->memory().Lacking(), saved.rivalLacking) << "remembered again";
    EXPECT_EQ(g.saves().Saved().round.turn, Player::IA);
    EXPECT_EQ(g.saves().Saved().target, 25) << "and it is saved so again";
    EXPECT_EQ(g.saves().Saved().level, OpponentLevel::HARD);
    EXPECT_EQ(g.saves().Saved().rivalLacking, saved.rivalLacking);
}

TEST(ContinuedMatch, WithoutWhatHardRememberedItKnowsOnlyTheCountOfThePlayersTiles) {
    SavedMatch saved = testing_support::MidwayMatch();
    saved.level = OpponentLevel::HARD; // a file that kept no memory
    GameWorld gw;
    gw.Resume(saved);
    ASSERT_NE(Hard(gw.game()), nullptr);
    EXPECT_EQ(Hard(gw.game())->memory().Lacking(), std::vector<uint8_t>(6, 0));
}
