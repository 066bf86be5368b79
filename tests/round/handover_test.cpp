// The turn hand-over after a landed tile, row by row in both modes, and the turn marks.
#include "app/GameManager.h"
#include "board/RemainingPiecesWindow.h"
#include "engine/Node.h"
#include "support/GameFixture.h"
#include "table/Game.h"
#include "ui/PointerGestures.h"
#include <gtest/gtest.h>

using testing_support::GameWorld;

namespace {

// Checks two things about whose move it is. The parameterised half lays out both hands, the ends
// and the stock, calls CheckEndMatch as if a tile had just landed, and reads one of these five
// outcomes back from what the table shows. The fixture half calls SetTurnMarks directly and checks
// first the triggers each mark fired, then the alpha and arrow scale after some frames have run.
// Each test gets its own GameWorld, so trigger histories start afresh with it.
enum class Next { EndRound, PlayerTurn, OpponentTurn, PlayerDraws, OpponentDraws };

// One row of the hand-over table. The fields describe the table just after `last` laid a tile:
// whether that emptied the hand, whether the other side has an answer, how many tiles are left to
// draw, and whether `last` could move again if the turn came back. When lastHandEmpty is true,
// lastFits has no effect, since there is no hand to build from it.
struct HandOverCase {
    const char* row;
    Player last;
    bool lastHandEmpty;
    bool otherFits;
    GameMode mode;
    int stock;
    bool lastFits;
    Next next;
};

// Fits through its 3; the misfit 0-2 shares no value with the ends 3 and 5.
const TilePair kFits{3, 1}; // the ends are {3, 5}
const TilePair kMisfit{0, 2};

class HandOverTest : public ::testing::TestWithParam<HandOverCase> {
protected:
    GameWorld gw;
    Game& g() { return gw.game(); }
    // Turns the visible state into one outcome, and the order matters: an open window decides
    // before the marks and the input lock are looked at. EndRound is also the fallback, so a
    // locked table with no window open and no opponent's turn showing counts as a round that has
    // ended.
    Next Observe() {
        if (g().endRoundWindow->activeSelf()) {
            return Next::EndRound;
        }
        if (g().remainingPiecesWindow->node().activeSelf()) {
            // The same window serves both sides, so only its title tells who draws. It is compared
            // with the looked-up text, not a literal, and so holds in whatever language the world
            // runs.
            const bool forIA = g().remainingPiecesWindow->titleText->text == gw.Text("IApick");
            return forIA ? Next::OpponentDraws : Next::PlayerDraws;
        }
        if (g().opponentTurnMark->Playing() == "turn" && !ui::IsLive(g().myPiecesContainer)) {
            return Next::OpponentTurn; // its mark lights, and the hand takes no touch
        }
        return g().isInteractable() ? Next::PlayerTurn : Next::EndRound;
    }
};

TEST_P(HandOverTest, FollowsTheTable) {
    const HandOverCase& c = GetParam();
    gw.StartPlayerFirst(false, c.mode);
    gw.SetFirstTile({3, 5});
    const bool playerLast = c.last == Player::PLAYER;
    // What `last` still holds after laying: nothing, or a single tile that decides whether the
    // turn could come back.
    const std::vector<TilePair> lastHand =
        c.lastHandEmpty ? std::vector<TilePair>{}
                        : std::vector<TilePair>{c.lastFits ? kFits : kMisfit};
    // With otherFits the 5-6 goes on the end 5; without it neither 6-6 nor 0-2 matches 3 or 5. The
    // hand has two tiles either way, so the other side never looks as if it had gone out.
    const std::vector<TilePair> otherHand{c.otherFits ? TilePair{5, 6} : TilePair{6, 6}, kMisfit};
    gw.SetPlayerHand(playerLast ? lastHand : otherHand);
    gw.SetOpponentHand(playerLast ? otherHand : lastHand);
    // 4-4 fits neither end, so the stock matters only by its count; a count of 0 gives an empty
    // stock.
    gw.SetStock(std::vector<TilePair>(static_cast<std::size_t>(c.stock), TilePair{4, 4}));
    // Locked beforehand, so that PlayerTurn is seen only if the hand-over itself opens the table
    // again.
    g().SetInteractable(false);
    g().CheckEndMatch(c.last);
    EXPECT_EQ(Observe(), c.next) << c.row;
    // The hand-over must not draw or remove tiles for the side that just played: it still has its
    // 0 or 1 tile.
    EXPECT_EQ(HandSize(g().Table(), c.last), static_cast<int>(lastHand.size()));
}

constexpr auto C = GameMode::CLASSIC;
constexpr auto B = GameMode::BLOCKED;
constexpr auto P = Player::PLAYER;
constexpr auto I = Player::IA;

// The rows follow an order of precedence. An emptied hand ends the round even if the other side
// could answer. Otherwise an answer passes the turn, and a side without one draws only in CLASSIC
// with stock left. Failing that it passes, and the turn returns to `last` if lastFits, else the
// round ends. For example, P last in BLOCKED with 3 in stock and no answer gives PlayerTurn when
// 3-1 is held, EndRound when 0-2 is.
INSTANTIATE_TEST_SUITE_P(
    Rows, HandOverTest,
    ::testing::Values(
        HandOverCase{"player emptied the hand", P, true, true, C, 3, false, Next::EndRound},
        HandOverCase{"opponent emptied the hand", I, true, true, B, 0, false, Next::EndRound},
        HandOverCase{"the opponent can answer", P, false, true, C, 3, true, Next::OpponentTurn},
        HandOverCase{"the opponent can answer (blocked)", P, false, true, B, 3, true,
                     Next::OpponentTurn},
        HandOverCase{"the player can answer", I, false, true, C, 0, false, Next::PlayerTurn},
        HandOverCase{"the opponent draws", P, false, false, C, 3, true, Next::OpponentDraws},
        HandOverCase{"the player draws", I, false, false, C, 1, true, Next::PlayerDraws},
        HandOverCase{"the opponent passes (blocked)", P, false, false, B, 3, true,
                     Next::PlayerTurn},
        HandOverCase{"the player passes (empty stock)", I, false, false, C, 0, true,
                     Next::OpponentTurn},
        HandOverCase{"the player passes (blocked)", I, false, false, B, 5, true,
                     Next::OpponentTurn},
        HandOverCase{"blocked board", P, false, false, B, 3, false, Next::EndRound},
        HandOverCase{"blocked board (empty stock)", I, false, false, C, 0, false, Next::EndRound}));

// Every test here begins with the player's opening turn already shown, so the player's mark has a
// trigger in its history before the body runs.
struct TurnMarks : ::testing::Test {
    GameWorld gw;
    void SetUp() override { gw.StartPlayerFirst(); }
    Game& g() { return gw.game(); }
    // The triggers fired since the history had `from` entries. Take `from` from the same mark's
    // history size beforehand; a larger value would start the range past its end.
    std::vector<std::string> Fired(engine::Animator& mark, std::size_t from) {
        const auto& h = mark.TriggerHistory();
        return {h.begin() + static_cast<long>(from), h.end()};
    }
};

using Triggers = std::vector<std::string>;

TEST_F(TurnMarks, TheFirstTurnShowsBothAndFiresOnlyTheStartersTurn) {
    EXPECT_EQ(g().myTurnMark->TriggerHistory(), (Triggers{"turn"}));
    EXPECT_TRUE(g().opponentTurnMark->TriggerHistory().empty());
    EXPECT_TRUE(g().myTurnMark->node().activeSelf());
    EXPECT_TRUE(g().opponentTurnMark->node().activeSelf());
    const auto& log = gw.platform.logLines;
    EXPECT_NE(std::find(log.begin(), log.end(), "firstTurn"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "Player Turn"), log.end());

    // Raising the flag again makes the next call count as a round's opening. The player's mark
    // then gets no "next", which the same call without the flag does fire on a change of side.
    g().firstTurn = true;
    const std::size_t mine = g().myTurnMark->TriggerHistory().size();
    g().turns().SetTurnMarks(Player::IA, false);
    EXPECT_EQ(Fired(*g().myTurnMark, mine), Triggers{});
    EXPECT_EQ(g().opponentTurnMark->TriggerHistory(), (Triggers{"turn"}));
}

TEST_F(TurnMarks, AChangeOfSideFiresNextAndTurnAndKeepingTheTurnFiresNothing) {
    const std::size_t mine = g().myTurnMark->TriggerHistory().size();
    g().turns().SetTurnMarks(Player::IA, false);
    EXPECT_EQ(Fired(*g().myTurnMark, mine), (Triggers{"next"}));
    EXPECT_EQ(g().opponentTurnMark->TriggerHistory(), (Triggers{"turn"}));
    // The same side again: both histories must stay as they were, so the expected lists repeat.
    g().turns().SetTurnMarks(Player::IA, false);
    EXPECT_EQ(Fired(*g().myTurnMark, mine), (Triggers{"next"}));
    EXPECT_EQ(g().opponentTurnMark->TriggerHistory(), (Triggers{"turn"}));
    g().turns().SetTurnMarks(Player::PLAYER, false);
    EXPECT_EQ(Fired(*g().myTurnMark, mine), (Triggers{"next", "turn"}));
    EXPECT_EQ(g().opponentTurnMark->TriggerHistory(), (Triggers{"turn", "next"}));
    const auto& log = gw.platform.logLines;
    EXPECT_NE(std::find(log.begin(), log.end(), "AI Turn"), log.end());
    // Hiding switches off both nodes, whichever side is passed.
    g().turns().SetTurnMarks(Player::PLAYER, true);
    EXPECT_FALSE(g().myTurnMark->node().activeSelf());
    EXPECT_FALSE(g().opponentTurnMark->node().activeSelf());
}

// What the player sees of the marks: the arrow of the side to move shows, the other's has
// faded; a turn kept does not pop the arrow in again; the round's end hides both.
TEST_F(TurnMarks, TheArrowOfTheSideToMoveShowsAndATurnKeptDoesNotPopItAgain) {
    // An inactive mark counts as 0 whatever alpha its FadeGroup still holds, because nothing of it
    // is drawn.
    const auto shown = [](const engine::Animator& mark) {
        return mark.node().activeInHierarchy()
                   ? mark.node().GetComponent<engine::FadeGroup>()->alpha
                   : 0.0f;
    };
    const auto arrowScale = [](const engine::Animator& mark) {
        return mark.node().FindChild("Arrow")->rect().scale.x;
    };
    struct Step {
        const char* name;
        Player side;
        bool hide;
        bool kept;          // the side moving moved last too
        float mine, theirs; // the marks' alpha once settled
    };
    // The steps run in this order on one world, each starting from the marks the previous one
    // left. The arrow is compared only where `kept` is set.
    const Step steps[] = {{"the opponent's turn", Player::IA, false, false, 0, 1},
                          {"kept", Player::IA, false, true, 0, 1},
                          {"back to the player", Player::PLAYER, false, false, 1, 0},
                          {"the round's end", Player::PLAYER, true, false, 0, 0}};
    gw.Frames(60);
    EXPECT_FLOAT_EQ(shown(*g().myTurnMark), 1) << "the player opens";
    EXPECT_FLOAT_EQ(shown(*g().opponentTurnMark), 0);
    for (const Step& step : steps) {
        const engine::Animator& moving =
            step.side == Player::IA ? *g().opponentTurnMark : *g().myTurnMark;
        // Read before the call, as the settled size that a kept turn must not disturb.
        const float before = arrowScale(moving);
        g().turns().SetTurnMarks(step.side, step.hide);
        // A single frame, because a pop that started again would have settled once the 60 frames
        // below had run and would go unnoticed.
        gw.Frames(1);
        if (step.kept) {
            EXPECT_FLOAT_EQ(arrowScale(moving), before) << "no pop: " << step.name;
        }
        gw.Frames(60);
        EXPECT_FLOAT_EQ(shown(*g().myTurnMark), step.mine) << step.name;
        EXPECT_FLOAT_EQ(shown(*g().opponentTurnMark), step.theirs) << step.name;
    }
}

// A new round that the player opens, after the previous one ended on the opponent's turn:
// only the player's arrow may show, whether the marks were hidden at the round's end or kept
// (equal totals at the target keep them).
TEST_F(TurnMarks, ANewRoundShowsOnlyTheStartersMark) {
    // Reads the fade itself, without asking whether the node is active, so a mark that is merely
    // switched off cannot pass for a faded one.
    const auto alpha = [](engine::Animator& mark) {
        return mark.node().GetComponent<engine::FadeGroup>()->alpha;
    };
    // Both passes share one world; the second starts from the player's turn that the first ended
    // on.
    for (const bool hiddenAtTheEnd : {true, false}) {
        SCOPED_TRACE(hiddenAtTheEnd ? "marks hidden at the round's end" : "marks kept");
        g().turns().SetTurnMarks(Player::IA, false);
        gw.Frames(120);
        // The starting point the test depends on: the opponent's arrow fully lit and the player's
        // gone.
        ASSERT_FLOAT_EQ(alpha(*g().opponentTurnMark), 1);
        ASSERT_FLOAT_EQ(alpha(*g().myTurnMark), 0);
        if (hiddenAtTheEnd) {
            g().turns().SetTurnMarks(Player::PLAYER, true);
        }
        g().firstTurn = true; // as the next deal sets it
        g().turns().SetTurnMarks(Player::PLAYER, false);
        gw.Frames(120);
        EXPECT_FLOAT_EQ(alpha(*g().myTurnMark), 1);
        // An opening turn fires nothing on the other side's mark, as the first of these tests
        // shows, so the alpha of 1 left from the old round has to be cleared without a "next".
        EXPECT_FLOAT_EQ(alpha(*g().opponentTurnMark), 0);
    }
}

} // namespace
