// The game keeps the player's record as matches are played: a match won over two rounds, then
// one lost in a single round, played through the pointer and the round's own buttons.
#include "app/GameManager.h"
#include "board/MatchResultPanel.h"
#include "engine/Node.h"
#include "support/GameFixture.h"
#include "table/Game.h"
#include "ui/RateWindow.h"
#include <gtest/gtest.h>

using testing_support::GameWorld;

namespace {

struct MatchRecord : ::testing::Test {
    GameWorld gw;
    Game& g() { return gw.game(); }
    void SetUp() override {
        gw.rules.target = 5; // every match from here on, this one too
        gw.StartPlayerFirst();
    }
    // The player's turn on a board whose open ends are 3 and 5.
    void Arrange(const std::vector<TilePair>& mine, const std::vector<TilePair>& theirs) {
        gw.SetFirstTile({3, 5});
        gw.SetPlayerHand(mine);
        gw.SetOpponentHand(theirs);
        g().hand().SetPiecesStatus(false);
        g().SetInteractable(true);
        gw.Frames(2);
    }
    void PlayerGoesOutAgainst(const std::vector<TilePair>& theirs) {
        Arrange({{3, 4}}, theirs);
        gw.Tap(gw.HandTilePoint(0), 2);
        ASSERT_TRUE(gw.RunUntil(
            [&] { return !g().TileInFlight() && HandSize(g().Table(), Player::PLAYER) == 0; },
            120));
        gw.Frames(30);
    }
    void OpponentGoesOutAgainst(const std::vector<TilePair>& mine) {
        Arrange(mine, {{5, 6}});
        g().SetInteractable(false);
        g().SetTurn(Player::IA);
        ASSERT_TRUE(gw.RunUntil(
            [&] { return !g().TileInFlight() && HandSize(g().Table(), Player::IA) == 0; }, 300));
        gw.Frames(30);
    }
    // A tap on a button of the window that is open, with the next deal one the player opens.
    void Press(engine::Node& window, const char* button) {
        gw.bytes.Push(testing_support::BytesForDeck(testing_support::Deck({{6, 6}}, {})));
        gw.Tap(window.FindDescendant(button)->rect().WorldPosition().xy(), 2);
        gw.Frames(3);
        if (engine::Node& rate = g().rateWindow->node(); rate.activeSelf()) {
            // A first won match asks for a rating; the next deal waits for the answer.
            gw.Tap(rate.FindDescendant("NoButton")->rect().WorldPosition().xy(), 2);
            gw.Frames(3);
        }
    }
    const StatisticsValues& Record() { return GameManager::Instance->statistics().values(); }
};

} // namespace

TEST_F(MatchRecord, AWonAndALostMatchAsTheGameCountsThem) {
    const engine::PreferenceStore& file = gw.w().records();
    PlayerGoesOutAgainst({{0, 0}, {1, 1}});
    EXPECT_EQ(g().Table().totals[0], 2);
    EXPECT_EQ(Record().roundsWon, 1);
    EXPECT_EQ(Record().MatchesPlayed(), 0) << "the match goes on";
    EXPECT_EQ(file.GetInt(Statistics::kRoundsWon), 1) << "saved at the round's end";
    Press(*g().endRoundWindow, "ContinueButton");
    ASSERT_EQ(g().Table().round, 2);

    PlayerGoesOutAgainst({{0, 0}, {1, 1}, {2, 2}});
    ASSERT_TRUE(g().matchResultPanel->IsShown()) << "5 points: the match is won";
    Press(g().matchResultPanel->node(), "RestartButton");
    ASSERT_EQ(g().Table().round, 1);

    OpponentGoesOutAgainst({{0, 0}, {1, 1}, {2, 2}, {4, 4}, {0, 1}, {0, 2}});
    ASSERT_TRUE(g().matchResultPanel->IsShown()) << "6 points for the rival: the match is lost";

    StatisticsValues expected;
    expected.matchesWon = 1;
    expected.matchesLost = 1;
    expected.currentStreak = 0;
    expected.bestStreak = 1;
    expected.roundsWon = 2;
    expected.roundsLost = 1;
    expected.bestRoundScore = 3;
    expected.diamondsEarned = GameManager::Instance->roundCounting.PrizeFor(5);
    EXPECT_EQ(Record(), expected);
    EXPECT_EQ(Record().WinRatePercent(), 50);
    EXPECT_EQ(file.GetInt(Statistics::kMatchesWon), 1);
    EXPECT_EQ(file.GetInt(Statistics::kMatchesLost), 1);
    EXPECT_EQ(file.GetInt(Statistics::kBestStreak), 1);
    EXPECT_EQ(file.GetInt(Statistics::kDiamondsEarned), expected.diamondsEarned);
    EXPECT_EQ(file.SaveCount(), 3) << "once at each round's end";
}
