#pragma once
// Saved matches for the tests, made by the rules' own functions so each is one play reaches.
#include "round/SavedMatch.h"
#include <algorithm>

namespace testing_support {

// Round 4 of a match at 23 to 17, four tiles down and one drawn: the opponent opened with its
// 2-2 and has the turn.
inline SavedMatch MidwayMatch() {
    SavedMatch m;
    RoundState& r = m.round;
    r.round = 4;
    r.totals = {23, 17};
    r.images = false;
    Deal(r, DoubleSixSet()); // 0-0..0-6 to the player, 1-1..2-2 to the opponent
    ApplyPlay(r, Player::IA, {6, Branch::FIRST});    // 2-2
    ApplyPlay(r, Player::PLAYER, {2, Branch::LEFT}); // 0-2: ends 0, 2
    ApplyPlay(r, Player::IA, {1, Branch::RIGHT});    // 1-2: ends 0, 1
    ApplyDraw(r, Player::PLAYER, 5);                 // 2-6 from the stock
    ApplyPlay(r, Player::PLAYER, {0, Branch::LEFT}); // 0-0
    r.turn = Player::IA;
    m.places = {{0, 0, 0}, {-150, 0, -90}, {150, 0, 90}, {-250, 0, 0}};
    m.musicTrack = 2;
    return m;
}

// A round played to its end by the first open move, each side drawing while it must, and
// scored.
inline SavedMatch PlayedOutMatch() {
    SavedMatch m;
    RoundState& r = m.round;
    Deal(r, DoubleSixSet());
    for (HandOver next = Pending(r); next.next != Next::END_ROUND; next = Pending(r)) {
        r.turn = next.side;
        if (next.next == Next::DRAW) {
            const auto slot = std::find_if(r.stock.begin(), r.stock.end(),
                                           [](const StockTile& t) { return !t.drawn; });
            ApplyDraw(r, r.turn, static_cast<int>(slot - r.stock.begin()));
            continue;
        }
        ApplyPlay(r, r.turn, LegalMoves(r, r.turn).front());
        m.places.push_back({});
        r.turn = Other(r.turn);
    }
    ScoreRound(r, 100);
    m.roundOver = true;
    return m;
}

} // namespace testing_support
