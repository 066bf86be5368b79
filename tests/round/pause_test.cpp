// Play stands still while the options window is open or the window has lost the focus: no
// opponent move, no flight and no timer advances, while the options window's own fades run;
// once both are over, play goes on from where it stood.
#include "board/RemainingPiecesWindow.h"
#include "engine/Node.h"
#include "engine/PauseGroup.h"
#include "support/GameFixture.h"
#include "table/Game.h"
#include "ui/OptionsWindow.h"
#include <functional>
#include <gtest/gtest.h>

using testing_support::BytesForDeck;
using testing_support::Deck;
using testing_support::GameWorld;

namespace {

// Everything that moves while play goes on.
struct Still {
    int boardTiles = 0, opponentTiles = 0, playerTiles = 0, stockLeft = 0;
    // Positions are kept beside the counts because a tile in mid-flight changes no count.
    engine::Vec3 flight, drawnTile;
    int flying = 0, drawing = 0;
    double clock = 0;
    // Compares field by field and exactly, without tolerance, so the smallest step of a flight or
    // of the clock counts as movement.
    bool operator==(const Still&) const = default;
};

Still Look(const Game& g) {
    Still s;
    s.boardTiles = g.pieceStructure.pieceAmount;
    s.opponentTiles = g.opponentsPiecesContainer->childCount();
    s.playerTiles = g.myPiecesContainer->childCount();
    s.stockLeft = StockLeft(g.Table());
    s.flight = g.opponentsMovingPieceContainer->rect().WorldPosition();
    s.flying = g.opponentsMovingPieceContainer->childCount();
    s.drawing = g.opponentsTakingPieceContainer->childCount();
    // The container has a child only while a drawn tile is flying; otherwise the position keeps
    // its initial value in both snapshots.
    if (s.drawing > 0) {
        s.drawnTile = g.opponentsTakingPieceContainer->child(0).rect().LocalPosition();
    }
    // While the opponent merely waits nothing on the table moves, so only the clock can show that
    // its timer ran on.
    s.clock = g.time();
    return s;
}

void OpponentOpens(GameWorld& gw) {
    gw.bytes.Push(BytesForDeck(Deck({}, {{6, 6}})));
    gw.Start();
}

// The player opens with 6-6 and the opponent, holding no six, must draw.
void OpponentMustDraw(GameWorld& gw) {
    // The opponent's seven tiles are all named so that none holds a six; 6-6 leaves both ends at
    // 6, and a draw is its only move.
    gw.bytes.Push(
        BytesForDeck(Deck({{6, 6}}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 1}})));
    gw.Start();
    gw.Frames(1);
    gw.Tap(gw.HandTilePoint(0));
}

// A point in play: how to deal a round that leads there, and the test that tells when it has been
// reached.
struct Moment {
    const char* name;
    std::function<void(GameWorld&)> deal;
    std::function<bool(const Game&)> reached;
};

const Moment kMoments[] = {
    {"the opponent thinks", OpponentOpens,
     [](const Game& g) {
         // The clock has started but no tile is down, which places the pause inside the opponent's
         // wait before its play.
         return g.time() > 0.2 && g.pieceStructure.pieceAmount == 0;
     }},
    {"its tile rises", OpponentOpens,
     [](const Game& g) {
         // The moving container is occupied both in the rise and in the landing; the board count
         // tells them apart, 0 here and 1 in the next moment.
         return g.opponentsMovingPieceContainer->childCount() > 0 &&
                g.pieceStructure.pieceAmount == 0;
     }},
    {"its tile lands", OpponentOpens,
     [](const Game& g) {
         return g.opponentsMovingPieceContainer->childCount() > 0 &&
                g.pieceStructure.pieceAmount == 1;
     }},
    {"the opponent waits to draw", OpponentMustDraw,
     [](const Game& g) {
         // Of 28 tiles, two hands of seven leave 14, so a stock of 14 means that the opponent has
         // not drawn yet.
         return g.remainingPiecesWindow->node().activeSelf() && StockLeft(g.Table()) == 14 &&
                !g.isInteractable();
     }},
    {"its drawn tile flies", OpponentMustDraw,
     [](const Game& g) {
         return g.opponentsTakingPieceContainer->childCount() > 0;
     }},
};

enum class Cause { OptionsWindow, FocusLost };

struct PauseCase {
    Moment moment;
    Cause cause;
};

// GoogleTest finds this by argument lookup and prints the moment and the cause for a failing case
// instead of raw bytes.
void PrintTo(const PauseCase& c, std::ostream* os) {
    *os << c.moment.name << (c.cause == Cause::OptionsWindow ? ", options open" : ", no focus");
}

class PlayStandsStill : public ::testing::TestWithParam<PauseCase> {
protected:
    GameWorld gw;
};

} // namespace

