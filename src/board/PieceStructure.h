#pragma once
// The board's tiles as the table lays them: the first tile and each branch's tiles in the
// order they joined it, with the snake's geometry (BoardLayout.h) and the open ends the tiles
// leave. The match's round is the rule; this is where its tiles lie on the scene.
#include "round/RoundState.h"
#include "round/Types.h"
#include <array>
#include <cstdint>
#include <vector>

class Piece;

class PieceStructure : public SnakeGeometry {
public:
    int32_t pieceAmount = 0;
    std::array<int32_t, 2> branchValues{-1, -1};
    Piece* firstPiece_ = nullptr;
    std::array<std::vector<Piece*>, 2> branches; // created (emptied) by the first tile

    Branch WherePlace(const TilePair& pieceValue) const;
    // The end tile of branch i: its last tile, or the first tile while it is empty.
    Piece* EndTile(int branchIndex) const;
};
