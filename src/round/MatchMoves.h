#pragma once
// What goes into a match and what comes out of it, as plain values: the moves a side makes (lay
// a tile at an end, draw from the stock, pass), why the rules refuse one, and the events a move
// leads to, in the order they happen.
#include "round/RoundState.h"
#include <array>
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

// Lay a tile of the hand at an end: FIRST on the empty board, else LEFT or RIGHT. The tile is
// named by its place in the hand, or (a place of -1) by its two values in either order.
struct Play {
    int handIndex = -1;
    Branch end = Branch::NONE;
    TilePair tile{-1, -1};
    static Play At(int handIndex, Branch end) { return {handIndex, end, {-1, -1}}; }
    static Play Of(const TilePair& tile, Branch end) { return {-1, end, tile}; }
    bool operator==(const Play&) const = default;
};

// Take the stock tile in slot `stockIndex` (deal order): a tap on it, or the opponent's pick.
struct Draw {
    int stockIndex = -1;
    bool operator==(const Draw&) const = default;
};

// Let the turn go, with nothing to play and nothing to draw.
struct Pass {
    bool operator==(const Pass&) const = default;
};

using MatchMove = std::variant<Play, Draw, Pass>;

enum class Refusal : int32_t {
    NONE = 0,
    ROUND_OVER,    // the round is scored; the next deal comes first
    MATCH_OVER,    // a match that is over goes on no more
    NOT_YOUR_TURN, // the other side is to move
    NO_SUCH_TILE,  // the hand holds no such tile
    NOT_AN_END,    // FIRST opens the empty board; LEFT and RIGHT go on a laid one
    DOES_NOT_FIT,  // the tile shows neither value of that end
    CAN_PLAY,      // no draw and no pass while a tile fits
    NO_DRAWING,    // the Block game leaves the stock out of play
    STOCK_EMPTY,   // nothing left to draw
    NO_SUCH_SLOT,  // that stock slot is drawn, or is none
    MUST_DRAW,     // no pass while the stock can be drawn from
};
std::string_view RefusalText(Refusal refusal);

// What the side to move has to do.
enum class Due : int32_t { PLAY = 0, DRAW = 1, PASS = 2, NOTHING = 3 };

struct Played {
    Player side = Player::PLAYER;
    int handIndex = 0; // where the tile was in its hand
    TilePair tile{};
    Branch branch = Branch::FIRST;
    Ends ends{};    // as the tile leaves them
    int points = 0; // what the play scored (All Fives; 0 in the other games)
    bool operator==(const Played&) const = default;
};

struct Drew {
    Player side = Player::PLAYER;
    int stockIndex = 0;
    TilePair tile{};
    Ends ends{}; // the ends it could not play on
    bool operator==(const Drew&) const = default;
};

struct Passed {
    Player side = Player::PLAYER;
    Ends ends{}; // likewise
    bool operator==(const Passed&) const = default;
};

// `side` is to move, and has to do `due`.
struct TurnTo {
    Player side = Player::PLAYER;
    Due due = Due::PLAY;
    bool operator==(const TurnTo&) const = default;
};

struct RoundScored {
    int myCount = 0;  // tiles left in the player's hand: the opponent's points
    int oppCount = 0; // tiles left in the opponent's hand: the player's points
    std::array<int32_t, 2> totals{};
    bool playerWins = false; // the round's winner as shown, or the match's once it is over
    bool blocked = false;    // nobody could play, with tiles in both hands
    bool matchOver = false;
    // All Fives: pips left in each hand and what each side scored for the round's end.
    int myPips = 0, oppPips = 0, myPoints = 0, oppPoints = 0;
    bool operator==(const RoundScored&) const = default;
};

struct MatchEnded {
    Player winner = Player::PLAYER;
    bool operator==(const MatchEnded&) const = default;
};

using MatchEvent = std::variant<Played, Drew, Passed, TurnTo, RoundScored, MatchEnded>;

// A move taken, with what happened, or refused, with why (and nothing changed).
struct MoveResult {
    Refusal refusal = Refusal::NONE;
    std::vector<MatchEvent> events;
    bool ok() const { return refusal == Refusal::NONE; }
};
