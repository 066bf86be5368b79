/*
 * Carries out the rules of a dominoes round on a RoundState value. BeginRound numbers the round
 * and Deal fills the hands and the stock; from there Pending tells what the side to move has to
 * do, ApplyPlay or ApplyDraw does it, and ApplyHandOver moves the turn. ApplyPlay and ApplyDraw
 * leave the turn and the points as they are. The ends that the fitting checks read change together
 * with the board, in Deal and in Lay. ScoreRound closes the round by adding its end points to the
 * totals.
 */
#include "round/RoundState.h"
#include "round/FivesScore.h"
#include "round/LeadTile.h"
#include <algorithm>

namespace {

// Whether `move` lays `tile` where it fits: FIRST only on the empty board, LEFT or RIGHT on
// an end that shows one of its values.
bool Opens(const Move& move, const Ends& ends, const TilePair& tile) {
    // On ends {3, 5} the tile {1, 3} gives LEFT and passes for LEFT alone, while {3, 5} gives BOTH
    // and passes for either end.
    const Branch where = WhereFits(ends, tile);
    switch (move.branch) {
    case Branch::FIRST:
        return where == Branch::FIRST;
    case Branch::LEFT:
    case Branch::RIGHT:
        return where == move.branch || where == Branch::BOTH;
    default:
        return false;
    }
}

} // namespace

std::vector<TilePair> DoubleSixSet() {
    return {kDoubleSixSet.begin(), kDoubleSixSet.end()};
}

void BeginRound(RoundState& s, bool continueMatch) {
    if (continueMatch) {
        s.round += 1;
    } else {
        s.round = 1;
        s.totals = {0, 0};
    }
}

void Deal(RoundState& s, const std::vector<TilePair>& deck) {
    // Cuts the deck at multiples of 7: indices 0 to 6, 7 to 13, then the rest as stock. The deck
    // must hold at least 14 tiles, or the iterators run past its end.
    const auto from = [&](std::ptrdiff_t hands) {
        return deck.begin() + hands * kHandTiles;
    };
    s.hands = {std::vector<TilePair>(from(0), from(1)), std::vector<TilePair>(from(1), from(2))};
    s.stock.clear();
    for (auto it = from(2); it != deck.end(); ++it) {
        s.stock.push_back({*it, false});
    }
    s.board.clear();
    s.ends = {-1, -1};
    s.points = {0, 0};
    // Opener reads the hands, so they must be dealt first.
    s.turn = Opener(s);
}

Player Opener(const RoundState& s) {
    return PlayerStarts(s.hands[0], s.hands[1]) ? Player::PLAYER : Player::IA;
}

int HandSize(const RoundState& s, Player side) {
    return static_cast<int>(s.hands[SideIndex(side)].size());
}

bool CanPlay(const RoundState& s, Player side) {
    const auto& hand = s.hands[SideIndex(side)];
    return std::any_of(hand.begin(), hand.end(),
                       [&](const TilePair& t) { return WhereFits(s.ends, t) != Branch::NONE; });
}

int StockLeft(const RoundState& s) {
    // Drawn tiles keep their slots, so the size of the stock would count them too: 14 slots with 3
    // drawn leave 11.
    return static_cast<int>(
        std::count_if(s.stock.begin(), s.stock.end(), [](const StockTile& t) { return !t.drawn; }));
}

bool NeedsEndChoice(const RoundState& s, const TilePair& tile) {
    // After one tile, a second can fit both ends only if the first is a double, such as {4, 4};
    // either end then gives the same line, so there is nothing to choose.
    return s.board.size() > 1 && WhereFits(s.ends, tile) == Branch::BOTH;
}

bool EndedBlocked(const RoundState& s) {
    return HandSize(s, Player::PLAYER) > 0 && HandSize(s, Player::IA) > 0;
}

bool CanDraw(const RoundState& s) {
    return s.mode != GameMode::BLOCKED && StockLeft(s) > 0;
}

std::vector<Move> LegalMoves(const RoundState& s, Player side) {
    std::vector<Move> moves;
    const auto& hand = s.hands[SideIndex(side)];
    for (int i = 0; i < static_cast<int>(hand.size()); ++i) {
        const Branch where = WhereFits(s.ends, hand[static_cast<std::size_t>(i)]);
        if (where == Branch::BOTH) {
            moves.push_back({i, Branch::LEFT});
            moves.push_back({i, Branch::RIGHT});
        } else if (where != Branch::NONE) {
            moves.push_back({i, where});
        }
    }
    return moves;
}

