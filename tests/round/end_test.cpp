// Round end: the scores, the match end and its diamonds, the end presentations and the labels.
#include "app/GameManager.h"
#include "audio/AudioManager.h"
#include "board/EndGameWindow.h"
#include "board/EndRoundWindow.h"
#include "board/MatchResultPanel.h"
#include "board/MyPiece.h"
#include "engine/Node.h"
#include "support/GameFixture.h"
#include "table/Game.h"
#include "ui/PointerGestures.h"
#include "ui/RateWindow.h"
#include <gtest/gtest.h>

using testing_support::GameWorld;

namespace {

// One round's end under tile scoring: each total grows by the count of tiles left in the other
// hand. In the first case 10 + 3 gives 13, and 20 + 0 stays 20.
struct ScoreCase {
    const char* name;
    int myTotal, opponentTotal; // before the round
    int myLeft, opponentLeft;   // tiles left in each hand
    int myAfter, opponentAfter;
    bool matchOver;
    bool playerWins; // the round's (or, when over, the match's) winner as shown
    int diamondsAdded;
};

// Each case gets its own fixture object and so a fresh game world, with no totals or diamonds
// carried over.
class Scoring : public ::testing::TestWithParam<ScoreCase> {
protected:
    GameWorld gw;
    Game& g() { return gw.game(); }
};

// Gives n different tiles, with n from 0 to 7, the size of the pool. Only their number matters
// here: Tiles(3) is 0-0, 1-1 and 2-2, six pips, yet it scores 3.
std::vector<TilePair> Tiles(int n) {
    const std::vector<TilePair> pool{{0, 0}, {1, 1}, {2, 2}, {4, 4}, {0, 1}, {0, 2}, {1, 2}};
    return {pool.begin(), pool.begin() + n};
}

TEST_P(Scoring, EachSideScoresTheTilesLeftInTheOtherHand) {
    const ScoreCase& c = GetParam();
    gw.StartPlayerFirst();
    // Totals and hands are put in place before EndRound, which scores from them.
    g().saves().SetStanding(1, {c.myTotal, c.opponentTotal});
    gw.SetPlayerHand(Tiles(c.myLeft));
    gw.SetOpponentHand(Tiles(c.opponentLeft));
    // Read before the round ends, since the case states only the diamonds added.
    const int diamonds = GameManager::Instance->diamonds_;
    EXPECT_EQ(gw.platform.protectRequests, 0);
    g().roundEnd().EndRound();
    EXPECT_EQ(gw.platform.protectRequests, 1) << "a counted round is progress to keep";
    EXPECT_EQ(g().Table().totals[0], c.myAfter) << c.name;
    EXPECT_EQ(g().Table().totals[1], c.opponentAfter) << c.name;
    EXPECT_EQ(GameManager::Instance->diamonds_ - diamonds, c.diamondsAdded) << c.name;
    EXPECT_FALSE(g().isInteractable());
    // Exactly one of two views appears: this window while the match goes on, or the match result
    // panel, checked further down, once it is over.
    EXPECT_EQ(g().endRoundWindow->activeSelf(), !c.matchOver) << c.name;
    // With 99 and 98 and hands of 2 and 1, both totals come to 100: neither is below the target,
    // yet the match is not over, so the turn mark stays. At 13 and 20 it is hidden, and so it is
    // after a finished match.
    const bool bothBelow = c.myAfter < 100 && c.opponentAfter < 100;
    EXPECT_EQ(g().myTurnMark->node().activeSelf(), !bothBelow && !c.matchOver)
        << "marks stay only when equal totals reach the target";
    if (!c.matchOver) {
        auto* look = g().endRoundWindow->GetComponent<EndGameWindow>();
        EXPECT_EQ(look->youWin->activeSelf(), c.playerWins) << c.name;
        EXPECT_EQ(look->animal1->sprite, c.playerWins ? look->winAnimal1 : look->loseAnimal1);
        // The player's round score is the opponent's leftover count, and the other way round.
        // Crowns need a strict lead: at 3 against 3 nobody wears one, though the window still
        // shows the player as winner.
        EXPECT_EQ(g().endRoundScores->playerRoundScore->text, std::to_string(c.opponentLeft));
        EXPECT_EQ(g().endRoundScores->opponentRoundScore->text, std::to_string(c.myLeft));
        EXPECT_EQ(g().endRoundScores->playerCrown->activeSelf(), c.opponentLeft > c.myLeft);
        EXPECT_EQ(g().endRoundScores->opponentCrown->activeSelf(), c.myLeft > c.opponentLeft);
    }
    EXPECT_NE(g().endgameSound, nullptr);
    EXPECT_EQ(g().endgameSound->clip,
              c.playerWins ? GameManager::Instance->winClip : GameManager::Instance->loseClip);
    // Thirty frames are half a second, which gives the result panel time to appear before it is
    // checked.
    gw.Frames(30);
    EXPECT_EQ(g().matchResultPanel->IsShown(), c.matchOver);
    if (c.matchOver) {
        EXPECT_EQ(g().matchResultPanel->titleText->text,
                  gw.Text(c.playerWins ? "matchWon" : "matchLost"));
        // The row is hidden when nothing was earned, as when the opponent wins the match.
        EXPECT_EQ(g().matchResultPanel->diamondsRow->activeSelf(), c.diamondsAdded > 0);
    }
}

// The target is 100 and reaching it exactly is enough: 97 + 3 ends the match. Level totals do not
// end it, even at the target. In the level case the round still has a loser, the player, who left
// 2 tiles against 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Scoring,
    ::testing::Values(
        ScoreCase{"the player went out against 3", 10, 20, 0, 3, 13, 20, false, true, 0},
        ScoreCase{"the opponent went out against 4", 10, 20, 4, 0, 10, 24, false, false, 0},
        ScoreCase{"blocked 2 against 5", 0, 0, 2, 5, 5, 2, false, true, 0},
        ScoreCase{"blocked 3 against 3", 0, 0, 3, 3, 3, 3, false, true, 0},
        ScoreCase{"97 and 60: the player wins the match", 97, 60, 0, 3, 100, 60, true, true, 2},
        ScoreCase{"99 and 98 end level at 100", 99, 98, 2, 1, 100, 100, false, false, 0},
        ScoreCase{"the opponent wins the match", 50, 98, 4, 0, 50, 102, true, false, 0}));

