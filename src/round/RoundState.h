#pragma once
// A round of a match as a plain value (both hands, the board, the stock, whose turn it is and
// the match's standing) and the rules of play as pure functions over it. It knows nothing of
// the scene, so the opponents' search, the saved match and the tests can use it alone.
#include "round/HandOver.h"
#include "round/Types.h"
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

using Ends = std::array<int32_t, 2>; // the open value at the left and right end; -1 while empty

constexpr std::size_t SideIndex(Player p) {
    return p == Player::PLAYER ? 0 : 1;
}

struct BoardTile {
    TilePair tile{};
    Branch branch = Branch::FIRST; // FIRST, LEFT or RIGHT
    bool operator==(const BoardTile&) const = default;
};

struct StockTile {
    TilePair tile{};
    bool drawn = false; // a drawn tile keeps its slot, shown empty
    bool operator==(const StockTile&) const = default;
};

// A tile of a hand and the end it goes to: FIRST on the empty board, else LEFT or RIGHT.
struct Move {
    int handIndex = -1;
    Branch branch = Branch::NONE;
    bool operator==(const Move&) const = default;
};

struct RoundState {
    int32_t round = 1;
    std::array<int32_t, 2> totals{0, 0}; // match totals by SideIndex: the player's, the opponent's
    GameMode mode = GameMode::CLASSIC;
    bool images = true;                         // the look: pictures, or pips
    std::array<std::vector<TilePair>, 2> hands; // by SideIndex, in hand order
    std::vector<BoardTile> board;               // in play order
    Ends ends{-1, -1};
    std::vector<StockTile> stock; // in deal order
    Player turn = Player::PLAYER;
    // All Fives: what each side's plays have scored this round, by SideIndex; the totals hold
    // them already. None in the other games.
    std::array<int32_t, 2> points{0, 0};
    bool operator==(const RoundState&) const = default;
};

constexpr int kHandTiles = 7;
constexpr int kSetTiles = 28;

// The 28 tiles in generation order: {0,0}, {0,1}, ..., {6,6}, the lower value first.
constexpr std::array<TilePair, kSetTiles> kDoubleSixSet = [] {
    std::array<TilePair, kSetTiles> set{};
    std::size_t next = 0;
    for (int32_t a = 0; a <= 6; ++a) {
        for (int32_t b = a; b <= 6; ++b) {
            set[next++] = {a, b};
        }
    }
    return set;
}();
std::vector<TilePair> DoubleSixSet();

// Numbers the round before a deal: the next round of the match, or round 1 of a new one.
void BeginRound(RoundState& s, bool continueMatch);
// Deals a deck of 28: 7 tiles to the player, 7 to the opponent, 14 to the stock, in deck
// order; the board is emptied, no play has scored yet and the side that opens gets the turn.
// Round number, totals, mode and look stay.
void Deal(RoundState& s, const std::vector<TilePair>& deck);
// Who opens the dealt hands: the highest double, else the highest pip sum (LeadTile.h).
Player Opener(const RoundState& s);

// Where a tile can go: FIRST on the empty board, else the ends showing one of its values.
constexpr Branch WhereFits(const Ends& ends, const TilePair& tile) {
    if (ends[0] == -1) {
        return Branch::FIRST;
    }
    const bool left = tile[0] == ends[0] || tile[1] == ends[0];
    const bool right = tile[0] == ends[1] || tile[1] == ends[1];
    if (left && right) {
        return Branch::BOTH;
    }
    if (left) {
        return Branch::LEFT;
    }
    return right ? Branch::RIGHT : Branch::NONE;
}
// The value an end shows once `tile` is laid on it (a double leaves its own value open).
inline int32_t OpenValueAfter(int32_t end, const TilePair& tile) {
    return tile[0] == end ? tile[1] : tile[0];
}

int HandSize(const RoundState& s, Player side);
bool CanPlay(const RoundState& s, Player side);
// A tile that fits both ends of a board longer than its first tile: the player chooses the end.
bool NeedsEndChoice(const RoundState& s, const TilePair& tile);
// The round ended with tiles in both hands: nobody could play.
bool EndedBlocked(const RoundState& s);
int StockLeft(const RoundState& s);
// A side that cannot play draws: in the draw game and All Fives, while the stock lasts.
bool CanDraw(const RoundState& s);
// Every play open to `side`, in hand order; a tile that fits both ends gives two.
std::vector<Move> LegalMoves(const RoundState& s, Player side);

// The tile leaves the hand and joins the board at its end. False, and nothing changes, when
// the move is not open to `side`.
bool ApplyPlay(RoundState& s, Player side, const Move& move);
// The tile joins the board at `branch` (FIRST, LEFT or RIGHT) unchecked, from no hand: how a
// board is laid again or set up by hand.
void Lay(RoundState& s, const TilePair& tile, Branch branch);
// The stock tile at `stockIndex` (deal order) goes to the end of the hand. False, and nothing
// changes, for a drawn slot or an index outside the stock.
bool ApplyDraw(RoundState& s, Player side, int stockIndex);
// The turn goes where the hand-over says (a pass gives it back to the side that moved).
void ApplyHandOver(RoundState& s, const HandOver& h);
// What the side whose turn it is has to do now: play, draw, or nothing (the round is over).
HandOver Pending(const RoundState& s);

struct RoundScore {
    int myCount = 0;         // tiles left in the player's hand: the opponent's points
    int oppCount = 0;        // tiles left in the opponent's hand: the player's points
    bool playerWins = false; // the round's winner as shown, or the match's once it is over
    bool matchOver = false;
    bool operator==(const RoundScore&) const = default;
};

// A match is over once a total has reached the target and the totals differ.
bool MatchOver(const std::array<int32_t, 2>& totals, int target);
// What the round's end gives each side, by SideIndex: the tiles left in the other's hand, or in
// All Fives the other hand's pips to the nearest 5 for the hand holding fewer (FivesScore.h).
std::array<int32_t, 2> EndPoints(const RoundState& s);
// The totals before the round's end was scored into them (in All Fives its plays' points in).
std::array<int32_t, 2> TotalsBeforeRoundEnd(const RoundState& s);
// What the round gave each side, by SideIndex: its end and, in All Fives, its plays.
std::array<int32_t, 2> RoundPoints(const RoundState& s);
// Who won the round as the end-of-round window shows it: the side the round gave more points,
// its end and (in All Fives) its plays; equal points count as a round won by the player. In the
// draw and block games, the side holding fewer tiles.
bool PlayerWinsRound(const RoundState& s);
// Scores the round's end into the totals (EndPoints).
RoundScore ScoreRound(RoundState& s, int target);
