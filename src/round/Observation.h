#pragma once
// What one side sees of a round: its own hand, the board, the ends and how many tiles the
// rival and the stock hold. An opponent that decides from this cannot reach a hidden tile.
#include "round/RoundState.h"
#include <vector>

struct Observation {
    Player me = Player::IA;
    std::vector<TilePair> hand; // mine, in hand order
    std::vector<BoardTile> board;
    Ends ends{-1, -1};
    int rivalTiles = 0;
    int stockLeft = 0;
    GameMode mode = GameMode::CLASSIC;
    bool operator==(const Observation&) const = default;
};

Observation Observe(const RoundState& s, Player me);