struct FivesEndCase {
    const char* name;
    std::vector<TilePair> mine, theirs; // the hands left
    int myPoints, oppPoints;            // what the round's end gives each side
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the type's namespace;
// failures then show the case's name.
void PrintTo(const FivesEndCase& c, std::ostream* os) {
    *os << c.name;
}

class FivesRoundEnd : public ::testing::TestWithParam<FivesEndCase> {};

// All Fives: the window shows what the round gave each side in points, not the tiles left, and
// the crown and the win go with them.
TEST_P(FivesRoundEnd, TheWindowShowsTheRoundsPoints) {
    const FivesEndCase& c = GetParam();
    GameWorld gw;
    gw.StartPlayerFirst(false, GameMode::FIVES);
    Game& g = gw.game();
    // Totals that are not zero show that the points are added to the standing: 30 + 15 makes 45 in
    // the second case.
    g.saves().SetStanding(2, {30, 40});
    gw.SetPlayerHand(c.mine);
    gw.SetOpponentHand(c.theirs);
    g.roundEnd().EndRound();
    EXPECT_EQ(g.Table().totals, (std::array<int32_t, 2>{30 + c.myPoints, 40 + c.oppPoints}));
    ASSERT_TRUE(g.endRoundWindow->activeSelf());
    // Equal points count as the player's win in the window, while both crowns stay off because
    // they need a strict lead.
    const bool won = c.myPoints >= c.oppPoints;
    EXPECT_EQ(g.endRoundWindow->GetComponent<EndGameWindow>()->youWin->activeSelf(), won);
    EXPECT_EQ(g.endRoundScores->playerRoundScore->text, std::to_string(c.myPoints));
    EXPECT_EQ(g.endRoundScores->opponentRoundScore->text, std::to_string(c.oppPoints));
    EXPECT_EQ(g.endRoundScores->playerCrown->activeSelf(), c.myPoints > c.oppPoints);
    EXPECT_EQ(g.endRoundScores->opponentCrown->activeSelf(), c.oppPoints > c.myPoints);
}

// The side with fewer pips scores the other hand's pips, rounded to the nearest five, without
// taking off its own. The second case proves it: 13 pips give 15, where the difference of 10 would
// give 10. Equal pips give nothing to either side.
INSTANTIATE_TEST_SUITE_P(
    Hands, FivesRoundEnd,
    ::testing::Values(
        // Fewer tiles, more pips: the opponent's 3 pips score the player's 12, to 10.
        FivesEndCase{"one tile of 12 against two of 3", {{6, 6}}, {{0, 1}, {0, 2}}, 0, 10},
        FivesEndCase{"3 pips against 13", {{1, 2}}, {{6, 6}, {0, 1}}, 15, 0},
        FivesEndCase{"equal pips", {{1, 2}}, {{0, 3}}, 0, 0}));

TEST(EndPresentation, TheOpponentsHandTurnsFaceUpAndTheMusicFalls) {
    GameWorld gw;
    gw.StartPlayerFirst();
    Game& g = gw.game();
    gw.SetOpponentHand({{1, 2}, {3, 4}});
    g.roundEnd().EndRound();
    auto& hidden = *g.opponentsPiecesContainer->GetComponent<engine::FadeGroup>();
    auto& shown = *g.opponentsEndPiecesContainer->GetComponent<engine::FadeGroup>();
    gw.Frames(9); // 0.15 s of 0.3 s
    EXPECT_NEAR(shown.alpha, 0.5f, 0.06f);
    EXPECT_NEAR(hidden.alpha, 0.5f, 0.06f);
    // Now 29 frames in, about 0.48 s, so the fade is over and its end values can be checked
    // exactly.
    gw.Frames(20);
    EXPECT_FLOAT_EQ(shown.alpha, 1);
    EXPECT_FLOAT_EQ(hidden.alpha, 0);
    EXPECT_LE(g.opponentsEndPiecesContainer->rect().anchoredPosition.y, -150.0f);
    EXPECT_GT(g.opponentsEndPiecesContainer->rect().anchoredPosition.y, -160.0f);
    EXPECT_NEAR(AudioManager::Instance->GetMusicVolume(), 0.3f, 1e-4);
}

// Follows one match through a round's end, a continue and a restart. The opponent is left with two
// tiles, so the player's total becomes 2, but the label shows it only once the next round is
// dealt.
TEST(AfterTheRound, ContinuingCountsTheRoundOnAndRestartingBeginsANewMatch) {
    GameWorld gw;
    gw.StartPlayerFirst();
    Game& g = gw.game();
    EXPECT_EQ(g.roundText->text, gw.Text("round") + " 1");
    const int track = GameManager::Instance->backMusicIndex;
    gw.SetOpponentHand({{1, 2}, {3, 4}});
    g.roundEnd().EndRound();
    EXPECT_EQ(g.myScoreText->text, gw.Text("myScore") + ": 0") << "labels wait for the next round";
    // Taken before the button is pressed, one tile from each hand and one from the stock. They are
    // checked before a frame runs, so the test sees the old tiles themselves and not the next
    // deal's.
    const std::vector<engine::Node*> lastRound = {&gw.HandTile(0).node(),
                                                  &g.opponentsPiecesContainer->child(0),
                                                  &g.remainingPieceContainer->child(0)};
    g.roundEnd().PressContinueWithNextRound();
    for (const engine::Node* tile : lastRound) {
        EXPECT_FALSE(ui::IsShown(tile)) << "the table is cleared at once";
    }
    EXPECT_FALSE(g.endRoundWindow->activeSelf());
    EXPECT_EQ(g.endgameSound, nullptr);
    // The next round is dealt in these frames; the new round number, the labels and the full music
    // volume are read after them.
    gw.Frames(2);
    EXPECT_EQ(g.Table().round, 2);
    EXPECT_EQ(g.roundText->text, gw.Text("round") + " 2");
    EXPECT_EQ(g.myScoreText->text, gw.Text("myScore") + ": 2");
    EXPECT_EQ(GameManager::Instance->backMusicIndex, track) << "a continued match keeps its track";
    EXPECT_NEAR(AudioManager::Instance->GetMusicVolume(), 1.0f, 1e-4);

    // Unlike a continue, a restart sets the round back to 1 and both totals to 0, and moves on to
    // the next track. The index wraps: with three tracks, 2 is followed by 0.
    g.roundEnd().PressRestartButton();
    gw.Frames(2);
    EXPECT_EQ(g.Table().round, 1);
    EXPECT_EQ(g.Table().totals[0], 0);
    EXPECT_EQ(g.Table().totals[1], 0);
    const auto tracks = static_cast<int>(GameManager::Instance->backMusics.size());
    EXPECT_EQ(GameManager::Instance->backMusicIndex, (track + 1) % tracks);
    EXPECT_EQ(g.diamondsText->text, "x " + std::to_string(GameManager::Instance->diamonds_));
}

TEST(AfterTheRound, AQuickContinueDuringTheRevealKeepsTheNewHandHidden) {
    GameWorld gw;
    gw.StartPlayerFirst();
    Game& g = gw.game();
    g.roundEnd().EndRound();
    // Three frames are 0.05 s, a sixth of the way into the reveal, so the continue arrives while
    // the fade is running.
    gw.Frames(3);
    g.roundEnd().PressContinueWithNextRound();
    // Longer than the rest of the fade: one left running would have reached its end by now, with
    // the new hand face up and the music low, and the checks below would catch it.
    gw.Frames(30);
    EXPECT_FLOAT_EQ(g.opponentsPiecesContainer->GetComponent<engine::FadeGroup>()->alpha, 1);
    EXPECT_FLOAT_EQ(g.opponentsEndPiecesContainer->GetComponent<engine::FadeGroup>()->alpha, 0);
    EXPECT_NEAR(AudioManager::Instance->GetMusicVolume(), 1.0f, 1e-4);
}

} // namespace

