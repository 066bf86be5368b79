// What the round's end shows and asks, through the pointer and the keys: Restart asks before it
// gives the match up, a blocked round says so, and the rate prompt waits until the player has
// left a won match's result.
#include "app/GameManager.h"
#include "board/MatchResultPanel.h"
#include "engine/Node.h"
#include "support/GameFixture.h"
#include "table/Game.h"
#include "ui/RateWindow.h"
#include <functional>
#include <gtest/gtest.h>

using engine::Key;
using engine::Node;
using testing_support::GameWorld;

namespace {

// Not a gtest fixture itself: the parameterised suites inherit it beside TestWithParam, and
// BlockedRoundLost builds one as a local. The tests call StartPlayerFirst before Arrange, which
// then replaces the dealt table.
struct EndFixture {
    GameWorld gw;
    Game& g() { return gw.game(); }
    // The player's turn on the chain [3,5] with these hands and no stock.
    void Arrange(const std::vector<TilePair>& mine, const std::vector<TilePair>& theirs) {
        gw.SetFirstTile({3, 5});
        gw.SetPlayerHand(mine);
        gw.SetOpponentHand(theirs);
        // With nothing to draw, the hands alone decide whether anyone can play on.
        gw.SetStock({});
        g().GiveTurn(Player::PLAYER);
        g().hand().SetPiecesStatus(false);
        g().SetInteractable(true);
        gw.Frames(2);
    }
    // The player lays [3,4] and the round ends: out if it was the last tile, else blocked when
    // nobody holds a 4 or a 5.
    void PlayerEndsTheRound(const std::vector<TilePair>& rest,
                            const std::vector<TilePair>& theirs) {
        // [3,4] must come first, because the tap below goes to hand position 0. It fits only the 3
        // of [3,5], so there is no end to choose, and it leaves 4 and 5 open. With [1,1] kept back
        // against [0,0] and [2,2], nobody can follow and the round is blocked; with nothing kept
        // back the player is out.
        std::vector<TilePair> mine{{3, 4}};
        mine.insert(mine.end(), rest.begin(), rest.end());
        Arrange(mine, theirs);
        gw.Tap(gw.HandTilePoint(0), 3);
        // Either window ends the wait, since a round that also ends the match opens the result
        // panel instead. The outcome of the wait is dropped, so each caller asserts the window it
        // expects.
        gw.RunUntil([&] { return Shown(g().endRoundWindow) || Shown(ResultPanel()); }, 200);
        gw.Frames(30); // the window has faded in
    }
    Node* ResultPanel() { return &g().matchResultPanel->node(); }
    // Takes null and answers false, so a missing node looks the same as a hidden one. Tests that
    // expect something hidden check first that it exists where that matters.
    static bool Shown(const Node* n) { return n != nullptr && n->activeInHierarchy(); }
    Node* In(Node* window, const char* name) { return window->FindDescendant(name); }
    void TapOn(Node* window, const char* name) {
        Node* button = In(window, name);
        // A failed ASSERT leaves only this helper, not the test that called it: the failure is
        // recorded, nothing is tapped, and the test goes on.
        ASSERT_NE(button, nullptr) << name;
        gw.Tap(button->rect().WorldPosition().xy(), 3);
    }
    // Inside this struct the method's name hides the Key type, hence the qualified parameter.
    void Key(engine::Key key) {
        gw.w().input().QueueKey({key, false});
        gw.Frames(3);
    }
};

// ---- Restart on the end-of-round window asks first.

struct AnswerCase {
    const char* answer;
    // Gives the answer, by a button under the question node or by a key; the key cases ignore the
    // node.
    std::function<void(EndFixture&, Node* question)> give;
    bool restarts;
};

// gtest finds this by argument lookup and prints the case by its label instead of as raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.answer;
}

class RestartAsks : public EndFixture, public ::testing::TestWithParam<AnswerCase> {};

