/*
 * Tells which open end of the board a tile fits and which piece stands at an end.
 */
#include "round/Types.h"
#include <cstddef>

Branch PieceStructure::WherePlace(const TilePair& pieceValue) const {
    // The left value alone decides whether the board is empty, so it must be -1 until the first
    // tile lies.
    if (branchValues[0] == -1) {
        return Branch::FIRST;
    }
    const bool left = pieceValue[0] == branchValues[0] || pieceValue[1] == branchValues[0];
    const bool right = pieceValue[0] == branchValues[1] || pieceValue[1] == branchValues[1];
    if (left && right) {
        return Branch::BOTH;
    }
    if (left) {
        return Branch::LEFT;
    }
    return right ? Branch::RIGHT : Branch::NONE;
}

Piece* PieceStructure::EndTile(int branchIndex) const {
    const auto& list = branches[static_cast<std::size_t>(branchIndex)];
    // Until a branch has a tile of its own, the first piece is what stands at that end.
    return list.empty() ? firstPiece_ : list.back();
}
