// A whole match played through the pointer, from the first deal to the diamonds, with the
// round's bookkeeping checked after every frame.
#include "app/GameManager.h"
#include "board/DraggingPieceTransform.h"
#include "board/MatchResultPanel.h"
#include "board/MyPiece.h"
#include "board/OponentsPiece.h"
#include "board/OpponentsMovingPiece.h"
#include "board/Piece.h"
#include "board/RemainingPiece.h"
#include "board/RemainingPiecesWindow.h"
#include "engine/Node.h"
#include "support/GameFixture.h"
#include "table/Game.h"
#include "ui/RateWindow.h"
#include <gtest/gtest.h>
#include <map>

using testing_support::GameWorld;

namespace {

// Puts the smaller value first, so 5-2 and 2-5 count as the same tile whichever way round a
// container stores it.
TilePair Key(TilePair t) {
    return t[0] <= t[1] ? t : TilePair{t[1], t[0]};
}

// Appends the values of the children that carry a T. A child whose destruction has been requested
// can still hang in the container, and counting it would make a tile that has moved on appear
// twice.
template <class T> void Collect(const engine::Node& container, std::vector<TilePair>& out) {
    for (int i = 0; i < container.childCount(); ++i) {
        const engine::Node& child = container.child(i);
        if (const T* tile = child.GetComponent<T>(); tile && !child.IsDestroyRequested()) {
            out.push_back(tile->values_);
        }
    }
}

// Every one of the 28 tiles is in exactly one place: the board, a hand, the stock or in flight.
void ExpectAllTilesAccountedFor(const Game& g) {
    // The board is kept as its own list because the check of the flying tiles below needs it apart
    // from the other places.
    std::vector<TilePair> board, places;
    Collect<Piece>(*g.piecesContainer, board);
    places = board;
    Collect<MyPiece>(*g.myPiecesContainer, places);
    Collect<OponentsPiece>(*g.opponentsPiecesContainer, places);
    for (const RemainingPiece* stock : g.remainingPieces_) {
        if (!stock->alreadyUsed) {
            places.push_back(stock->values_);
        }
    }
    // A stock tile on its way to the opponent is in neither the stock nor the hand, so it is
    // counted from this container.
    Collect<RemainingPiece>(*g.opponentsTakingPieceContainer, places);
    std::vector<TilePair> flying;
    Collect<OpponentsMovingPiece>(*g.opponentsMovingPieceContainer, flying);
    for (const TilePair& t : flying) {
        // A played tile can be in flight and on the board at once. Counting it only while the
        // board lacks it keeps its total at one.
        if (std::find(board.begin(), board.end(), t) == board.end()) {
            places.push_back(t); // still rising: not on the board yet
        }
    }
    std::map<TilePair, int> counts;
    for (const TilePair& t : places) {
        counts[Key(t)] += 1;
    }
    // Both checks are needed: a lost tile leaves fewer than 28 keys, while a doubled one keeps the
    // 28 keys but has a count of 2.
    ASSERT_EQ(counts.size(), 28u);
    for (const auto& [tile, n] : counts) {
        ASSERT_EQ(n, 1) << tile[0] << "-" << tile[1];
    }
}

// The opponent's hand and its list of copies must hold the same tiles in the same order, except
// that the copies may be one tile short while a move is starting.
void ExpectOpponentCollectionsParallel(const GameWorld& gw) {
    const auto hand = gw.OpponentHand();
    const auto copies = gw.OpponentCopies();
    if (hand == copies) {
        return;
    }
    // Between the choice and the tile's rise the chosen copy is already gone.
    ASSERT_EQ(copies.size() + 1, hand.size());
    bool oneRemoved = false;
    // Leaves out each position of the hand in turn and looks for an exact match. For a hand of A,
    // B, C and copies A, C, the match comes at skip 1. A different order or a foreign tile never
    // matches.
    for (std::size_t skip = 0; skip < hand.size() && !oneRemoved; ++skip) {
        auto rest = hand;
        rest.erase(rest.begin() + static_cast<long>(skip));
        oneRemoved = rest == copies;
    }
    ASSERT_TRUE(oneRemoved);
}

void ExpectCounters(const GameWorld& gw) {
    const Game& g = gw.game();
    // The match takes the player's tile as it leaves the hand, and the opponent's as it is
    // laid or drawn, a moment after its hand shows it gone or before it shows it come.
    const int myLag =
        HandSize(g.Table(), Player::PLAYER) - static_cast<int>(gw.PlayerHand().size());
    const int opLag = HandSize(g.Table(), Player::IA) - static_cast<int>(gw.OpponentHand().size());
    ASSERT_EQ(myLag, 0) << myLag;
    ASSERT_TRUE(opLag == 0 || opLag == 1) << opLag;
    if (g.isInteractable()) {
        ASSERT_EQ(myLag, 0);
        ASSERT_EQ(opLag, 0);
    }
    int unused = 0;
    for (const RemainingPiece* stock : g.remainingPieces_) {
        unused += stock->alreadyUsed ? 0 : 1;
    }
    ASSERT_EQ(StockLeft(g.Table()), unused);
}

// Walking each branch from the first tile must meet a matching value at every joint.
void ExpectChainMatchesTheEnds(const Game& g) {
    const PieceStructure& ps = g.pieceStructure;
    if (!ps.firstPiece_) {
        ASSERT_EQ(ps.branchValues[0], -1);
        return;
    }
    for (std::size_t i = 0; i < 2; ++i) {
        // Branch 0 starts from the first value of the first tile and branch 1 from the second.
        // With 3-5 first and then 5-2 and 2-2 on branch 1, the open value goes 5, 2, 2, and
        // branchValues[1] must be 2. An empty branch keeps the first tile's own value.
        int32_t open = ps.firstPiece_->values_[i];
        for (const Piece* tile : ps.branches[i]) {
            const TilePair& v = tile->values_;
            ASSERT_TRUE(v[0] == open || v[1] == open);
            open = v[0] == open ? v[1] : v[0];
        }
        ASSERT_EQ(ps.branchValues[i], open);
    }
}

// Plays the human side the way a person would: taps a tile with one place, drags one that
// fits both ends onto the board, taps stock tiles, and continues after each round.
class PointerPlayer {
public:
    explicit PointerPlayer(GameWorld& gw) : gw_(gw) {}
    // Called once per frame and takes at most one action. The order matters: a pending wait comes
    // first, then the windows that cover the table, and a tile is played only when none of them
    // needs an answer.
    void Step() {
        Game& g = gw_.game();
        if (busy_ > 0) {
            --busy_;
            return;
        }
        // The result panel is left alone, since the test presses its button itself.
        if (g.matchResultPanel->IsShown()) {
            return;
        }
        if (g.endRoundWindow->activeSelf()) {
            gw_.Tap(
                g.endRoundWindow->FindDescendant("ContinueButton")->rect().WorldPosition().xy());
            // Counted when the next round is asked for. Starting from 1, it is the number of
            // rounds begun.
            ++rounds;
            busy_ = 3;
            return;
        }
        if (g.remainingPiecesWindow->node().activeSelf() &&
            g.remainingPiecesWindow->CG->interactable) {
            TapStock(g);
            return;
        }
        // A new press has to wait until the previous drag has ended, even if the player may
        // already act.
        if (g.isInteractable() &&
            g.draggingPieceTransform->state_ == DraggingPieceTransform::DraggingPieceState::NONE) {
            Play(g);
        }
    }
    int rounds = 1;
    int taps = 0, drags = 0, draws = 0;

private:
    // Taps the first unused stock tile and stops there. If that tile doesn't fit, a later Step
    // finds the window still open and taps the next one.
    void TapStock(Game& g) {
        for (const RemainingPiece* stock : g.remainingPieces_) {
            if (!stock->alreadyUsed) {
                gw_.Tap(stock->rect().WorldPosition().xy());
                ++draws;
                busy_ = 2;
                return;
            }
        }
    }
    // Plays the first tile in hand that has a place and is fully opaque. If there is none it does
    // nothing, and Step tries again on the next frame.
    void Play(Game& g) {
        for (int i = 0; i < g.myPiecesContainer->childCount(); ++i) {
            const MyPiece& tile = *g.myPiecesContainer->child(i).GetComponent<MyPiece>();
            const Branch where = g.pieceStructure.WherePlace(tile.values_);
            if (where == Branch::NONE || tile.CG->alpha < 1) {
                continue;
            }
            const engine::Vec2 at = tile.rect().WorldPosition().xy();
            // A tile that fits both ends is dragged only once the left branch has a tile; until
            // then it is tapped like the others.
            if (where == Branch::BOTH && !g.pieceStructure.branches[0].empty()) {
                gw_.Press(at);
                gw_.Frames(2);
                gw_.Move({0, 250});
                // The frames between move and release let the game follow the pointer before the
                // tile is dropped.
                gw_.Frames(10);
                gw_.Release({0, 250});
                ++drags;
            } else {
                gw_.Press(at);
                gw_.Frames(2);
                gw_.Release(at);
                ++taps;
            }
            busy_ = 1;
            return;
        }
    }
    GameWorld& gw_;
    int busy_ = 2;
};

TEST(FullMatch, PlayedThroughThePointerKeepsTheBookAndEndsWithTheDiamonds) {
    GameWorld gw(2024);
    gw.rules.target = 25; // a shorter match, every part of it still played
    gw.Start(true);
    Game& g = gw.game();
    const int diamondsBefore = GameManager::Instance->diamonds_;
    PointerPlayer player(gw);
    long frames = 0;
    while (!g.matchResultPanel->IsShown() && frames < 400000) {
        player.Step();
        gw.Frames(1);
        ++frames;
        ASSERT_NO_FATAL_FAILURE(ExpectAllTilesAccountedFor(g)) << "frame " << frames;
        ASSERT_NO_FATAL_FAILURE(ExpectOpponentCollectionsParallel(gw)) << "frame " << frames;
        ASSERT_NO_FATAL_FAILURE(ExpectCounters(gw)) << "frame " << frames;
        ASSERT_NO_FATAL_FAILURE(ExpectChainMatchesTheEnds(g)) << "frame " << frames;
    }
    ASSERT_TRUE(g.matchResultPanel->IsShown()) << "the match never ended";
    EXPECT_GT(player.rounds, 1);
    EXPECT_GT(player.taps, 0);
    EXPECT_GT(player.drags + player.draws, 0);
    EXPECT_TRUE(g.Table().totals[0] >= 25 || g.Table().totals[1] >= 25);
    EXPECT_NE(g.Table().totals[0], g.Table().totals[1]);
    const bool won = g.Table().totals[0] > g.Table().totals[1];
    EXPECT_EQ(GameManager::Instance->diamonds_, diamondsBefore + (won ? 1 : 0)) << "a match to 25";
    EXPECT_EQ(gw.prefs.GetInt(GameManager::PP_diamonds____________),
              GameManager::Instance->diamonds_);
    gw.Frames(20);
    const int lastRound = g.Table().round;
    gw.Tap(g.matchResultPanel->node().FindDescendant("RestartButton")->rect().WorldPosition().xy());
    gw.Frames(2);
    EXPECT_FALSE(g.matchResultPanel->IsShown());
    if (g.rateWindow->node().activeSelf()) { // a first won match asks for a rating first
        EXPECT_EQ(g.Table().round, lastRound) << "the new match waits for the answer";
        gw.Tap(g.rateWindow->node().FindDescendant("NoButton")->rect().WorldPosition().xy());
        gw.Frames(2);
    }
    EXPECT_EQ(g.Table().round, 1);
    EXPECT_EQ(g.Table().totals[0], 0);
}

} // namespace
