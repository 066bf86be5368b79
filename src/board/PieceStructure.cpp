/*
 * Answers from the stored open ends and tile lists; EndTile gives null while both the branch and
 * firstPiece_ are empty.
 */
#include "board/PieceStructure.h"
#include <cstddef>

Branch PieceStructure::WherePlace(const TilePair& pieceValue) const {
    return WhereFits(branchValues, pieceValue);
}

Piece* PieceStructure::EndTile(int branchIndex) const {
    const auto& list = branches[static_cast<std::size_t>(branchIndex)];
    return list.empty() ? firstPiece_ : list.back();
}