bool ApplyPlay(RoundState& s, Player side, const Move& move) {
    auto& hand = s.hands[SideIndex(side)];
    if (move.handIndex < 0 || move.handIndex >= static_cast<int>(hand.size())) {
        return false;
    }
    const auto at = hand.begin() + move.handIndex;
    // Copied before the erase, which invalidates `at`. The erase also shifts the later tiles down
    // by one, so moves listed before this play no longer match the hand.
    const TilePair tile = *at;
    if (!Opens(move, s.ends, tile)) {
        return false;
    }
    hand.erase(at);
    Lay(s, tile, move.branch);
    return true;
}

void Lay(RoundState& s, const TilePair& tile, Branch branch) {
    s.board.push_back({tile, branch});
    if (branch == Branch::FIRST) {
        s.ends = {tile[0], tile[1]};
    } else {
        int32_t& end = s.ends[branch == Branch::LEFT ? 0 : 1];
        // With 5 open, {2, 5} leaves 2. A tile that does not show the open value would leave its
        // first value, so callers check the fit beforehand.
        end = OpenValueAfter(end, tile);
    }
}

bool ApplyDraw(RoundState& s, Player side, int stockIndex) {
    if (stockIndex < 0 || stockIndex >= static_cast<int>(s.stock.size())) {
        return false;
    }
    StockTile& slot = s.stock[static_cast<std::size_t>(stockIndex)];
    if (slot.drawn) {
        return false;
    }
    // Marked rather than erased, so the indices of the other slots stay valid.
    slot.drawn = true;
    s.hands[SideIndex(side)].push_back(slot.tile);
    return true;
}

void ApplyHandOver(RoundState& s, const HandOver& h) {
    if (h.next != Next::END_ROUND) {
        s.turn = h.side;
    }
}

HandOver Pending(const RoundState& s) {
    // An empty hand is tested first, since the other side may still have a tile that fits.
    if (HandSize(s, Player::PLAYER) == 0 || HandSize(s, Player::IA) == 0) {
        return {Next::END_ROUND, s.turn};
    }
    if (CanPlay(s, s.turn)) {
        return {Next::TURN, s.turn};
    }
    if (CanDraw(s)) {
        return {Next::DRAW, s.turn};
    }
    // A pass needs a play on the other side; with none on either side and no draw, the round is
    // blocked.
    if (CanPlay(s, Other(s.turn))) {
        return {Next::PASS, Other(s.turn)};
    }
    return {Next::END_ROUND, s.turn};
}

bool MatchOver(const std::array<int32_t, 2>& totals, int target) {
    // With a target of 100, totals of 100 to 100 play on, and 105 to 100 ends the match.
    return (totals[0] >= target || totals[1] >= target) && totals[0] != totals[1];
}

std::array<int32_t, 2> EndPoints(const RoundState& s) {
    if (s.mode == GameMode::FIVES) {
        const FivesRoundEnd end = FivesEndOfRound(s);
        return {end.myPoints, end.oppPoints};
    }
    // Crossed over: if the player goes out while the opponent holds 4 tiles, this gives {4, 0}.
    return {HandSize(s, Player::IA), HandSize(s, Player::PLAYER)};
}

std::array<int32_t, 2> TotalsBeforeRoundEnd(const RoundState& s) {
    const std::array<int32_t, 2> end = EndPoints(s);
    // Holds only after ScoreRound and with the hands unchanged since, because the end points are
    // worked out again from them.
    return {s.totals[0] - end[0], s.totals[1] - end[1]};
}

std::array<int32_t, 2> RoundPoints(const RoundState& s) {
    const std::array<int32_t, 2> end = EndPoints(s);
    return {end[0] + s.points[0], end[1] + s.points[1]};
}

bool PlayerWinsRound(const RoundState& s) {
    const std::array<int32_t, 2> points = RoundPoints(s);
    return points[0] >= points[1];
}

RoundScore ScoreRound(RoundState& s, int target) {
    RoundScore score;
    score.myCount = HandSize(s, Player::PLAYER);
    score.oppCount = HandSize(s, Player::IA);
    const std::array<int32_t, 2> end = EndPoints(s);
    // Each call adds the end points again, so a round is scored once. The points of its plays are
    // left out, as the totals hold them already.
    s.totals[0] += end[0];
    s.totals[1] += end[1];
    score.matchOver = MatchOver(s.totals, target);
    // A finished match has unequal totals, so this comparison meets no tie.
    score.playerWins = score.matchOver ? s.totals[0] > s.totals[1] : PlayerWinsRound(s);
    return score;
}