TEST_P(PlayStandsStill, UntilThePauseIsOverAndThenGoesOn) {
    const PauseCase& c = GetParam();
    c.moment.deal(gw);
    Game& g = gw.game();
    // Frames run until the wanted moment, so the cases do not depend on exact frame numbers; a
    // moment never reached fails here rather than passing on an idle table.
    ASSERT_TRUE(gw.RunUntil([&] { return c.moment.reached(g); }, 600)) << c.moment.name;
    if (c.cause == Cause::OptionsWindow) {
        g.windows().PressOptionsButton();
    } else {
        gw.w().input().SetFocused(false);
    }
    // Taken after the pause has begun and before another frame runs, so even one frame of play
    // that slips through shows as a difference.
    const Still before = Look(g);
    gw.Frames(300); // five seconds: longer than any wait or flight of the opponent
    EXPECT_EQ(Look(g), before) << "play moved while paused";
    if (c.cause == Cause::OptionsWindow) {
        EXPECT_FLOAT_EQ(g.optionsWindow->CG->alpha, 1) << "the window's own fade ran";
        EXPECT_TRUE(g.optionsWindow->CG->interactable);
        g.windows().PressCloseOptionsButton();
    } else {
        gw.w().input().SetFocused(true);
        // Getting the focus back is not enough: the sign holds play until a touch, so a second of
        // frames must still change nothing.
        gw.Frames(60);
        EXPECT_EQ(Look(g), before) << "play moved while \"Paused\" still showed";
        gw.Tap({0, 0}, 3); // the player's first touch takes the sign away
    }
    // Every moment lies in the opponent's turn, so the player's turn can come only if the
    // interrupted wait or flight resumes and finishes.
    EXPECT_TRUE(gw.RunUntil([&] { return g.isInteractable(); }, 600))
        << "the player's turn never came";
    EXPECT_GT(Look(g).boardTiles + Look(g).opponentTiles, 0);
}

// Pairs each moment with both causes, ten cases from five moments; a moment added to the table is
// covered for both without further change.
INSTANTIATE_TEST_SUITE_P(Moments, PlayStandsStill, ::testing::ValuesIn([] {
                             std::vector<PauseCase> cases;
                             for (const Moment& m : kMoments) {
                                 cases.push_back({m, Cause::OptionsWindow});
                                 cases.push_back({m, Cause::FocusLost});
                             }
                             return cases;
                         }()));

// The causes overlap here: the window closes while the focus is away, so ending one must not lift
// the pause that the other still holds.
TEST(PauseCauses, PlayWaitsForBothTheWindowAndTheFocus) {
    GameWorld gw;
    OpponentOpens(gw);
    Game& g = gw.game();
    g.windows().PressOptionsButton();
    gw.w().input().SetFocused(false);
    g.windows().PressCloseOptionsButton();
    // Lets the closing fade finish, as the window stays active until it has faded out.
    gw.Frames(30);
    EXPECT_FALSE(g.optionsWindow->node().activeSelf());
    EXPECT_TRUE(g.pauseGroup->paused()) << "the focus is still elsewhere";
    gw.w().input().SetFocused(true);
    EXPECT_TRUE(g.pauseGroup->paused()) << "the \"Paused\" sign still shows";
    gw.Tap({0, 0}, 3);
    EXPECT_FALSE(g.pauseGroup->paused());
}

TEST(PauseCauses, ARoundStartHidingTheWindowEndsItsPause) {
    GameWorld gw;
    OpponentOpens(gw);
    Game& g = gw.game();
    g.windows().PressOptionsButton();
    gw.Frames(15);
    // The restart comes with the window still open and the close button never pressed; the checks
    // follow without a frame between them, so hiding and resuming must happen within the call.
    g.roundEnd().PressRestartButton();
    EXPECT_FALSE(g.optionsWindow->node().activeSelf());
    EXPECT_FALSE(g.pauseGroup->paused());
    // Nobody taps, so the tile that appears is the opponent's, which proves that play really runs
    // again.
    EXPECT_TRUE(gw.RunUntil([&] { return g.pieceStructure.pieceAmount == 1; }, 300));
}

// The options button and the back key are one operation: it opens a hidden window, closes a
// shown one, and lets a fade in progress finish first.
TEST(OptionsToggle, TheOptionsButtonOpensAndTheSameOperationClosesTheWindow) {
    GameWorld gw;
    gw.StartPlayerFirst();
    Game& g = gw.game();
    engine::Node& gear = *gw.w().sceneRoot().FindDescendant("OptionsButton");
    engine::Node& window = g.optionsWindow->node();
    gw.Tap(gear.rect().WorldPosition().xy());
    EXPECT_TRUE(window.activeSelf());
    // This call must be ignored: had it closed the window, the checks after the next 15 frames
    // would find it hidden.
    g.windows().ToggleOptionsWindow(); // while it fades in
    gw.Frames(15);
    EXPECT_TRUE(window.activeSelf());
    EXPECT_TRUE(g.optionsWindow->CG->interactable);
    g.windows().ToggleOptionsWindow();
    gw.Frames(15);
    EXPECT_FALSE(window.activeSelf());
    EXPECT_FALSE(g.pauseGroup->paused());
    // Opening once more shows that a close leaves the toggle ready and that the pause is taken
    // anew, not just the first time.
    g.windows().ToggleOptionsWindow();
    gw.Frames(15);
    EXPECT_TRUE(window.activeSelf());
    EXPECT_TRUE(g.pauseGroup->paused());
}
