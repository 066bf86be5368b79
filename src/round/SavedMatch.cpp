/*
 * Checks a saved match for contradictions. Incoherence goes from plain ranges to derived facts and
 * returns the first problem as a phrase, or an empty string. On the way SetProblem accounts for
 * the tiles, and LaidEnds replays the board through ApplyPlay, so a saved board meets the same fit
 * test as a live play. RulesOf gathers the match rules from the saved value.
 */
#include "round/SavedMatch.h"
#include "round/TileSet.h"
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kStockTiles = kSetTiles - 2 * kHandTiles;
// Far beyond any match: totals and round numbers above it are no match the game played.
constexpr int32_t kMostPoints = 1 << 20;

bool IsTile(const TilePair& t) {
    return t[0] >= 0 && t[0] <= 6 && t[1] >= 0 && t[1] <= 6;
}

// The tiles in play (the hands, the board, the stock not drawn) hold the set once each, and the
// stock the 14 tiles dealt to it, so each drawn one is in a hand or on the board.
std::string SetProblem(const RoundState& r) {
    std::vector<TilePair> inPlay(r.hands[0]);
    inPlay.insert(inPlay.end(), r.hands[1].begin(), r.hands[1].end());
    for (const BoardTile& b : r.board) {
        inPlay.push_back(b.tile);
    }
    std::array<bool, kSetTiles> dealt{};
    for (const StockTile& s : r.stock) {
        // IsTile is tested first because only values 0 to 6 may be turned into an array index. The
        // exchange sets the flag and returns its old value, so a second copy is caught.
        if (!IsTile(s.tile) ||
            std::exchange(dealt[static_cast<std::size_t>(TileId(s.tile))], true)) {
            return "has a stock that is not 14 tiles of the set";
        }
        // A drawn tile is counted where it went; counting its slot as well would make it appear
        // twice.
        if (!s.drawn) {
            inPlay.push_back(s.tile);
        }
    }
    std::array<bool, kSetTiles> seen{};
    for (const TilePair& t : inPlay) {
        if (!IsTile(t) || std::exchange(seen[static_cast<std::size_t>(TileId(t))], true)) {
            return "holds a tile twice, or one outside the set";
        }
    }
    // Repeats and strangers have been refused by now, so 28 entries can only be the whole set.
    return inPlay.size() == kSetTiles ? "" : "misses tiles of the set";
}

} // namespace

std::optional<Ends> LaidEnds(const std::vector<BoardTile>& board) {
    RoundState laid;
    for (const BoardTile& b : board) {
        // ApplyPlay takes its tile from a hand, so each board tile is first made the only one
        // there. An empty board skips the loop and leaves {-1, -1}.
        laid.hands[0] = {b.tile};
        if (!ApplyPlay(laid, Player::PLAYER, {0, b.branch})) {
            return std::nullopt;
        }
    }
    return laid.ends;
}

std::string Incoherence(const SavedMatch& m) {
    const RoundState& r = m.round;
    if (r.round < 1 || r.round > kMostPoints || r.totals[0] < 0 || r.totals[1] < 0 ||
        r.totals[0] > kMostPoints || r.totals[1] > kMostPoints) {
        return "has a round or a total no match reaches";
    }
    // Needed before SetProblem, which finds repeats and strangers in the stock but not a missing
    // slot.
    if (r.stock.size() != kStockTiles) {
        return "has a stock that is not the 14 tiles dealt";
    }
    if (std::string problem = SetProblem(r); !problem.empty()) {
        return problem;
    }
    if (const std::optional<Ends> ends = LaidEnds(r.board); !ends) {
        return "lays a tile where it does not fit";
    } else if (*ends != r.ends) {
        return "names ends the board does not leave";
    }
    // The sizes must match because places pair with board tiles by position; a NaN or infinite
    // coordinate is refused too.
    if (m.places.size() != r.board.size() ||
        !std::all_of(m.places.begin(), m.places.end(), [](const TilePlace& p) {
            return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.rotation);
        })) {
        return "does not place each board tile";
    }
    // The test runs one way: a finished round not yet marked as over is accepted.
    if (m.roundOver && Pending(r).next != Next::END_ROUND) {
        return "says the round is over while play can go on";
    }
    if (m.musicTrack < 0) {
        return "names no music track";
    }
    return {};
}

MatchRules RulesOf(const SavedMatch& m) {
    return {m.round.mode, m.level, m.target};
}
