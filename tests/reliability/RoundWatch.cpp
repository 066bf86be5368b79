/*
 * Checks a running round against itself by comparing the tiles in the scene with the counters and
 * open ends the game keeps. CheckFrame finds the game on screen, updates the stall counter, then
 * runs the four checks and returns the first complaint. The round events reset that counter, so
 * the watch must receive them as well as be called after each frame. The checks read the scene
 * without changing it, and an empty string means that nothing is wrong.
 */
#include "reliability/RoundWatch.h"
#include "board/MatchResultPanel.h"
#include "board/MyPiece.h"
#include "board/OponentsPiece.h"
#include "board/OpponentsMovingPiece.h"
#include "board/Piece.h"
#include "board/RemainingPiece.h"
#include "board/RemainingPiecesWindow.h"
#include "engine/Node.h"
#include "reliability/SceneWorld.h"
#include "table/Game.h"
#include "ui/OptionsWindow.h"
#include "ui/RateWindow.h"
#include <algorithm>
#include <array>
#include <vector>

namespace reliability {

namespace {

using engine::Node;
using Pairs = std::vector<TilePair>;

std::string Show(const TilePair& t) {
    return "[" + std::to_string(t[0]) + "," + std::to_string(t[1]) + "]";
}

std::string Show(const Pairs& pairs) {
    std::string out;
    for (const TilePair& t : pairs) {
        out += Show(t);
    }
    return out;
}

// Values of the container's direct children that carry a T, in child order, which
// CheckOpponentCopies relies on. A null container gives an empty list, and a child already asked
// to be destroyed is not counted, so a tile being replaced does not appear twice.
template <class T> Pairs LiveValues(const Node* container) {
    Pairs out;
    for (int i = 0; container && i < container->childCount(); ++i) {
        const Node& child = container->child(i);
        if (const T* tile = child.GetComponent<T>(); tile && !child.IsDestroyRequested()) {
            out.push_back(tile->values_);
        }
    }
    return out;
}

bool Shown(const Node* n) {
    return n && n->activeInHierarchy() && !n->IsDestroyRequested();
}

// Counts of each tile of the set by its smaller and larger value.
struct TileCounts {
    std::array<std::array<int, 7>, 7> n{};
    // The order of the halves does not matter: [5,2] and [2,5] share the cell n[2][5]. The values
    // index the arrays directly, so Valid must hold first.
    int& at(const TilePair& t) {
        return n[static_cast<size_t>(std::min(t[0], t[1]))]
                [static_cast<size_t>(std::max(t[0], t[1]))];
    }
    bool Valid(const TilePair& t) const { return t[0] >= 0 && t[0] <= 6 && t[1] >= 0 && t[1] <= 6; }
};

// Used tiles stay out by their flag, not by leaving the list; CheckFrame relies on the list's full
// length to recognise a dealt round.
Pairs UnusedStock(const Game& game) {
    Pairs out;
    for (const RemainingPiece* tile : game.remainingPieces_) {
        if (!tile->alreadyUsed) {
            out.push_back(tile->values_);
        }
    }
    return out;
}

} // namespace

// Proves that each of the 28 tiles from [0,0] to [6,6] is in exactly one place. The settled places
// are counted first, where a second sighting is an error; tiles in flight then only fill gaps.
std::string CheckTiles(const Game& game) {
    const Pairs places[] = {
        LiveValues<Piece>(game.piecesContainer), LiveValues<MyPiece>(game.myPiecesContainer),
        LiveValues<OponentsPiece>(game.opponentsPiecesContainer), UnusedStock(game)};
    const char* names[] = {"board", "player's hand", "opponent's hand", "stock"};
    TileCounts counts;
    for (size_t p = 0; p < 4; ++p) {
        for (const TilePair& t : places[p]) {
            if (!counts.Valid(t)) {
                return std::string("a tile ") + Show(t) + " outside the set in the " + names[p];
            }
            // This stops at the second sighting, so the message names the later place in the order
            // of `names`, not the first one.
            if (++counts.at(t) > 1) {
                return "tile " + Show(t) + " is in two places (one is the " + names[p] + ")";
            }
        }
    }
    // A tile in flight is between two places: it counts where neither holds it yet.
    Pairs flying = LiveValues<OpponentsMovingPiece>(game.opponentsMovingPieceContainer);
    const Pairs taken = LiveValues<RemainingPiece>(game.opponentsTakingPieceContainer);
    flying.insert(flying.end(), taken.begin(), taken.end());
    for (const TilePair& t : flying) {
        // A tile still held by its old place, or already by its new one, has a count of 1 and
        // stays so. Adding one here would make a normal move look like a duplicate.
        if (counts.Valid(t) && counts.at(t) == 0) {
            counts.at(t) = 1;
        }
    }
    for (int32_t a = 0; a <= 6; ++a) {
        // Starting b at a visits each unordered pair once: 7 + 6 + 5 + 4 + 3 + 2 + 1 = 28 tiles.
        for (int32_t b = a; b <= 6; ++b) {
            if (counts.at({a, b}) != 1) {
                return "tile " + Show({a, b}) + " is nowhere (board " + Show(places[0]) +
                       ", player " + Show(places[1]) + ", opponent " + Show(places[2]) +
                       ", stock " + Show(places[3]) + ", flying " + Show(flying) + ")";
            }
        }
    }
    return {};
}

std::string CheckOpponentCopies(const Game& game) {
    const Pairs hand = LiveValues<OponentsPiece>(game.opponentsPiecesContainer);
    const Pairs copies = LiveValues<MyPiece>(game.opponentsEndPiecesContainer);
    if (hand == copies) {
        return {};
    }
    // The copy of the tile the opponent has chosen goes first; its face-down tile follows
    // when it rises, half a second later. Then the copies are the hand less one tile.
    for (size_t skip = 0; copies.size() + 1 == hand.size() && skip < hand.size(); ++skip) {
        Pairs less = hand;
        less.erase(less.begin() + static_cast<long>(skip));
        if (less == copies) {
            return {};
        }
    }
    return "the opponent's hand " + Show(hand) + " and its face-up copies " + Show(copies) +
           " differ";
}

// Compares two separate records of the stock: the scene's tiles not yet flagged as used, and the
// count taken from the match's own table.
std::string CheckStockCount(const Game& game) {
    const auto unused = static_cast<int32_t>(UnusedStock(game).size());
    if (unused == StockLeft(game.Table())) {
        return {};
    }
    return "the match's stock holds " + std::to_string(StockLeft(game.Table())) + " with " +
           std::to_string(unused) + " unused stock tiles";
}

std::string CheckOpenEnds(const Game& game) {
    const PieceStructure& s = game.pieceStructure;
    const auto board = static_cast<int32_t>(LiveValues<Piece>(game.piecesContainer).size());
    if (s.pieceAmount != board) {
        return "pieceAmount is " + std::to_string(s.pieceAmount) + " with " +
               std::to_string(board) + " board tiles";
    }
    if (s.pieceAmount == 0) {
        return {};
    }
    const std::string ends =
        "[" + std::to_string(s.branchValues[0]) + "," + std::to_string(s.branchValues[1]) + "]";
    // A single tile owns both ends, and either end may hold either half, so both pairs are sorted:
    // ends [5,2] fit a tile [2,5].
    if (s.pieceAmount == 1 && s.firstPiece_) {
        TilePair sorted = {std::min(s.branchValues[0], s.branchValues[1]),
                           std::max(s.branchValues[0], s.branchValues[1])};
        const TilePair v = s.firstPiece_->values_;
        if (sorted != TilePair{std::min(v[0], v[1]), std::max(v[0], v[1])}) {
            return "the open ends " + ends + " are not those of the first tile " + Show(v);
        }
        return {};
    }
    for (int i = 0; i < 2; ++i) {
        const Piece* end = s.EndTile(i);
        const int32_t open = s.branchValues[static_cast<size_t>(i)];
        // For an end tile [3,6] an open value of 3 or 6 passes and 4 fails. Which half faces
        // outwards is not checked.
        if (!end || (end->values_[0] != open && end->values_[1] != open)) {
            return "open end " + std::to_string(i) + " is " + std::to_string(open) +
                   ", not a value of its end tile " + (end ? Show(end->values_) : "(none)");
        }
    }
    return {};
}

bool WaitsForPlayer(const Game& game, Player turn) {
    if (game.isInteractable() || game.hand().LiftedTile() != nullptr ||
        Shown(game.endRoundWindow) || (game.optionsWindow && Shown(&game.optionsWindow->node())) ||
        (game.rateWindow && Shown(&game.rateWindow->node()))) {
        return true;
    }
    // This window excuses idle frames only in the player's turn; if it is open in the opponent's,
    // the stall counter goes on.
    if (game.remainingPiecesWindow && Shown(&game.remainingPiecesWindow->node()) &&
        turn == Player::PLAYER) {
        return true;
    }
    return game.matchResultPanel && Shown(&game.matchResultPanel->node());
}

std::string Describe(const Game& game) {
    const auto flag = [](const char* name, bool on) {
        return std::string(" ") + name + "=" + (on ? "1" : "0");
    };
    return "last action \"" + game.lastAction + "\";" + flag("dragging", game.isDragging) +
           flag("overBoard", game.overBoard) + flag("interactable", game.isInteractable()) +
           flag("stockWindow",
                game.remainingPiecesWindow && Shown(&game.remainingPiecesWindow->node())) +
           flag("endRoundWindow", Shown(game.endRoundWindow)) + " player " +
           Show(LiveValues<MyPiece>(game.myPiecesContainer)) + " opponent " +
           Show(LiveValues<OponentsPiece>(game.opponentsPiecesContainer)) + " board " +
           Show(LiveValues<Piece>(game.piecesContainer));
}

void RoundWatch::OnRoundStart(const RoundStartEvent&) {
    ++rounds;
    idleFrames_ = 0;
}

void RoundWatch::OnRoundEnd(const RoundEndEvent& e) {
    ++roundEnds;
    matches += e.matchOver ? 1 : 0;
    idleFrames_ = 0;
}

// Stall first, bookkeeping second: a stalled frame returns before it is added to checkedFrames.
// Waiting for the player only stops the idle count; the four checks still run on those frames.
std::string RoundWatch::CheckFrame(engine::World& world) {
    const Game* game = GameOnScreen(world);
    if (!game || game->remainingPieces_.size() != 14 || WaitsForPlayer(*game, turn_)) {
        // Any frame without a dealt round, or with the player to act, restarts the count. The
        // failure comes on the 3601st idle frame in a row, as 3600 are allowed.
        idleFrames_ = 0;
    } else if (++idleFrames_ > kStuckFrames) {
        return "no turn change nor round end for " + std::to_string(kStuckFrames) +
               " frames with nothing waiting for the player; " + Describe(*game);
    }
    if (!game || game->remainingPieces_.size() != 14) {
        return {}; // no dealt round on screen
    }
    ++checkedFrames;
    // All four checks run before the first result is looked at; their order decides which message
    // wins.
    for (const std::string& broken : {CheckTiles(*game), CheckOpponentCopies(*game),
                                      CheckStockCount(*game), CheckOpenEnds(*game)}) {
        if (!broken.empty()) {
            return broken;
        }
    }
    return {};
}

} // namespace reliability