TEST_P(RestartAsks, BeforeTheMatchInProgressIsLost) {
    const AnswerCase& c = GetParam();
    gw.StartPlayerFirst();
    PlayerEndsTheRound({}, {{0, 0}, {1, 1}}); // out: the player scores 2
    Node* window = g().endRoundWindow;
    ASSERT_TRUE(Shown(window));
    // One point for each of the two tiles left in the rival's hand.
    ASSERT_EQ(g().Table().totals, (std::array<int32_t, 2>{2, 0}));
    TapOn(window, "RestartButton");
    gw.Frames(20);
    Node* question = In(window, "QuestionWindow");
    ASSERT_TRUE(Shown(question)) << "Restart asks first";
    EXPECT_TRUE(Shown(window)) << "over the end of the round";
    EXPECT_EQ(g().Table().totals, (std::array<int32_t, 2>{2, 0})) << "nothing is lost yet";
    c.give(*this, question);
    gw.Frames(3);
    EXPECT_FALSE(Shown(question));
    if (c.restarts) {
        EXPECT_FALSE(Shown(window));
        // The player's hand was played out, so seven tiles mean a fresh deal. Restart and Continue
        // both deal seven; the round number and totals checked next tell them apart: round 1 at
        // 0-0 against round 2 at 2-0.
        ASSERT_TRUE(gw.RunUntil([&] { return g().myPiecesContainer->childCount() == 7; }, 60));
        EXPECT_EQ(g().Table().round, 1);
        EXPECT_EQ(g().Table().totals, (std::array<int32_t, 2>{0, 0})) << "a new match";
        return;
    }
    EXPECT_TRUE(Shown(window)) << "the end of the round stays";
    EXPECT_EQ(g().Table().totals, (std::array<int32_t, 2>{2, 0}));
    TapOn(window, "ContinueButton");
    ASSERT_TRUE(gw.RunUntil([&] { return g().myPiecesContainer->childCount() == 7; }, 60));
    EXPECT_EQ(g().Table().round, 2) << "the match goes on";
    EXPECT_EQ(g().Table().totals, (std::array<int32_t, 2>{2, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RestartAsks,
    ::testing::Values(
        AnswerCase{"Restart", [](EndFixture& f, Node* q) { f.TapOn(q, "ConfirmButton"); }, true},
        AnswerCase{"Cancel", [](EndFixture& f, Node* q) { f.TapOn(q, "CancelButton"); }, false},
        AnswerCase{"Enter keeps the match", [](EndFixture& f, Node*) { f.Key(Key::Enter); }, false},
        AnswerCase{"Escape keeps the match", [](EndFixture& f, Node*) { f.Key(Key::Escape); },
                   false}));

// ---- A blocked round says so.

struct BlockCase {
    const char* name;
    std::array<int32_t, 2> before; // totals
    std::vector<TilePair> rest;    // the player's tiles besides [3,4]
    std::vector<TilePair> theirs;  // none holds a 4 or a 5
    bool blocked;
    // Picks which window must show the end: the match result if true, the end-of-round window if
    // false. The other must stay hidden.
    bool matchOver;
};

void PrintTo(const BlockCase& c, std::ostream* os) {
    *os << c.name;
}

class BlockedRound : public EndFixture, public ::testing::TestWithParam<BlockCase> {};

TEST_P(BlockedRound, TheEndSaysBlockedOnlyWhenNobodyCouldPlay) {
    const BlockCase& c = GetParam();
    gw.StartPlayerFirst(false, GameMode::BLOCKED);
    // Set after the start and before the last play, so that the round's points are added to this
    // standing.
    g().saves().SetStanding(1, c.before);
    PlayerEndsTheRound(c.rest, c.theirs);
    Node* window = c.matchOver ? ResultPanel() : g().endRoundWindow;
    ASSERT_TRUE(Shown(window)) << (c.matchOver ? "the match result" : "the end of the round");
    EXPECT_FALSE(Shown(c.matchOver ? g().endRoundWindow : ResultPanel()));
    Node* tag = In(window, "BlockedTag");
    // Without this check a missing tag would pass the cases that expect it hidden.
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(Shown(tag), c.blocked);
    if (c.blocked) {
        engine::Label* word = tag->GetComponentInChildren<engine::Label>();
        ASSERT_NE(word, nullptr);
        EXPECT_EQ(word->text, gw.Text("blocked"));
    }
}

// In the last case a lone [0,0] lifts 99 to the end of the match, so points come from tiles left
// over, not from their pips.
INSTANTIATE_TEST_SUITE_P(
    Ends, BlockedRound,
    ::testing::Values(
        BlockCase{"the player goes out", {0, 0}, {}, {{0, 0}, {1, 1}}, false, false},
        BlockCase{"nobody can play on", {0, 0}, {{1, 1}}, {{0, 0}, {2, 2}}, true, false},
        BlockCase{
            "a blocked round ends the match", {99, 0}, {{1, 1}}, {{0, 0}, {2, 2}}, true, true},
        BlockCase{"the player goes out and wins the match", {99, 0}, {}, {{0, 0}}, false, true}));

// The rival lays [5,6] on the 5 and is out, leaving 3 and 6 open. The player's [0,0] and [1,1] fit
// neither, yet an emptied hand is not a block.
TEST(BlockedRoundLost, TheRivalGoingOutIsNoBlock) {
    EndFixture f;
    f.gw.StartPlayerFirst(false, GameMode::BLOCKED);
    f.Arrange({{0, 0}, {1, 1}}, {{5, 6}});
    // Arrange has just given the player the turn and the input, so both are taken back before the
    // rival moves.
    f.g().SetInteractable(false);
    f.g().SetTurn(Player::IA);
    ASSERT_TRUE(f.gw.RunUntil([&] { return EndFixture::Shown(f.g().endRoundWindow); }, 300));
    f.gw.Frames(30);
    Node* tag = f.In(f.g().endRoundWindow, "BlockedTag");
    ASSERT_NE(tag, nullptr);
    EXPECT_FALSE(EndFixture::Shown(tag));
}

// ---- The rate prompt after the first won match waits for the result to be left.

struct LeaveCase {
    const char* button;
    bool toMenu;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.button;
}

class RatePrompt : public EndFixture, public ::testing::TestWithParam<LeaveCase> {
protected:
    Node* Prompt() { return &g().rateWindow->node(); }
    // The default of -1 tells a mark that was never written from a stored 0, so the checks for 0
    // need the key to be present.
    int Mark() { return gw.prefs.GetInt(GameManager::PP_rateWindowShown_____, -1); }
    // The fade to the menu has begun.
    bool Leaving() { return GameManager::Instance->changeSceneFade->activeSelf(); }
};

TEST_P(RatePrompt, WaitsUntilTheWonMatchsResultHasBeenLeft) {
    const LeaveCase& c = GetParam();
    gw.StartPlayerFirst();
    g().saves().SetStanding(3, {99, 40});
    PlayerEndsTheRound({}, {{0, 0}, {1, 1}}); // 101: the match is won
    ASSERT_TRUE(Shown(ResultPanel()));
    ASSERT_EQ(Mark(), 0);
    // A prompt opened by a timer, rather than by leaving the result, would show up during this
    // wait.
    gw.Frames(180); // three seconds of the celebration
    EXPECT_FALSE(Shown(Prompt())) << "nothing covers the result";
    EXPECT_EQ(Mark(), 0);
    TapOn(ResultPanel(), c.button);
    gw.Frames(2);
    EXPECT_FALSE(Shown(ResultPanel()));
    ASSERT_TRUE(Shown(Prompt())) << "the prompt once the result is closed";
    // The mark is set before any answer, so it does not depend on which button closes the prompt.
    EXPECT_EQ(Mark(), 1) << "marked as it shows";
    gw.Frames(60);
    EXPECT_FALSE(Leaving()) << "the way out waits for the answer";
    TapOn(Prompt(), "NoButton");
    EXPECT_FALSE(Shown(Prompt()));
    if (c.toMenu) {
        EXPECT_TRUE(Leaving()) << "then home";
        return;
    }
    ASSERT_TRUE(gw.RunUntil([&] { return g().myPiecesContainer->childCount() == 7; }, 60));
    EXPECT_EQ(g().Table().round, 1) << "a new match";
    EXPECT_EQ(g().Table().totals, (std::array<int32_t, 2>{0, 0}));
}

// Two matches in a row: a lost one, then a won one with the mark already set. The way home ends
// after the first, so only RestartButton reaches the second.
TEST_P(RatePrompt, ShowsOncePerInstallationAndNeverAfterALostMatch) {
    const LeaveCase& c = GetParam();
    gw.StartPlayerFirst();
    g().saves().SetStanding(3, {40, 99});
    Arrange({{0, 0}, {1, 1}}, {{5, 6}});
    g().SetInteractable(false);
    g().SetTurn(Player::IA); // the rival goes out: 101, the match is lost
    ASSERT_TRUE(gw.RunUntil([&] { return Shown(ResultPanel()); }, 300));
    gw.Frames(30);
    TapOn(ResultPanel(), c.button);
    gw.Frames(2);
    EXPECT_FALSE(Shown(Prompt())) << "no prompt after a lost match";
    EXPECT_EQ(Mark(), 0);
    if (c.toMenu) {
        EXPECT_TRUE(Leaving()) << "straight home";
        return;
    }
    // The win below matches the one that brings the prompt in the test above, so only this mark
    // can hold it back.
    gw.prefs.SetInt(GameManager::PP_rateWindowShown_____, 1); // shown once already
    ASSERT_TRUE(gw.RunUntil([&] { return g().myPiecesContainer->childCount() == 7; }, 60));
    // Must follow the new deal, because the restart sets the totals back to 0-0.
    g().saves().SetStanding(3, {99, 40});
    PlayerEndsTheRound({}, {{0, 0}, {1, 1}});
    ASSERT_TRUE(Shown(ResultPanel()));
    TapOn(ResultPanel(), c.button);
    gw.Frames(2);
    EXPECT_FALSE(Shown(Prompt())) << "once per installation";
}

INSTANTIATE_TEST_SUITE_P(Ways, RatePrompt,
                         ::testing::Values(LeaveCase{"RestartButton", false},
                                           LeaveCase{"HomeButton", true}));

} // namespace
