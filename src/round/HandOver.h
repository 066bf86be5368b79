#pragma once
// What follows a landed tile or a drawn one. Written once, over any round that can answer
// HandSize, CanPlay and CanDraw: the round value and the opponent's sampled worlds both use it.
#include "round/Types.h"

// What the side named in a hand-over does next. PASS: the other side could neither play nor
// draw, so `side` moves again.
enum class Next : int32_t { TURN = 0, DRAW = 1, PASS = 2, END_ROUND = 3 };

struct HandOver {
    Next next = Next::TURN;
    Player side = Player::PLAYER; // who acts next; unused at the round's end
    bool operator==(const HandOver&) const = default;
};

constexpr Player Other(Player p) {
    return p == Player::PLAYER ? Player::IA : Player::PLAYER;
}

// After `lastPlayed`'s tile has landed: the round ends on an empty hand; otherwise the other
// side plays if it can, draws if it may, passes back to `lastPlayed` if that one can play, and
// the board is blocked when nobody can.
template <class Round> HandOver AfterPlay(const Round& r, Player lastPlayed) {
    const Player other = Other(lastPlayed);
    if (HandSize(r, lastPlayed) == 0) {
        return {Next::END_ROUND, lastPlayed};
    }
    if (CanPlay(r, other)) {
        return {Next::TURN, other};
    }
    if (CanDraw(r)) {
        return {Next::DRAW, other};
    }
    if (CanPlay(r, lastPlayed)) {
        return {Next::PASS, lastPlayed};
    }
    return {Next::END_ROUND, lastPlayed};
}

// After `drawer` took a stock tile: it plays once it can, draws on while stock is left, and
// then passes to the other side if that one can play; otherwise the round ends.
template <class Round> HandOver AfterDraw(const Round& r, Player drawer) {
    if (CanPlay(r, drawer)) {
        return {Next::TURN, drawer};
    }
    if (CanDraw(r)) {
        return {Next::DRAW, drawer};
    }
    if (CanPlay(r, Other(drawer))) {
        return {Next::PASS, Other(drawer)};
    }
    return {Next::END_ROUND, drawer};
}