namespace {

// A won match asks for a rating, once, where the build has a page in a store to rate it on;
// a desktop or browser build has none, so it neither asks nor marks the question as asked.
TEST(AfterTheMatch, AWinAsksForARatingOnlyWhereTheStoreHasAPage) {
    for (const bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "a phone build" : "a desktop build");
        // A fresh world for each pass, so the first pass's answer is not remembered in the second.
        // The store fact is set before the game starts.
        GameWorld gw;
        gw.platform.facts.storeListing = listed;
        gw.StartPlayerFirst();
        Game& g = gw.game();
        // An empty hand against three tiles takes 98 to 101, past the target, so the player wins
        // the match.
        g.saves().SetStanding(5, {98, 40});
        gw.SetPlayerHand({});
        gw.SetOpponentHand(Tiles(3));
        g.roundEnd().EndRound();
        gw.Frames(120);
        ASSERT_TRUE(g.matchResultPanel->IsShown());
        EXPECT_FALSE(g.rateWindow->node().activeSelf()) << "not over the result";
        g.roundEnd()
            .PressRestartButton(); // the result closed: now the question, where there is a store
        gw.Frames(3);
        EXPECT_EQ(g.rateWindow->node().activeSelf(), listed);
        // The default of -1 stands for a missing key, so the 0 expected without a store page also
        // shows that the key was written.
        EXPECT_EQ(gw.prefs.GetInt(GameManager::PP_rateWindowShown_____, -1), listed ? 1 : 0);
    }
}

} // namespace
